/*
 * Each move first normalises the requested rows with listOrder, writes all its changes to the
 * tournament database inside one Transaction and commits. Only then does it take the rows out of
 * one list and merge them into another with takeRows and mergeInto. The rows collected during the
 * loop stay ascending, which takeRows needs. registerMembers also holds a transaction on the main
 * database while it reads member rows.
 */
#include "members/playerregister.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/preregistration.h"

#include <utility>

// The moves between the three lists of pre-registration: registering, unregistering and marking
// the fee paid, each written to the tournament database before the lists follow.

namespace {

// Example: " 7 " gives 7; "K" or an empty value gives a null value.
QVariant wholeOrNull(const QVariant& value)
{
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace

int PreRegistration::registerMembers(QList<int> rows, bool feePaid, Registration kind)
{
    QList<PreRegEntry>& left = at(List::NonRegistered);
    rows = prereg::listOrder(std::move(rows), left.size());
    Statement member = main_.prepare(
        QStringLiteral("SELECT \"Last Name\", \"First Name\", USCFID, Rating, School, Team, Grade "
                       "FROM Players WHERE rowid = ?1"));
    Statement insert = playerrecords::prepareRegistration(tournament_, kind == Registration::Full);
    QList<int> done;
    QList<PreRegEntry> moved;
    // One read lock on the register for the whole move rather than one per member.
    Transaction reading(main_);
    Transaction tx(tournament_);
    for (int row : rows) {
        const PreRegEntry& e = left[row];
        // The stored key is used when present; otherwise the member is found by names and ID.
        const qint64 key =
            e.playerKey ? e.playerKey : findPlayer(e.lastName(), e.firstName(), e.id());
        member.reset();
        member.bind(1, key);
        if (key == 0 || !member.step())
            continue; // deleted since the list was filled
        insert.reset();
        insert.bind(1, member.text(0)).bind(2, member.text(1)).bind(3, member.value(2));
        insert.bind(4, member.value(3)).bind(5, prereg::schoolText(member.text(4)));
        insert.bind(6, member.text(5))
            .bind(7, wholeOrNull(playerregister::gradeNumber(member.value(6))));
        insert.bind(8, feePaid ? QStringLiteral("Y") : QStringLiteral("N"));
        insert.run();
        // The new entry is built from the member row as read now, columns 0 to 2, so names edited
        // since the list was filled show in the right-hand list.
        PreRegEntry r = prereg::rowEntry(member, 0);
        r.playerKey = key;
        r.recordKey = tournament_.lastInsertRowId();
        moved.append(std::move(r));
        done.append(row);
    }
    tx.commit();
    reading.commit();
    // The lists change only after both commits; done is ascending because rows were sorted, as
    // takeRows requires.
    takeRows(List::NonRegistered, done);
    merge(feePaid ? List::Paid : List::NonPaid, std::move(moved));
    return int(done.size());
}

int PreRegistration::unregister(List from, QList<int> rows, QStringList* refused)
{
    if (from == List::NonRegistered)
        return 0;
    rows = prereg::listOrder(std::move(rows), list(from).size());
    Statement remove = playerrecords::prepareUnregistering(tournament_);
    Transaction tx(tournament_);
    // The requested rows are split: refused ones are reported and the rest go back into rows,
    // still ascending.
    const QList<int> asked = std::exchange(rows, {});
    for (int row : asked) {
        if (tournamentdatabase::pairedOrPlayed(tournament_, list(from)[row].recordKey)) {
            if (refused)
                refused->append(list(from)[row].text);
            continue;
        }
        rows.append(row);
    }
    for (int row : rows) {
        remove.reset();
        remove.bind(1, list(from)[row].recordKey);
        remove.run();
    }
    tx.commit();
    QList<PreRegEntry> moved = takeRows(from, rows);
    // Unregistered entries lose their record key but keep their playerKey.
    for (PreRegEntry& e : moved)
        e.recordKey = 0;
    merge(List::NonRegistered, std::move(moved));
    return int(rows.size());
}

int PreRegistration::markPaid(QList<int> rows, bool paid)
{
    // Marking paid moves rows from non-paid to paid; marking not paid moves them back.
    const List from = paid ? List::NonPaid : List::Paid;
    rows = prereg::listOrder(std::move(rows), list(from).size());
    Statement update = playerrecords::prepareFeeMarking(tournament_);
    Transaction tx(tournament_);
    for (int row : rows) {
        update.reset();
        update.bind(1, paid ? QStringLiteral("Y") : QStringLiteral("N"));
        update.bind(2, list(from)[row].recordKey);
        update.run();
    }
    tx.commit();
    merge(paid ? List::Paid : List::NonPaid, takeRows(from, rows));
    return int(rows.size());
}

QList<PreRegEntry> PreRegistration::takeRows(List which, QList<int>& rows)
{
    return prereg::takeRows(at(which), rows);
}

void PreRegistration::merge(List into, QList<PreRegEntry> entries)
{
    prereg::mergeInto(at(into), std::move(entries));
}
