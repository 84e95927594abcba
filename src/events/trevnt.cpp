/*
 * Runs "Select Team Roping Event" in one of two modes fixed at construction. Select mode lists the
 * event directory, and a click on a registration-file row makes that row's event the current one.
 * Create mode shows only the name box and creates the event on Continue. The two Continue buttons
 * share one place, and only the button of the current mode is visible and default. Create mode is
 * chosen when the request is New or when the directory holds no event.
 */
#include "events/trevnt.h"

#include "events/eventdirectory.h"
#include "events/eventfilenames.h"
#include "events/eventgrid.h"
#include "shell/appcontext.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int kDesignWidth = 7455;
constexpr int kDesignHeight = 3525;

// One message serves both Continue buttons: no event chosen, or no name typed.
const QString kNoEvent = QStringLiteral("You Must Select or Define a Team Roping Event");

} // namespace

TREvnt::TREvnt(AppContext& ctx, QWidget* parent)
    : EventWindow(ctx, QStringLiteral("TREvnt"),
                  QStringLiteral("Enter Name or Description for This Team Roping Event"), 2160,
                  parent)
{
    connect(grid_, &QTableWidget::cellPressed, this, [this](int row, int) { chooseRow(row); });

    select_ = new QPushButton(QStringLiteral("Continue"), this);
    select_->setObjectName(QStringLiteral("PB_1"));
    // Both buttons share this spot; the constructor hides the one the mode does not use.
    twips::place(select_, 2640, 2880, 2175, 495);
    connect(select_, &QPushButton::clicked, this, &TREvnt::continueSelect);
    create_ = new QPushButton(QStringLiteral("Continue"), this);
    create_->setObjectName(QStringLiteral("PB_2"));
    twips::place(create_, 2640, 2880, 2175, 495);
    connect(create_, &QPushButton::clicked, this, &TREvnt::continueCreate);

    twips::resizeWindow(this, kDesignHeight, kDesignWidth);
    loadGeometry();

    CurrentEvent& event = ctx_.state.event;
    eventdirectory::read(ctx_.state.programDirectory, event);
    // A request other than New still lands in create mode when the directory is empty, since there
    // is then nothing to pick.
    createMode_ = event.request == CurrentEvent::Request::New || event.directory.isEmpty();
    label_->setVisible(!createMode_);
    grid_->setVisible(!createMode_);
    frame_->setVisible(createMode_);
    select_->setVisible(!createMode_);
    create_->setVisible(createMode_);
    // Enter presses the Continue button that is shown.
    (createMode_ ? create_ : select_)->setDefault(true);
    if (createMode_) {
        name_->setFocus();
    } else {
        showDirectory(event.directory);
    }
}

void TREvnt::chooseRow(int row)
{
    if (row < 0 || row >= grid_->rowCount())
        return;
    // The current cell moves to column 0 before the row is selected.
    grid_->setCurrentCell(row, 0);
    grid_->selectRow(row);
    const QString file = eventgrid::text(grid_, row, 1);
    // A line that names no registration file cannot be an event to register into.
    if (!eventfiles::isRegistrationFile(file))
        return;
    // Rows that name no registration file leave the earlier current event in place.
    ctx_.state.event.name = eventgrid::text(grid_, row, 0);
    ctx_.state.event.file = file;
}

void TREvnt::continueSelect()
{
    // With no current event name, Continue warns and the window stays open until a row is clicked.
    if (ctx_.state.event.name.isEmpty()) {
        ctx_.prompter->tell(kNoEvent, windowTitle(), Prompter::Icon::Warning);
        return;
    }
    accept();
}

void TREvnt::continueCreate()
{
    // A name of blanks only would be an event that no list can show or choose.
    const QString name = name_->text();
    if (name.trimmed().isEmpty()) {
        ctx_.prompter->tell(kNoEvent, windowTitle(), Prompter::Icon::Warning);
        return;
    }
    QString problem;
    // createEvent gets the untrimmed name and fills in the current event; on failure its problem
    // text is shown and the window stays open.
    if (!eventdirectory::createEvent(ctx_.state.programDirectory, ctx_.state.event, name,
                                     &problem)) {
        ctx_.prompter->tell(problem, windowTitle(), Prompter::Icon::Stop);
        return;
    }
    accept();
}
