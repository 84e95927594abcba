#include "support/sectionfixture.h"
#include "support/testdir.h"
#include "tournamentreports/standings.h"

#include <QTest>

namespace {

// One round of a player: colour, opponent rank, running total after the round.
struct R {
    const char* color;
    int opponent;
    double total;
};

// Five players, three rounds, a bye each round:
//   round 1: 1 beats 4, 2 and 5 draw, 3 has the bye;
//   round 2: 3 beats 1, 5 beats 4, 2 has the bye;
//   round 3: 1 beats 2, 4 beats 3, 5 has the bye.
// Final scores 2, 0.5, 1, 1, 1.5; a bye scores nothing.
const std::vector<std::vector<R>> kRounds{
    {{"W", 4, 1.0}, {"B", 3, 1.0}, {"W", 2, 2.0}}, {{"W", 5, 0.5}, {"-", 0, 0.5}, {"B", 1, 0.5}},
    {{"-", 0, 0.0}, {"W", 1, 1.0}, {"B", 4, 1.0}}, {{"B", 1, 0.0}, {"B", 5, 0.0}, {"W", 3, 1.0}},
    {{"B", 2, 0.5}, {"W", 4, 1.5}, {"-", 0, 1.5}},
};

// The tournament written into a tournament database as the round play leaves it.
void writeTournament(TournamentFixture& t)
{
    tournamentdatabase::addRound(t.db, 2);
    tournamentdatabase::addRound(t.db, 3);
    for (int rank = 1; rank <= 5; ++rank) {
        const qint64 row = t.add(QStringLiteral("Player%1").arg(rank), QStringLiteral("Sam"),
                                 2000 - 100 * rank, 5);
        const std::vector<R>& rounds = kRounds[size_t(rank - 1)];
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 1, TStartingRank = ?1, "
                                 "TCurrentRound = 2, TTotalScore = ?2 WHERE rowid = ?3"),
                  {rank, rounds.back().total, row});
        for (int round = 1; round <= 3; ++round) {
            const R& r = rounds[size_t(round - 1)];
            const auto f = [round](const char* suffix) {
                return Database::quoted(
                    tournamentdatabase::roundField(round, QLatin1String(suffix)));
            };
            const bool bye = QLatin1String(r.color) == QLatin1String("-");
            // A bye posts no result: its total stays empty, as round play leaves it.
            t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1, %2 = ?2, %3 = ?3, "
                                     "%4 = ?4 WHERE rowid = ?5")
                          .arg(f("Color"), f("OpponentRank"), f("TotalScore"), f("Status")),
                      {QString::fromLatin1(r.color), bye ? QVariant() : QVariant(r.opponent),
                       bye ? QVariant() : QVariant(r.total),
                       bye ? QStringLiteral(" ") : QStringLiteral("C"), row});
        }
    }
}

standings::Player idle(int rank, double score, int rating)
{
    standings::Player p;
    p.rank = rank;
    p.lastName = QStringLiteral("Idle%1").arg(rank);
    p.rating = rating;
    p.score = score;
    return p;
}

} // namespace

