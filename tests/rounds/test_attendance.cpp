/*
 * Tests attendance handling in a one-section tournament: withdrawal and re-entry, taking a player
 * out of a round that is paired but not started, late entry, requested byes, correcting a posted
 * result, round-robin forfeits, and databases that lack the attendance fields. Each test builds an
 * Event, which places n players by rating, and then drives rounds through its helpers. The helpers
 * must run in order: pair, then start, then post the games that start returned, then next before
 * the following round is paired. Every pairing made through Event is also checked with
 * pairingcheck, so each test asserts that the round stays consistent.
 */
#include "platform/services.h"
#include "rounds/attendance.h"
#include "rounds/pairingcheck.h"
#include "rounds/placement.h"
#include "rounds/roundplay.h"
#include "rounds/roundrobin.h"
#include "rounds/rrschedule.h"
#include "rounds/sectionpairing.h"
#include "support/sectionfixture.h"
#include "support/testdir.h"
#include "tournamentreports/standings.h"
#include "tournamentreports/tournamentprint.h"

#include <QTest>
#include <functional>
#include <set>

namespace {

// One display format is shared by placement, round start and result posting, so all three calls
// order players the same way.
const auto kRating = DisplayFormat::ByRatingAndGrade;

// A one-section tournament of n players P01 ... played round by round, the higher rank winning
// unless a test says otherwise.
struct Event {
    // The rating value is written before positionPlayers reads the section criteria. A later test
    // shows that a player rated 3100 then fits no section. writePositioned marks section 1 as
    // positioned once placement is done.
    explicit Event(int players) : t(program.path(QStringLiteral("T010127.MDB")))
    {
        t.addField(players);
        t.settings.write(QStringLiteral("Section1 Rating Value"), QStringLiteral("3000"));
        placement::positionPlayers(t.db, placement::Mode::Complete,
                                   sectionstate::criteria(t.settings, 1), kRating, boards);
        sectionstate::writePositioned(t.settings, 1);
    }

    // Attendance calls take a record's rowid rather than a starting rank, so tests convert a rank
    // through this lookup.
    qint64 row(int rank)
    {
        return t.db
            .scalar(QStringLiteral("SELECT rowid FROM \"Player Records\" WHERE TSection = 1 AND "
                                   "TStartingRank = ?1"),
                    {rank})
            .toLongLong();
    }

    void pair()
    {
        // A single scripted value keeps every pairing repeatable. The round number is stored so
        // that playRound can check that same round.
        ScriptedRandom random({0.1});
        const sectionpairing::Outcome out = sectionpairing::pair(t.db, 1, false, random);
        QVERIFY2(out.ok(), qPrintable(out.error));
        round = out.result.round;
        const pairingcheck::Report check = pairingcheck::check(t.db, 1, round);
        QVERIFY2(check.ok(), qPrintable(check.line()));
    }

    QStringList start()
    {
        // On failure this only warns and returns whatever activeGames holds, so a later post() or
        // roundFinished() check is what fails the test.
        const roundplay::StartOutcome out =
            roundplay::startRound(t.db, 1, program.prompter(), boards, kRating);
        if (!out.started)
            qWarning("not started: %s", qPrintable(out.error));
        return out.activeGames;
    }

    void post(const QStringList& active)
    {
        for (const QString& entry : active) {
            // The lower starting rank always wins. For example, whiteRank 1 against blackRank 4
            // gives WhiteWon, and whiteRank 5 against blackRank 2 gives BlackWon.
            const roundplay::GameLookup found = roundplay::findGame(t.db, 1, entry, boards);
            QVERIFY2(found.game, qPrintable(found.error));
            const GameResult result = found.game->whiteRank < found.game->blackRank
                                          ? GameResult::WhiteWon
                                          : GameResult::BlackWon;
            QVERIFY(roundplay::postResult(t.db, *found.game, result, kRating).error.isEmpty());
        }
    }

    // Advances the section to its next round. Tests call it only after a round is finished and
    // before the next pairing.
    void next() { QVERIFY(roundplay::nextRound(t.db, 1).error.isEmpty()); }

    // Does not call next(), so the caller decides when the section moves on, or whether to change
    // attendance first.
    void playRound()
    {
        pair();
        post(start());
        QVERIFY(roundplay::roundFinished(t.db, 1, round));
    }

