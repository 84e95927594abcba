/*
 * Builds export tables (caption, headers and rows of strings) from ranked standings entries or
 * from a round's records in the database. pairings reads the board games first. A second pass over
 * the section's ranked players then adds a row for each one with a bye, a requested bye or a
 * withdrawal in that round. Both passes consult the same attendance map. lastPairedRound scans the
 * stored rounds from the newest down.
 */
#include "tournamentreports/sectiontables.h"

#include "rounds/attendance.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/reporttext.h"

using reporttext::oneDecimal;
using reporttext::trimmedFullName;
namespace column = roundrecords::column;

namespace sectiontables {

namespace {

// "B03 1.0/0.0;..." of a posted game: "1-0", "0-1" or "½-½".
QString resultOf(const QString& workArea)
{
    // The points follow the first blank of the text before ";"; with no blank, the whole of that
    // text is compared. Only the three exact forms give a result, and any other text leaves the
    // result column empty.
    const QString half = workArea.section(u';', 0, 0);
    const QString points = half.mid(half.indexOf(u' ') + 1);
    if (points == QLatin1String("1.0/0.0"))
        return QStringLiteral("1-0");
    if (points == QLatin1String("0.0/1.0"))
        return QStringLiteral("0-1");
    if (points == QLatin1String("0.5/0.5"))
        return QStringLiteral("½-½");
    return {};
}

} // namespace

ExportTable standings(const std::vector<standings::Entry>& entries, const QString& caption)
{
    ExportTable out{caption,
                    {QStringLiteral("Place"), QStringLiteral("No."), QStringLiteral("Player"),
                     QStringLiteral("Rating"), QStringLiteral("Score"), QStringLiteral("MMed"),
                     QStringLiteral("Solk"), QStringLiteral("Cum"), QStringLiteral("OpCm"),
                     QStringLiteral("Note")},
                    {}};
    // Rows keep the order of the entries, so places come from rank and are not recomputed here;
    // scores print with one decimal and are never cut.
    for (const standings::Entry& e : entries)
        out.rows << QStringList{QString::number(e.place),
                                QString::number(e.rank),
                                trimmedFullName(e.lastName, e.firstName),
                                QString::number(e.rating),
                                oneDecimal(e.score),
                                oneDecimal(e.modifiedMedian),
                                oneDecimal(e.solkoff),
                                oneDecimal(e.cumulative),
                                oneDecimal(e.opponentsCumulative),
                                e.withdrawn ? QStringLiteral("withdrawn") : QString()};
    return out;
}

ExportTable pairings(Database& db, int section, int round, const QString& caption)
{
    ExportTable out{caption,
                    {QStringLiteral("Board"), QStringLiteral("White"), QStringLiteral("No."),
                     QStringLiteral("Black"), QStringLiteral("No."), QStringLiteral("Result"),
                     QStringLiteral("Not playing")},
                    {}};
    // A round the database does not hold gives the headers with no rows.
    if (!tournamentdatabase::hasRound(db, round))
        return out;
    Statement games = roundrecords::boardGames(db, section, round);
    const std::map<int, attendance::Attendance> absent = attendance::section(db, section);
    // A rank that is missing from the attendance map plays every round.
    const auto plays = [&absent, round](int rank) {
        const auto a = absent.find(rank);
        return a == absent.end() || a->second.plays(round);
    };
    while (games.step()) {
        const int white = int(games.integer(3));
        const int black = int(games.integer(6));
        QString result;
        // A result is filled in only once the status is "C". White's absence is tested first, so
        // when both sat out the row reads "0F-1F". Otherwise the posted points decide it, and
        // unknown points leave the column empty.
        if (games.text(7).trimmed() == QLatin1String("C"))
            result = !plays(white)   ? QStringLiteral("0F-1F")
                     : !plays(black) ? QStringLiteral("1F-0F")
                                     : resultOf(games.text(8));
        out.rows << QStringList{QString::number(games.integer(0)),
                                trimmedFullName(games.text(1), games.text(2)),
                                QString::number(white),
                                trimmedFullName(games.text(4), games.text(5)),
                                QString::number(black),
                                result,
                                QString()};
    }
    Statement others = roundrecords::sectionRound(db, section, round, {.rankedOnly = true});
    while (others.step()) {
        const int rank = int(others.integer(column::Rank));
        const auto a = absent.find(rank);
        const QString mark =
            a == absent.end() ? QString() : attendance::roundMark(a->second, round);
        QString why;
        // The "-" colour is tested before the attendance mark, so the holder of the pairing's bye
        // reads "Bye" whatever his mark. Players with none of these reasons get no row.
        if (others.text(column::Colour).trimmed() == QLatin1String("-"))
            why = QStringLiteral("Bye");
        else if (mark == QLatin1String("Bye-R"))
            why = QStringLiteral("Requested bye");
        else if (mark == QLatin1String("W/D"))
            why = QStringLiteral("Withdrawn");
        // The row puts the player in White's name and number columns, leaves Black and the result
        // empty, and puts the reason in the last column.
        if (!why.isEmpty())
            out.rows << QStringList{
                QString(),
                trimmedFullName(others.text(column::LastName), others.text(column::FirstName)),
                QString::number(rank),
                QString(),
                QString(),
                QString(),
                why};
    }
    return out;
}

int lastPairedRound(Database& db, int section)
{
    const int stored = tournamentdatabase::roundsWithFields(db);
    // Counting down from the highest stored round, the first paired round found is the last one.
    // With no stored or paired rounds the result is 0.
    for (int round = stored; round >= 1; --round) {
        if (roundrecords::roundPaired(db, section, round))
            return round;
    }
    return 0;
}

} // namespace sectiontables
