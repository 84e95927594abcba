/*
 * Runs the event file utilities on the shared event window in two states: list mode, with the grid
 * and an Exit button, and rename mode, with the name box plus Change and Cancel buttons. A
 * renameRow_ of -1 marks list mode. A left-button press on an event row opens a Cancel, Rename or
 * Delete menu. Each rename or delete rewrites the directory from the grid's rows. When the
 * affected row's file is the current event's file, the outcome is recorded in utilityOutcome for
 * the caller.
 */
#include "events/trclean.h"

#include "events/eventdirectory.h"
#include "events/eventgrid.h"
#include "shell/appcontext.h"
#include "shell/twips.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int kDesignWidth = 7455;
constexpr int kDesignHeight = 3240;
constexpr int kButtonTop = 2640;
constexpr int kButtonWidth = 2175;
constexpr int kButtonHeight = 495;

bool sameFile(const QString& a, const QString& b)
{
    // An empty first argument never matches, so a row without a file is never taken as the current
    // event, even when the current event's file is empty too.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// A row is an event when it names one or a file: an event whose name is blank (written by an
// older version) still owns its files. Only the row left after deleting the last event is empty.
bool isEvent(const QTableWidget* grid, int row)
{
    return !eventgrid::text(grid, row, 0).trimmed().isEmpty() ||
           !eventgrid::text(grid, row, 1).trimmed().isEmpty();
}

} // namespace

TRClean::TRClean(AppContext& ctx, QWidget* parent)
    : EventWindow(ctx, QStringLiteral("TRClean"),
                  QStringLiteral("Enter New Name or Description for This Team Roping Event"), 1980,
                  parent)
{
    // Presses with other buttons select nothing and open no menu.
    connect(grid_, &QTableWidget::cellPressed, this, [this](int row, int) {
        if (QGuiApplication::mouseButtons() & Qt::LeftButton)
            rowPressed(row);
    });

    exit_ = new QPushButton(QStringLiteral("Exit"), this);
    exit_->setObjectName(QStringLiteral("PB_1"));
    connect(exit_, &QPushButton::clicked, this, &TRClean::exitOrCancel);
    change_ = new QPushButton(QStringLiteral("Change Event Name"), this);
    change_->setObjectName(QStringLiteral("PB_2"));
    twips::place(change_, 1560, kButtonTop, kButtonWidth, kButtonHeight);
    connect(change_, &QPushButton::clicked, this, &TRClean::changeName);

    // Height comes before width.
    twips::resizeWindow(this, kDesignHeight, kDesignWidth);
    // Shows the list controls first so that the Exit button is placed and made default before the
    // saved geometry is restored.
    showList();
    loadGeometry();

    CurrentEvent& event = ctx_.state.event;
    eventdirectory::read(ctx_.state.programDirectory, event);
    // Read by the caller through hasEvents to close a window that has nothing to list.
    hasEvents_ = !event.directory.isEmpty();
    showDirectory(event.directory);
}

void TRClean::showList()
{
    // Leaving rename mode: Exit becomes the default button again and goes back to its list
    // position.
    renameRow_ = -1;
    frame_->hide();
    label_->show();
    grid_->show();
    change_->hide();
    exit_->setDefault(true);
    exit_->setText(QStringLiteral("Exit"));
    twips::place(exit_, 2640, kButtonTop, kButtonWidth, kButtonHeight);
}

void TRClean::rowPressed(int row)
{
    if (row < 0 || row >= grid_->rowCount())
        return;
    // Even the empty row is selected, but it gets no menu.
    grid_->selectRow(row);
    if (!isEvent(grid_, row))
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Cancel"));
    QAction* rename = menu.addAction(QStringLiteral("Rename"));
    QAction* remove = menu.addAction(QStringLiteral("Delete"));
    // Dismissing the menu returns null, which, like choosing Cancel, does nothing.
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == rename)
        renameRow(row);
    else if (chosen == remove)
        deleteRow(row);
}

