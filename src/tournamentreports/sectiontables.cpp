#include "tournamentreports/sectiontables.h"

#include "rounds/attendance.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/reporttext.h"

using reporttext::oneDecimal;
using reporttext::trimmedFullName;
using tournamentdatabase::roundColumn;

namespace sectiontables {

namespace {

QString table()
{
    return Database::quoted(tournamentdatabase::playerTable());
}

// "B03 1.0/0.0;..." of a posted game: "1-0", "0-1" or "½-½".
QString resultOf(const QString& workArea)
{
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
                     QStringLiteral("Black"), QStringLiteral("No."), QStringLiteral("Result")},
                    {}};
    if (!tournamentdatabase::hasRound(db, round))
        return out;
    Statement games = db.prepare(
        QStringLiteral("SELECT %1, TPlayerLastName, TPlayerFirstName, TStartingRank, %2, %3, %4, "
                       "%5, %6 FROM %7 WHERE TSection = ?1 AND TRIM(%8) = 'W' ORDER BY %1, "
                       "TStartingRank")
            .arg(roundColumn(round, "Board"), roundColumn(round, "OpponentLastName"),
                 roundColumn(round, "OpponentFirstName"), roundColumn(round, "OpponentRank"),
                 roundColumn(round, "Status"), roundColumn(round, "WorkArea"), table(),
                 roundColumn(round, "Color")));
    games.bind(1, section);
    const std::map<int, attendance::Attendance> absent = attendance::section(db, section);
    const auto plays = [&absent, round](int rank) {
        const auto a = absent.find(rank);
        return a == absent.end() || a->second.plays(round);
    };
    while (games.step()) {
        const int white = int(games.integer(3));
        const int black = int(games.integer(6));
        QString result;
        if (games.text(7).trimmed() == QLatin1String("C"))
            result = !plays(white)   ? QStringLiteral("0F-1F")
                     : !plays(black) ? QStringLiteral("1F-0F")
                                     : resultOf(games.text(8));
        out.rows << QStringList{QString::number(games.integer(0)),
                                trimmedFullName(games.text(1), games.text(2)),
                                QString::number(white),
                                trimmedFullName(games.text(4), games.text(5)),
                                QString::number(black),
                                result};
    }
    Statement others = db.prepare(
        QStringLiteral("SELECT TStartingRank, TPlayerLastName, TPlayerFirstName, %1 FROM %2 "
                       "WHERE TSection = ?1 AND TStartingRank >= 1 ORDER BY TStartingRank")
            .arg(roundColumn(round, "Color"), table()));
    others.bind(1, section);
    while (others.step()) {
        const int rank = int(others.integer(0));
        const auto a = absent.find(rank);
        const QString mark =
            a == absent.end() ? QString() : attendance::roundMark(a->second, round);
        QString why;
        if (others.text(3).trimmed() == QLatin1String("-"))
            why = QStringLiteral("Bye");
        else if (mark == QLatin1String("Bye-R"))
            why = QStringLiteral("Requested bye");
        else if (mark == QLatin1String("W/D"))
            why = QStringLiteral("Withdrawn");
        if (!why.isEmpty())
            out.rows << QStringList{QString(),
                                    trimmedFullName(others.text(1), others.text(2)),
                                    QString::number(rank),
                                    why,
                                    QString(),
                                    QString()};
    }
    return out;
}

int lastPairedRound(Database& db, int section)
{
    const int stored = tournamentdatabase::roundsWithFields(db);
    for (int round = stored; round >= 1; --round) {
        Statement st = db.prepare(
            QStringLiteral("SELECT 1 FROM %1 WHERE TSection = ?1 AND COALESCE(TRIM(%2), '') <> '' "
                           "LIMIT 1")
                .arg(table(), roundColumn(round, "Color")));
        st.bind(1, section);
        if (st.step())
            return round;
    }
    return 0;
}

} // namespace sectiontables