    // Trimmed Color field of a round: "W" or "B" for a game, "-" for the bye, and empty when the
    // player has no game.
    QString colour(int rank, int r) { return t.round(1, rank, r, "Color").trimmed(); }
    double total(int rank) { return t.value(1, rank, QStringLiteral("TTotalScore")).toDouble(); }
    QVariant roundTotal(int rank, int r)
    {
        // Returned as a QVariant so a test can tell a round with nothing posted (null) apart from
        // a total of zero.
        return t.value(1, rank, tournamentdatabase::roundField(r, QStringLiteral("TotalScore")));
    }

    // Declared before t because t's initializer calls program.path(), and members are built in
    // declaration order.
    TestProgram program;
    TournamentFixture t;
    BoardTables boards;
    int round = 0;
};

// Only a real game counts: a bye "-" and an empty colour both give false.
bool playing(const QString& colour)
{
    return colour == QLatin1String("W") || colour == QLatin1String("B");
}

// Lists the rounds 1..rounds in which the rank had a game. For example, a player withdrawn before
// round 2 and back before round 4 gives {1, 4}.
QList<int> played(Event& e, int rank, int rounds)
{
    QList<int> out;
    for (int r = 1; r <= rounds; ++r) {
        if (playing(e.colour(rank, r)))
            out << r;
    }
    return out;
}

} // namespace

