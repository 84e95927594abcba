/*
 * Drives whole Swiss rounds through a test tournament database: players are positioned into
 * sections, a round is paired and started, each game's result is posted, and the section moves on
 * to the next round. Each database-backed scenario builds a fresh TestProgram and
 * TournamentFixture, so nothing carries over between test functions. Within one scenario the calls
 * must run in the order pair, startRound, findGame and postResult for every active game, then
 * nextRound, because each step reads the records and section settings the previous step wrote. The
 * anonymous-namespace helpers position a field, read a player's colour for a round, post every
 * active game with a chosen result, and check that both records of each pairing agree. The texts
 * built for boards, games and results, and the questions asked at the start and end, are compared
 * exactly.
 */
#include "platform/services.h"
#include "rounds/placement.h"
#include "rounds/roundplay.h"
#include "rounds/sectionpairing.h"
#include "support/sectionfixture.h"
#include "support/swisslog.h"
#include "support/testdir.h"
#include "tournamentreports/tournamentprint.h"

#include <QTest>
#include <map>
#include <random>
#include <set>

namespace {

// Every start and post below uses this display format unless a test passes another. With it the
// active-game list names players by rank ("B1 1/5"), whereas DisplayFormat::ByName lists names
// ("B01 P01/P11").
const auto kRating = DisplayFormat::ByRatingAndGrade;

// A tournament of n checked-in players P01 ... in one section (or two, split by rating).
void position(TournamentFixture& t, int n, int sections = 1)
{
    // The names and ratings checked later (P01 at 1999, P05 at 1995) show that the rating falls by
    // one per rank. A single criterion with value 3000 puts everyone in section 1. For two
    // sections, the first criterion takes ratings above 2000 - n/2 - 1, which is 1995 for n = 8,
    // so P01–P04 (1999–1996) land in section 1 and the rest fall to the second criterion, below
    // 3000.
    t.addField(n);
    std::vector<SectionCriteria> criteria(1);
    criteria[0].ratingValue = QStringLiteral("3000");
    if (sections == 2) {
        criteria[0].ratingComparator = QStringLiteral(">");
        criteria[0].ratingValue = QString::number(2000 - n / 2 - 1);
        criteria.push_back({QStringLiteral("<"), QStringLiteral("3000"), QStringLiteral("<"), {}});
        // Records in the settings that two sections exist before players are positioned into them.
        sectionstate::writeAdded(t.settings, 2);
    }
    BoardTables boards;
    // Complete mode places the players by the criteria. The board tables it fills are discarded,
    // because each test builds its own tables when it starts a round.
    placement::positionPlayers(t.db, placement::Mode::Complete, criteria, kRating, boards);
    // Records the positioned state for as many sections as were created; the pairing and start
    // steps read this state back.
    sectionstate::writePositioned(t.settings, sections);
}

// Reads the one-letter colour of a player's round record: "W" or "B" in a game, "-" for the bye,
// and blank when the round is unpaired or the player has no game.
QString colourOf(TournamentFixture& t, int rank, int round, int section = 1)
{
    return t.round(section, rank, round, "Color");
}

// Posts every active game of the section, White winning when `result` says so.
void postAll(TournamentFixture& t, int section, const QStringList& active,
             const BoardTables& boards,
             const std::function<GameResult(const roundplay::Game&)>& result)
{
    // Each entry is looked up against the board tables filled by startRound. If a lookup or post
    // fails, QVERIFY2 returns from this helper with the library's error text and the test is
    // marked failed.
    for (const QString& entry : active) {
        const roundplay::GameLookup found = roundplay::findGame(t.db, section, entry, boards);
        QVERIFY2(found.game, qPrintable(found.error));
        const roundplay::PostOutcome posted =
            roundplay::postResult(t.db, *found.game, result(*found.game), kRating);
        QVERIFY2(posted.error.isEmpty(), qPrintable(posted.error));
    }
}

// Each pair's two records name each other with opposite colours and the same board.
void checkRecordsOfRound(TournamentFixture& t, int section, int round, int players)
{
    // Walks every rank, so each pair is checked from both sides and a mismatch in either direction
    // fails.
    for (int rank = 1; rank <= players; ++rank) {
        const QString colour = colourOf(t, rank, round, section);
        // Byes ("-") and unpaired records are skipped, because only players in a game have an
        // opponent record to compare.
        if (colour != QLatin1String("W") && colour != QLatin1String("B"))
            continue;
        // The opponent rank read here is used to fetch the other record; the checks that follow
        // fail if that record does not point back with the opposite colour and the same board.
        const int opponent = t.round(section, rank, round, "OpponentRank").toInt();
        QCOMPARE(t.round(section, opponent, round, "OpponentRank").toInt(), rank);
        QCOMPARE(colourOf(t, opponent, round, section),
                 colour == QLatin1String("W") ? QStringLiteral("B") : QStringLiteral("W"));
        QCOMPARE(t.round(section, opponent, round, "Board"),
                 t.round(section, rank, round, "Board"));
        // Besides ranks, colours and boards, the opponent name and rating copied into the round
        // record must match the opponent's own player fields.
        QCOMPARE(t.round(section, rank, round, "OpponentLastName"),
                 t.text(section, opponent, QStringLiteral("TPlayerLastName")));
        QCOMPARE(t.round(section, rank, round, "OpponentRating"),
                 t.text(section, opponent, QStringLiteral("TPlayerRating")));
    }
}

// The lower starting rank wins whatever its colour: in 1 v 5 White wins, and in 6 v 2 Black wins.
GameResult higherRankWins(const roundplay::Game& g)
{
    return g.whiteRank < g.blackRank ? GameResult::WhiteWon : GameResult::BlackWon;
}

} // namespace

