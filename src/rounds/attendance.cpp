/*
 * Reads and writes each player's attendance (the round he withdrew from and a space-separated list
 * of absences) from two player-record fields, and applies the operator's changes to it. Each
 * changing operation reads the record through record(), checks it, edits a copy of the Attendance
 * and writes it back with write() inside one transaction. All but reenter call ensureFields first,
 * so an older database gets the fields. Rounds are located through openRound, which looks at the
 * section's current round and whether it is paired. takeOutOfPairedRound also clears the player's
 * game and his opponent's in the round records, and scoreAbsentees turns attendance into scores
 * when a round starts.
 */
#include "rounds/attendance.h"

#include "platform/numbertext.h"
#include "rounds/placement.h"
#include "rounds/sectionpairing.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/sectionstate.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QRegularExpression>
#include <algorithm>

namespace attendance {
namespace {

// Builds the key of a per-section setting; every suffix passed in starts with a space.
QString setting(int section, const char* suffix)
{
    return SectionSettings::sectionValue(section, QLatin1String(suffix));
}

// A null withdrawn value reads as 0, not withdrawn; absence pieces that do not parse are dropped
// by parseAbsences.
Attendance read(const QVariant& withdrawn, const QString& absences)
{
    return {withdrawn.isNull() ? 0 : withdrawn.toInt(), parseAbsences(absences)};
}

// The player's section number, read from column 0, with his attendance; a section of 0 or less
// means he is not placed.
struct Record {
    int section = 0;
    Attendance attendance;
};

// The result of hasFields is passed to the query; nullopt means no record has this row.
std::optional<Record> record(Database& db, qint64 row)
{
    const bool fields = hasFields(db);
    Statement st = playerrecords::attendanceOf(db, row, fields);
    if (!st.step())
        return std::nullopt;
    return Record{static_cast<int>(st.integer(0)), read(st.value(1), st.text(2))};
}

// A withdrawnFrom of 0 is stored as a null value, which read() gives back as 0; absences go out in
// the text form parseAbsences reads.
void write(Database& db, qint64 row, const Attendance& a)
{
    playerrecords::writeAttendance(db, row,
                                   a.withdrawnFrom > 0 ? QVariant(a.withdrawnFrom) : QVariant(),
                                   absencesText(a.absences));
}

// The player's record and, when he has a game in the round, his opponent's.
std::vector<qint64> gameOf(Database& db, int section, int round, qint64 row)
{
    namespace column = roundrecords::column;
    // Maps each starting rank in the round to its record row, so the opponent's rank can be turned
    // into a row once the whole round is read.
    std::map<int, qint64> byRank;
    int opponent = 0;
    Statement st = roundrecords::sectionRound(db, section, round);
    while (st.step()) {
        byRank[static_cast<int>(st.integer(column::Rank))] = st.integer(column::Row);
        const QString colour = st.text(column::Colour).trimmed().toUpper();
        // Only a W or B colour means a game; a bye or an unpaired seat leaves opponent at 0, so
        // only the player's own row is returned.
        if (st.integer(column::Row) == row &&
            (colour == QLatin1String("W") || colour == QLatin1String("B")))
            opponent = static_cast<int>(st.integer(column::OpponentRank));
    }
    // The player's own row always comes first; the opponent's is added only when his rank was
    // found among the round's records.
    std::vector<qint64> out{row};
    if (const auto o = byRank.find(opponent); opponent > 0 && o != byRank.end())
        out.push_back(o->second);
    return out;
}

QString noPlayer()
{
    return QStringLiteral("The player is no longer on record.");
}

QString notPlaced()
{
    return QStringLiteral("The player is not in a section.");
}

} // namespace

// Each absence becomes round, kind letter and points with no spaces, e.g. round 3, RequestedBye,
// 0.5 gives "3R0.5"; pieces are joined by single spaces, and an empty list gives an empty text.
QString absencesText(const std::vector<Absence>& absences)
{
    QStringList pieces;
    for (const Absence& a : absences) {
        pieces << QString::number(a.round) + QLatin1Char(char(a.kind)) +
                      numbertext::plainForm(a.points).trimmed();
    }
    return pieces.join(u' ');
}

std::vector<Absence> parseAbsences(const QString& text)
{
    // A piece must be the whole word: a round number, one of R, L or W, and points with an
    // optional decimal part; e.g. "2L0.5" gives round 2, MissedBeforeEntry, 0.5 points.
    static const QRegularExpression piece(QStringLiteral("^(\\d+)([RLW])(\\d+(?:\\.\\d+)?)$"));
    std::vector<Absence> out;
    for (const QString& p : text.split(u' ', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = piece.match(p);
        // Round 0 is skipped like an unreadable piece.
        if (!m.hasMatch() || m.captured(1).toInt() <= 0)
            continue;
        // The kind letter converts straight to Kind because the enumerators' values are those
        // letters.
        out.push_back({m.captured(1).toInt(), Kind(m.captured(2).at(0).toLatin1()),
                       m.captured(3).toDouble()});
    }
    return out;
}

// Returns the first absence recorded for the round; any later one for the same round is not seen.
std::optional<Absence> Attendance::absence(int round) const
{
    for (const Absence& a : absences) {
        if (a.round == round)
            return a;
    }
    return std::nullopt;
}

double Attendance::points(int round) const
{
    // Withdrawal is checked before the absences, so a withdrawn round scores 0 even when an
    // absence is also recorded for it.
    if (withdrawnIn(round))
        return 0;
    const std::optional<Absence> a = absence(round);
    return a ? a->points : 0;
}

QString roundMark(const Attendance& attendance, int round)
{
    // Checked before the absences, so a withdrawn round reads W/D whatever absence it also has.
    if (attendance.withdrawnIn(round))
        return QStringLiteral("W/D");
    const std::optional<Absence> a = attendance.absence(round);
    if (!a)
        return {};
    switch (a->kind) {
    case Kind::RequestedBye:
        return QStringLiteral("Bye-R");
    case Kind::MissedBeforeEntry:
        return QStringLiteral("Late");
    case Kind::Withdrawn:
        return QStringLiteral("W/D");
    }
    return {};
}

bool hasFields(Database& db)
{
    const QStringList names = playerrecords::fieldNames(db);
    // Both fields must be present, compared case-insensitively; with only one of them this is
    // false.
    return names.contains(withdrawnField(), Qt::CaseInsensitive) &&
           names.contains(absencesField(), Qt::CaseInsensitive);
}

// Adds only a field that is missing, so a second call adds nothing: the withdrawn round as an
// Integer field, the absences as a Text field of 200.
void ensureFields(Database& db)
{
    const QStringList names = playerrecords::fieldNames(db);
    if (!names.contains(withdrawnField(), Qt::CaseInsensitive))
        playerrecords::addField(db, {withdrawnField(), FieldDef::Type::Integer, 0});
    if (!names.contains(absencesField(), Qt::CaseInsensitive))
        playerrecords::addField(db, {absencesField(), FieldDef::Type::Text, 200});
}

// A missing record gives the default Attendance, in which the player plays every round.
Attendance of(Database& db, qint64 row)
{
    const std::optional<Record> r = record(db, row);
    return r ? r->attendance : Attendance{};
}

std::map<int, Attendance> section(Database& db, int section)
{
    std::map<int, Attendance> out;
    // Without the fields nobody is withdrawn or absent, so the map is empty.
    if (!hasFields(db))
        return out;
    Statement st = playerrecords::sectionAttendance(db, section);
    // Keyed by column 0, the starting rank.
    while (st.step())
        out[static_cast<int>(st.integer(0))] = read(st.value(1), st.text(2));
    return out;
}

double requestedByeScore(SectionSettings& settings, int section)
{
    // An empty or unwritten setting gives 0.5, and so does any value other than exactly 0 or 1:
    // "1" gives 1, "0.25" gives 0.5.
    const QString text = settings.read(setting(section, " Requested Bye Score")).trimmed();
    if (text.isEmpty())
        return 0.5;
    const double points = numbertext::decimalValue(text);
    return points == 0 || points == 1 ? points : 0.5;
}

void writeRequestedByeScore(SectionSettings& settings, int section, double points)
{
    settings.write(setting(section, " Requested Bye Score"),
                   numbertext::plainForm(points).trimmed());
}

bool forfeitsAbsentGames(SectionSettings& settings, int section)
{
    const QString name = setting(section, " Forfeit Absent Games");
    // An unwritten setting counts as on; once written, the flag decides.
    return settings.read(name).trimmed().isEmpty() || settings.flag(name);
}

void writeForfeitsAbsentGames(SectionSettings& settings, int section, bool on)
{
    settings.setFlag(setting(section, " Forfeit Absent Games"), on);
}

// Example: with the section in round 3, this returns 3 while round 3 has no records table or is
// not paired, and 4 once round 3 is paired; round 0 is returned as is.
int openRound(Database& db, int section)
{
    const int round = sectionpairing::roundOf(db, section);
    if (round == 0 || !tournamentdatabase::hasRound(db, round))
        return round;
    const bool paired = roundrecords::roundPaired(db, section, round);
    return paired ? round + 1 : round;
}

QString withdraw(Database& db, qint64 row)
{
    const std::optional<Record> r = record(db, row);
    if (!r)
        return noPlayer();
    if (r->section <= 0)
        return notPlaced();
    if (r->attendance.withdrawnFrom > 0)
        return QStringLiteral("The player is withdrawn already.");
    Attendance a = r->attendance;
    // The withdrawal starts at the first round not paired yet, so a round already paired still
    // counts him as playing; takeOutOfPairedRound covers that round.
    a.withdrawnFrom = openRound(db, r->section);
    // A requested bye from then on is moot.
    std::erase_if(a.absences, [&a](const Absence& x) { return x.round >= a.withdrawnFrom; });
    Transaction tx(db);
    ensureFields(db);
    write(db, row, a);
    tx.commit();
    return {};
}

int pairedRound(Database& db, qint64 row)
{
    const std::optional<Record> r = record(db, row);
    if (!r || r->section <= 0)
        return 0;
    const int round = sectionpairing::roundOf(db, r->section);
    // Only the section's current round counts, and only while it is paired and not started;
    // otherwise 0.
    return sectionpairing::pairedNotStarted(db, r->section, round) ? round : 0;
}

QString takeOutOfPairedRound(Database& db, qint64 row, bool onlyThisRound)
{
    const std::optional<Record> r = record(db, row);
    if (!r)
        return noPlayer();
    if (r->section <= 0)
        return notPlaced();
    const int round = pairedRound(db, row);
    if (round == 0)
        return QStringLiteral("The section has no round that is paired and not started.");
    Attendance a = r->attendance;
    // A player already out of the round, by withdrawal or an absence, is refused, so the round
    // never gets a second absence.
    if (!a.plays(round))
        return QStringLiteral("The player does not play round %1.").arg(round);
    if (onlyThisRound) {
        // Out of this round alone: a Withdrawn absence scoring 0, with withdrawnFrom left as it
        // was.
        a.absences.push_back({round, Kind::Withdrawn, 0});
    } else {
        // Withdrawn from this round on; absences from it on are dropped, since withdrawnIn covers
        // those rounds.
        a.withdrawnFrom = round;
        std::erase_if(a.absences, [round](const Absence& x) { return x.round >= round; });
    }
    Transaction tx(db);
    ensureFields(db);
    write(db, row, a);
    // Clears the round's pairing of the player's record and, when he had a game, of his
    // opponent's; the statement is reset before each row is bound to parameter 1.
    Statement unpair = roundrecords::prepareUnpairing(db, round);
    for (const qint64 seat : gameOf(db, r->section, round, row)) {
        unpair.reset();
        unpair.bind(1, seat);
        unpair.run();
    }
    tx.commit();
    return {};
}

QString reenter(Database& db, qint64 row)
{
    const std::optional<Record> r = record(db, row);
    if (!r)
        return noPlayer();
    if (r->attendance.withdrawnFrom <= 0)
        return QStringLiteral("The player is not withdrawn.");
    Attendance a = r->attendance;
    const int back = openRound(db, r->section);
    // Each round from the withdrawal up to the one before the open round becomes a Withdrawn
    // absence scoring 0: withdrawn from 3 and back with open round 5 records 3W0 and 4W0. When the
    // open round is not past withdrawnFrom, nothing is added.
    for (int k = a.withdrawnFrom; k < back; ++k)
        a.absences.push_back({k, Kind::Withdrawn, 0});
    // Cleared only after the loop, which uses it as its start.
    a.withdrawnFrom = 0;
    Transaction tx(db);
    write(db, row, a);
    tx.commit();
    return {};
}

QString requestBye(Database& db, qint64 row, bool on)
{
    const std::optional<Record> r = record(db, row);
    if (!r)
        return noPlayer();
    if (r->section <= 0)
        return notPlaced();
    // The bye is for the open round only, so a round already paired cannot get one here.
    const int round = openRound(db, r->section);
    Attendance a = r->attendance;
    if (a.withdrawnIn(round))
        return QStringLiteral("The player is withdrawn.");
    const std::optional<Absence> had = a.absence(round);
    // Turning on fails when any absence exists for the round, not only a bye; turning off fails
    // unless that absence is a requested bye, so Late and Withdrawn absences are never cleared
    // here.
    if (on && had)
        return QStringLiteral("The player has a bye for round %1 already.").arg(round);
    if (!on && (!had || had->kind != Kind::RequestedBye))
        return QStringLiteral("The player asked for no bye in round %1.").arg(round);
    // The round's absence is removed before a new one is added, so the round keeps at most one.
    std::erase_if(a.absences, [round](const Absence& x) { return x.round == round; });
    if (on) {
        SectionSettings settings(db);
        // The points are taken from the section setting now and stored with the absence, so a
        // later change of the setting leaves this bye's points as they are.
        a.absences.push_back({round, Kind::RequestedBye, requestedByeScore(settings, r->section)});
    }
    Transaction tx(db);
    ensureFields(db);
    write(db, row, a);
    tx.commit();
    return {};
}

LateEntry enterLate(Database& db, qint64 row, double missedPoints)
{
    LateEntry out;
    int placed = 0;
    bool checkedIn = false;
    int rating = 0;
    std::optional<int> grade;
    {
        // The statement is destroyed at the end of this block, before the later queries and the
        // transaction.
        Statement st = playerrecords::entryOf(db, row);
        if (!st.step()) {
            out.error = noPlayer();
            return out;
        }
        placed = static_cast<int>(st.integer(0));
        // Column 0 holds the section (0 or less: not placed), 1 the check-in mark, where only "Y"
        // counts, 2 the rating and 3 an optional grade.
        checkedIn = st.text(1).trimmed() == QLatin1String("Y");
        rating = numbertext::wholeValue(st.text(2));
        // A null or blank grade leaves grade unset rather than 0.
        if (!st.isNull(3) && !st.text(3).trimmed().isEmpty())
            grade = numbertext::wholeValue(st.text(3));
    }
    if (!checkedIn) {
        out.error = QStringLiteral("The player has not checked in.");
        return out;
    }
    if (placed > 0) {
        out.error = QStringLiteral("The player is in a section already.");
        return out;
    }
    SectionSettings settings(db);
    // Uses the criteria of as many sections as the Sections setting gives; 0 comes back when none
    // fits.
    out.section = placement::sectionFor(
        sectionstate::criteria(settings, settings.number(QStringLiteral("Sections"))), rating,
        grade);
    if (out.section == 0) {
        out.error = QStringLiteral("The player meets the bounds of no section.");
        return out;
    }
    const int round = sectionpairing::roundOf(db, out.section);
    // Round 0 means the section has not started yet.
    if (round == 0) {
        out.error = QStringLiteral("The section has no players yet: press <Position Players>.");
        return out;
    }
    out.firstRound = openRound(db, out.section);
    out.rank = playerrecords::nextRank(db, out.section);
    Attendance a;
    // Example: missedPoints 0.5 and firstRound 4 give the absences 1L0.5, 2L0.5 and 3L0.5.
    for (int k = 1; k < out.firstRound; ++k)
        a.absences.push_back({k, Kind::MissedBeforeEntry, missedPoints});

    Transaction tx(db);
    ensureFields(db);
    // The score passed is missedPoints times the rounds missed, 1.5 in that example; the round
    // argument is the section's current round less one.
    playerrecords::enterLate(db, row, out.section, out.rank, round - 1,
                             missedPoints * (out.firstRound - 1));
    // Running totals are written only while a missed round's records table exists, stopping at the
    // first one missing: 0.5, 1 and 1.5 in the example.
    for (int k = 1; k < out.firstRound && tournamentdatabase::hasRound(db, k); ++k)
        roundrecords::writeRoundTotal(db, row, k, missedPoints * k);
    write(db, row, a);
    tx.commit();
    return out;
}

void scoreAbsentees(Database& db, int section, int round)
{
    if (!hasFields(db) || !tournamentdatabase::hasRound(db, round))
        return;
    Statement update = roundrecords::prepareAbsentScore(db, round);
    for (const auto& [rank, a] : attendance::section(db, section)) {
        // Players who play the round are skipped, and so are a late entry's missed rounds, whose
        // points enterLate already counted.
        if (a.plays(round))
            continue;
        const std::optional<Absence> absence = a.absence(round);
        if (absence && absence->kind == Kind::MissedBeforeEntry)
            continue;
        update.reset();
        // Binds the round's points (0 for a withdrawal or a Withdrawn absence, the stored points
        // for a requested bye), then the section and the player's rank.
        update.bindAll({a.points(round), section, rank});
        update.run();
    }
}

} // namespace attendance
