/*
 * Tests changes made by hand to a paired round 1: swapping two players' places, pairing two
 * players with each other, and the cases where a change is refused. PairedRound inserts seven
 * players directly by SQL and pairs round 1 with a fixed random value, which gives the layout
 * kPaired. layout() and byeMarks() render round 1 as compact strings, so each test compares a
 * whole round in one QCOMPARE. After a change, pairingcheck must report only the players left
 * without a game.
 */
#include "platform/services.h"
#include "rounds/attendance.h"
#include "rounds/pairingchange.h"
#include "rounds/pairingcheck.h"
#include "rounds/sectionpairing.h"
#include "support/sectionfixture.h"
#include "support/testdir.h"
#include "tournamentdata/roundrecords.h"

#include <QTest>
#include <map>

namespace {

// Seven players ranked 1 to 7 in section 1, round 1 paired: 1-4, 5-2, 3-6 on boards 1 to 3
// (White first), 7 has the bye.
struct PairedRound {
    PairedRound() : t(program.path(QStringLiteral("T010127.MDB")))
    {
        for (int rank = 1; rank <= 7; ++rank) {
            // Rank r gets rating 2000 - r, so rank 1 is the highest rated. Each record starts at
            // round 0 with no score and a blank status.
            t.db.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                     "TPlayerFirstName, TPlayerRating, TSection, TStartingRank, "
                                     "TCurrentRound, TTotalScore, TStatus) "
                                     "VALUES (?1, 'A', ?2, 1, ?1, 0, 0, ' ')"),
                      {rank, 2000 - rank});
        }
        ScriptedRandom random({0.1});
        // qFatal stops the run, since every test depends on this exact starting pairing.
        if (!sectionpairing::pair(t.db, 1, false, random).ok())
            qFatal("round 1 not paired");
    }

    // "board:white-black" by board, then "bye:rank", then "none:ranks" of those without a game.
    QString layout()
    {
        // Keyed by board so std::map lists games in board order. Each game is written once, from
        // White's record, as "board:white-black", for example "2:5-2".
        std::map<int, QString> games;
        QStringList none;
        QString bye;
        for (int rank = 1; rank <= 7; ++rank) {
            const QString colour = t.round(1, rank, 1, "Color").trimmed();
            const int opponent = t.round(1, rank, 1, "OpponentRank").toInt();
            if (colour == QLatin1String("W"))
                games[t.round(1, rank, 1, "Board").toInt()] =
                    QStringLiteral("%1-%2").arg(rank).arg(opponent);
            else if (colour == QLatin1String("-"))
                bye = QStringLiteral("bye:%1").arg(rank);
            else if (colour.isEmpty())
                none << QString::number(rank);
        }
        QStringList out;
        for (const auto& [board, game] : games)
            out << QStringLiteral("%1:%2").arg(board).arg(game);
        if (!bye.isEmpty())
            out << bye;
        if (!none.isEmpty())
            out << QStringLiteral("none:") + none.join(u',');
        return out.join(u' ');
    }

    // The ranks whose bye mark is set.
    QString byeMarks()
    {
        QStringList marks;
        for (int rank = 1; rank <= 7; ++rank) {
            if (t.text(1, rank, QStringLiteral("TStatus")).trimmed() == QLatin1String("B"))
                marks << QString::number(rank);
        }
        return marks.join(u',');
    }

    TestProgram program;
    TournamentFixture t;
};

// The starting layout that every test compares against before it makes a change.
const QString kPaired = QStringLiteral("1:1-4 2:5-2 3:3-6 bye:7");

} // namespace

