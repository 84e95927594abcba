#include "support/crosstablefixture.h"
#include "support/testdir.h"
#include "tournamentreports/crosstable.h"
#include "tournamentreports/sectiontables.h"
#include "tournamentreports/trfreport.h"

#include <QTest>
#include <map>

using namespace crosstablefixture;

namespace {

// Columns of a fixed-column line, 1-based and inclusive, as the format description counts them.
QString columns(const QString& line, int from, int to)
{
    return line.mid(from - 1, to - from + 1);
}

} // namespace

class TestCrosstable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Worked out by hand. Standings: 3 (2.5); then 1, 2 and 6 on 1.5, parted by the Modified
    // Median (2.5, 1.5, 0.5); 4 (0.5); 5 (0). So the lines are 3, 1, 2, 6, 4, 5 and the codes
    // name those line numbers.
    void handComputed_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("rank");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<double>("score");
        QTest::newRow("forfeit win") << 1 << 3 << QStringList{"D5", "X5", "W2"} << 2.5;
        QTest::newRow("requested bye") << 2 << 1 << QStringList{"W3", "H", "L1"} << 1.5;
        QTest::newRow("games only") << 3 << 2 << QStringList{"L2", "W6", "D4"} << 1.5;
        QTest::newRow("bye") << 4 << 6 << QStringList{"W6", "B", "D3"} << 1.5;
        QTest::newRow("withdrawn") << 5 << 4 << QStringList{"D1", "-", "-"} << 0.5;
        QTest::newRow("bye last") << 6 << 5 << QStringList{"L4", "L3", "B"} << 0.0;
    }
    void handComputed()
    {
        QFETCH(int, line);
        QFETCH(int, rank);
        QFETCH(QStringList, codes);
        QFETCH(double, score);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        writeTournament(t);
        const crosstable::Table table = crosstable::read(t.db, 1);
        QCOMPARE(table.rounds, 3);
        QCOMPARE(table.lines.size(), size_t(6));
        const crosstable::Line& l = table.lines[size_t(line - 1)];
        QCOMPARE(l.number, line);
        QCOMPARE(l.entry.rank, rank);
        QCOMPARE(crosstable::codes(table, l), codes);
        QCOMPARE(l.entry.score, score);
        // The same codes, in the same order, in the table that leaves the program.
        const ExportTable out = crosstable::exportTable(table, QStringLiteral("Open"));
        QCOMPARE(out.headers.mid(3, 3), (QStringList{"Rd 1", "Rd 2", "Rd 3"}));
        QCOMPARE(out.rows[line - 1].mid(3, 3), codes);
        QCOMPARE(out.rows[line - 1][0], QString::number(line));
        QVERIFY(crosstable::textLine(table, l).contains(codes.last()));
    }

    // A round paired but not posted shows no result yet; a round nobody is paired in is no
    // column at all.
    void roundInPlayAndUnpairedRound()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        writeTournament(t);
        tournamentdatabase::addRound(t.db, 4);
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = 'A' WHERE TStartingRank IN "
                                 "(2, 6)")
                      .arg(tournamentdatabase::roundColumn(3, "Status")));
        const crosstable::Table table = crosstable::read(t.db, 1);
        QCOMPARE(table.rounds, 3);
        QCOMPARE(crosstable::codes(table, table.lines[2]), (QStringList{"L2", "W6", ""}));
    }

    // Every field of the player lines at the columns the FIDE format description gives:
    // 1-3 "001", 5-8 starting rank, 15-47 name, 49-52 rating, 58-68 ID number, 81-84 points,
    // 86-89 rank; round n at 92 + 10(n - 1): opponent in 4 columns, colour 2 columns on,
    // result 2 more on.
    void reportFileColumns_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("code") << 3 << 1 << 4 << "001 ";
        QTest::newRow("starting rank") << 3 << 5 << 8 << "   3";
        QTest::newRow("no sex or title") << 3 << 9 << 14 << "      ";
        QTest::newRow("name") << 3 << 15 << 47 << "Player3, Sam                     ";
        QTest::newRow("rating") << 3 << 48 << 53 << " 1700 ";
        QTest::newRow("no federation") << 3 << 54 << 57 << "    ";
        QTest::newRow("id number") << 3 << 58 << 68 << "   12345673";
        QTest::newRow("no birth date") << 3 << 69 << 80 << "            ";
        QTest::newRow("points") << 3 << 81 << 84 << " 2.5";
        QTest::newRow("rank") << 3 << 85 << 89 << "    1";
        QTest::newRow("round 1 draw") << 3 << 90 << 99 << "     4 w =";
        QTest::newRow("round 2 forfeit") << 3 << 100 << 109 << "     4 w +";
        QTest::newRow("round 3 win as black") << 3 << 110 << 119 << "     1 b 1";
        QTest::newRow("half-point bye asked") << 1 << 100 << 109 << "  0000 - H";
        QTest::newRow("loss") << 1 << 110 << 119 << "     3 w 0";
        QTest::newRow("forfeited, then withdrawn") << 4 << 100 << 119 << "     3 b -  0000 - Z";
        // The pairing's bye scores nothing here, so it is written as the zero-point bye it is.
        QTest::newRow("pairing bye") << 6 << 100 << 109 << "  0000 - Z";
        QTest::newRow("pairing bye, last") << 5 << 110 << 119 << "  0000 - Z";
        QTest::newRow("points of a withdrawn") << 4 << 81 << 89 << " 0.5    5";
    }
    void reportFileColumns()
    {
        QFETCH(int, rank);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, expected);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        writeTournament(t);
        trfreport::Header header{QStringLiteral("Spring Open"),
                                 QStringLiteral("Lincoln"),
                                 QDate(2026, 6, 20),
                                 QDate(2026, 6, 20),
                                 QStringLiteral("Swiss"),
                                 QStringLiteral("Pat Director")};
        const QByteArray bytes = trfreport::file(header, crosstable::read(t.db, 1));
        QVERIFY(bytes.endsWith("\r\n"));
        const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.mid(0, 8),
                 (QStringList{"012 Spring Open", "022 Lincoln", "032 USA", "042 2026/06/20",
                              "052 2026/06/20", "062 6", "072 6", "092 Swiss"}));
        QCOMPARE(lines[8], QStringLiteral("102 Pat Director"));
        // The round dates above the rounds' columns.
        QCOMPARE(columns(lines[9], 1, 3), QStringLiteral("132"));
        QCOMPARE(columns(lines[9], 92, 119), QStringLiteral("26/06/20  26/06/20  26/06/20"));
        // Player lines in starting-rank order.
        const QString line = lines[9 + rank];
        QCOMPARE(columns(line, 5, 8).trimmed(), QString::number(rank));
        QCOMPARE(columns(line.leftJustified(to), from, to), expected);
    }

    // A name longer than its columns is cut, so every later field keeps its place; an unrated
    // player leaves the rating empty.
    void reportLineKeepsColumns()
    {
        crosstable::Line line;
        line.entry.rank = 12;
        line.entry.place = 3;
        line.entry.lastName = QStringLiteral("Featherstonehaugh-Cholmondeley");
        line.entry.firstName = QStringLiteral("Bartholomew");
        line.entry.score = 10.5;
        line.cells.push_back({crosstable::Outcome::Win, 104, QStringLiteral("B"), 1});
        const QString text = trfreport::playerLine(line);
        QCOMPARE(columns(text, 15, 48), QStringLiteral("Featherstonehaugh-Cholmondeley, B "));
        QCOMPARE(columns(text, 49, 52), QStringLiteral("    "));
        QCOMPARE(columns(text, 81, 89), QStringLiteral("10.5    3"));
        QCOMPARE(columns(text, 90, 99), QStringLiteral("   104 b 1"));
        QCOMPARE(text.size(), 99);
    }

    void scheduleDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("four-digit year") << "06/20/2026" << QDate(2026, 6, 20);
        QTest::newRow("two-digit year") << "06/20/26" << QDate(2026, 6, 20);
        QTest::newRow("last century") << "06/20/98" << QDate(1998, 6, 20);
        QTest::newRow("unreadable") << "soon" << QDate();
    }
    void scheduleDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(trfreport::scheduleDate(text), date);
    }

    // The round's games in board order with their results, then the bye and those who sit out.
    void pairingsOfARound()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        writeTournament(t);
        QCOMPARE(sectiontables::lastPairedRound(t.db, 1), 3);
        QCOMPARE(sectiontables::lastPairedRound(t.db, 2), 0);
        const ExportTable out = sectiontables::pairings(t.db, 1, 2, QStringLiteral("Round 2"));
        // Who does not play is said in a column of his own, not under Black.
        QCOMPARE(out.headers,
                 (QStringList{"Board", "White", "No.", "Black", "No.", "Result", "Not playing"}));
        const QList<QStringList> expected{
            {"1", "Player2, Sam", "2", "Player5, Sam", "5", "1-0", ""},
            {"2", "Player3, Sam", "3", "Player4, Sam", "4", "1F-0F", ""},
            {"", "Player1, Sam", "1", "", "", "", "Requested bye"},
            {"", "Player4, Sam", "4", "", "", "", "Withdrawn"},
            {"", "Player6, Sam", "6", "", "", "", "Bye"},
        };
        QCOMPARE(out.rows, expected);
        QCOMPARE(sectiontables::pairings(t.db, 1, 3, {}).rows.value(1).value(5),
                 QStringLiteral("½-½"));
        // A colour kept padded, as the other readers of the round allow, still names White.
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = %1 || ' ' WHERE %1 <> ''")
                      .arg(tournamentdatabase::roundColumn(2, "Color")));
        QCOMPARE(sectiontables::pairings(t.db, 1, 2, QStringLiteral("Round 2")).rows, expected);
    }
};

QTEST_GUILESS_MAIN(TestCrosstable)
#include "test_crosstable.moc"
