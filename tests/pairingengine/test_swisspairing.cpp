/*
 * Tests pairSwiss on small hand-built fields, comparing its pairs (written board:white-black by
 * pairsText) and the lines SwissLog records. The cases cover the round-one split of top half
 * against bottom half, the order in which a candidate is refused, colour choice without due
 * colours and the choice of bye. They also cover carrying a leftover player down into the next
 * score group, the second pass, the exchange with an earlier board and the school code parsing. A
 * last test simulates 120 seeded tournaments and checks every round against the rules directly.
 * Its Checker counts second-pass pairs and exchanges so the run shows those paths are reached.
 */
#include "pairingengine/swisspairing.h"
#include "platform/services.h"
#include "support/swissfixture.h"
#include "support/swisslog.h"

#include <QTest>
#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace {

// Players ranked 1 to n in pairing order, rated from 2000 down, no school.
std::vector<SwissPlayer> ranked(int n, int round = 1)
{
    std::vector<SwissPlayer> players;
    for (int i = 1; i <= n; ++i) {
        SwissPlayer p;
        p.rank = i;
        p.lastName = QStringLiteral("Player%1").arg(i);
        p.firstName = QStringLiteral("P");
        // Player 1 is rated 1990 and player 8 is rated 1920, so rating order matches rank order.
        p.rating = 2000 - 10 * i;
        // One 0 per earlier round, so a round-3 player has two rounds recorded without an
        // opponent.
        p.earlierOpponents.assign(static_cast<std::size_t>(round - 1), 0);
        players.push_back(p);
    }
    return players;
}

// The eight players of the worked example after round 1 (White drawn first, players 1 to 4 won):
// 1, 6, 3 and 8 had White and are due Black, the others due White.
std::vector<SwissPlayer> eightAfterRoundOne()
{
    std::vector<SwissPlayer> players = ranked(8, 2);
    // Indexed by rank - 1: 1 met 5, 2 met 6, 3 met 7 and 4 met 8, and the reverse. These replace
    // the single 0 that ranked gave for round 1.
    const int opponents[] = {5, 6, 7, 8, 1, 2, 3, 4};
    for (SwissPlayer& p : players) {
        p.score = p.rank <= 4 ? 1.0 : 0.0;
        p.colorDue = (p.rank == 1 || p.rank == 6 || p.rank == 3 || p.rank == 8)
                         ? QStringLiteral("B")
                         : QStringLiteral("W");
        p.earlierOpponents = {opponents[p.rank - 1]};
    }
    return players;
}

// ---- property checks over simulated tournaments ------------------------------------------

// Watches a whole run for the rules every pairing must keep.
class Checker : public SwissObserver {
public:
    // Pairs the engine reports as made in the second pass, gathered through pairWritten.
    std::vector<SwissPair> secondPassPairs;
    int exchanges = 0;
    void exchange(const SwissPair&, const SwissPlayer&, const SwissPlayer&) override
    {
        ++exchanges;
    }
    void pairWritten(const SwissPair& pair, const SwissPlayer&, const SwissPlayer&) override
    {
        if (pair.secondPass)
            secondPassPairs.push_back(pair);
    }
};

} // namespace