class TestPairingChange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every change leaves both records of each game naming each other; the check names exactly
    // the players a change left without a game.
    void changesRewriteTheRound_data()
    {
        QTest::addColumn<bool>("byHand");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("byeMarks");
        // Swapping 4 and 5 exchanges their seats; swapping 4 with his own opponent 1 only flips
        // colours; swapping 6 with 7 moves both the bye and its mark to 6.
        QTest::newRow("swap across boards") << false << 4 << 5 << "1:1-5 2:4-2 3:3-6 bye:7"
                                            << "7";
        QTest::newRow("swap opponents: colours change")
            << false << 4 << 1 << "1:4-1 2:5-2 3:3-6 bye:7"
            << "7";
        QTest::newRow("swap with the bye") << false << 6 << 7 << "1:1-4 2:5-2 3:3-7 bye:6"
                                           << "6";
        // By hand, 2 and 1 are paired together on board 1, and their former opponents 4 and 5 are
        // left without a game.
        QTest::newRow("by hand, both playing") << true << 2 << 1 << "1:1-2 2:3-6 bye:7 none:4,5"
                                               << "7";
        // Pairing the bye's player 7 by hand leaves 1 without a game, and the bye mark is cleared.
        QTest::newRow("by hand with the bye") << true << 7 << 4 << "1:4-7 2:5-2 3:3-6 none:1"
                                              << "";
        // Pairing 4 with 5 frees their old opponents 1 and 2, who are left without a game.
        QTest::newRow("by hand, the freed pair again")
            << true << 4 << 5 << "1:4-5 2:3-6 bye:7 none:1,2"
            << "7";
    }
    void changesRewriteTheRound()
    {
        QFETCH(bool, byHand);
        QFETCH(int, first);
        QFETCH(int, second);
        PairedRound r;
        QCOMPARE(r.layout(), kPaired);
        const QString error = byHand ? pairingchange::pairByHand(r.t.db, 1, first, second)
                                     : pairingchange::swap(r.t.db, 1, first, second);
        QCOMPARE(error, QString());
        QTEST(r.layout(), "layout");
        QTEST(r.byeMarks(), "byeMarks");
        const pairingcheck::Report check = pairingcheck::check(r.t.db, 1, 1);
        // The check passes exactly when nobody is left without a game, and any problem it reports
        // must be of that kind.
        QCOMPARE(check.ok(), !r.layout().contains(QStringLiteral("none")));
        for (const QString& problem : check.problems)
            QVERIFY2(problem.contains(QStringLiteral("without a game")), qPrintable(problem));
    }

    void changesAreRefusedWhenTheyMeanNothing_data()
    {
        QTest::addColumn<QString>("before"); // "", "started", "out 3", "unpaired"
        QTest::addColumn<bool>("byHand");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("error");
        QTest::newRow("one player") << "" << false << 3 << 3 << "Name two different players.";
        QTest::newRow("no such rank")
            << "" << true << 3 << 9 << "The section has no player of starting rank 9.";
        QTest::newRow("paired already")
            << "" << true << 6 << 3 << "The two players are paired with each other already.";
        QTest::newRow("started") << "started" << false << 1 << 2
                                 << "Only a round that is paired and not started can be changed.";
        QTest::newRow("not paired")
            << "unpaired" << true << 1 << 2
            << "Only a round that is paired and not started can be changed.";
        QTest::newRow("taken out") << "out 3" << true << 3 << 1 << "3 does not play round 1.";
    }
    void changesAreRefusedWhenTheyMeanNothing()
    {
        QFETCH(QString, before);
        QFETCH(bool, byHand);
        QFETCH(int, first);
        QFETCH(int, second);
        PairedRound r;
        QString expected = kPaired;
        // Setting every player's round 1 status to 'A' makes the round count as started.
        if (before == QLatin1String("started")) {
            r.t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TRnd1Status = 'A'"));
        } else if (before == QLatin1String("unpaired")) {
            // Clearing round 1's pairings leaves all seven without a game.
            roundrecords::clearPairings(r.t.db, 1, 1);
            expected = QStringLiteral("none:1,2,3,4,5,6,7");
        } else if (before == QLatin1String("out 3")) {
            const qint64 row = r.t.db
                                   .scalar(QStringLiteral("SELECT rowid FROM \"Player Records\" "
                                                          "WHERE TStartingRank = 3"))
                                   .toLongLong();
            // Rank 3 is taken out for this round only, which leaves his opponent 6 without a game
            // and makes pairing 3 fail.
            QCOMPARE(attendance::takeOutOfPairedRound(r.t.db, row, true), QString());
            expected = QStringLiteral("1:1-4 2:5-2 bye:7 none:3,6");
        }
        const QString error = byHand ? pairingchange::pairByHand(r.t.db, 1, first, second)
                                     : pairingchange::swap(r.t.db, 1, first, second);
        QTEST(error, "error");
        // A refused change leaves the round exactly as it was before the call.
        QCOMPARE(r.layout(), expected);
    }
};

QTEST_GUILESS_MAIN(TestPairingChange)
#include "test_pairingchange.moc"
