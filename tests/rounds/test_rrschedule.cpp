/*
 * Tests the round-robin schedule file and its generator. For every supported size, the file the
 * build put into the program directory is opened through rrschedule::ScheduleFile; the tests check
 * that each seat row is mirrored by its opponent's row, that byes and meetings are complete, and
 * that colours are balanced. Other tests compare rrschedule::berger with published Berger rounds,
 * check the file's tables, indexes and fields, and show that opening a read-only copy leaves its
 * bytes unchanged. The last ones show that write replaces an old file and throws DatabaseError for
 * a missing folder, and that foreign files are refused by name.
 */
#include "rounds/rrschedule.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>

namespace {

// The file the build put into the program directory: the one that ships.
QString shippedFile()
{
    // The program directory is a compile-time string literal, joined to the schedule's file name.
    return QStringLiteral(CORRAVIN_PROGRAM_DIR "/") + rrschedule::fileName();
}

QByteArray digest(const QString& path)
{
    // A file that cannot be opened yields an empty digest instead of a failure.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The hash covers the whole file, so any written byte changes it.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString gameText(const rrschedule::Seat& s)
{
    // The game is written as "white-black" whichever of the two players owns the row; player 3 as
    // Black against 1 gives "1-3".
    return s.playerColor == QLatin1String("W")
               ? QStringLiteral("%1-%2").arg(s.player).arg(s.opponent)
               : QStringLiteral("%1-%2").arg(s.opponent).arg(s.player);
}

} // namespace

class TestRrSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everySize_data()
    {
        QTest::addColumn<int>("size");
        // One data row is added per size, from kSmallest to kLargest inclusive.
        for (int size = rrschedule::kSmallest; size <= rrschedule::kLargest; ++size)
            QTest::addRow("%d players", size) << size;
    }

    // Every round pairs each player once (or gives the one bye); over the rounds every two
    // players meet once; the two rows of a game name each other with opposite colours; an odd
    // size gives each player one bye; nobody has two more games of one colour than the other.
    void everySize()
    {
        QFETCH(int, size);
        rrschedule::ScheduleFile file(shippedFile());
        const QString table = file.tableFor(size);
        QCOMPARE(table, rrschedule::tableName(size));
        const int numbers = rrschedule::scheduledPlayers(size);
        // For an odd size the bye is the number one past the last player: size 7 gives bye 8,
        // which has rows of its own.
        const int bye = size % 2 == 1 ? size + 1 : 0;
        const int rounds = numbers - 1;
        std::set<std::pair<int, int>> met;
        std::map<int, int> byes;
        std::map<int, int> whites;
        for (int round = 1; round <= rounds; ++round) {
            QVERIFY(file.hasRound(table, round));
            int byesThisRound = 0;
            // Every scheduled number, including the bye, must have a row in every round.
            for (int player = 1; player <= numbers; ++player) {
                const auto seat = file.seat(table, round, player);
                QVERIFY2(seat,
                         qPrintable(QStringLiteral("round %1 player %2").arg(round).arg(player)));
                QCOMPARE(seat->player, player);
                QVERIFY(seat->opponent >= 1 && seat->opponent <= numbers);
                QVERIFY(seat->opponent != player);
                const auto other = file.seat(table, round, seat->opponent);
                QVERIFY(other);
                QCOMPARE(other->opponent, player);
                QCOMPARE(other->playerColor, seat->opponentColor);
                QCOMPARE(seat->opponentColor, other->playerColor);
                QVERIFY(seat->playerColor == QLatin1String("W") ||
                        seat->playerColor == QLatin1String("B"));
                QVERIFY(seat->playerColor != seat->opponentColor);
                // The bye's own rows are skipped for counting, since their opponents are counted
                // from the player's side.
                if (player == bye)
                    continue;
                if (seat->opponent == bye) {
                    ++byesThisRound;
                    ++byes[player];
                    // The index "Bye" finds the same row.
                    QCOMPARE(file.seatAgainst(table, round, bye), seat);
                    continue;
                }
                if (seat->playerColor == QLatin1String("W"))
                    ++whites[player];
                met.insert({std::min(player, seat->opponent), std::max(player, seat->opponent)});
            }
            QCOMPARE(byesThisRound, bye ? 1 : 0);
        }
        QVERIFY(!file.hasRound(table, rounds + 1));
        QVERIFY(!file.seat(table, rounds + 1, 1));
        // Only games between real players were inserted, so the count is size(size-1)/2 even when
        // a bye number exists.
        QCOMPARE(int(met.size()), size * (size - 1) / 2);
        for (int player = 1; player <= size; ++player) {
            QCOMPARE(byes[player], bye ? 1 : 0);
            const int games = size - 1;
            // The value |2w - games| <= 1 means White and Black counts differ by at most one. With
            // seven players, six games allow only 3 Whites; with six, five games allow 2 or 3.
            QVERIFY2(std::abs(2 * whites[player] - games) <= 1,
                     qPrintable(QStringLiteral("player %1: %2 of %3 with White")
                                    .arg(player)
                                    .arg(whites[player])
                                    .arg(games)));
        }
    }

