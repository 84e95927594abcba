/*
 * Tests the pairing of round-robin sections against a tournament database and a freshly written
 * schedule file, both kept in a temporary folder of their own. The Tournament helper inserts
 * ranked players and calls roundrobin::pairSection for one section. It reads each player's round
 * fields back through roundField and can snapshot the whole player table, so a refused pairing can
 * be shown to have written nothing. The tests pair single rounds and drive whole sections round by
 * round, moving TCurrentRound and adding round fields between pairings. They also play seven
 * players through roundplay to the summary report, and check refusals for bad sections and
 * unusable schedule files.
 */
#include "rounds/roundplay.h"
#include "rounds/roundrobin.h"
#include "rounds/rrschedule.h"
#include "support/testdir.h"
#include "tournamentdata/boardtables.h"
#include "tournamentdata/sectionstate.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/tournamentprint.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>

namespace {

using tournamentdatabase::roundField;

// One player's round as pairing left it.
struct Game {
    // Holds "W" or "B" for a game and "-" for a bye, as the tests compare it.
    QString color;
    // Kept as QVariant so that a bye's NULL board can be told apart from a real number;
    // opponentRank and opponentRating follow the same rule.
    QVariant board;
    QString opponentLast;
    QString opponentFirst;
    QVariant opponentRank;
    QVariant opponentRating;
};

// A tournament database and a schedule file in a folder of their own.
class Tournament {
public:
    // The database file must exist before it is opened. The schedule is written into the same
    // folder so that pair() finds it at schedulePath().
    Tournament()
    {
        tournamentdatabase::create(dbPath());
        db = std::make_unique<Database>(tournamentdatabase::open(dbPath()));
        rrschedule::write(schedulePath());
    }

    QString dbPath() const { return dir.filePath(QStringLiteral("T052626.MDB")); }
    // The schedule file keeps the name rrschedule::fileName() gives, so only the folder differs
    // between Tournament objects.
    QString schedulePath() const { return dir.filePath(rrschedule::fileName()); }