// Each database-backed slot builds its own TestProgram and TournamentFixture at its start; the
// pure text and prompt slots need neither.
class TestRoundPlay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The width is the number of characters in half the section size written out: 20 gives "10"
    // (2), 9 gives "4.5" (3), 199 gives "99.5" (4), and 200 gives "100" (3). The row names show
    // that half.
    void boardWidthIsTheLengthOfHalfTheSection_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("width");
        QTest::newRow("20 players: 10") << 20 << 2;
        QTest::newRow("9 players: 4.5") << 9 << 3;
        QTest::newRow("2 players: 1") << 2 << 1;
        QTest::newRow("1 player: 0.5") << 1 << 3;
        QTest::newRow("199 players: 99.5") << 199 << 4;
        QTest::newRow("200 players: 100") << 200 << 3;
    }
    void boardWidthIsTheLengthOfHalfTheSection()
    {
        QFETCH(int, players);
        QTEST(roundplay::boardWidth(players), "width");
    }

    void gameTexts_data()
    {
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("white");
        QTest::addColumn<QString>("black");
        QTest::addColumn<QString>("started");
        // A game text is the board zero-padded to the width with White's and Black's ranks, then a
        // semicolon, the board again, and the two names.
        QTest::newRow("two digits") << 3 << 2 << "Smith"
                                    << "Jones"
                                    << "B03 5/12;B03 Smith/Jones";
        // Spaces around the names are trimmed before they are joined with a slash.
        QTest::newRow("three digits") << 3 << 3 << "Smith "
                                      << " Jones"
                                      << "B003 5/12;B003 Smith/Jones";
        // The whole text is cut at 30 characters. "B12 5/12;" (9) plus "B12 " (4) plus
        // "Montgomery-Smythe" (17) reaches 30, so the slash and Black's name are lost.
        QTest::newRow("cut to 30") << 12 << 2 << "Montgomery-Smythe"
                                   << "Vanderbilt"
                                   << "B12 5/12;B12 Montgomery-Smythe";
        // Padding never shortens a board: board 100 at width 2 still prints all three digits.
        QTest::newRow("board wider than w") << 100 << 2 << "A"
                                            << "B"
                                            << "B100 5/12;B100 A/B";
    }
    void gameTexts()
    {
        QFETCH(int, board);
        QFETCH(int, width);
        QFETCH(QString, white);
        QFETCH(QString, black);
        // The 5 and 12 are the White and Black ranks printed before the semicolon.
        QTEST(roundplay::gameText(board, width, 5, 12, white, black), "started");
    }

    void resultTexts_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        // A result prints as White's score/Black's score with one decimal. The board here comes
        // out as two digits even though resultText takes no width argument.
        QTest::newRow("White won") << int(GameResult::WhiteWon) << "B03 1.0/0.0;B03 Smith/Jones";
        QTest::newRow("draw") << int(GameResult::Draw) << "B03 0.5/0.5;B03 Smith/Jones";
        QTest::newRow("Black won") << int(GameResult::BlackWon) << "B03 0.0/1.0;B03 Smith/Jones";
    }
    void resultTexts()
    {
        QFETCH(int, result);
        // With the long names the text is "B03 x.x/x.x;" (12) plus "B03 " (4) plus 17 plus "/"
        // plus 10, which is 44 characters, well past the 30 at which game texts are cut.
        QTEST(roundplay::resultText(3, GameResult(result), QStringLiteral("Smith"),
                                    QStringLiteral("Jones")),
              "text");
        // Posted texts are not cut.
        QCOMPARE(roundplay::resultText(3, GameResult(result), QStringLiteral("Montgomery-Smythe"),
                                       QStringLiteral("Vanderbilt"))
                     .size(),
                 44);
    }

    void pairingWritesBothRecordsOfEveryPair()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, 8);
        // The pairing draws from this scripted source; the exact pairings asserted below are the
        // ones it produces.
        ScriptedRandom random({0.1});
        // The arguments are section 1 and lockout off; the seeded test passes true here to keep
        // players from the same school apart.
        const sectionpairing::Outcome out = sectionpairing::pair(t.db, 1, false, random);
        QVERIFY(out.ok());
        QCOMPARE(out.result.pairs.size(), std::size_t(4));
        // The top half meets the bottom half by rank, 1 v 5 through 4 v 8. White alternates by
        // board: ranks 1 and 3 play White, ranks 2 and 4 play Black, and their opponents take the
        // opposite colour.
        const QString colours[] = {"W", "B", "W", "B", "B", "W", "B", "W"};
        const int opponents[] = {5, 6, 7, 8, 1, 2, 3, 4};
        const int boards[] = {1, 2, 3, 4, 1, 2, 3, 4};
        for (int rank = 1; rank <= 8; ++rank) {
            QCOMPARE(colourOf(t, rank, 1), colours[rank - 1]);
            QCOMPARE(t.round(1, rank, 1, "OpponentRank").toInt(), opponents[rank - 1]);
            QCOMPARE(t.round(1, rank, 1, "Board").toInt(), boards[rank - 1]);
        }
        checkRecordsOfRound(t, 1, 1, 8);
        // Opponent first names are copied as well; every fixture player has the first name A, as
        // in "P01, A".
        QCOMPARE(t.round(1, 1, 1, "OpponentFirstName"), QStringLiteral("A"));
        QCOMPARE(t.text(1, 1, QStringLiteral("TColorDue")), QString()); // set when it starts

        // The title joins the section name and round with two spaces before the dash, and is
        // compared exactly.
        QCOMPARE(sectionpairing::title(QStringLiteral("Section 1"), 1),
                 QStringLiteral("Section 1  - Round 1"));
        // There is one grid row per player, bottom half included. Each row lists the player and
        // then the opponent, giving name, rank, rating and colour word for each.
        const std::vector<QStringList> rows = sectionpairing::gridRows(t.db, 1, 1);
        QCOMPARE(rows.size(), std::size_t(8));
        QCOMPARE(rows[0],
                 (QStringList{"P01, A", "1", "1999", "White", "P05, A", "5", "1995", "Black"}));
        QCOMPARE(rows[4],
                 (QStringList{"P05, A", "5", "1995", "Black", "P01, A", "1", "1999", "White"}));
    }

    void theWorkedExampleThroughWholeRounds()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, 8);
        ScriptedRandom random({0.1});
        QVERIFY(sectionpairing::pair(t.db, 1, false, random).ok());
        BoardTables boards;
        const roundplay::StartOutcome started =
            roundplay::startRound(t.db, 1, program.prompter(), boards, kRating);
        QVERIFY(started.started);
        // With 8 players the width is 1, so boards are unpadded. Board 2 reads 6/2 because rank 6
        // holds White there.
        QCOMPARE(started.activeGames, (QStringList{"B1 1/5", "B2 6/2", "B3 3/7", "B4 8/4"}));
        // Ranks 1–4 all win, two of them as Black, leaving ranks 1–4 on 1 point and ranks 5–8 on 0
        // for round 2.
        postAll(t, 1, started.activeGames, boards, higherRankWins);
        // The second pair call below produces round 2 only after this step has moved the section
        // on.
        QVERIFY(roundplay::nextRound(t.db, 1).error.isEmpty());

        SwissLog log;
        // Passing a SwissLog collects the pairing's reasoning lines so the checks below can read
        // them.
        const sectionpairing::Outcome second = sectionpairing::pair(t.db, 1, false, random, &log);
        QVERIFY(second.ok());
        QCOMPARE(second.result.round, 2);
        // Ranks 1 and 3 both played White in round 1, so both are due Black and are not paired
        // together. Rank 4, due White, is accepted.
        QVERIFY(log.lines.contains(QStringLiteral("Player 1 : 3 Due Black ; 4 OK")));
        QVERIFY(log.lines.contains(QStringLiteral("Player 5 : 7 Due White ; 8 OK")));
        // Round 2 pairs within score groups: 4 W v 1 B and 2 W v 3 B among the winners, and 5 W v
        // 8 B and 7 W v 6 B among the losers. Boards are numbered from the top group.
        const std::map<int, std::pair<QString, int>> expected{
            {4, {"W", 1}}, {1, {"B", 1}}, {2, {"W", 2}}, {3, {"B", 2}},
            {5, {"W", 3}}, {8, {"B", 3}}, {7, {"W", 4}}, {6, {"B", 4}}};
        for (const auto& [rank, game] : expected) {
            QCOMPARE(colourOf(t, rank, 2), game.first);
            QCOMPARE(t.round(1, rank, 2, "Board").toInt(), game.second);
        }
        checkRecordsOfRound(t, 1, 2, 8);
        // Round 1 is kept as it was played.
        QCOMPARE(colourOf(t, 1, 1), QStringLiteral("W"));
        // WorkArea keeps the posted result text, with P01/P05 names and a two-digit board, even
        // though the round started at width 1.
        QCOMPARE(t.round(1, 1, 1, "WorkArea"), QStringLiteral("B01 1.0/0.0;B01 P01/P05"));
    }

    void pairingAgainGivesTheSameRound_data()
    {
        QTest::addColumn<int>("players");
        QTest::newRow("even") << 8;
        QTest::newRow("odd: the bye is given again to the same player") << 7;
    }
    void pairingAgainGivesTheSameRound()
    {
        QFETCH(int, players);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, players);
        ScriptedRandom random({0.1});
        // Captures the colour, board, opponent and status of every rank, so a second pairing can
        // be compared with the first field by field.
        const auto snapshot = [&t, players] {
            QStringList s;
            for (int rank = 1; rank <= players; ++rank)
                s << colourOf(t, rank, 1) + t.round(1, rank, 1, "Board") +
                         t.round(1, rank, 1, "OpponentRank") +
                         t.text(1, rank, QStringLiteral("TStatus"));
            return s;
        };
        QVERIFY(sectionpairing::pair(t.db, 1, false, random).ok());
        const QStringList first = snapshot();
        // Pairing the same round again before it starts must rewrite the same records, neither
        // moving on nor reshuffling.
        QVERIFY(sectionpairing::pair(t.db, 1, false, random).ok());
        QCOMPARE(snapshot(), first);
        // Counts the records with status B across the whole table. With one section these are this
        // section's byes: one for 7 players, none for 8.
        const int byes = t.db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Player Records\" "
                                                    "WHERE TStatus = 'B'"))
                             .toInt();
        QCOMPARE(byes, players % 2);
    }

    void pairingRefusesASectionItCannotPair()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, 4);
        ScriptedRandom random({0.1});
        // Only section 1 exists after positioning 4 players. The error text prints the section
        // number after two spaces.
        sectionpairing::Outcome out = sectionpairing::pair(t.db, 2, false, random);
        QCOMPARE(out.error, QStringLiteral("Unable to Locate Section #  2"));

        // Giving every player starting rank 1 leaves the section unpairable. The count afterwards
        // shows that the failed pairing wrote no round-1 colour to any record.
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TStartingRank = 1"));
        out = sectionpairing::pair(t.db, 1, false, random);
        QVERIFY(!out.ok());
        QCOMPARE(t.db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Player Records\" WHERE "
                                            "TRnd1Color <> ''"))
                     .toInt(),
                 0);
    }

    void startingAsksTheTwoQuestions_data()
    {
        QTest::addColumn<int>("nonPlaced");      // 0 none, 1 checked in, 2 never checked in
        QTest::addColumn<QList<int>>("answers"); // 1 Yes, 0 No
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("started");
        QTest::newRow("everybody placed, confirmed")
            << 0 << QList<int>{1} << QStringList{"Confirm Start"} << true;
        QTest::newRow("everybody placed, not confirmed")
            << 0 << QList<int>{0} << QStringList{"Confirm Start"} << false;
        QTest::newRow("non-placed, go on")
            << 1 << QList<int>{1, 1}
            << QStringList{"Non-Placed Player Confirmation", "Confirm Start"} << true;
        QTest::newRow("non-placed, stop")
            << 1 << QList<int>{0} << QStringList{"Non-Placed Player Confirmation"} << false;
        // The screen's non-placed count holds every record of section 0, checked in or not.
        QTest::newRow("non-placed no-show, go on")
            << 2 << QList<int>{1, 1}
            << QStringList{"Non-Placed Player Confirmation", "Confirm Start"} << true;
        QTest::newRow("non-placed no-show, stop")
            << 2 << QList<int>{0} << QStringList{"Non-Placed Player Confirmation"} << false;
    }
    void startingAsksTheTwoQuestions()
    {
        QFETCH(int, nonPlaced);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, titles);
        QFETCH(bool, started);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, 4);
        // Adds one player who is in no section; the last argument makes that player checked in
        // only in case 1.
        if (nonPlaced > 0)
            t.add(QStringLiteral("Late"), QStringLiteral("L"), 1000, 5, nonPlaced == 1);
        ScriptedRandom random({0.1});
        QVERIFY(sectionpairing::pair(t.db, 1, false, random).ok());
        // Answers are queued in the order the questions come: the non-placed question first when
        // it is asked, then the start confirmation. A No to the first question ends the start
        // without asking the second.
        for (int a : answers)
            program.prompter().queueAnswer(a ? Prompter::Answer::Yes : Prompter::Answer::No);
        BoardTables boards;
        const roundplay::StartOutcome out =
            roundplay::startRound(t.db, 1, program.prompter(), boards, kRating);
        QCOMPARE(out.started, started);
        QStringList asked;
        for (const Prompter::Message& m : program.prompter().messages()) {
            asked << m.title;
            QCOMPARE(m.buttons, Prompter::Buttons::YesNo);
            QCOMPARE(m.icon, Prompter::Icon::Question);
        }
        // Both questions use Yes/No buttons with a question icon, and their titles must appear in
        // exactly the expected sequence.
        QCOMPARE(asked, titles);
        // The last text shown is the non-placed question only when that question was declined;
        // otherwise it is the start confirmation.
        QCOMPARE(program.prompter().messages().last().text,
                 nonPlaced > 0 && !started ? roundplay::nonPlacedQuestion()
                                           : roundplay::confirmStartQuestion());
        // A started round marks the records active ("A"); a refused start leaves a single space.
        QCOMPARE(t.round(1, 1, 1, "Status"), started ? QStringLiteral("A") : QStringLiteral(" "));
        // Starting enables the section's third list and disables spinning; refusing leaves both as
        // pairing left them.
        QCOMPARE(t.settings.flag(QStringLiteral("Section1 List3 Enabled")), started);
        QCOMPARE(t.settings.flag(QStringLiteral("Spin Enabled")), !started);
    }

    void questionTextsAreExact()
    {
        // The texts are compared character for character, including the section number printed
        // after two spaces.
        QCOMPARE(roundplay::nonPlacedQuestion(),
                 QStringLiteral("Not All Players Have Been Assigned to a Section. Continue "
                                "Anyway?\""));
        QVERIFY(
            roundplay::confirmStartQuestion().startsWith(QStringLiteral(" Are you sure?  Once")));
        QCOMPARE(roundplay::unableToLocateRankOne(3),
                 QStringLiteral("Unable to Locate Section #  3 Rank 1"));
    }

    void startingARoundMakesItsGamesActive_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("firstGame");
        QTest::addColumn<int>("maxBoard");
        // 20 players give width 2, ten games and rank 1 v rank 11 on board 1. 9 players give width
        // 3, four games, a bye for rank 9, and rank 1 v rank 5.
        QTest::newRow("20 players: two digits") << 20 << "B01 1/11;B01 P01/P11" << 11;
        QTest::newRow("9 players: three digits, a bye") << 9 << "B001 1/5;B001 P01/P05" << 5;
    }
    void startingARoundMakesItsGamesActive()
    {
        QFETCH(int, players);
        QFETCH(QString, firstGame);
        QFETCH(int, maxBoard);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, players);
        ScriptedRandom random({0.1});
        QVERIFY(sectionpairing::pair(t.db, 1, false, random).ok());
        BoardTables boards;
        const roundplay::StartOutcome out =
            roundplay::startRound(t.db, 1, program.prompter(), boards, DisplayFormat::ByName);
        QVERIFY(out.started);
        QCOMPARE(out.round, 1);
        QCOMPARE(t.round(1, 1, 1, "WorkArea"), firstGame);
        QCOMPARE(out.activeGames.first(), firstGame.section(u';', 1));
        // Integer halving counts the games: 9 players give 4, and the odd player has the bye.
        QCOMPARE(out.activeGames.size(), players / 2);
        // In both rows the stored MaxBoardNum is one above the number of games: 11 for ten games,
        // 5 for four.
        QCOMPARE(t.settings.number(QStringLiteral("MaxBoardNum")), maxBoard);
        // Board 1 pairs rank 1 with the first rank of the bottom half, players/2 + 1.
        QCOMPARE(boards.game(1, 1)->blackRank, players / 2 + 1);
        for (int rank = 1; rank <= players; ++rank) {
            const QString colour = colourOf(t, rank, 1);
            QCOMPARE(t.round(1, rank, 1, "Status"), QStringLiteral("A"));
            // Starting fills in the colour due next round: the opposite of W or B, and W for the
            // bye's "-".
            QCOMPARE(t.text(1, rank, QStringLiteral("TColorDue")),
                     colour == QLatin1String("W") ? QStringLiteral("B") : QStringLiteral("W"));
            // Only White's record holds the game text; Black's record and the bye's hold a single
            // space.
            if (colour != QLatin1String("W"))
                QCOMPARE(t.round(1, rank, 1, "WorkArea"), QStringLiteral(" "));
        }
        if (players % 2) {
            QCOMPARE(colourOf(t, players, 1), QStringLiteral("-"));
            // The bye player's padded name, P09 for 9 players, appears in no active game.
            QVERIFY(!out.activeGames.join(u' ').contains(
                QStringLiteral("P%1").arg(players, 2, 10, QLatin1Char('0'))));
        }
        const SectionState s = sectionstate::read(t.settings, 1);
        // After the start, list 1, pairing and starting are disabled while lists 3 and 4 are
        // enabled, and the global combo and positioning controls are off.
        QVERIFY(!s.list1Enabled && s.list3Enabled && s.list4Enabled && !s.pair && !s.start);
        QVERIFY(!t.settings.flag(QStringLiteral("Combo1 Enabled")));
        QVERIFY(!t.settings.flag(QStringLiteral("Position Players Enabled")));

        // Loading the lists again finds the same games.
        BoardTables loaded;
        // ListOnly mode with no criteria rebuilds the lists and board tables from the stored
        // records, so a reloaded program finds the same active games.
        const placement::SectionLists lists = placement::positionPlayers(
            t.db, placement::Mode::ListOnly, {}, DisplayFormat::ByName, loaded);
        QCOMPARE(lists.sections[1].activeGames, out.activeGames);
        QCOMPARE(loaded.game(1, 1)->whiteRank, 1);
    }

    void postingAResult_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("white");
        QTest::addColumn<double>("black");
        QTest::addColumn<QString>("entry");
        QTest::newRow("White won") << int(GameResult::WhiteWon) << 1.0 << 0.0 << "B01 1.0/0.0";
        QTest::newRow("draw") << int(GameResult::Draw) << 0.5 << 0.5 << "B01 0.5/0.5";
        QTest::newRow("Black won") << int(GameResult::BlackWon) << 0.0 << 1.0 << "B01 0.0/1.0";
    }
    void postingAResult()
    {
        QFETCH(int, result);
        QFETCH(double, white);
        QFETCH(double, black);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        // 9 players give width 3, so the first active entry is "B001 1/5".
        position(t, 9);
        // Rank 5 loses its rating, so the lookup below reports Black's rating as "0".
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TPlayerRating = NULL WHERE "
                                 "TStartingRank = 5"));
        ScriptedRandom random({0.1});
        QVERIFY(sectionpairing::pair(t.db, 1, false, random).ok());
        BoardTables boards;
        const roundplay::StartOutcome started =
            roundplay::startRound(t.db, 1, program.prompter(), boards, kRating);
        QCOMPARE(started.activeGames.first(), QStringLiteral("B001 1/5"));

        const roundplay::GameLookup found =
            roundplay::findGame(t.db, 1, started.activeGames.first(), boards);
        QVERIFY(found.game);
        QCOMPARE(found.game->board, 1);
        QCOMPARE(found.game->whiteName, QStringLiteral("P01, A"));
        QCOMPARE(found.game->blackName, QStringLiteral("P05, A"));
        QCOMPARE(found.game->whiteRating, QStringLiteral("1999"));
        QCOMPARE(found.game->blackRating, QStringLiteral("0"));

        const roundplay::PostOutcome posted =
            roundplay::postResult(t.db, *found.game, GameResult(result), kRating);
        QVERIFY(posted.error.isEmpty());
        // The returned entry uses a two-digit board and one-decimal scores, whatever width the
        // round started with.
        QTEST(posted.entry, "entry");
        // Three more games remain in the round, so this single post does not finish it.
        QVERIFY(!posted.roundFinished);
        // The result is added to each player's running total and to their round-1 total.
        QCOMPARE(t.value(1, 1, QStringLiteral("TTotalScore")).toDouble(), white);
        QCOMPARE(t.value(1, 5, QStringLiteral("TTotalScore")).toDouble(), black);
        QCOMPARE(t.value(1, 1, QStringLiteral("TRnd1TotalScore")).toDouble(), white);
        QCOMPARE(t.value(1, 5, QStringLiteral("TRnd1TotalScore")).toDouble(), black);
        for (int rank : {1, 5}) {
            // Both records move to status C and keep the names part of the game text after the
            // posted result.
            QCOMPARE(t.round(1, rank, 1, "Status"), QStringLiteral("C"));
            QVERIFY(t.round(1, rank, 1, "WorkArea").endsWith(QStringLiteral(";B01 P01/P05")));
        }
        // The same game cannot be posted twice.
        QVERIFY(!roundplay::findGame(t.db, 1, started.activeGames.first(), boards).error.isEmpty());
    }

    void aBoardWithoutAGameOnRecordPostsNothing()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, 4);
        ScriptedRandom random({0.1});
        QVERIFY(sectionpairing::pair(t.db, 1, false, random).ok());
        BoardTables boards;
        const roundplay::StartOutcome started =
            roundplay::startRound(t.db, 1, program.prompter(), boards, kRating);
        // An empty board table stands for a program that never started the round, so nothing maps
        // board 1 to players.
        BoardTables empty;
        const roundplay::GameLookup lookup =
            roundplay::findGame(t.db, 1, started.activeGames.first(), empty);
        QVERIFY(!lookup.game);
        QCOMPARE(lookup.error, QStringLiteral("No active game is on record for board 1 of this "
                                              "section. The result was not posted."));
        // The entry belongs to section 1, so looking it up in section 2 finds no game.
        QVERIFY(!roundplay::findGame(t.db, 2, started.activeGames.first(), boards).game);
        // A board table naming players no longer in the section.
        BoardTables wrong;
        // Board 1 of section 1 points at ranks 9 and 10, which a four-player section does not
        // have.
        wrong.set(1, 1, 9, 10);
        QVERIFY(!roundplay::findGame(t.db, 1, started.activeGames.first(), wrong).game);
        // None of the failed lookups posted anything: every total score is still 0.
        QCOMPARE(t.db.scalar(QStringLiteral("SELECT SUM(TTotalScore) FROM \"Player Records\""))
                     .toDouble(),
                 0.0);
    }

    void postingTheLastGameFinishesTheRound()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, 5); // one bye, whose Status stays "A"
        ScriptedRandom random({0.1});
        QVERIFY(sectionpairing::pair(t.db, 1, false, random).ok());
        BoardTables boards;
        const roundplay::StartOutcome started =
            roundplay::startRound(t.db, 1, program.prompter(), boards, kRating);
        QCOMPARE(started.activeGames.size(), 2);
        // Each post looks the entry up again and posts a draw; the returned flag reports whether
        // that post completed the round.
        const auto post = [&](const QString& entry) {
            return roundplay::postResult(t.db, *roundplay::findGame(t.db, 1, entry, boards).game,
                                         GameResult::Draw, kRating);
        };
        QVERIFY(!post(started.activeGames[0]).roundFinished);
        // roundFinished reads the records and agrees with the post flag after each game, even
        // though the bye's status stays A.
        QVERIFY(!roundplay::roundFinished(t.db, 1, 1));
        QVERIFY(post(started.activeGames[1]).roundFinished);
        QVERIFY(roundplay::roundFinished(t.db, 1, 1));
        const SectionState s = sectionstate::read(t.settings, 1);
        // Finishing switches the section to its between-rounds state: list 1 back on, lists 3 and
        // 4 off, and both next round and end tournament shown and enabled.
        QVERIFY(s.list1Enabled && !s.list3Enabled && !s.list4Enabled && !s.pair && !s.start);
        QVERIFY(s.nextRoundVisible && s.nextRoundEnabled);
        QVERIFY(s.endTournamentVisible && s.endTournamentEnabled);
        QVERIFY(!t.settings.flag(QStringLiteral("Position Players Enabled")));
    }

    void nextRoundAddsTheRoundOnce()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        // Two sections of 4 players each, split by rating.
        position(t, 8, 2);
        ScriptedRandom random({0.1});
        // Both sections play round 1 to the end before either moves on.
        for (int section : {1, 2}) {
            QVERIFY(sectionpairing::pair(t.db, section, false, random).ok());
            BoardTables boards;
            const roundplay::StartOutcome started =
                roundplay::startRound(t.db, section, program.prompter(), boards, kRating);
            QCOMPARE(started.activeGames.size(), 2);
            postAll(t, section, started.activeGames, boards, higherRankWins);
        }
        // The first section to move on adds the round-2 fields to the database and raises the
        // Rounds setting to 2.
        roundplay::NextRoundOutcome next = roundplay::nextRound(t.db, 1);
        QVERIFY(next.error.isEmpty());
        QVERIFY(next.fieldsAdded);
        QCOMPARE(next.round, 2);
        QVERIFY(tournamentdatabase::hasRound(t.db, 2));
        QCOMPARE(t.settings.read(QStringLiteral("Rounds")), QStringLiteral("2"));
        // Only section 1's records move on: its rank 1 reads 1, while section 2's rank 1 still
        // reads 0.
        QCOMPARE(t.value(1, 1, QStringLiteral("TCurrentRound")).toInt(), 1);
        QCOMPARE(t.value(2, 1, QStringLiteral("TCurrentRound")).toInt(), 0);
        const SectionState s = sectionstate::read(t.settings, 1);
        QCOMPARE(s.currentRound, 2);
        // Section 1 is then ready to pair round 2 and can do nothing else.
        QVERIFY(s.pair && !s.start && !s.nextRoundVisible && !s.nextRoundEnabled &&
                !s.endTournamentVisible && !s.endTournamentEnabled);

        // Section 2 finds the round-2 fields already present, so it adds none and leaves Rounds at
        // 2, but it still moves its own records on; rank 4 is checked as one of its players.
        next = roundplay::nextRound(t.db, 2);
        QVERIFY(!next.fieldsAdded);
        QCOMPARE(t.settings.read(QStringLiteral("Rounds")), QStringLiteral("2"));
        QCOMPARE(t.value(2, 4, QStringLiteral("TCurrentRound")).toInt(), 1);

        // Later rounds start without asking.
        QVERIFY(sectionpairing::pair(t.db, 1, false, random).ok());
        // Clearing the prompter's messages lets the check below confirm that starting round 2
        // shows none.
        program.prompter().clear();
        BoardTables boards;
        QVERIFY(roundplay::startRound(t.db, 1, program.prompter(), boards, kRating).started);
        QVERIFY(program.prompter().messages().isEmpty());
    }

    // The player ranked 1 left before the first pairing: the others play on, found by their
    // ranks.
    void aSectionWithoutRankOneStillPlays()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, 5);
        // Deleting rank 1 leaves ranks 2–5: four players and two games.
        t.db.exec(QStringLiteral("DELETE FROM \"Player Records\" WHERE TStartingRank = 1"));
        ScriptedRandom random({0.1});
        QVERIFY(sectionpairing::pair(t.db, 1, false, random).ok());
        BoardTables boards;
        const roundplay::StartOutcome started =
            roundplay::startRound(t.db, 1, program.prompter(), boards, kRating);
        // Start, post and next round must all locate the section without rank 1.
        QVERIFY2(started.started, qPrintable(started.error));
        QCOMPARE(started.round, 1);
        QCOMPARE(started.activeGames.size(), 2);
        postAll(t, 1, started.activeGames, boards, higherRankWins);
        QVERIFY(roundplay::roundFinished(t.db, 1, 1));
        const roundplay::NextRoundOutcome next = roundplay::nextRound(t.db, 1);
        QVERIFY2(next.error.isEmpty(), qPrintable(next.error));
        // The section's round is read from rank 2, the lowest remaining rank.
        QCOMPARE(t.value(1, 2, QStringLiteral("TCurrentRound")).toInt(), 1);
        // The summary report also handles the section and lists the four remaining players.
        const tournamentprint::SummaryData summary = tournamentprint::summaryData(t.db, 1);
        QVERIFY(summary.message.isEmpty());
        QCOMPARE(summary.players.size(), size_t(4));
    }

    // A section nobody is in has no round to find.
    void anEmptySectionCannotMoveOn()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, 4);
        // Everyone moves to section 0, leaving section 1 with no records.
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 0"));
        const roundplay::NextRoundOutcome next = roundplay::nextRound(t.db, 1);
        // nextRound and startRound both report the missing rank 1 and change nothing: no round-2
        // fields are added and list 3 stays disabled.
        QCOMPARE(next.error, QStringLiteral("Unable to Locate Section #  1 Rank 1"));
        QVERIFY(!tournamentdatabase::hasRound(t.db, 2));
        BoardTables boards;
        const roundplay::StartOutcome start =
            roundplay::startRound(t.db, 1, program.prompter(), boards, kRating);
        QVERIFY(!start.started);
        QCOMPARE(start.error, QStringLiteral("Unable to Locate Section #  1 Rank 1"));
        QVERIFY(!t.settings.flag(QStringLiteral("Section1 List3 Enabled")));
    }

    // A paired round without a game (everyone has met, or school lockout) is not started: the
    // section is offered only "End Tournament".
    void aRoundWithoutGamesIsNotStarted()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, 3);
        // Pairing gave one player the bye and found no game for the other two.
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TRnd1Color = CASE "
                                 "TStartingRank WHEN 3 THEN '-' ELSE '' END"));
        // Marking the section paired lets startRound go on as if pairing had run. Rank 3 holds the
        // bye and ranks 1 and 2 have blank colours.
        sectionstate::writePaired(t.settings, 1);
        program.prompter().queueAnswer(Prompter::Answer::Yes); // "Confirm Start"
        BoardTables boards;
        const roundplay::StartOutcome start =
            roundplay::startRound(t.db, 1, program.prompter(), boards, kRating);
        QVERIFY(!start.started);
        // An empty round is reported through nothingToPlay, not error, and its records keep a
        // blank status.
        QVERIFY(start.error.isEmpty());
        QCOMPARE(start.nothingToPlay,
                 QStringLiteral("Section 1 has no games to play in round 1: every remaining pair "
                                "has met or is locked out by school"));
        QVERIFY(start.activeGames.isEmpty());
        QCOMPARE(t.round(1, 1, 1, "Status").trimmed(), QString());
        const SectionState s = sectionstate::read(t.settings, 1);
        QVERIFY(s.endTournamentVisible && s.endTournamentEnabled);
        // Next round is shown but disabled, so ending the tournament is the only action left.
        QVERIFY(s.nextRoundVisible && !s.nextRoundEnabled);
        QVERIFY(!s.pair && !s.start && !s.list3Enabled);
    }

    void endingTheTournament_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("choice");
        QTest::newRow("Yes prints")
            << int(Prompter::Answer::Yes) << int(roundplay::EndChoice::Print);
        QTest::newRow("No does not print")
            << int(Prompter::Answer::No) << int(roundplay::EndChoice::DoNotPrint);
        QTest::newRow("Cancel stops")
            << int(Prompter::Answer::Cancel) << int(roundplay::EndChoice::Cancel);
    }
    void endingTheTournament()
    {
        QFETCH(int, answer);
        QFETCH(int, choice);
        // A standalone scripted prompter is enough, because askEndTournament takes no database.
        ScriptedPrompter prompter;
        prompter.queueAnswer(Prompter::Answer(answer));
        // Yes, No and Cancel map one to one onto Print, DoNotPrint and Cancel.
        QCOMPARE(int(roundplay::askEndTournament(prompter)), choice);
        const Prompter::Message m = prompter.lastMessage();
        QCOMPARE(m.text, QStringLiteral("Print Tournament Results?"));
        QCOMPARE(m.title, QStringLiteral("Tournament Complete"));
        QCOMPARE(m.buttons, Prompter::Buttons::YesNoCancel);
        QCOMPARE(m.icon, Prompter::Icon::Question);

        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        roundplay::writeRoundFinished(t.settings, 1);
        // Finishing the round and then ending the tournament leaves both buttons visible but
        // disabled.
        roundplay::writeEnded(t.settings, 1);
        const SectionState s = sectionstate::read(t.settings, 1);
        QVERIFY(s.nextRoundVisible && !s.nextRoundEnabled);
        QVERIFY(s.endTournamentVisible && !s.endTournamentEnabled);
    }

    // As written, colours alternate and two players due the same colour never meet, so an even
    // section splits in two halves; the second pass gives most of them a game all the same.
    void eightPlayersOverFiveRounds()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        position(t, 8);
        ScriptedRandom random({0.1});
        QList<int> games;
        QList<int> firstPass; // games the rules as written would have given
        for (int round = 1; round <= 5; ++round) {
            const sectionpairing::Outcome out = sectionpairing::pair(t.db, 1, false, random);
            QVERIFY(out.ok());
            QCOMPARE(out.result.round, round);
            games << static_cast<int>(out.result.pairs.size());
            // Pairs flagged secondPass come from the second pass; the rest come from the first.
            firstPass << static_cast<int>(
                std::count_if(out.result.pairs.begin(), out.result.pairs.end(),
                              [](const SwissPair& p) { return !p.secondPass; }));
            checkRecordsOfRound(t, 1, round, 8);
            BoardTables boards;
            const roundplay::StartOutcome started =
                roundplay::startRound(t.db, 1, program.prompter(), boards, kRating);
            QVERIFY(started.started);
            postAll(t, 1, started.activeGames, boards, higherRankWins);
            QVERIFY(roundplay::roundFinished(t.db, 1, round));
            QVERIFY(roundplay::nextRound(t.db, 1).error.isEmpty());
        }
        // All four games are found in every round, but in round 5 none of them come from the first
        // pass.
        QCOMPARE(games, (QList<int>{4, 4, 4, 4, 4}));
        QCOMPARE(firstPass, (QList<int>{4, 4, 4, 4, 0}));
        // Nobody met the same opponent twice.
        for (int rank = 1; rank <= 8; ++rank) {
            // insert returns false for a repeated opponent, which fails the check.
            std::set<int> met;
            for (int round = 1; round <= 5; ++round) {
                const QString colour = colourOf(t, rank, round);
                if (colour == QLatin1String("W") || colour == QLatin1String("B"))
                    QVERIFY(met.insert(t.round(1, rank, round, "OpponentRank").toInt()).second);
            }
        }
    }

    // Whole tournaments through the database: records agree, scores add up, no second bye.
    // Sections up to 200 players are checked without the database in test_swisspairing.
    void seededTournamentsThroughTheDatabase()
    {
        // Four seeds, each giving one section of 10 to 60 players over 5 to 9 rounds. Even seeds
        // turn school lockout on.
        for (unsigned seed = 1; seed <= 4; ++seed) {
            std::mt19937 rng(seed);
            // rng() % 51 ranges over 0–50, so n runs from 10 to 60, and rounds is 5 plus 0–4.
            const int n = 10 + static_cast<int>(rng() % 51);
            const int rounds = 5 + static_cast<int>(rng() % 5);
            const bool lockout = seed % 2 == 0;
            TestProgram program;
            TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
            position(t, n);
            // rowid % 3 spreads players over two schools and no school, so lockout has schoolmates
            // to keep apart.
            t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSchool = CASE rowid % 3 "
                                     "WHEN 0 THEN 'LH - Lincoln' WHEN 1 THEN 'CH - Central' "
                                     "ELSE '' END"));
            // The pairing uses its own seeded source, while rng, already used for n and rounds,
            // goes on to pick the results.
            SeededRandom random(seed);
            std::map<int, double> scores;
            for (int round = 1; round <= rounds; ++round) {
                QVERIFY(sectionpairing::pair(t.db, 1, lockout, random).ok());
                checkRecordsOfRound(t, 1, round, n);
                BoardTables boards;
                const roundplay::StartOutcome started =
                    roundplay::startRound(t.db, 1, program.prompter(), boards, kRating);
                int schoolmates = 0;
                postAll(t, 1, started.activeGames, boards, [&](const roundplay::Game& g) {
                    // Each result is one of three values drawn from rng. White scores 1 for a win,
                    // 0.5 for a draw and 0 otherwise, and Black gets the rest of the point.
                    const GameResult r = GameResult(rng() % 3);
                    const double white = r == GameResult::WhiteWon ? 1
                                         : r == GameResult::Draw   ? 0.5
                                                                   : 0;
                    scores[g.whiteRank] += white;
                    scores[g.blackRank] += 1 - white;
                    const QString school = t.text(1, g.whiteRank, QStringLiteral("TSchool"));
                    // A blank school never counts as a match, so only players sharing a named
                    // school are counted.
                    if (!school.isEmpty() &&
                        school == t.text(1, g.blackRank, QStringLiteral("TSchool")))
                        ++schoolmates;
                    return r;
                });
                // With lockout on, no schoolmates may meet; without it the count is not checked.
                if (lockout)
                    QCOMPARE(schoolmates, 0);
                QVERIFY(roundplay::nextRound(t.db, 1).error.isEmpty());
            }
            for (int rank = 1; rank <= n; ++rank) {
                // Each player's stored total must equal the tally kept in the callback. Players
                // who never scored read 0 from the map.
                QCOMPARE(t.value(1, rank, QStringLiteral("TTotalScore")).toDouble(), scores[rank]);
                int byes = 0;
                std::set<int> met;
                for (int round = 1; round <= rounds; ++round) {
                    const QString colour = colourOf(t, rank, round);
                    byes += colour == QLatin1String("-") ? 1 : 0;
                    if (colour == QLatin1String("W") || colour == QLatin1String("B"))
                        QVERIFY(met.insert(t.round(1, rank, round, "OpponentRank").toInt()).second);
                }
                // No player may have more than one bye over the whole tournament.
                QVERIFY(byes <= 1);
            }
        }
    }
};

// Runs the slots under a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestRoundPlay)
#include "test_roundplay.moc"