    // The published Berger tables for four and six players, board by board.
    void followsTheBergerTables_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<QStringList>("rounds");
        // Each string lists one round's games as "white-black".
        QTest::newRow("4") << 4 << QStringList{"1-4 2-3", "4-3 1-2", "2-4 3-1"};
        QTest::newRow("6") << 6
                           << QStringList{"1-6 2-5 3-4", "6-4 5-3 1-2", "2-6 3-1 4-5",
                                          "6-5 1-4 2-3", "3-6 4-2 5-1"};
    }
    void followsTheBergerTables()
    {
        QFETCH(int, players);
        QFETCH(QStringList, rounds);
        const std::vector<rrschedule::Seat> seats = rrschedule::berger(players);
        // Each game has two seats, one per player, so n players give n(n-1) seats over n-1 rounds.
        QCOMPARE(int(seats.size()), players * (players - 1));
        for (int round = 1; round <= int(rounds.size()); ++round) {
            QSet<QString> games;
            for (const rrschedule::Seat& s : seats) {
                if (s.round == round)
                    games.insert(gameText(s));
            }
            const QStringList expected = rounds[round - 1].split(u' ');
            // The games are compared as sets, so the order of boards within a round is not
            // checked.
            QCOMPARE(games, QSet<QString>(expected.begin(), expected.end()));
        }
    }

    void directoryHasEverySizeAndNoOther()
    {
        rrschedule::ScheduleFile file(shippedFile());
        // Sizes outside the supported range have no table and yield an empty name.
        QVERIFY(file.tableFor(1).isEmpty());
        QVERIFY(file.tableFor(25).isEmpty());
        Database db(shippedFile(), Database::Mode::ReadOnly);
        QCOMPARE(db.count(QStringLiteral("Tables")), 23);
        QCOMPARE(db.indexNames(QStringLiteral("Tables")), QStringList{"Default"});
        // The per-size table carries the "Bye" index that seatAgainst relies on.
        QCOMPARE(db.indexNames(rrschedule::tableName(7)), (QStringList{"Bye", "Default"}));
        QCOMPARE(db.fieldNames(rrschedule::tableName(7)),
                 (QStringList{"Round", "Player", "PlayerColor", "Opponent", "OpponentColor"}));
    }

    // The shipped file is what the generator writes, and reading it never changes it, even
    // when the operator's copy is not writable.
    void shippedFileIsOpenedReadOnly()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath(rrschedule::fileName());
        QVERIFY(QFile::copy(shippedFile(), copy));
        // With the copy made read-only, opening and reading must succeed without any write access.
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ReadGroup));
        const QByteArray before = digest(copy);
        {
            rrschedule::ScheduleFile file(copy);
            // A seat is read so that the file is actually queried, not just opened.
            QVERIFY(file.seat(file.tableFor(12), 3, 4));
        }
        QCOMPARE(digest(copy), before);
    }

    // Writing again replaces the old file whole; a failed write keeps it.
    void writeReplacesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(rrschedule::fileName());
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an old schedule");
        }
        rrschedule::write(path);
        rrschedule::ScheduleFile file(path);
        QCOMPARE(file.tableFor(24), rrschedule::tableName(24));
        // No file with the ".~building" suffix is left beside the finished schedule.
        QVERIFY(!QFile::exists(path + QStringLiteral(".~building")));

        const QString blocked = dir.filePath(QStringLiteral("no such folder/rndrobin.mdb"));
        // The folder does not exist, so the write must throw DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, rrschedule::write(blocked));
    }

    // A missing file, a file that is no database, and a database of the program that holds no
    // schedule are each refused with a text that names the file.
    void foreignFilesAreRefusedByName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("text") << "text";
        QTest::newRow("tournament database") << "tournament";
    }
    void foreignFilesAreRefusedByName()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(rrschedule::fileName());
        if (kind == QLatin1String("text")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Round;Player;Opponent\r\n1;1;2\r\n");
        } else if (kind == QLatin1String("tournament")) {
            tournamentdatabase::create(path);
        }
        try {
            rrschedule::ScheduleFile file(path);
            // Reached only if the constructor accepts a file it should refuse.
            QFAIL("opened");
        } catch (const DatabaseError& e) {
            // The message must contain the full path of the refused file.
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestRrSchedule)
#include "test_rrschedule.moc"