class TestStandings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every value worked out by hand (see the README for how byes count):
    //   scores as opponents count them, each bye a draw: 2, 1, 1.5, 1, 2;
    //   cumulatives (a bye carries the score on): 4, 1.5, 2, 1, 3.5.
    void handComputedTournament_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("rank");
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("median");
        QTest::addColumn<double>("solkoff");
        QTest::addColumn<double>("cumulative");
        QTest::addColumn<double>("opponentsCumulative");
        // plus score: opponents 1, 1.5, 1 drop the lowest
        QTest::newRow("1st plus score") << 1 << 1 << 2.0 << 2.5 << 3.5 << 4.0 << 4.5;
        // even score: opponents 1, 1, and the bye's 0 drop both ends
        QTest::newRow("2nd even score") << 2 << 5 << 1.5 << 1.0 << 2.0 << 3.5 << 2.5;
        // minus score: opponents 2, 2, 1.5 drop the highest; median beats player 3's
        QTest::newRow("3rd minus score") << 3 << 4 << 1.0 << 3.5 << 5.5 << 1.0 << 9.5;
        // the bye's 0, 2, 1 drop the highest
        QTest::newRow("4th with a bye") << 4 << 3 << 1.0 << 1.0 << 3.0 << 2.0 << 5.0;
        // 2, the bye's 0, 2 drop one highest
        QTest::newRow("5th") << 5 << 2 << 0.5 << 2.0 << 4.0 << 1.5 << 7.5;
    }
    void handComputedTournament()
    {
        QFETCH(int, place);
        QFETCH(int, rank);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        writeTournament(t);
        const std::vector<standings::Entry> entries =
            standings::rank(standings::sectionPlayers(t.db, 1));
        QCOMPARE(entries.size(), size_t(5));
        const standings::Entry& e = entries[size_t(place - 1)];
        QCOMPARE(e.place, place);
        QCOMPARE(e.rank, rank);
        QTEST(e.score, "score");
        QTEST(e.modifiedMedian, "median");
        QTEST(e.solkoff, "solkoff");
        QTEST(e.cumulative, "cumulative");
        QTEST(e.opponentsCumulative, "opponentsCumulative");
    }

    // Players of other sections and not yet placed stay out.
    void onlyTheSection()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        writeTournament(t);
        t.add(QStringLiteral("Unplaced"), QStringLiteral("Al"), 1500, 5);
        const qint64 other = t.add(QStringLiteral("Other"), QStringLiteral("Al"), 1500, 5);
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 2, TStartingRank = 1 "
                                 "WHERE rowid = ?1"),
                  {other});
        QCOMPARE(standings::sectionPlayers(t.db, 1).size(), size_t(5));
        QCOMPARE(standings::sectionPlayers(t.db, 2).size(), size_t(1));
    }

    // With every tie-break equal the rating decides; equal in everything shares the place.
    void ratingLastThenSharedPlace()
    {
        const auto entries =
            standings::rank({idle(1, 1, 1500), idle(2, 1, 1600), idle(3, 1, 1500), idle(4, 2, 0)});
        QList<QPair<int, int>> placed;
        for (const auto& e : entries)
            placed.append({e.place, e.rank});
        const QList<QPair<int, int>> expected{{1, 4}, {2, 2}, {3, 1}, {3, 3}};
        QCOMPARE(placed, expected);
    }

    // A round still in play counts for nothing yet.
    void roundInPlayIgnored()
    {
        standings::Player a = idle(1, 1, 1500);
        a.rounds = {{QStringLiteral("W"), 2, 1.0}, {QStringLiteral("B"), 2, std::nullopt}};
        standings::Player b = idle(2, 0, 1400);
        b.rounds = {{QStringLiteral("B"), 1, 0.0}, {QStringLiteral("W"), 1, std::nullopt}};
        const auto entries = standings::rank({a, b});
        QCOMPARE(entries[0].solkoff, 0.0);
        QCOMPARE(entries[0].cumulative, 1.0);
        QCOMPARE(entries[1].solkoff, 1.0);
        QCOMPARE(entries[1].opponentsCumulative, 1.0);
    }

    // A round the pairing left a player out of is no game and, unlike a bye, carries no score.
    void roundWithoutGameCountsForNothing()
    {
        const standings::PlayedRound leftOut{QString(), 0, std::nullopt};
        standings::Player a = idle(1, 1, 1500);
        a.rounds = {{QStringLiteral("W"), 2, 1.0}, leftOut};
        standings::Player b = idle(2, 0, 1400);
        b.rounds = {{QStringLiteral("B"), 1, 0.0}, leftOut};
        const auto entries = standings::rank({a, b});
        QCOMPARE(entries[0].rank, 1);
        QCOMPARE(entries[0].cumulative, 1.0);
        QCOMPARE(entries[0].solkoff, 0.0);
        QCOMPARE(entries[1].solkoff, 1.0);
        QCOMPARE(entries[1].modifiedMedian, 0.0);
        QCOMPARE(entries[1].opponentsCumulative, 1.0);
    }

    void printedColumns()
    {
        standings::Entry e{2,
                           5,
                           QStringLiteral("Castellano-Whitfield"),
                           QStringLiteral("Alexandra"),
                           987,
                           1.5,
                           1.0,
                           2.0,
                           3.5,
                           12.5};
        const QString line = standings::entryLine(e);
        const QString heading = standings::headingLine();
        QCOMPARE(line, QStringLiteral("    2    5  Castellano-Whitfield, Alex   0987    1.5   "
                                      "1.0   2.0   3.5  12.5"));
        // Every number ends under the end of its heading.
        for (const char* label : {"No.", "Rating", "Score", "MMed", "Solk", "Cum", "OpCm"}) {
            const qsizetype end = heading.indexOf(QLatin1String(label)) + qsizetype(strlen(label));
            QVERIFY2(line.at(end - 1).isDigit() && (end == line.size() || line.at(end) == u' '),
                     label);
        }
    }

    // Header and footer on every page, naming the tournament, the section and its date; a page
    // holds 41 players.
    void printedPages()
    {
        std::vector<standings::Entry> entries;
        for (int i = 1; i <= 50; ++i)
            entries.push_back({i, i, QStringLiteral("Player%1").arg(i), QStringLiteral("Sam"), 1500,
                               1, 0, 0, 0, 0});
        RecordingPrinter printer;
        standings::print(printer,
                         {QStringLiteral("Spring Open"), QStringLiteral("  Standings Section 1  "),
                          QDate(2026, 5, 30), QDate(2026, 5, 26)},
                         entries);
        QVERIFY(printer.ended());
        QCOMPARE(printer.pageCount(), 2);
        QList<int> perPage{0, 0, 0};
        QList<int> headers{0, 0, 0};
        QList<int> footers{0, 0, 0};
        for (const auto& item : printer.texts()) {
            if (!item.text.startsWith(QLatin1String("Place")) &&
                item.text.contains(QLatin1String("Player")))
                ++perPage[item.page];
            if (item.text == QLatin1String("Standings Section 1"))
                ++headers[item.page];
            if (item.text == QLatin1String("Spring Open") ||
                item.text == QLatin1String("Saturday  May 30, 2026") ||
                item.text == QLatin1String("Printed Tuesday  May 26, 2026"))
                ++headers[item.page];
            if (item.text == QLatin1String("Corravin "))
                ++footers[item.page];
        }
        QCOMPARE(perPage, (QList<int>{0, 41, 9}));
        QCOMPARE(headers, (QList<int>{0, 4, 4}));
        QCOMPARE(footers, (QList<int>{0, 1, 1}));
    }
};

QTEST_GUILESS_MAIN(TestStandings)
#include "test_standings.moc"