class TestSwissPairing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundOneOfEightPairsTopHalfWithBottomHalf_data()
    {
        QTest::addColumn<double>("draw");
        QTest::addColumn<QString>("pairs");
        // With White drawn, player 1 takes White on board 1 and colours alternate down the boards;
        // the Black draw flips every board.
        QTest::newRow("White drawn") << 0.1 << "1:1-5 2:6-2 3:3-7 4:8-4";
        QTest::newRow("Black drawn") << 0.7 << "1:5-1 2:2-6 3:7-3 4:4-8";
    }
    void roundOneOfEightPairsTopHalfWithBottomHalf()
    {
        QFETCH(double, draw);
        QFETCH(QString, pairs);
        ScriptedRandom random({draw});
        SwissLog log;
        const SwissResult r = pairSwiss(ranked(8), {1, false}, random, &log);
        QCOMPARE(pairsText(r), pairs);
        QCOMPARE(r.bye, 0);
        QVERIFY(r.withoutGame.empty());
        // The log first lists the field in pairing order, then the single score group halved into
        // top and bottom, then player 1's offer, where 5 is accepted at once.
        QCOMPARE(log.lines.mid(0, 3),
                 (QStringList{"round 1: 1 2 3 4 5 6 7 8", "split 0.0: 1 2 3 4 | 5 6 7 8",
                              "Player 1 : 5 OK"}));
        // The observer is told the run has finished exactly once.
        QCOMPARE(log.finishedCalls, 1);
    }

    void roundTwoOfTheWorkedExampleRejectsByDueColour()
    {
        ScriptedRandom random({0.9}); // not drawn after round 1
        SwissLog log;
        // Players 1 and 3 are both due Black after the worked first round, so 1 refuses 3 and
        // takes 4; 2, due White, accepts 3.
        const SwissResult r = pairSwiss(eightAfterRoundOne(), {2, false}, random, &log);
        QCOMPARE(log.lines, (QStringList{
                                "round 2: 1 2 3 4 5 6 7 8",
                                "split 1.0: 1 2 | 3 4",
                                "Player 1 : 3 Due Black ; 4 OK",
                                "Player 2 : 3 OK",
                                "board 1: 4 White, 1 Black",
                                "board 2: 2 White, 3 Black",
                                "split 0.0: 5 6 | 7 8",
                                "Player 5 : 7 Due White ; 8 OK",
                                "Player 6 : 7 OK",
                                "board 3: 5 White, 8 Black",
                                "board 4: 7 White, 6 Black",
                            }));
        QCOMPARE(pairsText(r), QStringLiteral("1:4-1 2:2-3 3:5-8 4:7-6"));
        // first and second keep the seeking top-half player and then his partner, whatever the
        // colours: board 1 has 4 on White, yet first is 1.
        QCOMPARE(r.pairs[0].first, 1);
        QCOMPARE(r.pairs[0].second, 4);
    }

    void reasonTextsAreTheTraceTexts()
    {
        // Each refusal fragment ends in " ; " so the next candidate can follow, while OK closes
        // the offer, as in "Player 1 : 3 Due Black ; 4 OK" seen in the traces.
        QCOMPARE(reasonText(CandidateReason::Paired), QStringLiteral(" Paired ; "));
        QCOMPARE(reasonText(CandidateReason::School), QStringLiteral(" School ; "));
        QCOMPARE(reasonText(CandidateReason::MetPreviously), QStringLiteral(" Met Previously ; "));
        QCOMPARE(reasonText(CandidateReason::DueWhite), QStringLiteral(" Due White ; "));
        QCOMPARE(reasonText(CandidateReason::DueBlack), QStringLiteral(" Due Black ; "));
        QCOMPARE(reasonText(CandidateReason::Ok), QStringLiteral(" OK "));
    }

    void candidateTestOrder_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("offers");
        // Four players, round 3, school lockout on: top 1 2, bottom 3 4.
        QTest::newRow("school before meeting") << "school"
                                               << "Player 1 : 3 School ; 4 OK";
        QTest::newRow("met before colour") << "met"
                                           << "Player 1 : 3 Met Previously ; 4 OK";
        QTest::newRow("due white") << "white"
                                   << "Player 1 : 3 Due White ; 4 OK";
        QTest::newRow("due black") << "black"
                                   << "Player 1 : 3 Due Black ; 4 OK";
        QTest::newRow("no due colour takes anyone") << "none"
                                                    << "Player 1 : 3 OK";
        QTest::newRow("no school is never locked out") << "noschool"
                                                       << "Player 1 : 3 OK";
        QTest::newRow("paired already") << "paired"
                                        << "Player 2 : 3 Paired ; 4 OK";
    }
    void candidateTestOrder()
    {
        QFETCH(QString, setup);
        QFETCH(QString, offers);
        // Base setup: one group with 1 and 2 due White and 3 and 4 due Black, so 1 would take 3
        // unless the row adds a bar. Rows that stack two bars show which one the log names first.
        std::vector<SwissPlayer> players = ranked(4, 3);
        players[0].colorDue = QStringLiteral("W");
        players[1].colorDue = QStringLiteral("W");
        players[2].colorDue = QStringLiteral("B");
        players[3].colorDue = QStringLiteral("B");
        if (setup == QLatin1String("school")) {
            // Both entries give school code LH, as the code parsing test below expects. 1 has also
            // met 3, yet the expected line says School, so the school test comes before the
            // meeting test.
            players[0].school = QStringLiteral("LH - Lincoln");
            players[2].school = QStringLiteral("LH-Lincoln");
            players[0].earlierOpponents = {3, 0};
        } else if (setup == QLatin1String("met")) {
            // 1 has met 3, and both are now due White; the expected Met Previously shows that
            // meeting is checked before colour.
            players[0].earlierOpponents = {0, 3};
            players[2].colorDue = QStringLiteral("W");
        } else if (setup == QLatin1String("white")) {
            players[2].colorDue = QStringLiteral("W");
        } else if (setup == QLatin1String("black")) {
            players[0].colorDue = QStringLiteral("B");
            players[1].colorDue = QStringLiteral("W");
            players[3].colorDue = QStringLiteral("W");
        } else if (setup == QLatin1String("none")) {
            // Player 1 has no due colour and still accepts 3, although 3 is due White like the
            // White player 2.
            players[0].colorDue.clear();
            players[2].colorDue = QStringLiteral("W");
        } else if (setup == QLatin1String("noschool")) {
            // Text around a bare dash gives an empty code, and the row expects an empty code not
            // to lock anyone out even with lockout on.
            players[0].school = QStringLiteral(" - ");
            players[2].school = QStringLiteral(" - ");
        } else if (setup == QLatin1String("paired")) {
            // 1 takes 3 first, so 2's offer shows 3 as Paired before accepting 4.
            players[1].colorDue = QStringLiteral("W");
        }
        ScriptedRandom random({0.5});
        SwissLog log;
        // Round 3 with the school lockout on.
        pairSwiss(players, {3, true}, random, &log);
        QVERIFY2(log.lines.contains(offers), qPrintable(log.lines.join(u'\n')));
    }

    void colourOfAPairWithoutDueColours_data()
    {
        QTest::addColumn<QString>("firstDue");
        QTest::addColumn<QString>("secondDue");
        QTest::addColumn<QString>("pairs");
        QTest::newRow("first due black") << "B"
                                         << ""
                                         << "1:2-1";
        QTest::newRow("first due white") << "W"
                                         << ""
                                         << "1:1-2";
        QTest::newRow("only the candidate has one") << ""
                                                    << "W"
                                                    << "1:2-1";
        QTest::newRow("neither has one") << ""
                                         << ""
                                         << "1:1-2";
    }
    void colourOfAPairWithoutDueColours()
    {
        QFETCH(QString, firstDue);
        QFETCH(QString, secondDue);
        QFETCH(QString, pairs);
        std::vector<SwissPlayer> players = ranked(2, 2);
        // Two players in round 2. The rows show that the first player's due colour decides;
        // failing that, the second player gets the colour he is due; with neither, the first
        // player plays White.
        players[0].colorDue = firstDue;
        players[1].colorDue = secondDue;
        ScriptedRandom random({0.5});
        QCOMPARE(pairsText(pairSwiss(players, {2, false}, random)), pairs);
    }

    void byeGoesToTheLowestRatedPlayerWithoutOne_data()
    {
        QTest::addColumn<QList<int>>("ratings");
        QTest::addColumn<QList<int>>("hadBye");
        // The rows give the rule: the bye goes to the lowest-rated player above 0 who has had
        // none. Without such a player it goes to the last player if he has had none, else to
        // nobody. In the last row 3 and 4 are unrated and without a bye, yet 0 is expected.
        QTest::addColumn<int>("bye");
        QTest::newRow("lowest rated above 0")
            << QList<int>{1900, 1800, 1700, 1600, 1500, 1400, 1300} << QList<int>{} << 7;
        QTest::newRow("unrated player below keeps playing")
            << QList<int>{1900, 1800, 1700, 1600, 1500, 1400, 0} << QList<int>{} << 6;
        QTest::newRow("a player who had one is passed over")
            << QList<int>{1900, 1800, 1700, 1600, 1500, 1400, 1300} << QList<int>{7, 6} << 5;
        QTest::newRow("nobody rated: the last player")
            << QList<int>{0, 0, 0, 0, 0} << QList<int>{} << 5;
        QTest::newRow("every rated player had one: the last unrated")
            << QList<int>{1500, 1400, 0, 0, 0} << QList<int>{1, 2} << 5;
        QTest::newRow("the last had one too: nobody")
            << QList<int>{1500, 1400, 0, 0, 0} << QList<int>{1, 2, 5} << 0;
    }
    void byeGoesToTheLowestRatedPlayerWithoutOne()
    {
        QFETCH(QList<int>, ratings);
        QFETCH(QList<int>, hadBye);
        QFETCH(int, bye);
        std::vector<SwissPlayer> players = ranked(static_cast<int>(ratings.size()));
        for (SwissPlayer& p : players) {
            p.rating = ratings[p.rank - 1];
            p.hadBye = hadBye.contains(p.rank);
        }
        ScriptedRandom random({0.1});
        const SwissResult r = pairSwiss(players, {1, false}, random);
        QCOMPARE(r.bye, bye);
        // Everybody else plays or, with no bye given, exactly one player is left over.
        QCOMPARE(static_cast<int>(r.pairs.size() * 2 + r.withoutGame.size()) + (bye ? 1 : 0),
                 static_cast<int>(ratings.size()));
        // No paired player is the bye; when the bye is 0 this holds trivially because ranks start
        // at 1.
        for (const SwissPair& p : r.pairs)
            QVERIFY(p.white != bye && p.black != bye);
    }

    void schoolLockoutKeepsSchoolmatesApart()
    {
        std::vector<SwissPlayer> players = ranked(6);
        // Players 1, 2 and 4 share code LH. With the lockout on, 1 skips 4 for 5, and 2 skips 4,
        // finds 5 taken and lands on 6. 3 then takes the freed 4.
        players[0].school = QStringLiteral("LH - Lincoln High");
        players[3].school = QStringLiteral("LH - Lincoln High");
        players[1].school = QStringLiteral("LH - Lincoln High");
        ScriptedRandom random({0.1});
        const SwissResult off = pairSwiss(players, {1, false}, random);
        QCOMPARE(pairsText(off), QStringLiteral("1:1-4 2:5-2 3:3-6"));
        SwissLog log;
        const SwissResult on = pairSwiss(players, {1, true}, random, &log);
        QCOMPARE(pairsText(on), QStringLiteral("1:1-5 2:6-2 3:3-4"));
        QVERIFY(log.lines.contains(QStringLiteral("Player 1 : 4 School ; 5 OK")));
        QVERIFY(log.lines.contains(QStringLiteral("Player 2 : 4 School ; 5 Paired ; 6 OK")));
    }

    void aGroupOfThreeCarriesItsUnpairedBottomPlayer()
    {
        std::vector<SwissPlayer> players = ranked(8, 2);
        for (SwissPlayer& p : players) {
            // Three players on 1.0 and five on 0.0; odd ranks are due Black and even ranks due
            // White.
            p.score = p.rank <= 3 ? 1.0 : 0.0;
            p.colorDue = p.rank % 2 ? QStringLiteral("B") : QStringLiteral("W");
        }
        ScriptedRandom random({0.5});
        SwissLog log;
        const SwissResult r = pairSwiss(players, {2, false}, random, &log);
        // mid(1) skips the round header. The group of three splits 1 | 2 3, so 3 becomes the top
        // half of the 0.0 group as 3 | 4 5 6 7 8. He takes 4, and the remaining four are split
        // afresh.
        QCOMPARE(log.lines.mid(1), (QStringList{
                                       "split 1.0: 1 | 2 3",
                                       "Player 1 : 2 OK",
                                       "board 1: 2 White, 1 Black",
                                       "carried 1.0 -> 0.0: 3 | 4 5 6 7 8",
                                       "Player 3 : 4 OK",
                                       "board 2: 4 White, 3 Black",
                                       "split 0.0: 5 6 | 7 8",
                                       "Player 5 : 7 Due Black ; 8 OK",
                                       "Player 6 : 7 OK",
                                       "board 3: 8 White, 5 Black",
                                       "board 4: 6 White, 7 Black",
                                   }));
        QVERIFY(r.withoutGame.empty());
    }

    void oneLeftOverAfterTheCarriedPlayersIsCarriedOnWithoutASplit()
    {
        std::vector<SwissPlayer> players = ranked(8, 2);
        // 3 drops into the 0.5 group and takes 4, which leaves 5 alone. 5 is carried again into
        // 0.0, so the 0.5 group is never split; 5 takes 6, and 7 and 8 form the last split.
        const double scores[] = {1, 1, 1, 0.5, 0.5, 0, 0, 0};
        for (SwissPlayer& p : players) {
            p.score = scores[p.rank - 1];
            p.colorDue = p.rank % 2 ? QStringLiteral("B") : QStringLiteral("W");
        }
        ScriptedRandom random({0.5});
        SwissLog log;
        pairSwiss(players, {2, false}, random, &log);
        // mid(4, 5) starts after the header, the 1.0 split, player 1's offer and board 1.
        QCOMPARE(log.lines.mid(4, 5), (QStringList{
                                          "carried 1.0 -> 0.5: 3 | 4 5",
                                          "Player 3 : 4 OK",
                                          "board 2: 4 White, 3 Black",
                                          "carried 0.5 -> 0.0: 5 | 6 7 8",
                                          "Player 5 : 6 OK",
                                      }));
        QVERIFY(!log.lines.join(u'\n').contains(QStringLiteral("split 0.5")));
        QVERIFY(log.lines.contains(QStringLiteral("split 0.0: 7 | 8")));
    }

    void playersLeftDueTheSameColourArePairedInASecondPass()
    {
        // The last group holds two players both due White: the first pass leaves them; the
        // second pass pairs them, the first playing the colour he is due.
        std::vector<SwissPlayer> players = ranked(4, 2);
        const char* due[] = {"B", "W", "W", "W"};
        const double scores[] = {1, 1, 0, 0};
        for (SwissPlayer& p : players) {
            p.colorDue = QLatin1String(due[p.rank - 1]);
            p.score = scores[p.rank - 1];
        }
        players[0].earlierOpponents = {3};
        players[2].earlierOpponents = {1};
        ScriptedRandom random({0.5});
        SwissLog log;
        const SwissResult r = pairSwiss(players, {2, false}, random, &log);
        QCOMPARE(log.lines.mid(1), (QStringList{
                                       "split 1.0: 1 | 2",
                                       "Player 1 : 2 OK",
                                       "board 1: 2 White, 1 Black",
                                       "split 0.0: 3 | 4",
                                       "Player 3 : 4 Due White ;",
                                       "second pass: 3 4",
                                       "Player 3 : 4 OK",
                                       "board 2: 3 White, 4 Black",
                                   }));
        // Pairs come in board order, and only board 2 carries the second-pass flag.
        QVERIFY(r.pairs[1].secondPass);
        QVERIFY(!r.pairs[0].secondPass);
        QVERIFY(r.withoutGame.empty());
    }

    void theSecondPassStillKeepsOldOpponentsAndSchoolmatesApart_data()
    {
        QTest::addColumn<bool>("met");
        QTest::addColumn<bool>("school");
        QTest::newRow("met before") << true << false;
        QTest::newRow("schoolmates") << false << true;
    }
    void theSecondPassStillKeepsOldOpponentsAndSchoolmatesApart()
    {
        QFETCH(bool, met);
        QFETCH(bool, school);
        std::vector<SwissPlayer> players = ranked(2, 2);
        for (SwissPlayer& p : players)
            p.colorDue = QStringLiteral("W");
        if (met) {
            players[0].earlierOpponents = {2};
            players[1].earlierOpponents = {1};
        }
        if (school) {
            players[0].school = QStringLiteral("LH - Lincoln");
            players[1].school = QStringLiteral("LH - Lincoln");
        }
        ScriptedRandom random({0.5});
        SwissLog log;
        // Both players are due White, so the first pass refuses. The second pass then refuses for
        // the meeting or the school, and both sit out. The lockout is on in both rows.
        const SwissResult r = pairSwiss(players, {2, true}, random, &log);
        QVERIFY(r.pairs.empty());
        QCOMPARE(toList(r.withoutGame), (QList<int>{1, 2}));
        QCOMPARE(log.lines.last(), QStringLiteral("no game: 1 2"));
        QCOMPARE(log.lines.at(log.lines.size() - 2),
                 met ? QStringLiteral("Player 1 : 2 Met Previously ;")
                     : QStringLiteral("Player 1 : 2 School ;"));
    }

    // Two players left who met each other take over a pair made before them, each playing one
    // of its players, rather than both sitting the round out; never so as to bring together
    // players who may not meet.
    void leftoversWhoMetExchangeWithAPairMadeBefore_data()
    {
        QTest::addColumn<QList<int>>("opponentsOf1");
        QTest::addColumn<QList<int>>("opponentsOf2");
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QList<int>>("withoutGame");
        QTest::addColumn<QStringList>("lastLines");
        QTest::newRow("2 and 3 take over board 1")
            << QList<int>{3, 0} << QList<int>{0, 3} << "1:1-2 2:4-3" << QList<int>{}
            << QStringList{"exchange board 1: 2 3", "board 1: 1 White, 2 Black",
                           "board 2: 4 White, 3 Black"};
        QTest::newRow("1 has met both who are left")
            << QList<int>{3, 2} << QList<int>{1, 3} << "1:1-4" << QList<int>{2, 3}
            << QStringList{"second pass: 2 3", "Player 2 : 3 Met Previously ;", "no game: 2 3"};
    }
    void leftoversWhoMetExchangeWithAPairMadeBefore()
    {
        QFETCH(QList<int>, opponentsOf1);
        QFETCH(QList<int>, opponentsOf2);
        QFETCH(QStringList, lastLines);
        // 1 takes 4, passing over 3; 2 and 3 have met and are left for the second pass.
        std::vector<SwissPlayer> players = ranked(4, 3);
        players[0].earlierOpponents.assign(opponentsOf1.begin(), opponentsOf1.end());
        players[1].earlierOpponents.assign(opponentsOf2.begin(), opponentsOf2.end());
        // 3 has met 1 and 2, so 2 and 3 are left over. In the first row 1 and 2 have not met, so
        // board 1 (1-4) becomes 1-2 and 4-3. In the second row 1 has met both 2 and 3, so no
        // exchange works and they sit out.
        players[2].earlierOpponents = {1, 2};
        ScriptedRandom random({0.5});
        SwissLog log;
        const SwissResult r = pairSwiss(players, {3, false}, random, &log);
        QCOMPARE(log.lines.mid(1, 3),
                 (QStringList{"split 0.0: 1 2 | 3 4", "Player 1 : 3 Met Previously ; 4 OK",
                              "Player 2 : 3 Met Previously ; 4 Paired ;"}));
        QCOMPARE(log.lines.mid(log.lines.size() - lastLines.size()), lastLines);
        QTEST(pairsText(r), "pairs");
        QTEST(toList(r.withoutGame), "withoutGame");
        // Exchanged boards are written in the second pass: both pairs carry the flag when the
        // exchange happens, and the lone pair does not when two players are left out.
        for (const SwissPair& pair : r.pairs)
            QCOMPARE(pair.secondPass, r.withoutGame.empty());
    }

    void schoolCodeAndNameComeFromEitherSideOfTheDash_data()
    {
        QTest::addColumn<QString>("school");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("as pre-registration writes it") << "LH - Lincoln High"
                                                       << "LH"
                                                       << "Lincoln High";
        QTest::newRow("no dash") << "Lincoln High"
                                 << "Lincoln High"
                                 << "Lincoln High";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // Only the first dash separates code from name.
        QTest::newRow("second dash stays in the name") << "SJ - St-Jean"
                                                       << "SJ"
                                                       << "St-Jean";
    }
    void schoolCodeAndNameComeFromEitherSideOfTheDash()
    {
        QFETCH(QString, school);
        SwissPlayer p;
        p.school = school;
        QTEST(p.schoolCode(), "code");
        QTEST(p.schoolName(), "name");
    }

    // Whole tournaments of 10 to 200 players over 5 to 9 rounds, results drawn at random.
    void seededTournamentsKeepThePairingRules()
    {
        // Totals across every seed: a single run need not reach the second pass or an exchange.
        int secondPassPairs = 0;
        int exchanges = 0;
        for (unsigned seed = 1; seed <= 120; ++seed) {
            std::mt19937 rng(seed);
            // 10 plus 0 to 190 gives 10 to 200 players. The next lines give 5 to 9 rounds, the
            // lockout on about half the seeds and about one player in seven unrated.
            const int n = 10 + static_cast<int>(rng() % 191);
            const int rounds = 5 + static_cast<int>(rng() % 5);
            const bool lockout = rng() % 2 == 0;
            std::vector<Simulated> field;
            for (int i = 1; i <= n; ++i) {
                Simulated s;
                s.player.rank = i;
                s.player.lastName = QStringLiteral("L%1").arg(i);
                s.player.rating = rng() % 7 == 0 ? 0 : 2400 - i * 5;
                s.player.school = schoolOf(rng);
                field.push_back(s);
            }
            // rng draws the field, the schools and the results, while pairSwiss draws from a
            // SeededRandom built from the same seed.
            SeededRandom random(seed);
            for (int r = 1; r <= rounds; ++r) {
                std::vector<SwissPlayer> order;
                for (Simulated& s : field) {
                    s.player.earlierOpponents = s.opponents;
                    order.push_back(s.player);
                }
                std::stable_sort(
                    order.begin(), order.end(),
                    [](const SwissPlayer& a, const SwissPlayer& b) { return a.score > b.score; });
                Checker checker;
                const SwissResult result = pairSwiss(order, {r, lockout}, random, &checker);
                secondPassPairs += static_cast<int>(checker.secondPassPairs.size());
                exchanges += checker.exchanges;
                const QString where = QStringLiteral("seed %1 round %2").arg(seed).arg(r);
                const auto player = [&field](int rank) -> Simulated& { return field[rank - 1]; };
                // The opponent lists get this round's entry only after the checks, so met sees
                // earlier rounds only.
                const auto met = [&](int a, int b) {
                    const auto& o = player(a).opponents;
                    return std::find(o.begin(), o.end(), b) != o.end();
                };
                const auto schoolmates = [&](int a, int b) {
                    const QString code = player(a).player.schoolCode();
                    // Matches the lockout rule: this applies only with the lockout on and a
                    // non-empty code.
                    return lockout && !code.isEmpty() && code == player(b).player.schoolCode();
                };

                std::set<int> seen;
                for (const SwissPair& p : result.pairs) {
                    // insert fails on a rank already seen, which catches a player on two boards.
                    QVERIFY2(seen.insert(p.white).second && seen.insert(p.black).second,
                             qPrintable(where));
                    QVERIFY2(!met(p.white, p.black), qPrintable(where + " met twice"));
                    QVERIFY2(!schoolmates(p.white, p.black), qPrintable(where + " school"));
                    // Due colours are set only by the result loop below, so round 1 has none to
                    // compare. Second-pass pairs may share a due colour.
                    if (!p.secondPass && r > 1) {
                        QVERIFY2(player(p.white).player.colorDue != player(p.black).player.colorDue,
                                 qPrintable(where + " same due colour"));
                        QCOMPARE(player(p.white).player.colorDue, QStringLiteral("W"));
                    }
                }
                if (result.bye) {
                    QVERIFY2(!player(result.bye).player.hadBye, qPrintable(where + " second bye"));
                    QVERIFY(seen.insert(result.bye).second);
                }
                for (std::size_t i = 0; i < result.withoutGame.size(); ++i) {
                    QVERIFY(seen.insert(result.withoutGame[i]).second);
                    for (std::size_t j = i + 1; j < result.withoutGame.size(); ++j) {
                        const int a = result.withoutGame[i];
                        const int b = result.withoutGame[j];
                        // Any two players left out must be barred from each other, else they could
                        // have played each other.
                        QVERIFY2(met(a, b) || schoolmates(a, b),
                                 qPrintable(where + " two left who could have played"));
                        const auto may = [&](int x, int y) {
                            return !met(x, y) && !schoolmates(x, y);
                        };
                        for (const SwissPair& p : result.pairs) {
                            const int w = p.white;
                            const int k = p.black;
                            // For each board, the two leftovers must not be able to take it over,
                            // with a playing one of its players and b the other and both games
                            // allowed.
                            QVERIFY2(!(may(a, w) && may(b, k)) && !(may(a, k) && may(b, w)),
                                     qPrintable(where + " an exchange was missed"));
                        }
                    }
                }
                // Every rank must appear exactly once among the pairs, the bye and the leftovers.
                QCOMPARE(static_cast<int>(seen.size()), n);

                // Results, then the due colours a round start gives.
                for (Simulated& s : field) {
                    // Each player first gets opponent 0 and White due. The pairs below overwrite
                    // this, and their White player becomes due Black.
                    s.opponents.push_back(0);
                    s.player.colorDue = QStringLiteral("W");
                }
                for (const SwissPair& p : result.pairs) {
                    player(p.white).opponents.back() = p.black;
                    player(p.black).opponents.back() = p.white;
                    player(p.white).player.colorDue = QStringLiteral("B");
                    // White's score is 0, 0.5 or 1 from rng() % 3 halved; Black gets the rest of
                    // the point.
                    const double white = (rng() % 3) / 2.0;
                    player(p.white).player.score += white;
                    player(p.black).player.score += 1.0 - white;
                }
                if (result.bye)
                    player(result.bye).player.hadBye = true;
            }
        }
        QVERIFY(secondPassPairs > 0); // the runs do reach the second pass
        QVERIFY(exchanges > 0);       // and the exchange
    }
};

QTEST_GUILESS_MAIN(TestSwissPairing)
#include "test_swisspairing.moc"
