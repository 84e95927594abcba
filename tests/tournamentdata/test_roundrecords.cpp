/*
 * Tests the round readers of roundrecords against one small tournament built through the writers
 * under test. The Section fixture creates a fresh database, registers and places six players, and
 * pairs and scores round 1. It then adds round 2, pairs it with a bye, and writes Dunn's round-2
 * attendance. Each test builds its own Section, so no state carries from one test to the next.
 * Results are read by stepping the returned statements and comparing columns through the named
 * indexes in column and every.
 */
#include "rounds/attendance.h"
#include "support/testdir.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QTest>
#include <map>
#include <tuple>

// Registers RoundRead as a Qt metatype so it can be a QTest data column and be taken back out with
// QFETCH.
Q_DECLARE_METATYPE(roundrecords::RoundRead)

namespace column = roundrecords::column;
namespace every = roundrecords::every;

namespace {

// Section 1 after round 1 and the pairing of round 2, written through the writers under test:
//   round 1: Adams (1) beat Cole (3) on board 1, O'Brien (2) drew Dunn (4) on board 2;
//   round 2: Adams White against O'Brien on board 1, Cole the bye, Dunn withdrawn.
// Eve is checked in but not yet ranked; Gray plays in section 2.
struct Section {
    TestProgram program;
    // Members are initialised in declaration order, and db's initialiser calls program.path, so
    // program has to stay declared above db.
    Database db;
    // Maps each last name to its row id; every writer below takes that row id as its last bound
    // value.
    std::map<QString, qint64> rows;

    Section() : db(open(program.path(QStringLiteral("T120526.MDB"))))
    {
        // Both statements are prepared once and reset before each player, so their bindings do not
        // carry from one player to the next.
        Statement insert = playerrecords::prepareRegistration(db, true);
        Statement place = playerrecords::preparePlacing(db);
        // Each tuple is name, section, rank and rating; rank 0 is Eve, the checked-in player who
        // has no rank yet, and Gray alone is in section 2.
        const std::vector<std::tuple<QString, int, int, int>> players{
            {QStringLiteral("Adams"), 1, 1, 1800}, {QStringLiteral("O'Brien"), 1, 2, 1700},
            {QStringLiteral("Cole"), 1, 3, 1600},  {QStringLiteral("Dunn"), 1, 4, 1500},
            {QStringLiteral("Eve"), 1, 0, 1400},   {QStringLiteral("Gray"), 2, 1, 1300}};
        for (const auto& [name, section, rank, rating] : players) {
            insert.reset();
            insert.bindAll({name, QStringLiteral("Pat"), QString(), rating, QString(), QString(),
                            QVariant(), QStringLiteral("Y")});
            insert.run();
            // The row id is read straight after the insert, because place binds it as its last
            // value.
            rows[name] = db.lastInsertRowId();
            place.reset();
            place.bindAll({section, rank, rows[name]});
            place.run();
        }
        // Round 1 is paired before any result, and results are posted by row id for each player
        // separately, so a draw is two writes of 0.5.
        pair(1, "Adams", "Cole", 1);
        pair(1, "O'Brien", "Dunn", 2);
        result(1, "Adams", 1.0);
        result(1, "Cole", 0.0);
        result(1, "O'Brien", 0.5);
        result(1, "Dunn", 0.5);
        // The round-2 writes below need the round-2 fields, and a new database has only round 1's
        // fields, so the round is added first.
        tournamentdatabase::addRound(db, 2);
        pair(2, "Adams", "O'Brien", 1);
        // The bye is written on its own, without an opponent; sectionRound later reads it as
        // colour "-" and status "B".
        roundrecords::giveBye(db, 2, rows[QStringLiteral("Cole")]);
        attendance::ensureFields(db);
        // Dunn's round-2 attendance is written only after attendance::ensureFields; the readers
        // then show him with no colour and no board for round 2.
        playerrecords::writeAttendance(db, rows[QStringLiteral("Dunn")], 2, QString());
    }

    // Static because it runs in db's member initialiser, before the object exists; it creates the
    // file, then opens it.
    static Database open(const QString& path)
    {
        tournamentdatabase::create(path);
        return tournamentdatabase::open(path);
    }

