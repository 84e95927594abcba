/*
 * Tests the pairing window against a fresh tournament database. Screen seeds section 1 with ranked
 * players and their totals, then builds a Pair window for the next round and pairs it. The tests
 * switch the grid view, change pairings through menu actions with typed or selected ranks, take a
 * player out with each prompter answer, and read the check and score-gap labels. Answers and typed
 * text are queued on the test prompter before the action that asks for them. The settings outlive
 * each window opened from the same Screen.
 */
#include "platform/services.h"
#include "rounds/attendance.h"
#include "rounds/pairingcheck.h"
#include "rounds/sectionpairing.h"
#include "sectionscreen/pairingwindow.h"
#include "support/sectionfixture.h"
#include "support/testdir.h"
#include "support/windowtest.h"
#include "tournamentdata/sectionstate.h"

#include <QAction>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

// Players P1 ... ranked 1 ... in section 1 of a fresh tournament, each with the total given
// (all 0 by default) after `played` rounds, and the pairing screen of the next round.
struct Screen {
    // t is built from p's path in the initializer list; this works because p is declared before t
    // and so is constructed first.
    explicit Screen(int players, const QList<double>& totals = {}, int played = 0)
        : t(p.path(QStringLiteral("T010127.MDB")))
    {
        p.startUp();
        // A scripted random source replaces the started program's own, so each pairing comes out
        // the same on every run.
        p.ctx.random = std::make_unique<ScriptedRandom>(QList<double>{0.1});
        // Columns are added for rounds 2 up to the round being paired: played 0 adds none, played
        // 1 adds round 2.
        for (int round = 2; round <= played + 1; ++round)
            tournamentdatabase::addRound(t.db, round);
        for (int rank = 1; rank <= players; ++rank) {
            // QList::value gives 0 past the end of the list, so Screen(7) gives all seven players
            // a total of 0.
            const double total = totals.value(rank - 1);
            // The rating is 2000 minus the rank, so rank 1 is the highest rated; every player is
            // placed in section 1 with TCurrentRound set to the rounds played.
            t.db.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                     "TPlayerFirstName, TPlayerRating, TSection, TStartingRank, "
                                     "TCurrentRound, TTotalScore, TStatus) "
                                     "VALUES (?1, 'A', ?2, 1, ?3, ?4, ?5, ' ')"),
                      {QStringLiteral("P%1").arg(rank), 2000 - rank, rank, played, total});
            // Once a round has been played, that round's own total field gets the same total as
            // TTotalScore.
            if (played > 0)
                t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1 WHERE "
                                         "TStartingRank = ?2")
                              .arg(Database::quoted(
                                  tournamentdatabase::roundField(played, "TotalScore"))),
                          {total, rank});
        }
    }

    // Pairs round 1 of section 1 before showing the window; if pairing fails, qFatal ends the
    // whole test run. The caller owns the window, so it is destroyed when the pointer leaves
    // scope.
    std::unique_ptr<Pair> open()
    {
        auto w =
            std::make_unique<Pair>(p.ctx, t.db, Pair::Request{1, QStringLiteral("Open")}, nullptr);
        if (!w->pairRound())
            qFatal("not paired");
        w->show();
        return w;
    }

    TestProgram p;
    TournamentFixture t;
};

// Finds a table of the window by its object name.
QTableWidget* grid(Pair& w, const char* name)
{
    return control<QTableWidget>(&w, QLatin1String(name));
}

QString check(Pair& w)
{
    return control<QLabel>(&w, QStringLiteral("PairingCheck"))->text();
}

// Rank: colour and opponent rank, as the by-player grid shows them.
QString seat(Pair& w, int rank)
{
    // Rows are taken by rank minus one, so the by-player grid is read in starting-rank order;
    // columns 3 and 5 give strings like "White 4", " " for no game and "Bye " for the bye.
    const QStringList row = tableRows(&w, QStringLiteral("Grid1"))[rank - 1];
    return row[3] + QLatin1Char(' ') + row[5];
}

} // namespace

class TestPairingWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // By player unless by board was chosen the last time; the choice outlives the window.
    void theChosenViewIsRemembered()
    {
        // With seven players one of them gets the bye, so rank 7 is left over.
        Screen s(7);
        {
            std::unique_ptr<Pair> w = s.open();
            QVERIFY(grid(*w, "Grid1")->isVisible());
            QVERIFY(!grid(*w, "BoardGrid")->isVisible());
            QVERIFY(control<QAction>(w.get(), QStringLiteral("mnuByPlayer"))->isChecked());
            QCOMPARE(grid(*w, "Grid1")->rowCount(), 7);
            shoot(w.get(), "Pair-by-player");
            trigger(w.get(), "mnuByBoard");
            QVERIFY(!grid(*w, "Grid1")->isVisible());
            QVERIFY(grid(*w, "BoardGrid")->isVisible());
            shoot(w.get(), "Pair-by-board");
        }
        // The choice is read after the first window is destroyed, so the saved setting does not
        // depend on a window being open.
        QCOMPARE(s.p.ctx.settings->read(Pair::viewSetting()), QStringLiteral("By Board"));
        {
            std::unique_ptr<Pair> w = s.open();
            QVERIFY(grid(*w, "BoardGrid")->isVisible());
            QVERIFY(control<QAction>(w.get(), QStringLiteral("mnuByBoard"))->isChecked());
            // Switching back to by player in the second window makes the third window open by
            // player again.
            trigger(w.get(), "mnuByPlayer");
        }
        std::unique_ptr<Pair> w = s.open();
        QVERIFY(grid(*w, "Grid1")->isVisible());
    }

    // Round 1 of seven is 1-4, 5-2, 3-6 (White first), 7 has the bye. Each change is shown at
    // once with the check of the changed round; a refused one changes nothing.
    void changesByHand_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("typed"); // empty: the rows selected are taken
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("seats"); // of ranks 1 to 7
        QTest::addColumn<QString>("said");      // the check, or the refusal told
        // The seats of round 1 as paired, expected unchanged whenever a change is refused.
        const QStringList paired{"White 4", "Black 5", "White 6", "Black 1",
                                 "White 2", "Black 3", "Bye "};
        // Ranks 4 and 5 trade places: rank 1 now has White against 5, rank 2 has Black against 4,
        // and each seat keeps its colour.
        QTest::newRow("swap typed")
            << "mnuSwap"
            << "4 5" << QList<int>{}
            << QStringList{"White 5", "Black 4", "White 6", "White 2", "Black 1", "Black 3", "Bye "}
            << pairingcheck::allWell();
        QTest::newRow("swap the rows selected")
            << "mnuSwap"
            << "" << QList<int>{4, 5}
            << QStringList{"White 5", "Black 4", "White 6", "White 2", "Black 1", "Black 3", "Bye "}
            << pairingcheck::allWell();
        // Pairing 1 with 2 breaks 1-4 and 5-2, so 4 and 5 are left without games and the check
        // names both.
        QTest::newRow("pair by hand")
            << "mnuPairByHand"
            << "1,2" << QList<int>{}
            << QStringList{"White 2", "Black 1", "White 6", " ", " ", "Black 3", "Bye "}
            << "Pairing check: P4, A (4) without a game: not paired although P5, A (5) was free; "
               "P5, A (5) without a game: not paired although P4, A (4) was free";
        // A single rank is refused with a hint and the seats stay as paired.
        QTest::newRow("one rank for two")
            << "mnuSwap"
            << "4" << QList<int>{} << paired << "Enter two starting ranks, for example 3 7.";
        // Ranks 6 and 3 already meet in round 1, so the request is refused.
        QTest::newRow("paired already") << "mnuPairByHand"
                                        << "6 3" << QList<int>{} << paired
                                        << "The two players are paired with each other already.";
    }
    void changesByHand()
    {
        QFETCH(QString, action);
        QFETCH(QString, typed);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, seats);
        QFETCH(QString, said);
        Screen s(7);
        std::unique_ptr<Pair> w = s.open();
        QCOMPARE(check(*w), pairingcheck::allWell());
        for (const int rank : selected)
            grid(*w, "Grid1")
                ->selectionModel()
                ->select(grid(*w, "Grid1")->model()->index(rank - 1, 0),
                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The typed ranks are queued before the action runs, because the action reads them from
        // the prompter.
        if (!typed.isEmpty())
            s.p.prompter().queueText(typed);
        trigger(w.get(), action.toLatin1().constData());
        QStringList shown;
        for (int rank = 1; rank <= 7; ++rank)
            shown << seat(*w, rank);
        QCOMPARE(shown, seats);
        // A check line is read from the window's label; anything else is a refusal read from the
        // prompter's last message.
        if (said.startsWith(QStringLiteral("Pairing check")) || said == pairingcheck::allWell())
            QCOMPARE(check(*w), said);
        else
            QCOMPARE(s.p.prompter().lastMessage().text, said);
    }

    // Taken out of round 1 (Yes: that round only; No: from it on) and the six others paired
    // again; Cancel leaves the round as it was.
    void takeOutAndPairAgain_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("withdrawnFrom");
        QTest::addColumn<bool>("absent");
        QTest::newRow("this round only") << int(Prompter::Answer::Yes) << 0 << true;
        QTest::newRow("from this round on") << int(Prompter::Answer::No) << 1 << false;
        QTest::newRow("cancelled") << int(Prompter::Answer::Cancel) << 0 << false;
    }
    void takeOutAndPairAgain()
    {
        QFETCH(int, answer);
        QFETCH(int, withdrawnFrom);
        QFETCH(bool, absent);
        Screen s(7);
        std::unique_ptr<Pair> w = s.open();
        // Row index 2 is rank 3, who had White against 6.
        grid(*w, "Grid1")->selectRow(2);
        s.p.prompter().queueAnswer(Prompter::Answer(answer));
        trigger(w.get(), "mnuTakeOut");
        QCOMPARE(s.p.prompter().messages().first().text,
                 QStringLiteral("Take which player out of round 1? His starting rank:"));
        // Yes and No both take rank 3 out; only Cancel keeps him.
        const bool out = answer != int(Prompter::Answer::Cancel);
        QCOMPARE(seat(*w, 3), out ? QStringLiteral(" ") : QStringLiteral("White 6"));
        QCOMPARE(check(*w), pairingcheck::allWell());
        // Either way there are three games: six players pair fully, and seven leave a bye that
        // does not count as a White seat.
        int games = 0;
        for (int rank = 1; rank <= 7; ++rank)
            games += seat(*w, rank).startsWith(QStringLiteral("White")) ? 1 : 0;
        QCOMPARE(games, 3);
        const qint64 row = s.t.db
                               .scalar(QStringLiteral("SELECT rowid FROM \"Player Records\" WHERE "
                                                      "TStartingRank = 3"))
                               .toLongLong();
        const attendance::Attendance a = attendance::of(s.t.db, row);
        // Yes leaves withdrawnFrom at 0 but records an absence for round 1; No withdraws him from
        // round 1 on; Cancel records neither.
        QCOMPARE(a.withdrawnFrom, withdrawnFrom);
        QCOMPARE(a.absence(1).has_value(), absent);
        // The last row of the by-board grid names the player taken out as withdrawn, or keeps the
        // bye when no one was taken out.
        QCOMPARE(tableRows(w.get(), QStringLiteral("BoardGrid")).back()[4],
                 out ? QStringLiteral("Withdrawn") : QStringLiteral("Bye"));
    }

    // Each method of the section screen's list has its tip, and the help page explains it.
    void theMethodsAreExplained()
    {
        // The help file is compared as raw bytes; each method must appear as a list item of the
        // form <li>"Method": .
        const QByteArray help =
            bytesOf(TestProgram::sourcePath(QStringLiteral("data/Corravin.HLP")));
        for (const QString& method : sectionstate::pairingMethods()) {
            // Each method's explanation opens with its own name and a colon and is part of the
            // combined text of all methods.
            QVERIFY2(sectionpairing::methodExplained(method).startsWith(method + u':'),
                     qPrintable(method));
            QVERIFY(sectionpairing::methodsExplained().contains(
                sectionpairing::methodExplained(method)));
            QVERIFY2(help.contains(QStringLiteral("<li>\"%1\": ").arg(method).toUtf8()),
                     qPrintable(method));
        }
        QVERIFY(sectionpairing::methodExplained(QStringLiteral("Swiss"))
                    .contains(QStringLiteral("more than a point apart")));
    }

    // A leader carried down to the last group meets a player two points behind: the screen says
    // so under the check.
    void scoreGapsAreShown()
    {
        // Four players after one played round, where only P1 has 2 points.
        Screen s(4, {2, 0, 0, 0}, 1);
        std::unique_ptr<Pair> w = s.open();
        QCOMPARE(check(*w), pairingcheck::allWell());
        // Board 1 puts P1 with 2.0 against P2 with 0.0; a gap of two points is above the one-point
        // limit, so it is listed while the check still passes.
        QCOMPARE(control<QLabel>(w.get(), QStringLiteral("ScoreGaps"))->text(),
                 QStringLiteral("More than a point apart: board 1: P1, A (1) 2.0 against "
                                "P2, A (2) 0.0"));
        shoot(w.get(), "Pair-score-gap");
    }
};

// Builds the test executable's main function, which runs every private slot of TestPairingWindow.
QTEST_MAIN(TestPairingWindow)
#include "test_pairingwindow.moc"
