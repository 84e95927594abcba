/*
 * Tests pairingcheck::check, which reads one section's round fields from the tournament database
 * and sums up damaged pairings in line() and wide score gaps in gapsLine(). WrittenRounds builds a
 * fixed five-player, two-round section with SQL, and apply overwrites single round fields so that
 * each data row damages round 2 in one way before check runs. Other tests run sectionpairing::pair
 * or roundrobin::pairSection for several rounds and expect allWell each time. finishRound must run
 * between rounds so that the next pairing finds the next round's fields. Reasons gathered by a
 * ReasonObserver during pairing are passed into check, and the report uses them for players left
 * without a game.
 */
#include "platform/services.h"
#include "rounds/pairingcheck.h"
#include "rounds/roundrobin.h"
#include "rounds/rrschedule.h"
#include "rounds/sectionpairing.h"
#include "support/sectionfixture.h"
#include "support/testdir.h"

#include <QTest>

namespace {

// Five players in section 1, ranks 1 to 5. Round 1: 1-3 on board 1, 2-4 on board 2, 5 had the
// bye. Round 2: 2-1 on board 1, 3-5 on board 2, 4 has the bye. Players 1 and 2 share a school.
struct WrittenRounds {
    explicit WrittenRounds(TournamentFixture& t) : t(t)
    {
        // apply writes into round 2's columns, so the round is added before any player exists; the
        // inserts set none of the round columns themselves.
        tournamentdatabase::addRound(t.db, 2);
        // Ranks 1 and 2 share the same school text, which the same-school case below relies on.
        const QString schools[] = {"LH - Lincoln High", "LH - Lincoln High", "WE - West", "NO",
                                   "SO - South"};
        for (int rank = 1; rank <= 5; ++rank) {
            t.db.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                     "TPlayerFirstName, TSchool, TSection, TStartingRank, "
                                     "TCurrentRound) VALUES (?1, 'A', ?2, 1, ?3, 1)"),
                      {QStringLiteral("P%1").arg(rank), schools[rank - 1], rank});
        }
        // Each field is rank:round:colour:opponent:board, so "1:1:W:3:1" is rank 1 in round 1 with
        // White against rank 3 on board 1, and "5:1:-:0:0" gives rank 5 the bye with no opponent
        // and no board.
        apply(QStringLiteral("1:1:W:3:1 3:1:B:1:1 2:1:W:4:2 4:1:B:2:2 5:1:-:0:0 "
                             "2:2:W:1:1 1:2:B:2:1 3:2:W:5:2 5:2:B:3:2 4:2:-:0:0"));
    }

    // Round fields as "rank:round:colour:opponent:board", blank-separated; opponent or board 0
    // writes none.
    void apply(const QString& fields)
    {
        // SkipEmptyParts makes an empty string, such as the "sound" row's, apply nothing at all.
        for (const QString& one : fields.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // v[0] is the rank, v[1] the round, v[2] the colour, v[3] the opponent and v[4] the
            // board, so every field needs all five parts.
            const QStringList v = one.split(QLatin1Char(':'));
            const int round = v[1].toInt();
            // Builds the quoted column name for this field's round, so one field can write round 1
            // or round 2 columns.
            const auto f = [round](const char* suffix) {
                return Database::quoted(
                    tournamentdatabase::roundField(round, QLatin1String(suffix)));
            };
            // "0" becomes a null QVariant, which clears the column instead of storing 0. An empty
            // colour, as in "1:2::0:0", is written as an empty string, and the unpaired cases use
            // that.
            const auto orNull = [](const QString& n) {
                return n == "0" ? QVariant() : QVariant(n.toInt());
            };
            // Writes all three columns keyed by starting rank, so a field replaces whatever the
            // constructor wrote for that player and round.
            t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1, %2 = ?2, %3 = ?3 "
                                     "WHERE TStartingRank = ?4")
                          .arg(f("Color"), f("OpponentRank"), f("Board")),
                      {v[2], orNull(v[3]), orNull(v[4]), v[0].toInt()});
        }
    }

    // Held by reference, so a WrittenRounds must not outlive the fixture it writes to.
    TournamentFixture& t;
};

// n players ranked 1 to n in section 1, with the given schools (cycled), nothing paired yet.
void addSection(TournamentFixture& t, int n, const QStringList& schools = {QString()})
{
    for (int rank = 1; rank <= n; ++rank) {
        t.db.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                 "TPlayerFirstName, TSchool, TPlayerRating, TSection, "
                                 "TStartingRank, TCurrentRound, TTotalScore, TStatus) "
                                 "VALUES (?1, 'A', ?2, ?3, 1, ?4, 0, 0, ' ')"),
                  {QStringLiteral("P%1").arg(rank), schools[(rank - 1) % schools.size()],
                   2000 - rank, rank});
    }
}

// The section's next round is round + 1.
void finishRound(TournamentFixture& t, int round)
{
    // Sets the round for every player row, not only for section 1's players.
    t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TCurrentRound = ?1"), {round});
    // Adds the next round's fields so that the following pair call has columns to write.
    tournamentdatabase::addRound(t.db, round + 1);
}

} // namespace

class TestPairingCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damagedRoundsAreReported_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("expected");
        // With no damage the line equals allWell(); several problems are joined with "; " on one
        // line.
        QTest::newRow("sound") << QString() << pairingcheck::allWell();
        QTest::newRow("repeat opponent")
            << "2:2:W:5:1 5:2:B:2:1 1:2:B:3:2 3:2:W:1:2"
            << "Pairing check: P1, A (1) and P3, A (3) met already in round 1";
        // Rank 5 takes round 2's bye after its round 1 bye, and 3 and 4 now meet on board 2, so
        // the repeated bye is the only fault.
        QTest::newRow("second bye") << "5:2:-:0:0 4:2:W:3:2 3:2:B:4:2"
                                    << "Pairing check: P5, A (5) had a bye already in round 1";
        // Ranks 3 and 5 both get a bye while 4 keeps the constructor's bye, so three byes are
        // listed in rank order after 5's repeated bye.
        QTest::newRow("two byes in the round")
            << "3:2:-:0:0 5:2:-:0:0"
            << "Pairing check: P5, A (5) had a bye already in round 1; more than one bye: "
               "P3, A (3), P4, A (4), P5, A (5)";
        QTest::newRow("same colour both sides")
            << "3:2:B:5:2"
            << "Pairing check: P3, A (3) and P5, A (5) both have Black";
        QTest::newRow("board mismatch")
            << "5:2:B:3:3"
            << "Pairing check: P3, A (3) and P5, A (5) have different boards (2 and 3)";
        QTest::newRow("board missing on one side")
            << "5:2:B:3:0"
            << "Pairing check: P3, A (3) and P5, A (5) have different boards (2 and none)";
        // Rank 5 now names 1, but 3 still names 5 and 1 still names 2, who names 1 back, so only
        // the two broken links are reported, each from the side that names the opponent.
        QTest::newRow("one-sided game")
            << "5:2:B:1:2"
            << "Pairing check: P3, A (3) names P5, A (5) as opponent, who does not name him "
               "back; P5, A (5) names P1, A (1) as opponent, who does not name him back";
        QTest::newRow("opponent outside the section")
            << "3:2:W:9:2 5:2:B:9:2"
            << "Pairing check: P3, A (3) is paired with rank 9, who is not in the section; "
               "P5, A (5) is paired with rank 9, who is not in the section";
        // Ranks 1 and 3 met in round 1, ranks 2 and 5 are paired and 4 keeps the bye, so the only
        // player free for each of them is the one already met.
        QTest::newRow("unpaired, met the other")
            << "1:2::0:0 3:2::0:0 2:2:W:5:1 5:2:B:2:1"
            << "Pairing check: P1, A (1) without a game: met every remaining player; "
               "P3, A (3) without a game: met every remaining player";
        // Ranks 1 and 2 have not met but share a school, so school is the reason given for both.
        QTest::newRow("unpaired, same school")
            << "1:2::0:0 2:2::0:0 3:2:W:5:1 5:2:B:3:1"
            << "Pairing check: P1, A (1) without a game: same school; "
               "P2, A (2) without a game: same school";
        // Rank 3 takes the bye, which leaves 1 and 4 unpaired although they never met and have
        // different schools, so each is reported against the other.
        QTest::newRow("unpaired although a player was free")
            << "1:2::0:0 4:2::0:0 2:2:W:5:1 5:2:B:2:1 3:2:-:0:0"
            << "Pairing check: P1, A (1) without a game: not paired although P4, A (4) was "
               "free; P4, A (4) without a game: not paired although P1, A (1) was free";
        QTest::newRow("unpaired alone")
            << "4:2::0:0"
            << "Pairing check: P4, A (4) without a game: no player left to pair with";
    }

    // Each row builds a fresh database file, so no row sees another row's writes.
    void damagedRoundsAreReported()
    {
        QFETCH(QString, fields);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        WrittenRounds rounds(t);
        rounds.apply(fields);
        QTEST(pairingcheck::check(t.db, 1, 2).line(), "expected");
    }

    void reasonsFromThePairingComeFirst()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        WrittenRounds rounds(t);
        rounds.apply(QStringLiteral("4:2::0:0"));
        // The reason passed in for rank 4 replaces "no player left to pair with", which the last
        // data row shows check giving on its own.
        QCOMPARE(pairingcheck::check(t.db, 1, 2, {{4, QStringLiteral("same school")}}).line(),
                 QStringLiteral("Pairing check: P4, A (4) without a game: same school"));
        // Only rounds 1 and 2 were added, so round 3 has no fields for check to read.
        QCOMPARE(pairingcheck::check(t.db, 1, 3).line(),
                 QStringLiteral("Pairing check: round 3 has no fields to check"));
    }

    // Round 2's games are 2-1 on board 1 and 3-5 on board 2, 4 has the bye. A game more than a
    // point apart by the totals before the round is listed, and is no problem.
    void scoreGapsAreListed_data()
    {
        // Each total is "rank:score", written into round 1's TotalScore as the score before round
        // 2.
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("gaps");
        QTest::newRow("level") << "1:1 2:1 3:1 4:1 5:1" << QString();
        // Board 1 is 0 against 1 and board 2 is 1 against 0, so a difference of exactly one point
        // is not listed.
        QTest::newRow("one point is no gap") << "1:0 2:1 3:1 4:1 5:0" << QString();
        QTest::newRow("leader against the last")
            << "1:0 2:2 3:1 4:1 5:1"
            << "More than a point apart: board 1: P1, A (1) 0.0 against P2, A (2) 2.0";
        // Both boards differ by 1.5 (1.5 against 0.0 and 3.0 against 1.5), so both are listed in
        // board order with one decimal place.
        QTest::newRow("half points, two boards")
            << "1:1.5 2:0 3:3 4:0 5:1.5"
            << "More than a point apart: board 1: P1, A (1) 1.5 against P2, A (2) 0.0; "
               "board 2: P3, A (3) 3.0 against P5, A (5) 1.5";
        // Rank 4 leads by four points, but the bye has no opponent, so nothing is listed.
        QTest::newRow("the bye is no game") << "1:0 2:0 3:0 4:4 5:0" << QString();
    }

    void scoreGapsAreListed()
    {
        QFETCH(QString, totals);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        WrittenRounds rounds(t);
        for (const QString& one : totals.split(u' ')) {
            // section(':', 1) is the score and section(':', 0, 0) the rank.
            t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1 WHERE "
                                     "TStartingRank = ?2")
                          .arg(Database::quoted(
                              tournamentdatabase::roundField(1, QStringLiteral("TotalScore")))),
                      {one.section(u':', 1).toDouble(), one.section(u':', 0, 0).toInt()});
        }
        const pairingcheck::Report report = pairingcheck::check(t.db, 1, 2);
        // Score gaps are only listed; they never turn the line away from allWell().
        QCOMPARE(report.line(), pairingcheck::allWell());
        QTEST(report.gapsLine(), "gaps");
    }

    void swissRoundsPass()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        // Nine players take the three schools in turn, so every school has three players.
        addSection(t, 9, {"LH - Lincoln", "WE - West", "SO - South"});
        ScriptedRandom random({0.1});
        for (int round = 1; round <= 3; ++round) {
            // A new observer for each round gives check only that round's reasons.
            pairingcheck::ReasonObserver observer;
            QVERIFY(sectionpairing::pair(t.db, 1, false, random, &observer).ok());
            QCOMPARE(pairingcheck::check(t.db, 1, round, observer.reasons()).line(),
                     pairingcheck::allWell());
            finishRound(t, round);
        }
    }

    // Whatever keeps them apart, players the pairing leaves out are so because no pairing of
    // the section could seat them.
    void swissReasonsComeFromThePairing_data()
    {
        QTest::addColumn<QStringList>("schools");
        QTest::addColumn<int>("rounds");
        QTest::newRow("school lockout") << QStringList{"LH - Lincoln"} << 1;
        QTest::newRow("met already") << QStringList{QString()} << 2;
    }

    void swissReasonsComeFromThePairing()
    {
        QFETCH(QStringList, schools);
        QFETCH(int, rounds);
        const QString reason = QStringLiteral("no legal opponent remains for him");
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        addSection(t, 2, schools);
        ScriptedRandom random({0.1});
        pairingcheck::ReasonObserver observer;
        for (int round = 1; round <= rounds; ++round) {
            if (round > 1)
                finishRound(t, round - 1);
            QVERIFY(sectionpairing::pair(t.db, 1, true, random, &observer).ok());
        }
        // One observer is shared by all rounds and ends with exactly these two entries, whichever
        // case kept the two players apart.
        QCOMPARE(observer.reasons(), (pairingcheck::Reasons{{1, reason}, {2, reason}}));
        QCOMPARE(pairingcheck::check(t.db, 1, rounds, observer.reasons()).line(),
                 QStringLiteral("Pairing check: P1, A (1) without a game: %1; "
                                "P2, A (2) without a game: %1")
                     .arg(reason));
    }

    void roundRobinRoundsPass()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        // The schedule file is written next to the database before any round is paired.
        const QString schedule = program.path(rrschedule::fileName());
        rrschedule::write(schedule);
        addSection(t, 5);
        for (int round = 1; round <= 5; ++round) {
            // finishRound has already added every round after the first, so the round is added
            // only when it is missing.
            if (!tournamentdatabase::hasRound(t.db, round))
                tournamentdatabase::addRound(t.db, round);
            QVERIFY(roundrobin::pairSection(t.db, 1, schedule).ok());
            QCOMPARE(pairingcheck::check(t.db, 1, round).line(), pairingcheck::allWell());
            finishRound(t, round);
        }
    }
};

// Runs the test slots without creating a GUI application.
QTEST_GUILESS_MAIN(TestPairingCheck)
#include "test_pairingcheck.moc"
