/*
 * Check-in data: the checkin helpers format money and the prompt texts, and CheckInLists keeps one
 * tournament's registered and checked-in lists in memory over two connections. The main connection
 * has the tournament file attached, so a paid check-in and the member's fee charge commit
 * together. Check-out, renaming and walk-in registration go through the tournament connection.
 * Each change writes first and then moves entries between the in-memory lists, so the lists follow
 * the files without a reload; load() rebuilds both lists from the records.
 */
#include "tournaments/checkinlists.h"

#include "members/playerregister.h"
#include "platform/numbertext.h"
#include "platform/prompter.h"
#include "rounds/attendance.h"
#include "shell/maindatabase.h"
#include "shell/state/memberhandover.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/tournamentdatabase.h"

#include <cmath>
#include <optional>

namespace checkin {

QString moneyText(double amount)
{
    // Cents are rounded from the absolute amount. For example, -1234.567 gives 123457 cents and
    // 1234 dollars, so the result is "-$1,234.57".
    const qint64 cents = std::llround(std::fabs(amount) * 100.0);
    const qint64 dollars = cents / 100;
    QString whole;
    // A comma goes before each remaining group of three digits. With zero dollars the whole part
    // stays empty, so 0.5 gives "$.50".
    if (dollars > 0) {
        const QString digits = QString::number(dollars);
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                whole += QLatin1Char(',');
            whole += digits[i];
        }
    }
    // A minus sign is shown only when something is left after rounding, so -0.001 gives "$.00".
    const QString sign = amount < 0 && cents > 0 ? QStringLiteral("-") : QString();
    return sign + QLatin1Char('$') + whole + QLatin1Char('.') +
           QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

double entryFee(const QString& registrationFee)
{
    return numbertext::decimalValue(registrationFee);
}

QString paymentQuestion(const QString& firstName, const QString& lastName)
{
    return firstName + QLatin1Char(' ') + lastName +
           QStringLiteral(":  Was Payment Received? (Select NO to Allow Play Without Payment.  "
                          "Select CANCEL to Dis-Allow Play)");
}

QString paymentTitle()
{
    return QStringLiteral("Player Did NOT Pre-Pay");
}

QString balanceQuestion(const QString& firstName, const QString& lastName, double balance,
                        double newBalance)
{
    return QStringLiteral("Are you sure?  ") + firstName + QLatin1Char(' ') + lastName +
           QStringLiteral(" has a current balance of ") + moneyText(balance) +
           QStringLiteral(" With this fee, the new balance will be ") + moneyText(newBalance);
}

QString balanceTitle()
{
    return QStringLiteral("Player Owes Money");
}

QString ratingLaterMessage(const QString& firstName, const QString& lastName)
{
    return QStringLiteral("A round of %1 %2's section has been paired, so the player keeps his "
                          "section, rank and score. The new rating takes effect the next time "
                          "players are positioned.")
        .arg(firstName, lastName);
}

} // namespace checkin

namespace {

// The tournament database's name on the main connection.
const QString kTournament = QStringLiteral("tournament");

} // namespace

CheckInLists::CheckInLists(const QString& mainDatabasePath, const QString& tournamentDatabasePath,
                           double entryFee)
    : main_(maindatabase::open(mainDatabasePath)),
      tournament_(tournamentdatabase::open(tournamentDatabasePath)), fee_(entryFee)
{
    // Through the main connection a player's check-in and his charge commit as one.
    main_.exec(QStringLiteral("ATTACH DATABASE ?1 AS tournament"), {tournamentDatabasePath});
}

void CheckInLists::load()
{
    QList<PreRegEntry> lists[2];
    // Column 0 is the record key, the entry is read from column 1 on, and column 4 holds the
    // check-in mark.
    Statement rows = playerrecords::registered(tournament_, playerrecords::Mark::CheckedIn);
    while (rows.step()) {
        PreRegEntry e = prereg::rowEntry(rows, 1);
        e.recordKey = rows.integer(0);
        // Only "Y", after trimming, counts as checked in.
        const bool in = rows.utf8(4).trimmed() == "Y";
        lists[in ? 1 : 0].append(std::move(e));
    }
    for (QList<PreRegEntry>& list : lists)
        prereg::sortList(list);
    lists_[0] = std::move(lists[0]);
    lists_[1] = std::move(lists[1]);
}

int CheckInLists::checkIn(QList<int> rows, Prompter& prompter)
{
    QList<PreRegEntry>& left = lists_[int(List::Registered)];
    rows = prereg::listOrder(std::move(rows), left.size());
    // One transaction over both files: every player checked in is charged, and the lists change
    // only once all of it is on disk.
    Statement paid = playerrecords::preparePaidCheckIn(main_, kTournament);
    Transaction batch(main_);
    QList<int> done;
    for (const int row : rows) {
        // The paid check-in runs first. If it changed a row, the player had paid and is now in,
        // and no question is asked.
        paid.reset();
        paid.bind(1, left[row].recordKey);
        paid.run();
        // askAndCheckIn runs only when the paid update changed nothing. The rows checked in are
        // collected for the list move after the commit.
        if (main_.changes() > 0 || askAndCheckIn(left[row], prompter))
            done.append(row);
    }
    // The commit covers every player in the batch, including those refused, since a refusal writes
    // nothing.
    batch.commit();
    // Only the rows that were checked in move from the registered list to the checked-in one.
    prereg::mergeInto(lists_[int(List::CheckedIn)], prereg::takeRows(left, done));
    return int(done.size());
}

