/*
 * Lets the operator pick one of the kept copies of the tournament, puts it back, and then rebuilds
 * the section screen from the database. RestoreState lists each copy's description and holds the
 * one chosen. SecDefs::restoreEarlierState runs it modally, hands the choice to backups::restore,
 * and calls reloadAll only when that succeeds. SecDefs::keepState takes a copy before a step that
 * changes a section, and lets the operator decide whether to go on if the copy fails.
 */
#include "sectionscreen/sectionscreenrestore.h"

#include "sectionscreen/loadingmessage.h"
#include "sectionscreen/sectioncolumn.h"
#include "sectionscreen/sectionmodal.h"
#include "sectionscreen/sectionscreen.h"
#include "shell/appcontext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The copies of the tournament kept before each pairing, start and next round, and putting one
// back from the section screen.

RestoreState::RestoreState(std::vector<backups::Backup> copies, QWidget* parent)
    : QDialog(parent), copies_(std::move(copies))
{
    setObjectName(QStringLiteral("RestoreState"));
    setWindowTitle(backups::restoreTitle());
    auto* layout = new QVBoxLayout(this);
    // With no copies the list stays empty, so Restore is never enabled and only Cancel closes the
    // window.
    auto* caption =
        new QLabel(copies_.empty() ? QStringLiteral("No earlier state of this tournament is kept "
                                                    "yet.")
                                   : QStringLiteral("The tournament as it was:"),
                   this);
    layout->addWidget(caption);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    for (const backups::Backup& b : copies_)
        list_->addItem(b.description());
    // The list is made wide enough for its longest description plus 40 pixels of margin.
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 40);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    restore_ = new QPushButton(QStringLiteral("Restore"), this);
    restore_->setObjectName(QStringLiteral("Command1"));
    // Restore starts disabled and then follows the current row: row -1 (no selection) disables it,
    // and any real row enables it.
    restore_->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch();
    buttons->addWidget(restore_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { restore_->setEnabled(row >= 0); });
    // Double-clicking an item and pressing Restore both go through choose, so both act on the
    // current row.
    connect(list_, &QListWidget::itemDoubleClicked, this, &RestoreState::choose);
    connect(restore_, &QPushButton::clicked, this, &RestoreState::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void RestoreState::choose()
{
    const int row = list_->currentRow();
    // No selection (row -1), or a row past the copies, leaves the dialog open and chooses nothing.
    if (row < 0 || row >= int(copies_.size()))
        return;
    // chosen_ is set only here, so a rejected dialog leaves chosen() empty.
    chosen_ = copies_[size_t(row)];
    accept();
}

bool SecDefs::keepState(int section, backups::Occasion occasion)
{
    try {
        // The copy is tagged with the occasion, the section and the section's " Current Round"
        // setting read as a number; a failure to keep it arrives as a DatabaseError.
        backups::keep(*db_, occasion, section, sectionValue(section, " Current Round").toInt(),
                      ctx_.clock->now());
        return true;
    } catch (const DatabaseError& e) {
        // Returns true when the copy was kept, or when the operator answers Yes to going on
        // without one; callers abandon their step on false.
        return ctx_.prompter->ask({e.message() + QStringLiteral("\n\nGo on without a copy?"),
                                   title(), Prompter::Icon::Warning, Prompter::Buttons::YesNo,
                                   1}) == Prompter::Answer::Yes;
    }
}

void SecDefs::restoreEarlierState()
{
    RestoreState window(backups::list(db_->path()), this);
    runSectionModal(ctx_, window);
    // Cancel leaves chosen() empty and nothing in the database or on screen is touched.
    if (!window.chosen())
        return;
    bool restored = false;
    try {
        // restore is given the prompter so it can ask the operator itself; a false result or a
        // DatabaseError leaves the screen as it was, since reloadAll is skipped.
        restored = backups::restore(*db_, *window.chosen(), *ctx_.prompter, ctx_.clock->now());
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
    if (restored)
        reloadAll();
}

void SecDefs::reloadAll()
{
    // The columns, the buttons and the lists all come from the database again.
    while (sectionCount() > 0)
        columns_.pop_back();
    boards_ = BoardTables();
    try {
        // A failure to read the settings is reported but does not stop the lists from loading.
        restoreSettings();
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
    wait_->showCentred();
    // Round repair runs only when loadLists reports success, while the exit button is re-enabled
    // and the wait message hidden either way.
    if (loadLists())
        repairFinishedRounds();
    exit_->setEnabled(true);
    wait_->hide();
}