    // Writes one game as two records, one per player. Each record holds the opponent's last name,
    // the first name "Pat", the opponent's rank, the colour and the board.
    void pair(int round, const char* white, const char* black, int board)
    {
        Statement st = roundrecords::preparePairing(db, round);
        const auto one = [&](const char* player, const char* opponent, const char* colour) {
            st.reset();
            st.bindAll({QLatin1String(opponent), QStringLiteral("Pat"), rankOf(opponent), 0,
                        QLatin1String(colour), board, rows[QLatin1String(player)]});
            st.run();
        };
        one(white, black, "W");
        one(black, white, "B");
    }

    void result(int round, const char* player, double points)
    {
        Statement st = roundrecords::prepareResult(db, round);
        st.bindAll({points, QStringLiteral("B01 text"), rows[QLatin1String(player)]});
        st.run();
    }

    // Gives the starting ranks from the players table; any name not listed falls through to 4,
    // which is right for Dunn, the only other opponent passed in.
    static int rankOf(const char* name)
    {
        const QString n = QLatin1String(name);
        return n == QLatin1String("Adams")     ? 1
               : n == QLatin1String("O'Brien") ? 2
               : n == QLatin1String("Cole")    ? 3
                                               : 4;
    }
};

// Steps the statement to its end and collects the rank column of each row, in the order the reader
// returned them.
QList<int> ranks(Statement st, int rankColumn)
{
    QList<int> out;
    while (st.step())
        out << int(st.integer(rankColumn));
    return out;
}

} // namespace

class TestRoundRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each reader keeps the section's players, the withdrawn and the unranked included, in its
    // own order; the callers decide who plays.
    void roundReadersOrderTheSection_data()
    {
        QTest::addColumn<roundrecords::RoundRead>("how");
        QTest::addColumn<QList<int>>("expected");
        // The default read puts Eve's rank 0 ahead of ranks 1 to 4; Gray is missing because
        // section 2 is not read.
        QTest::newRow("by rank") << roundrecords::RoundRead{} << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("ranked only")
            << roundrecords::RoundRead{.rankedOnly = true} << QList<int>{1, 2, 3, 4};
        // Score down, then rank: Adams 1, O'Brien and Dunn ½, Eve and Cole 0.
        QTest::newRow("pairing order")
            << roundrecords::RoundRead{.pairingOrder = true, .earlier = true}
            << QList<int>{1, 2, 4, 0, 3};
    }
    void roundReadersOrderTheSection()
    {
        QFETCH(roundrecords::RoundRead, how);
        QFETCH(QList<int>, expected);
        Section s;
        // Reads section 1 as of round 2.
        QCOMPARE(ranks(roundrecords::sectionRound(s.db, 1, 2, how), column::Rank), expected);
    }

    void sectionRoundColumnsNameTheirFields()
    {
        Section s;
        // With earlier set, columns for the earlier round follow EarlierFrom.
        Statement st =
            roundrecords::sectionRound(s.db, 1, 2, {.rankedOnly = true, .earlier = true});
        QVERIFY(st.step()); // Adams
        QCOMPARE(st.integer(column::Row), s.rows[QStringLiteral("Adams")]);
        QCOMPARE(st.text(column::LastName), QStringLiteral("Adams"));
        QCOMPARE(int(st.integer(column::Rating)), 1800);
        QCOMPARE(st.real(column::Score), 1.0);
        QCOMPARE(st.text(column::Colour), QStringLiteral("W"));
        QCOMPARE(int(st.integer(column::Board)), 1);
        QCOMPARE(st.text(column::OpponentLastName), QStringLiteral("O'Brien"));
        QCOMPARE(int(st.integer(column::OpponentRank)), 2);
        QCOMPARE(st.real(column::ScoreBefore), 1.0);
        QCOMPARE(st.text(column::EarlierFrom), QStringLiteral("W"));
        // Rank 3 is Cole, Adams' round-1 opponent.
        QCOMPARE(int(st.integer(column::EarlierFrom + 1)), 3);
        // For round 2 there are exactly two earlier columns: the round-1 colour and the round-1
        // opponent's rank.
        QCOMPARE(st.columnCount(), column::EarlierFrom + 2);
        QVERIFY(st.step()); // O'Brien, the apostrophe kept
        QCOMPARE(st.text(column::LastName), QStringLiteral("O'Brien"));
        QCOMPARE(st.text(column::Colour), QStringLiteral("B"));
        QCOMPARE(st.real(column::ScoreBefore), 0.5);
        // Eve does not appear, because rankedOnly drops her rank 0.
        QVERIFY(st.step()); // Cole: the bye of round 2
        QCOMPARE(st.text(column::Colour), QStringLiteral("-"));
        QCOMPARE(st.text(column::Status), QStringLiteral("B"));
        QVERIFY(st.step()); // Dunn: withdrawn, nothing in round 2, his round 1 kept
        QCOMPARE(st.text(column::LastName), QStringLiteral("Dunn"));
        QVERIFY(st.text(column::Colour).isEmpty());
        QVERIFY(st.isNull(column::Board));
        QCOMPARE(st.real(column::ScoreBefore), 0.5);
        // O'Brien, rank 2, was Dunn's round-1 opponent.
        QCOMPARE(int(st.integer(column::EarlierFrom + 1)), 2);
        // Gray is in section 2 and Eve is unranked, so Dunn is the last row.
        QVERIFY(!st.step());
    }

    void boardGamesReadWhitesRecordByBoard()
    {
        Section s;
        // Reads section 1, round 1, with one row per board from White's record. Column 0 is the
        // board, 1 is White's name, 4 is Black's name, 6 is the opponent's rank and 7 is the
        // status.
        Statement st = roundrecords::boardGames(s.db, 1, 1);
        QVERIFY(st.step());
        QCOMPARE(int(st.integer(0)), 1);
        QCOMPARE(st.text(1), QStringLiteral("Adams"));
        QCOMPARE(int(st.integer(6)), 3);
        QCOMPARE(st.text(7), QStringLiteral("C"));
        QVERIFY(st.step());
        QCOMPARE(st.text(1), QStringLiteral("O'Brien"));
        QCOMPARE(st.text(4), QStringLiteral("Dunn"));
        QVERIFY(!st.step());
    }

    void everyRoundReadsEachRoundsFieldsInPlace()
    {
        Section s;
        // Without the third argument, each round takes ScoresPerRound columns; with true, each
        // takes GamesPerRound columns. Two rounds are read either way.
        QCOMPARE(roundrecords::everyRound(s.db, 1, 2).columnCount(),
                 int(every::RoundsFrom) + 2 * every::ScoresPerRound);
        Statement st = roundrecords::everyRound(s.db, 1, 2, true);
        QCOMPARE(st.columnCount(), int(every::RoundsFrom) + 2 * every::GamesPerRound);
        QVERIFY(st.step()); // Adams
        QCOMPARE(int(st.integer(every::Rank)), 1);
        QCOMPARE(st.real(every::Score), 1.0);
        const int round1 = every::RoundsFrom;
        QCOMPARE(st.text(round1 + every::RoundColour), QStringLiteral("W"));
        // Rank 3 is Cole.
        QCOMPARE(int(st.integer(round1 + every::RoundOpponent)), 3);
        QCOMPARE(st.real(round1 + every::RoundTotal), 1.0);
        QCOMPARE(st.text(round1 + every::RoundStatus), QStringLiteral("C"));
        QCOMPARE(st.text(round1 + every::RoundGame), QStringLiteral("B01 text"));
        // Each round's fields start GamesPerRound columns after the previous round's.
        const int round2 = round1 + every::GamesPerRound;
        QCOMPARE(int(st.integer(round2 + every::RoundOpponent)), 2);
        // No result has been posted for round 2, so its total is null.
        QVERIFY(st.isNull(round2 + every::RoundTotal));
    }

    // Cole's bye pairs section 1's round 2 as much as a game does; section 2 has none.
    void roundPairedCountsAByeAndStaysInItsSection()
    {
        Section s;
        QVERIFY(roundrecords::roundPaired(s.db, 1, 2));
        // Blanks the round-2 colour of every player except Cole, so the bye alone is left in round
        // 2.
        s.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TRnd2Color = '' WHERE "
                                 "TPlayerLastName <> 'Cole'"));
        QVERIFY(roundrecords::roundPaired(s.db, 1, 2));
        QVERIFY(!roundrecords::roundPaired(s.db, 2, 2));
        // The only entry left in round 2 is a bye, which is not a game.
        QVERIFY(!roundrecords::anyGame(s.db, 1, 2));
    }
};

QTEST_GUILESS_MAIN(TestRoundRecords)
#include "test_roundrecords.moc"