bool CheckInLists::askAndCheckIn(const PreRegEntry& entry, Prompter& prompter)
{
    if (!playerrecords::isRegistered(main_, kTournament, entry.recordKey))
        return false; // unregistered since the list was filled
    const Prompter::Answer payment = prompter.ask(
        {checkin::paymentQuestion(entry.firstName(), entry.lastName()), checkin::paymentTitle(),
         Prompter::Icon::Stop, Prompter::Buttons::YesNoCancel, 0});
    // Yes checks him in as paying, with no charge.
    if (payment == Prompter::Answer::Yes) {
        playerrecords::checkInPaying(main_, kTournament, entry.recordKey);
        return true;
    }
    // Cancel, or any answer other than No, refuses the check-in.
    if (payment != Prompter::Answer::No)
        return false;
    const qint64 player = playerOf(entry);
    if (player == 0)
        return false; // no member to charge
    const double balance = balanceOf(player);
    // The fee is added to the current balance. For example, a balance of 10 with a fee of 25 gives
    // 35.
    const double owed = balance + fee_;
    // Confirmation is asked for any non-zero balance, a negative one included.
    if (balance != 0) {
        const auto p = this->player(player);
        // The names come from the member record when one is found, and from the list entry
        // otherwise.
        const Prompter::Answer sure = prompter.ask(
            {checkin::balanceQuestion(p ? p->firstName : entry.firstName(),
                                      p ? p->lastName : entry.lastName(), balance, owed),
             checkin::balanceTitle(), Prompter::Icon::Stop, Prompter::Buttons::YesNo, 1});
        if (sure != Prompter::Answer::Yes)
            return false;
    }
    playerrecords::checkIn(main_, kTournament, entry.recordKey);
    // The charge is written to the member's Fees Due on the main Players table.
    main_.exec(QStringLiteral("UPDATE main.Players SET \"Fees Due\" = ?1 WHERE rowid = ?2"),
               {owed, player});
    return true;
}

// Check-out asks nothing. All given rows are checked out in one transaction on the tournament
// file, then moved back to the registered list.
int CheckInLists::checkOut(QList<int> rows)
{
    QList<PreRegEntry>& right = lists_[int(List::CheckedIn)];
    rows = prereg::listOrder(std::move(rows), right.size());
    Statement out = playerrecords::prepareCheckOut(tournament_);
    Transaction tx(tournament_);
    for (const int row : rows) {
        out.reset();
        out.bind(1, right[row].recordKey);
        out.run();
    }
    tx.commit();
    prereg::mergeInto(lists_[int(List::Registered)], prereg::takeRows(right, rows));
    return int(rows.size());
}