    // Players ranked 1 to count in the section, rated 2000 down by 10s.
    void addSection(int section, int count, int currentRound = 0)
    {
        // The ranks run 1 to count with no gaps, which pairing requires; refusalsOfTheSection
        // builds gaps with addPlayer instead.
        for (int rank = 1; rank <= count; ++rank)
            addPlayer(section, rank, currentRound);
    }
    void addPlayer(int section, int rank, int currentRound = 0)
    {
        // The rating is 2000 - 10 * rank, so rank 1 is rated 1990 and rank 6 is rated 1940. The
        // tests recompute this value to check the opponent rating that pairing copies.
        db->exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                "TPlayerFirstName, TPlayerRating, TSection, TStartingRank, "
                                "TCurrentRound) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                 {lastName(section, rank), QStringLiteral("First%1").arg(rank), 2000 - 10 * rank,
                  section, rank, currentRound});
    }
    static QString lastName(int section, int rank)
    {
        // The apostrophe puts a quote character into every copied opponent name, and the section
        // number keeps the names of different sections distinct.
        return QStringLiteral("O'Player%1-%2").arg(section).arg(rank);
    }

    roundrobin::Outcome pair(int section)
    {
        // The round paired is one past the players' TCurrentRound: with the default 0 it is round
        // 1, and after nextRound(1) it is round 2.
        return roundrobin::pairSection(*db, section, schedulePath());
    }

    Game game(int section, int rank, int round)
    {
        // The six round columns are named through roundField for the requested round, so the same
        // reader works for any round whose fields exist.
        Statement st = db->prepare(
            QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM \"Player Records\" WHERE "
                           "TSection = ?1 AND TStartingRank = ?2")
                .arg(roundField(round, "Color"), roundField(round, "Board"),
                     roundField(round, "OpponentLastName"), roundField(round, "OpponentFirstName"))
                .arg(roundField(round, "OpponentRank"), roundField(round, "OpponentRating")));
        st.bindAll({section, rank});
        // If no player has that section and rank, a default Game is returned: empty colour and
        // name, null variants.
        if (!st.step())
            return {};
        return {st.text(0), st.value(1), st.text(2), st.text(3), st.value(4), st.value(5)};
    }

    // The next round: its field set and every player one round further.
    void nextRound(int round)
    {
        // The next round's fields are added before TCurrentRound moves, so the following pair()
        // writes into columns that exist. For example, nextRound(1) adds round 2 and sets every
        // player to round 1.
        tournamentdatabase::addRound(*db, round + 1);
        // There is no WHERE clause, so players in every section move together.
        db->exec(QStringLiteral("UPDATE \"Player Records\" SET TCurrentRound = ?1"), {round});
    }

    // Everything in the player table, to show that a refusal wrote nothing.
    QStringList snapshot()
    {
        QStringList rows;
        Statement st =
            db->prepare(QStringLiteral("SELECT * FROM \"Player Records\" ORDER BY rowid"));
        while (st.step()) {
            QStringList cells;
            for (int c = 0; c < st.columnCount(); ++c)
                cells.append(st.isNull(c) ? QStringLiteral("<null>") : st.text(c));
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    // dir is declared before db, so db is destroyed first and the database closes before the
    // folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

} // namespace

class TestRoundRobin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Six players in round 1: three games; each opponent's record names the player back with
    // the other colour; boards follow each game's lower rank.
    void sixPlayersRoundOne()
    {
        Tournament t;
        t.addSection(1, 6);
        const roundrobin::Outcome outcome = t.pair(1);
        QVERIFY2(outcome.ok(), qPrintable(outcome.error));
        QCOMPARE(outcome.round, 1);
        QCOMPARE(outcome.players, 6);
        // The map is keyed by the lower rank of each game, so both players of a game write the
        // same entry with the same board.
        std::map<int, int> boardOfLowerRank;
        for (int rank = 1; rank <= 6; ++rank) {
            const Game g = t.game(1, rank, 1);
            QVERIFY(g.color == QLatin1String("W") || g.color == QLatin1String("B"));
            const int o = g.opponentRank.toInt();
            const Game back = t.game(1, o, 1);
            QCOMPARE(back.opponentRank.toInt(), rank);
            // A game's two records must carry opposite colours, and the board must be the same on
            // both sides.
            QVERIFY(back.color != g.color);
            QCOMPARE(back.board, g.board);
            QCOMPARE(g.opponentLast, Tournament::lastName(1, o));
            QCOMPARE(g.opponentFirst, QStringLiteral("First%1").arg(o));
            QCOMPARE(g.opponentRating.toInt(), 2000 - 10 * o);
            boardOfLowerRank[std::min(rank, o)] = g.board.toInt();
        }
        // The Berger round 1: 1-6, 2-5, 3-4 on boards 1, 2, 3.
        QCOMPARE(boardOfLowerRank, (std::map<int, int>{{1, 1}, {2, 2}, {3, 3}}));
        // Berger round 1 gives rank 1 White against the last rank, here 6.
        QCOMPARE(t.game(1, 1, 1).color, QStringLiteral("W"));
        QCOMPARE(t.game(1, 1, 1).opponentRank.toInt(), 6);

        // Pairing the round again writes the same.
        const QStringList first = t.snapshot();
        QVERIFY(t.pair(1).ok());
        QCOMPARE(t.snapshot(), first);
    }

    // A whole round robin: every round pairs everybody (an odd count gives one bye a round,
    // each player one bye in all), every two players meet once, boards run 1, 2, 3 ...
    void wholeTournament_data()
    {
        QTest::addColumn<int>("players");
        QTest::newRow("2") << 2;
        QTest::newRow("5") << 5;
        QTest::newRow("7") << 7;
        // Counts of 25 find no schedule, as refusalsOfTheSection shows, so 24 is the largest count
        // paired here.
        QTest::newRow("24") << 24;
    }
    void wholeTournament()
    {
        QFETCH(int, players);
        Tournament t;
        t.addSection(2, players);
        const int rounds = rrschedule::rounds(players);
        // Each game is stored as an ordered pair (lower, higher), so both of its records insert
        // the same element.
        std::set<std::pair<int, int>> met;
        std::map<int, int> byes;
        for (int round = 1; round <= rounds; ++round) {
            // Each round after the first moves the section on first. Round 3, for example, calls
            // nextRound(2), which adds round 3's fields.
            if (round > 1)
                t.nextRound(round - 1);
            const roundrobin::Outcome outcome = t.pair(2);
            QVERIFY2(outcome.ok(), qPrintable(outcome.error));
            QCOMPARE(outcome.round, round);
            int byesThisRound = 0;
            std::set<int> boards;
            for (int rank = 1; rank <= players; ++rank) {
                const Game g = t.game(2, rank, round);
                // A bye has colour "-", no board, no opponent rank and an empty opponent name.
                if (g.color == QLatin1String("-")) {
                    ++byesThisRound;
                    ++byes[rank];
                    QVERIFY(g.board.isNull());
                    QVERIFY(g.opponentRank.isNull());
                    QVERIFY(g.opponentLast.isEmpty());
                    // A null QVariant also yields 0 from toInt(), so a NULL rating or a stored 0
                    // both pass.
                    QCOMPARE(g.opponentRating.toInt(), 0);
                    continue;
                }
                const int o = g.opponentRank.toInt();
                QCOMPARE(t.game(2, o, round).opponentRank.toInt(), rank);
                met.insert({std::min(rank, o), std::max(rank, o)});
                boards.insert(g.board.toInt());
            }
            QCOMPARE(byesThisRound, players % 2);
            // The set holds each board once. With the count equal to players / 2, the lowest 1 and
            // the highest players / 2, the boards have no gap: 7 players give {1, 2, 3}.
            QCOMPARE(int(boards.size()), players / 2);
            QCOMPARE(*boards.begin(), 1);
            QCOMPARE(*boards.rbegin(), players / 2);
        }
        // Each pair of players meets exactly once, so the count is n(n-1)/2: 21 for 7 players, 276
        // for 24.
        QCOMPARE(int(met.size()), players * (players - 1) / 2);
        for (int rank = 1; rank <= players; ++rank)
            QCOMPARE(byes[rank], players % 2);

        // One round more than the schedule has: refused by name, nothing written.
        t.nextRound(rounds);
        const QStringList before = t.snapshot();
        const roundrobin::Outcome beyond = t.pair(2);
        QVERIFY(!beyond.ok());
        QCOMPARE(beyond.round, rounds + 1);
        QVERIFY2(beyond.error.contains(QStringLiteral("Section 2")), qPrintable(beyond.error));
        QVERIFY2(beyond.error.contains(QStringLiteral("round %1").arg(rounds + 1)),
                 qPrintable(beyond.error));
        QCOMPARE(t.snapshot(), before);
    }

    // Seven players played through all seven rounds with the section's round play: starting
    // each round finds its games by board, every result posts, every two players meet once,
    // each has one bye; the summary then shows each player's seven rounds.
    void sevenPlayersPlayedThrough()
    {
        TestProgram program;
        Tournament t;
        t.addSection(1, 7);
        // Every score starts at zero, so the later sum of TTotalScore counts only the games posted
        // here.
        t.db->exec(QStringLiteral("UPDATE \"Player Records\" SET TCheckedIn = 'Y', "
                                  "TTotalScore = 0, TStatus = ' '"));
        SectionSettings settings(*t.db);
        settings.write(QStringLiteral("Pairing Method"), QStringLiteral("Round Robin"));
        BoardTables boards;
        // Only this one answer is queued, and round 1's start consumes it.
        program.prompter().queueAnswer(Prompter::Answer::Yes); // "Confirm Start" of round 1
        std::set<std::pair<int, int>> met;
        roundplay::PostOutcome last;
        for (int round = 1; round <= 7; ++round) {
            const roundrobin::Outcome paired = t.pair(1);
            QVERIFY2(paired.ok(), qPrintable(paired.error));
            const roundplay::StartOutcome started = roundplay::startRound(
                *t.db, 1, program.prompter(), boards, DisplayFormat::ByRatingAndGrade);
            QVERIFY2(started.started, qPrintable(started.error));
            // Seven players give three games and one bye each round.
            QCOMPARE(started.activeGames.size(), 3);
            for (const QString& entry : started.activeGames) {
                const roundplay::GameLookup lookup = roundplay::findGame(*t.db, 1, entry, boards);
                QVERIFY2(lookup.game, qPrintable(lookup.error));
                const roundplay::Game& g = *lookup.game;
                QCOMPARE(t.game(1, g.whiteRank, round).board.toInt(), g.board);
                met.insert(
                    {std::min(g.whiteRank, g.blackRank), std::max(g.whiteRank, g.blackRank)});
                // A draw on board 2 and a White win elsewhere each share out one point in total.
                // Twenty-one games therefore add up to 21.0, which is checked below.
                const GameResult result = g.board == 2 ? GameResult::Draw : GameResult::WhiteWon;
                last = roundplay::postResult(*t.db, g, result, DisplayFormat::ByRatingAndGrade);
                QVERIFY(last.error.isEmpty());
            }
            QVERIFY(roundplay::roundFinished(*t.db, 1, round));
            // The last scheduled round offers only "End Tournament".
            QVERIFY(last.roundFinished);
            // roundsLeft is true after rounds 1 to 6 and false after the seventh.
            QCOMPARE(last.roundsLeft, round < 7);
            const SectionState s = sectionstate::read(settings, 1);
            QVERIFY(s.nextRoundVisible && s.endTournamentVisible && s.endTournamentEnabled);
            QCOMPARE(s.nextRoundEnabled, round < 7);
            if (round < 7)
                QVERIFY(roundplay::nextRound(*t.db, 1).error.isEmpty());
        }
        // Seven players make 7 * 6 / 2 = 21 distinct pairs.
        QCOMPARE(int(met.size()), 21);
        QCOMPARE(t.db->scalar(QStringLiteral("SELECT sum(TTotalScore) FROM \"Player Records\""))
                     .toDouble(),
                 21.0);

        const tournamentprint::SummaryData data = tournamentprint::summaryData(*t.db, 1);
        QCOMPARE(data.players.size(), size_t(7));
        for (const tournamentprint::SummaryPlayer& p : data.players) {
            int byes = 0;
            for (int k = 0; k < 7; ++k) {
                const tournamentprint::RoundCell& cell = p.rounds[size_t(k)];
                byes += cell.color == QLatin1String("-") ? 1 : 0;
                // Every round cell, the bye's included, must carry a running score.
                QVERIFY(cell.totalScore);
            }
            QCOMPARE(byes, 1);
            // The seventh round's running score is the player's total.
            QCOMPARE(*p.rounds[6].totalScore,
                     t.db->scalar(QStringLiteral("SELECT TTotalScore FROM \"Player Records\" "
                                                 "WHERE TStartingRank = ?1"),
                                  {p.rank})
                         .toDouble());
        }

        // A round more is refused, and adds no round that could never be paired.
        QCOMPARE(roundplay::nextRound(*t.db, 1).error,
                 QStringLiteral("Section 1 has played every round of its round-robin schedule. "
                                "Press \"End Tournament\" to close it."));
        // The refused nextRound added no fields for round 8.
        QVERIFY(!tournamentdatabase::hasRound(*t.db, 8));

        // An even section's schedule ends a round sooner.
        t.db->exec(QStringLiteral("DELETE FROM \"Player Records\" WHERE TStartingRank = 7"));
        t.db->exec(QStringLiteral("UPDATE \"Player Records\" SET TCurrentRound = 4"));
        QVERIFY(!roundplay::roundsLeft(*t.db, 1));
        t.db->exec(QStringLiteral("UPDATE \"Player Records\" SET TCurrentRound = 3"));
        QVERIFY(roundplay::roundsLeft(*t.db, 1));
    }

    // Only the section's own players are paired; another section keeps its round as it was.
    void otherSectionsAreLeftAlone()
    {
        Tournament t;
        t.addSection(1, 4);
        t.addSection(2, 3);
        QVERIFY(t.pair(1).ok());
        const Game before = t.game(1, 2, 1);
        // Pairing section 2 must leave section 1's round 1 as it was written before.
        QVERIFY(t.pair(2).ok());
        const Game after = t.game(1, 2, 1);
        QCOMPARE(after.color, before.color);
        QCOMPARE(after.opponentRank, before.opponentRank);
        QCOMPARE(after.board, before.board);
        for (int rank = 1; rank <= 3; ++rank) {
            const Game g = t.game(2, rank, 1);
            if (g.color != QLatin1String("-"))
                QVERIFY(g.opponentRank.toInt() <= 3);
        }
    }

    // An empty section, a section whose ranks do not run from 1 (rank 1 gone), and a file
    // without a schedule for the count; none of them changes anything.
    void refusalsOfTheSection()
    {
        Tournament t;
        roundrobin::Outcome outcome = t.pair(3);
        // An empty section is reported as the missing rank 1 of that section.
        QCOMPARE(outcome.error, QStringLiteral("Unable to Locate Section #  3 Rank 1"));
        // A lone rank 2 means the ranks should run from 1 to 1, which the message names.
        t.addPlayer(3, 2);
        QStringList before = t.snapshot();
        outcome = t.pair(3);
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.error, QStringLiteral("The starting ranks of Section 3 do not run from 1 "
                                               "to 1. Position the players again."));
        QCOMPARE(t.snapshot(), before);

        // Ranks 1, 2 and 4 leave a gap at 3, which is also refused by section.
        t.addPlayer(3, 1);
        t.addPlayer(3, 4);
        outcome = t.pair(3);
        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.error.contains(QStringLiteral("Section 3")), qPrintable(outcome.error));

        Tournament big;
        big.addSection(1, 25);
        // Round 1 is preset to "W" for everyone, so a refusal that wrote anything would show at
        // rank 1.
        big.db->exec(QStringLiteral("UPDATE \"Player Records\" SET TRnd1Color = 'W'"));
        outcome = big.pair(1);
        QVERIFY(!outcome.ok());
        // The schedule file has no table for 25 players.
        QCOMPARE(outcome.error, QStringLiteral("Unable to Find  25 in RndRobin.MDB"));
        QCOMPARE(big.game(1, 1, 1).color, QStringLiteral("W"));
    }

    // A schedule file that is missing, no database, a stranger's database or damaged gives a
    // message naming the file, and "Pair" again changes nothing: the round paired before stays.
    void unusableScheduleFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("text") << "text";
        QTest::newRow("tournament database") << "tournament";
        QTest::newRow("rows missing") << "rows missing";
        QTest::newRow("game not mirrored") << "not mirrored";
    }
    void unusableScheduleFiles()
    {
        QFETCH(QString, kind);
        Tournament t;
        t.addSection(1, 6);
        // A good pairing comes first, so the test can show that a failed one does not undo or
        // overwrite it.
        QVERIFY(t.pair(1).ok());
        const QStringList paired = t.snapshot();
        // The good schedule is removed for every kind; "missing" leaves it that way.
        QFile::remove(t.schedulePath());
        if (kind == QLatin1String("text")) {
            QFile f(t.schedulePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a schedule\r\n");
        } else if (kind == QLatin1String("tournament")) {
            tournamentdatabase::create(t.schedulePath());
        } else if (kind != QLatin1String("missing")) {
            rrschedule::write(t.schedulePath());
            Database file(t.schedulePath(), Database::Mode::OpenExisting);
            if (kind == QLatin1String("rows missing"))
                file.exec(QStringLiteral("DELETE FROM Schedule06 WHERE Round = 1 AND Player = 5"));
            else
                file.exec(QStringLiteral("UPDATE Schedule06 SET Opponent = 3 WHERE Round = 1 AND "
                                         "Player = 1"));
        }
        // TCurrentRound is still 0, so this pairs round 1 again against the damaged file.
        const roundrobin::Outcome outcome = t.pair(1);
        QVERIFY(!outcome.ok());
        // The error names the full schedule path for every kind.
        QVERIFY2(outcome.error.contains(t.schedulePath()), qPrintable(outcome.error));
        QCOMPARE(t.snapshot(), paired);
    }
};

QTEST_GUILESS_MAIN(TestRoundRobin)
#include "test_roundrobin.moc"