void TRClean::renameRow(int row)
{
    // The same checks as rowPressed, because this method is public and can be called directly.
    if (row < 0 || row >= grid_->rowCount() || !isEvent(grid_, row))
        return;
    renameRow_ = row;
    label_->hide();
    grid_->hide();
    frame_->show();
    name_->setText(eventgrid::text(grid_, row, 0));
    name_->setFocus();
    exit_->setText(QStringLiteral("Cancel"));
    // Exit moves right to make room for the Change button at 1560.
    twips::place(exit_, 3840, kButtonTop, kButtonWidth, kButtonHeight);
    change_->show();
    // Enter finishes the rename rather than cancelling it.
    change_->setDefault(true);
}

void TRClean::changeName()
{
    const QString name = name_->text();
    // With no rename pending, or with a blank name, the window stays in rename mode and nothing is
    // written.
    if (renameRow_ < 0 || name.trimmed().isEmpty())
        return;
    CurrentEvent& event = ctx_.state.event;
    grid_->item(renameRow_, 0)->setText(name);
    // Only the current event is matched, by its file and ignoring case; renaming any other row
    // changes the directory alone.
    if (sameFile(eventgrid::text(grid_, renameRow_, 1), event.file)) {
        event.name = name;
        event.utilityOutcome = CurrentEvent::UtilityOutcome::Renamed;
    }
    writeDirectory();
    showList();
}

void TRClean::deleteRow(int row)
{
    if (row < 0 || row >= grid_->rowCount())
        return;
    const QString name = eventgrid::text(grid_, row, 0);
    const QString file = eventgrid::text(grid_, row, 1);
    if (!isEvent(grid_, row))
        return;
    // The event's files go only after an explicit Yes.
    if (!ctx_.prompter->confirmYes(QStringLiteral("Delete ALL Files Associated With \n\n") + name +
                                       u'?',
                                   QStringLiteral("Are You Sure?")))
        return;
    CurrentEvent& event = ctx_.state.event;
    // The files are removed before the grid changes, while the row still names its file.
    eventdirectory::deleteEventFiles(ctx_.state.programDirectory, file, event.directory);
    // Noted before the row goes; deleting the bottom row of three then selects row 1, the new
    // bottom row.
    const bool last = row == grid_->rowCount() - 1;
    // The only row is blanked instead of removed, so the grid keeps one empty row; isEvent rejects
    // it and writeDirectory skips it, which leaves an empty directory.
    if (grid_->rowCount() == 1) {
        grid_->setItem(0, 0, new QTableWidgetItem());
        grid_->setItem(0, 1, new QTableWidgetItem());
    } else {
        grid_->removeRow(row);
    }
    writeDirectory();
    // The same file is the same event; two events may carry the same name.
    if (sameFile(file, event.file))
        event.utilityOutcome = CurrentEvent::UtilityOutcome::Deleted;
    if (last)
        grid_->selectRow(grid_->rowCount() - 1);
}

void TRClean::writeDirectory()
{
    CurrentEvent& event = ctx_.state.event;
    QStringList lines;
    // Every listed event is kept, whatever its name.
    for (int row = 0; row < grid_->rowCount(); ++row) {
        // The blank row left by deleting the last event is skipped.
        if (isEvent(grid_, row))
            lines.append(eventdirectory::joinLine(eventgrid::text(grid_, row, 0),
                                                  eventgrid::text(grid_, row, 1)));
    }
    event.directory = lines;
    // event.directory already holds the new list even when the write fails.
    if (!eventdirectory::write(ctx_.state.programDirectory, event))
        ctx_.prompter->tell(QStringLiteral("The event directory could not be written."),
                            windowTitle(), Prompter::Icon::Stop);
}

void TRClean::exitOrCancel()
{
    // The same handler serves Exit and Cancel, so in rename mode Cancel also closes the window as
    // long as an event is current.
    if (ctx_.state.event.name.isEmpty()) {
        ctx_.prompter->tell(QStringLiteral("You Must Select or Define a Team Roping Event"),
                            windowTitle(), Prompter::Icon::Warning);
        return;
    }
    accept();
}