int CheckInLists::checkOut(QList<int> rows, Prompter& prompter)
{
    const QList<PreRegEntry>& right = lists_[int(List::CheckedIn)];
    QList<qint64> placed;
    for (const int row : rows) {
        if (row < 0 || row >= right.size())
            continue;
        const qint64 key = right[row].recordKey;
        // A section above 0 means the player has been placed.
        if (playerrecords::sectionOf(tournament_, key) > 0)
            placed << key;
    }
    if (!placed.isEmpty()) {
        const QString text =
            QStringLiteral("%1 of the players checked out %2 placed in a section. Withdraw %3 "
                           "from the next round on? Results so far are kept.")
                .arg(placed.size())
                .arg(placed.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                .arg(placed.size() == 1 ? QStringLiteral("him") : QStringLiteral("them")) +
            QStringLiteral("\n\nNo: checked out, still paired. Cancel: nobody is checked out.");
        const Prompter::Answer answer =
            prompter.ask({text, QStringLiteral("Check Out"), Prompter::Icon::Question,
                          Prompter::Buttons::YesNoCancel, 0});
        // Cancel returns before anything is written.
        if (answer == Prompter::Answer::Cancel)
            return 0;
        // No still checks out: that is what was asked for; only the withdrawal is declined.
        if (answer == Prompter::Answer::Yes) {
            for (const qint64 key : placed)
                attendance::withdraw(tournament_, key); // one withdrawn already stays so
        }
    }
    // All the chosen rows are checked out, placed or not.
    return checkOut(std::move(rows));
}

double CheckInLists::balanceOf(qint64 playerKey)
{
    const QVariant due = main_.scalar(
        QStringLiteral("SELECT \"Fees Due\" FROM Players WHERE rowid = ?1"), {playerKey});
    // A null Fees Due counts as 0; otherwise its text is parsed as a decimal.
    return due.isNull() ? 0.0 : numbertext::decimalValue(due.toString());
}

qint64 CheckInLists::playerOf(const PreRegEntry& entry)
{
    // A known player key is used as it is; otherwise the player is searched for by name and id.
    if (entry.playerKey)
        return entry.playerKey;
    return prereg::findPlayer(main_, entry.lastName(), entry.firstName(), entry.id());
}

qint64 CheckInLists::playerFrom(qint64 memberId, const QString& lastName, const QString& firstName)
{
    // The member id is tried first. Otherwise an exact name match is used, the lowest rowid
    // winning, and with both names empty the result is 0.
    if (memberId != 0) {
        if (const qint64 key = playerregister::playerOf(main_, memberId))
            return key;
    }
    if (lastName.isEmpty() && firstName.isEmpty())
        return 0;
    Statement find = main_.prepare(QStringLiteral("SELECT rowid FROM Players WHERE \"Last Name\" "
                                                  "= ?1 AND \"First Name\" = ?2 ORDER BY rowid"));
    find.bind(1, lastName).bind(2, firstName);
    return find.step() ? find.integer(0) : 0;
}

std::optional<CheckInLists::Player> CheckInLists::player(qint64 playerKey)
{
    Statement st = main_.prepare(QStringLiteral(
        "SELECT \"Last Name\", \"First Name\", USCFID, Rating, School, Team, Grade FROM Players "
        "WHERE rowid = ?1"));
    st.bind(1, playerKey);
    // Key 0 gives no player without a lookup result being used.
    if (playerKey == 0 || !st.step())
        return std::nullopt;
    return Player{st.text(0), st.text(1),  st.value(2), st.value(3),
                  st.text(4), st.value(5), st.value(6)};
}

void CheckInLists::handOver(const PreRegEntry& entry, MemberHandover& handover)
{
    PreRegEntry e = entry;
    e.playerKey = playerOf(entry);
    prereg::handOver(main_, e, handover);
}

void CheckInLists::relist(List which, qsizetype row, const Player& p)
{
    // The row is taken out and re-added under the new names with the same record key, merged into
    // its place in list order.
    QList<PreRegEntry> taken = prereg::takeRows(lists_[int(which)], {int(row)});
    PreRegEntry e = prereg::listEntry(p.lastName, p.firstName, p.uscfId);
    e.recordKey = taken.isEmpty() ? 0 : taken.first().recordKey;
    prereg::mergeInto(lists_[int(which)], {e});
}

CheckInLists::Refresh CheckInLists::refresh(qint64 recordKey, const MemberHandover& h)
{
    const auto p = player(playerFrom(h.recordId, h.lastName, h.firstName));
    if (!p)
        return Refresh::NotFound;
    const std::optional<playerrecords::Placing> held =
        playerrecords::placingOf(tournament_, recordKey);
    if (!held)
        return Refresh::NotFound;
    const int section = held->section;
    // The ratings are compared as integers.
    const bool rated = held->rating.toLongLong() != p->rating.toLongLong();
    // Positioning again in the middle of a section would take him out of its games.
    const bool under =
        section > 0 && tournamentdatabase::sectionPairedOrPlayed(tournament_, section);
    // Reset when the section is not yet paired or played, or he has no section; then the player is
    // unplaced. KeptRated when he stays placed with a new rating, and Kept otherwise.
    const Refresh done = !under ? Refresh::Reset : rated ? Refresh::KeptRated : Refresh::Kept;
    // The rename and the unplacing commit together.
    Transaction tx(tournament_);
    playerrecords::rename(tournament_, recordKey, p->lastName, p->firstName, p->uscfId, p->rating);
    if (!under)
        playerrecords::unplace(tournament_, recordKey);
    tx.commit();
    for (const List which : {List::Registered, List::CheckedIn}) {
        const QList<PreRegEntry>& l = lists_[int(which)];
        // Only the first entry with the record key is relisted. The result is returned even when
        // no list holds the record.
        for (qsizetype i = 0; i < l.size(); ++i) {
            if (l[i].recordKey == recordKey) {
                relist(which, i, *p);
                return done;
            }
        }
    }
    return done;
}

bool CheckInLists::registerMember(qint64 memberId, const QString& lastName,
                                  const QString& firstName)
{
    const auto p = player(playerFrom(memberId, lastName, firstName));
    if (!p)
        return false;
    // A walk-in brings his school and grade as a pre-registered player does, so that sections by
    // grade place him and the school lockout holds for him.
    PreRegEntry e = prereg::listEntry(p->lastName, p->firstName, p->uscfId);
    // registerWalkIn returns the new record's key, which the list entry keeps for later check-in.
    e.recordKey =
        playerrecords::registerWalkIn(tournament_, {p->lastName, p->firstName, p->uscfId, p->rating,
                                                    prereg::schoolText(p->school), p->team,
                                                    playerregister::gradeNumber(p->grade)});
    // A walk-in joins the registered list and is not checked in yet.
    prereg::mergeInto(lists_[int(List::Registered)], {e});
    return true;
}