class TestAttendance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void absencesKeepTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("written");
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("each kind") << "3R0.5 1L0 2W0" << 3 << "3R0.5 1L0 2W0";
        QTest::newRow("whole points") << "4R1" << 1 << "4R1";
        // Of these pieces only 6L0.5 is kept. The pieces x, 0R1, 5Q1 and 2R are dropped, so a
        // piece with no leading number, a zero number, an unknown letter or no trailing value is
        // skipped.
        QTest::newRow("damaged pieces passed over") << "x 0R1 5Q1 2R 6L0.5" << 1 << "6L0.5";
    }
    void absencesKeepTheirText()
    {
        QFETCH(QString, text);
        // Round trip: the parsed count and the text written back from the parsed list must both
        // match the row.
        const std::vector<attendance::Absence> read = attendance::parseAbsences(text);
        QTEST(int(read.size()), "count");
        QTEST(attendance::absencesText(read), "written");
    }

    // Withdrawn before round `out`, back (when `back` > 0) before round `back`: he plays every
    // other round, is never "without a game" and keeps what he scored.
    void withdrawAndReenter_data()
    {
        QTest::addColumn<int>("out");
        QTest::addColumn<int>("back");
        QTest::addColumn<QList<int>>("rounds");
        QTest::newRow("from round 2 on") << 2 << 0 << QList<int>{1};
        QTest::newRow("rounds 2 and 3 missed") << 2 << 4 << QList<int>{1, 4};
        // Withdrawn before round 1 is paired, so he misses rounds 1 and 2 and plays from round 3
        // after re-entering.
        QTest::newRow("before round 1") << 1 << 3 << QList<int>{3, 4};
        QTest::newRow("one round out") << 3 << 4 << QList<int>{1, 2, 4};
    }
    void withdrawAndReenter()
    {
        QFETCH(int, out);
        QFETCH(int, back);
        QFETCH(QList<int>, rounds);
        Event e(6);
        const qint64 player = e.row(3);
        for (int r = 1; r <= 4; ++r) {
            // Withdrawal and re-entry happen before the round's pairing, so each takes effect in
            // that same round.
            if (r == out)
                QCOMPARE(attendance::withdraw(e.t.db, player), QString());
            if (r == back)
                QCOMPARE(attendance::reenter(e.t.db, player), QString());
            const double before = e.total(3);
            e.playRound();
            // In a missed round his total does not move, and the round's running total carries the
            // previous total forward.
            if (!rounds.contains(r)) {
                QCOMPARE(e.total(3), before);
                QCOMPARE(e.roundTotal(3, r).toDouble(), before);
            }
            // Round 4 is the last round played here, so no next() follows it.
            if (r < 4)
                e.next();
        }
        QCOMPARE(played(e, 3, 4), rounds);
        // The odd count while he was out gave the usual one bye among those who played.
        for (int r = 1; r <= 4; ++r) {
            const pairingcheck::Report check = pairingcheck::check(e.t.db, 1, r);
            QVERIFY2(check.ok(), qPrintable(check.line()));
        }
        const tournamentprint::SummaryData summary = tournamentprint::summaryData(e.t.db, 1);
        // Index 2 is taken to be starting rank 3, the player under test.
        const tournamentprint::SummaryPlayer& p = summary.players[2];
        for (int r = 1; r <= 4; ++r) {
            // notPlayed maps a round to its mark. Every missed round must show "W/D" and every
            // played round must show nothing.
            const auto mark = p.notPlayed.find(r);
            QCOMPARE(mark == p.notPlayed.end() ? QString() : mark->second,
                     rounds.contains(r) ? QString() : QStringLiteral("W/D"));
        }
        // The first summary line shows "W/D" once per missed round. For example, out 2 and back 4
        // gives 4 - 2 = 2.
        QCOMPARE(tournamentprint::summaryLines(p).first().count(QStringLiteral("W/D")),
                 4 - rounds.size());
        bool listed = false;
        for (const standings::Entry& s : standings::rank(standings::sectionPlayers(e.t.db, 1))) {
            if (s.rank == 3)
                listed = s.withdrawn == (back == 0);
        }
        QVERIFY(listed);
    }

    // Found absent after round 2 was paired: taken out of it and the round paired again without
    // him; with `only` he is back for round 3, else withdrawn for good. His round 1 stays.
    void takenOutOfThePairedRound_data()
    {
        QTest::addColumn<bool>("only");
        QTest::addColumn<QList<int>>("rounds");
        QTest::newRow("from this round on") << false << QList<int>{1};
        QTest::newRow("this round only") << true << QList<int>{1, 3};
    }
    void takenOutOfThePairedRound()
    {
        QFETCH(bool, only);
        QFETCH(QList<int>, rounds);
        Event e(6);
        const qint64 player = e.row(3);
        e.playRound();
        e.next();
        e.pair();
        QVERIFY(playing(e.colour(3, 2)));
        // Read before the take-out, which clears both game records.
        const int opponent = e.t.round(1, 3, 2, "OpponentRank").toInt();
        // Round 2 is the round that is paired and not started, so it is the one he can be taken
        // out of.
        QCOMPARE(attendance::pairedRound(e.t.db, player), 2);
        const double before = e.total(3);
        QCOMPARE(attendance::takeOutOfPairedRound(e.t.db, player, only), QString());
        // Until paired again: he and his opponent have no game, the other games stand.
        QCOMPARE(e.colour(3, 2), QString());
        QCOMPARE(e.colour(opponent, 2), QString());
        // Exactly one problem is reported, and it names the opponent. The player who was taken out
        // is not reported as without a game.
        const pairingcheck::Report waiting = pairingcheck::check(e.t.db, 1, 2);
        QCOMPARE(waiting.problems.size(), 1);
        QVERIFY2(
            waiting.problems.first().contains(QStringLiteral("(%1) without a game").arg(opponent)),
            qPrintable(waiting.line()));
        // Paired again, the five others have two games and a bye; he is listed as out.
        e.pair();
        QCOMPARE(e.colour(3, 2), QString());
        bool listed = false;
        // In each game row, column 2 holds the rank and column 4 the status text checked here.
        for (const QStringList& row : sectionpairing::gameRows(e.t.db, 1, 2))
            listed =
                listed || (row[2] == QLatin1String("3") && row[4] == QLatin1String("Withdrawn"));
        QVERIFY(listed);
        // Round 2 is posted and round 3 played, so `only` decides whether he returns in round 3.
        e.post(e.start());
        e.next();
        e.playRound();
        QCOMPARE(played(e, 3, 3), rounds);
        QCOMPARE(e.roundTotal(3, 2).toDouble(), before);
        // A one-round take-out leaves no withdrawal round, while a permanent one records round 2.
        QCOMPARE(attendance::of(e.t.db, player).withdrawnFrom, only ? 0 : 2);
    }

    // The bye's player taken out: the bye and its mark go back, so he could have one later.
    void takenOutWithTheBye()
    {
        // Five players force an odd bye in round 1, marked "-" in the round and "B" in TStatus.
        Event e(5);
        e.pair();
        int bye = 0;
        for (int rank = 1; rank <= 5; ++rank)
            bye = e.colour(rank, 1) == QLatin1String("-") ? rank : bye;
        QVERIFY(bye > 0);
        QCOMPARE(e.t.text(1, bye, QStringLiteral("TStatus")).trimmed(), QStringLiteral("B"));
        // Taking out the bye's player clears both his round colour and his bye mark, so the bye is
        // not used up.
        QCOMPARE(attendance::takeOutOfPairedRound(e.t.db, e.row(bye), true), QString());
        QCOMPARE(e.colour(bye, 1), QString());
        QCOMPARE(e.t.text(1, bye, QStringLiteral("TStatus")).trimmed(), QString());
        // Pairing round 1 again with four players gives every other player a game and leaves no
        // bye.
        e.pair();
        for (int rank = 1; rank <= 5; ++rank)
            QCOMPARE(playing(e.colour(rank, 1)), rank != bye);
    }

    void takingOutNeedsARoundPairedAndNotStarted()
    {
        Event e(4);
        const qint64 player = e.row(2);
        const QString none =
            QStringLiteral("The section has no round that is paired and not started.");
        // Before any pairing, and again once round 1 has started, there is no round he can be
        // taken out of, whichever value `only` has.
        QCOMPARE(attendance::pairedRound(e.t.db, player), 0);
        QCOMPARE(attendance::takeOutOfPairedRound(e.t.db, player, true), none);
        e.pair();
        e.start();
        QCOMPARE(attendance::pairedRound(e.t.db, player), 0);
        QCOMPARE(attendance::takeOutOfPairedRound(e.t.db, player, false), none);
        // The refused calls change nothing: he is not withdrawn and still has his round 1 game.
        QCOMPARE(attendance::of(e.t.db, player).withdrawnFrom, 0);
        QVERIFY(playing(e.colour(2, 1)));
    }

    void withdrawalIsRefusedWhenItMeansNothing()
    {
        Event e(4);
        e.t.add(QStringLiteral("Nobody"), QStringLiteral("N"), 1000, 5);
        // The row of the record that add() just inserted, which is not placed in any section.
        const qint64 nonPlaced = e.t.db.lastInsertRowId();
        QCOMPARE(attendance::withdraw(e.t.db, nonPlaced),
                 QStringLiteral("The player is not in a section."));
        QCOMPARE(attendance::reenter(e.t.db, e.row(1)),
                 QStringLiteral("The player is not withdrawn."));
        // Rowid 999 does not exist in this four-player database.
        QCOMPARE(attendance::withdraw(e.t.db, 999),
                 QStringLiteral("The player is no longer on record."));
        QCOMPARE(attendance::withdraw(e.t.db, e.row(1)), QString());
        QCOMPARE(attendance::withdraw(e.t.db, e.row(1)),
                 QStringLiteral("The player is withdrawn already."));
        // A withdrawn player cannot ask for a bye.
        QCOMPARE(attendance::requestBye(e.t.db, e.row(1), true),
                 QStringLiteral("The player is withdrawn."));
    }

    // Checked in after round 1, or while round 2 is played: ranked last in his section, paired
    // from the next open round, each missed round scored as the director says.
    void lateEntry_data()
    {
        QTest::addColumn<double>("missed");
        QTest::addColumn<bool>("duringRound2");
        QTest::addColumn<int>("firstRound");
        // firstRound is 2 when he enters between rounds and 3 when round 2 has already started.
        QTest::newRow("after round 1, 0 a round") << 0.0 << false << 2;
        QTest::newRow("after round 1, half a round") << 0.5 << false << 2;
        QTest::newRow("during round 2, 0 a round") << 0.0 << true << 3;
        QTest::newRow("during round 2, half a round") << 0.5 << true << 3;
    }
    void lateEntry()
    {
        QFETCH(double, missed);
        QFETCH(bool, duringRound2);
        QFETCH(int, firstRound);
        Event e(6);
        e.playRound();
        e.next();
        QStringList active;
        if (duringRound2) {
            e.pair();
            active = e.start();
        }
        // add() returns the new record's rowid. Six players are placed already, so he is expected
        // last, at rank 7.
        const qint64 late = e.t.add(QStringLiteral("Late"), QStringLiteral("L"), 1500, 5);
        const attendance::LateEntry entry = attendance::enterLate(e.t.db, late, missed);
        QCOMPARE(entry.error, QString());
        QCOMPARE(entry.section, 1);
        QCOMPARE(entry.rank, 7);
        QCOMPARE(entry.firstRound, firstRound);
        // Each missed round scores `missed`. For example, 0.5 during round 2 gives 0.5 × (3 - 1) =
        // 1.0.
        QCOMPARE(e.total(7), missed * (firstRound - 1));
        // Round 1 already shows the points given for that missed round.
        QCOMPARE(e.roundTotal(7, 1).toDouble(), missed);
        if (duringRound2) {
            e.post(active);
            QCOMPARE(e.total(7), 2 * missed); // the round's start counted nothing more
            e.next();
        }
        e.playRound();
        QVERIFY(!e.colour(7, firstRound).isEmpty()); // a game, or the odd bye
        // He has no game in the round before his first one.
        QCOMPARE(e.colour(7, firstRound - 1), QString());
        QCOMPARE(attendance::roundMark(attendance::of(e.t.db, late), 1), QStringLiteral("Late"));
        // A second late entry for the same record is refused.
        QCOMPARE(attendance::enterLate(e.t.db, late, missed).error,
                 QStringLiteral("The player is in a section already."));
    }

    void lateEntryIsRefusedForWhomItCannotPlace()
    {
        Event e(4);
        // The trailing false is expected to leave him not checked in, as the error asserted below
        // shows.
        const qint64 away = e.t.add(QStringLiteral("Away"), QStringLiteral("A"), 1500, 5, false);
        QCOMPARE(attendance::enterLate(e.t.db, away, 0).error,
                 QStringLiteral("The player has not checked in."));
        // Rated above the section's 3000 rating value, so no section takes him.
        const qint64 strong = e.t.add(QStringLiteral("Strong"), QStringLiteral("S"), 3100, 5);
        QCOMPARE(attendance::enterLate(e.t.db, strong, 0).error,
                 QStringLiteral("The player meets the bounds of no section."));
    }

    // A requested bye for round 2 leaves him out of its pairing and scores the section's points
    // when the round starts; it is no bye for the pairing rule or the check.
    void requestedBye_data()
    {
        QTest::addColumn<QString>("setting"); // empty: never written
        QTest::addColumn<double>("points");
        QTest::newRow("unset: half") << "" << 0.5;
        QTest::newRow("0") << "0" << 0.0;
        QTest::newRow("half") << "0.5" << 0.5;
        QTest::newRow("1") << "1" << 1.0;
    }
    void requestedBye()
    {
        QFETCH(QString, setting);
        QFETCH(double, points);
        Event e(5);
        // An empty setting writes nothing, so the unset default of half a point is what the test
        // reads back.
        if (!setting.isEmpty())
            attendance::writeRequestedByeScore(e.t.settings, 1, setting.toDouble());
        QCOMPARE(attendance::requestedByeScore(e.t.settings, 1), points);
        e.playRound();
        e.next();
        // Round 1 of five players has a bye. Avoiding its player keeps the TStatus check below
        // meaningful, since that player would already carry "B".
        const int rank = e.colour(1, 1) == QLatin1String("-") ? 2 : 1; // not the round-1 bye
        const double before = e.total(rank);
        // With true, the bye is requested for the coming round 2. A second request for that round
        // is refused.
        QCOMPARE(attendance::requestBye(e.t.db, e.row(rank), true), QString());
        QCOMPARE(attendance::requestBye(e.t.db, e.row(rank), true),
                 QStringLiteral("The player has a bye for round 2 already."));
        e.pair();
        QCOMPARE(e.colour(rank, 2), QString());
        // Pairing leaves him out, and notPlaying lists him by name and rank with the reason.
        QCOMPARE(tournamentprint::notPlaying(e.t.db, 1, 2),
                 QStringList{QStringLiteral("P0%1, A (%1) requested bye").arg(rank)});
        e.post(e.start());
        // The section's points are credited once the round is started and posted, and round 2's
        // running total includes them.
        QCOMPARE(e.total(rank), before + points);
        QCOMPARE(e.roundTotal(rank, 2).toDouble(), before + points);
        QVERIFY(e.t.text(1, rank, QStringLiteral("TStatus")).trimmed() != QLatin1String("B"));
        // Four played: nobody had the odd bye in round 2.
        for (int r = 1; r <= 5; ++r)
            QVERIFY(e.colour(r, 2) != QLatin1String("-"));
    }

    void aRequestedByeCanBeTakenBack()
    {
        Event e(4);
        // With false a request is taken back, which is refused while there is no request.
        QCOMPARE(attendance::requestBye(e.t.db, e.row(2), false),
                 QStringLiteral("The player asked for no bye in round 1."));
        QCOMPARE(attendance::requestBye(e.t.db, e.row(2), true), QString());
        QCOMPARE(attendance::requestBye(e.t.db, e.row(2), false), QString());
        // With the request taken back, round 1 pairs him normally.
        e.pair();
        QVERIFY(playing(e.colour(2, 1)));
    }

    // White's win on board 1 of round 1 corrected: before round 2 is paired, or after round 2
    // was paired (or played), which keeps round 2's pairing.
    void correctingAResult_data()
    {
        QTest::addColumn<int>("stage"); // 0 before round 2, 1 paired, 2 played
        QTest::addColumn<int>("result");
        QTest::newRow("before the next pairing: draw") << 0 << int(GameResult::Draw);
        QTest::newRow("before the next pairing: Black won") << 0 << int(GameResult::BlackWon);
        QTest::newRow("after the next pairing") << 1 << int(GameResult::BlackWon);
        QTest::newRow("after the next round was played") << 2 << int(GameResult::Draw);
        QTest::newRow("the same result again") << 0 << int(GameResult::WhiteWon);
    }
    void correctingAResult()
    {
        QFETCH(int, stage);
        QFETCH(int, result);
        Event e(4);
        e.playRound(); // 1-3 and 2-4, ranks 1 and 2 won
        if (stage > 0) {
            e.next();
            e.pair();
        }
        if (stage > 1)
            e.post(e.start());
        // A snapshot of round 2's colours, compared after the correction to show that its pairing
        // is kept.
        const QStringList pairing{e.colour(1, 2), e.colour(2, 2), e.colour(3, 2), e.colour(4, 2)};
        // Arguments are section, round, then board: round 1, board 1.
        const roundplay::GameLookup found = roundplay::findCompletedGame(e.t.db, 1, 1, 1);
        QVERIFY2(found.game, qPrintable(found.error));
        QCOMPARE(*found.game->posted, GameResult::WhiteWon);
        // True once round 2 is paired, whether or not it was played.
        QCOMPARE(roundplay::laterRoundPaired(e.t.db, 1, 1), stage > 0);
        const int white = found.game->whiteRank;
        const int black = found.game->blackRank;
        const double whiteBefore = e.total(white);
        const double blackBefore = e.total(black);
        const QVariant round2Before = stage > 0 ? e.roundTotal(white, 2) : QVariant();

        const roundplay::PostOutcome out =
            roundplay::correctResult(e.t.db, *found.game, GameResult(result), kRating);
        QCOMPARE(out.error, QString());
        // Change to White's score: a draw gives -0.5, so White's round 1 goes from 1 to 0.5 and
        // Black's from 0 to 0.5. Black won gives -1 and 1. The same result gives no change.
        const double change = result == int(GameResult::WhiteWon) ? 0
                              : result == int(GameResult::Draw)   ? -0.5
                                                                  : -1;
        QCOMPARE(e.total(white), whiteBefore + change);
        QCOMPARE(e.total(black), blackBefore - change);
        QCOMPARE(e.roundTotal(white, 1).toDouble(), 1 + change);
        QCOMPARE(e.roundTotal(black, 1).toDouble(), -change);
        // When round 2 is paired but not posted, its total stays null.
        if (stage == 1)
            QVERIFY(e.roundTotal(white, 2).isNull()); // nothing posted yet
        // When round 2 was played, its running total shifts by the same change.
        if (stage == 2)
            QCOMPARE(e.roundTotal(white, 2).toDouble(), round2Before.toDouble() + change);
        QCOMPARE(*roundplay::findCompletedGame(e.t.db, 1, 1, 1).game->posted, GameResult(result));
        // The entry returned is the first 11 characters of the result text for board 1, P01
        // against P03.
        QCOMPARE(out.entry, roundplay::resultText(1, GameResult(result), "P01", "P03").left(11));
        QCOMPARE((QStringList{e.colour(1, 2), e.colour(2, 2), e.colour(3, 2), e.colour(4, 2)}),
                 pairing);
    }

    void onlyACompletedGameIsCorrected()
    {
        Event e(4);
        e.pair();
        e.start();
        // A game still in play, a board with no game and a round never played are all not found.
        QVERIFY(!roundplay::findCompletedGame(e.t.db, 1, 1, 1).game); // still in play
        QVERIFY(!roundplay::findCompletedGame(e.t.db, 1, 1, 9).game);
        QVERIFY(!roundplay::findCompletedGame(e.t.db, 1, 7, 1).game); // no such round
    }

    // Four players in a round robin, the fourth withdrawn after round 1: his games stay in the
    // schedule and go to his opponents by forfeit, unless the section turns that off.
    void roundRobinWithAWithdrawal_data()
    {
        QTest::addColumn<bool>("forfeits");
        QTest::newRow("forfeits scored") << true;
        QTest::newRow("forfeits off") << false;
    }
    void roundRobinWithAWithdrawal()
    {
        QFETCH(bool, forfeits);
        Event e(4);
        const QString schedule = e.program.path(rrschedule::fileName());
        // The schedule file is written first, and every round robin pairing reads it.
        rrschedule::write(schedule);
        // This setting decides whether a withdrawn player's games are scored as forfeits.
        attendance::writeForfeitsAbsentGames(e.t.settings, 1, forfeits);
        std::map<int, std::map<int, int>> opponents; // round -> rank -> opponent
        for (int r = 1; r <= 3; ++r) {
            // Rank 4 is withdrawn before round 2, after playing round 1.
            if (r == 2)
                QCOMPARE(attendance::withdraw(e.t.db, e.row(4)), QString());
            QVERIFY(roundrobin::pairSection(e.t.db, 1, schedule).ok());
            for (int rank = 1; rank <= 4; ++rank)
                opponents[r][rank] = e.t.round(1, rank, r, "OpponentRank").toInt();
            const double before = e.total(4);
            const int opponent = opponents[r][4];
            const double opponentBefore = e.total(opponent);
            const QStringList active = e.start();
            // After the withdrawal only one of the two scheduled games is handed out to be played.
            QCOMPARE(active.size(), r == 1 ? 2 : 1);
            e.post(active);
            if (r > 1) {
                QCOMPARE(e.total(4), before);
                // A non-empty WorkArea on the opponent's round record is read as the forfeit win.
                const double won = e.t.round(1, opponent, r, "WorkArea").isEmpty() ? 0 : 1;
                QCOMPARE(won, forfeits ? 1.0 : 0.0);
                QVERIFY(e.total(opponent) >= opponentBefore + won);
                const pairingcheck::Report check = pairingcheck::check(e.t.db, 1, r);
                // The pairing check is required to pass only when forfeits are scored.
                QVERIFY2(forfeits ? check.ok() : true, qPrintable(check.line()));
            }
            QVERIFY(roundplay::roundFinished(e.t.db, 1, r));
            if (r < 3)
                e.next();
        }
        // Every pair met once: the schedule was kept.
        std::set<std::pair<int, int>> met;
        // Four players give six distinct pairs. Three rounds of two games meet all six only if the
        // schedule was followed.
        for (const auto& [r, round] : opponents) {
            for (const auto& [rank, opponent] : round)
                met.insert({std::min(rank, opponent), std::max(rank, opponent)});
        }
        QCOMPARE(int(met.size()), 6);
    }

    // A database made before withdrawals were kept opens and plays on; its fields come with the
    // first withdrawal and a new positioning clears them.
    void anOlderDatabasePlaysOn()
    {
        Event e(4);
        // The attendance fields are absent at first and stay absent through a full round.
        QVERIFY(!attendance::hasFields(e.t.db));
        e.playRound();
        QVERIFY(!attendance::hasFields(e.t.db));
        e.next();
        QCOMPARE(attendance::withdraw(e.t.db, e.row(2)), QString());
        // The first withdrawal adds the fields and records round 2.
        QVERIFY(attendance::hasFields(e.t.db));
        QCOMPARE(attendance::of(e.t.db, e.row(2)).withdrawnFrom, 2);
        BoardTables boards;
        // A fresh single-section criteria with the same 3000 rating value used by Event.
        std::vector<SectionCriteria> criteria(1);
        criteria[0].ratingValue = QStringLiteral("3000");
        // A list-only positioning by name shows the withdrawn player with the withdrawn mark.
        const placement::SectionLists lists = placement::positionPlayers(
            e.t.db, placement::Mode::ListOnly, criteria, DisplayFormat::ByName, boards);
        QVERIFY(lists.sections[1].players.contains(QStringLiteral("P02, A") +
                                                   placement::withdrawnMark()));
        // A complete positioning clears the withdrawal, leaving withdrawnFrom at 0.
        placement::positionPlayers(e.t.db, placement::Mode::Complete, criteria, kRating, boards);
        QCOMPARE(attendance::of(e.t.db, e.row(2)).withdrawnFrom, 0);
    }
};

QTEST_GUILESS_MAIN(TestAttendance)
#include "test_attendance.moc"
