/*
 * Handles the row menu on the roper list, loading records into the roper and partner columns, and
 * the Add/Modify button. modifyEntry stores the chosen rows in target_, locks the list and
 * relabels the buttons; addRoper then passes the collected entry to registration::changeEntry or
 * addEntry, and leaveChanging undoes the lock. copyData fills the same fields without setting a
 * target, so the copy is added as a new entry.
 */
#include "events/eventmenus.h"
#include "platform/numbertext.h"
#include "registration/roperlist.h"
#include "registration/teamropingreg.h"
#include "shell/appcontext.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <utility>

// The registration window's entries: adding and changing them, and the row menu that modifies,
// deletes or copies one (with its buddy partner).

using registration::Field;

void TeamRopingReg::rowPressed(int row)
{
    // The placeholder row is refused too: with no records, row 0 is not below a size of 0. No menu
    // opens while an entry is being modified.
    if (changing() || row < 0 || row >= ctx_.state.event.records.size())
        return;
    grid_->selectRow(row);
    QMenu menu(this);
    // Cancel is not kept: choosing it, or dismissing the menu, matches none of the three actions
    // and does nothing.
    menu.addAction(QStringLiteral("Cancel"));
    QAction* modify = menu.addAction(QStringLiteral("Modify Entry"));
    QAction* remove = menu.addAction(QStringLiteral("Delete Entry"));
    QAction* copy = menu.addAction(QStringLiteral("Copy Data"));
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == modify)
        modifyEntry(row);
    else if (chosen == remove)
        deleteEntry(row);
    else if (chosen == copy)
        copyData(row);
}

void TeamRopingReg::fillFrom(int row, bool roper)
{
    const RoperRecord r = RoperRecord::parse(ctx_.state.event.records[row]);
    if (roper) {
        roper_.fill(r);
        const int index = position_->findText(r.position);
        // A position the list does not hold falls back to the first item, HEADER.
        position_->setCurrentIndex(index < 0 ? 0 : index);
    } else {
        partner_.fill(r);
        pairTimes_->setText(numbertext::plainForm(r.pairTimes()));
    }
}

void TeamRopingReg::modifyEntry(int row)
{
    const QStringList& records = ctx_.state.event.records;
    if (changing() || row < 0 || row >= records.size())
        return;
    const int partner = registration::partnerRowOf(records, row);
    fillFrom(row, true);
    if (partner >= 0) {
        // setBuddyTeam(true) clears the partner column, so the partner's record has to be filled
        // after it, not before.
        setBuddyTeam(true);
        fillFrom(partner, false);
    } else {
        setBuddyTeam(false);
    }
    // This target is what changeEntry replaces when the button is next pressed.
    target_ = {row, partner};
    // Disabling the list keeps another row from being picked until the change is made or
    // cancelled.
    grid_->setEnabled(false);
    add_->setText(QStringLiteral("Modify Roper"));
    exit_->setText(QStringLiteral("Cancel"));
    roper_.idNumber->setFocus();
}

void TeamRopingReg::copyData(int row)
{
    const QStringList& records = ctx_.state.event.records;
    if (changing() || row < 0 || row >= records.size())
        return;
    const int partner = registration::partnerRowOf(records, row);
    bool withPartner = false;
    if (partner >= 0) {
        const QString name = RoperRecord::parse(records[partner]).displayName();
        // The partner is copied only when the operator answers yes; otherwise buddy mode is turned
        // off below.
        withPartner = ctx_.prompter->confirmYes(QStringLiteral("Copy Data from ") + name +
                                                    QStringLiteral(" Too?"),
                                                QStringLiteral("Copy Roping Partner Info?"));
    }
    fillFrom(row, true);
    setBuddyTeam(withPartner);
    if (withPartner)
        fillFrom(partner, false);
    roper_.idNumber->setFocus();
}

void TeamRopingReg::deleteEntry(int row)
{
    if (changing())
        return;
    // The list is refilled only when something was deleted and written.
    if (registration::deleteEntry(ctx_, row))
        fillGrid();
}

registration::Entry TeamRopingReg::collect() const
{
    registration::Entry e;
    e.roper = roper_.values();
    e.position = position_->currentText();
    // Buddy mode comes from the shared state, and the partner fields are collected even when it is
    // off and they are hidden.
    e.buddyTeam = ctx_.state.trBuddyPair;
    e.partner = partner_.values();
    e.pairTimes = pairTimes_->text();
    return e;
}

void TeamRopingReg::addRoper()
{
    // Enter in a number field also calls this, so the button's disabled state (no event file) is
    // checked here as well.
    if (!add_->isEnabled())
        return;
    const registration::Entry entry = collect();
    const registration::Result result = changing()
                                            ? registration::changeEntry(ctx_, entry, target_, orgs_)
                                            : registration::addEntry(ctx_, entry, orgs_);
    // Run before the result is checked, since a refused entry can still have added a new ID type.
    refreshOrganisations();
    if (!result.done) {
        focusField(result.focus);
        return;
    }
    clearRoper();
    // Outside buddy mode the hidden partner fields keep their text.
    if (ctx_.state.trBuddyPair)
        clearPartner();
    leaveChanging();
    fillGrid();
    roper_.first->setFocus();
    menus_->refreshNumberedRoping();
}

void TeamRopingReg::clearRoper()
{
    roper_.clear();
}

void TeamRopingReg::clearPartner()
{
    partner_.clear();
    pairTimes_->setText(QStringLiteral("1"));
}

void TeamRopingReg::leaveChanging()
{
    target_ = {};
    // After a change the list stays disabled when no event file is open.
    grid_->setEnabled(menus_->hasEventFile());
    add_->setText(QStringLiteral("Add Roper"));
    exit_->setText(QStringLiteral("Exit"));
}

void TeamRopingReg::cancelOrExit()
{
    // Outside a change the button reads Exit and closes the window; during one it reads Cancel and
    // drops the change.
    if (!changing()) {
        close();
        return;
    }
    leaveChanging();
    clearRoper();
    clearPartner();
    roper_.idNumber->setFocus();
}

void TeamRopingReg::focusField(Field f)
{
    const std::pair<Field, QWidget*> fields[] = {{Field::FirstName, roper_.first},
                                                 {Field::LastName, roper_.last},
                                                 {Field::Rating, roper_.rating},
                                                 {Field::Entries, roper_.entries},
                                                 {Field::PartnerFirstName, partner_.first},
                                                 {Field::PartnerLastName, partner_.last},
                                                 {Field::PartnerRating, partner_.rating},
                                                 {Field::PartnerEntries, partner_.entries},
                                                 {Field::PairTimes, pairTimes_}};
    // Field::None, and any field not in the table, moves no focus.
    for (const auto& [field, widget] : fields) {
        if (field == f)
            widget->setFocus();
    }
}
