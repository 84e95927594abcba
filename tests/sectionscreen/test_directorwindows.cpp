#include "platform/qtprinter.h"
#include "rounds/attendance.h"
#include "rounds/pairingcheck.h"
#include "sectionscreen/sectionscreen.h"
#include "sectionscreenfixture.h"
#include "support/testdir.h"
#include "support/windowtest.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/standings.h"
#include "tournamentreports/tournamentprint.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// A tournament database with eleven checked-in players P01 ... P11 and Lou Late, who checks in
// after round 1; the section takes every rating below 3000 and lists players by name.
struct Tournament : SectionScreenProgram {
    Tournament()
    {
        Database d = db();
        for (int i = 1; i <= 12; ++i) {
            const bool late = i == 12;
            d.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                  "TPlayerFirstName, TPlayerRating, TGrade, TCheckedIn, TFeePaid, "
                                  "TSection, TStartingRank, TCurrentRound, TTotalScore) VALUES "
                                  "(?1, ?2, ?3, 6, ?4, 'Y', 0, 0, 0, 0)"),
                   {late ? QStringLiteral("Late") : QStringLiteral("P%1").arg(i, 2, 10, QChar('0')),
                    late ? QStringLiteral("Lou") : QStringLiteral("Pat"), 2000 - 10 * i,
                    late ? QStringLiteral("N") : QStringLiteral("Y")});
        }
        SectionSettings s(d);
        s.write(QStringLiteral("Section1 Rating Value"), QStringLiteral("3000"));
        s.write(QStringLiteral("ShowNames"), QStringLiteral("-1"));
    }
    QVariant value(const QString& lastName, const QString& field)
    {
        Database d = db();
        return d.scalar(QStringLiteral("SELECT %1 FROM \"Player Records\" WHERE "
                                       "TPlayerLastName = ?1")
                            .arg(Database::quoted(field)),
                        {lastName});
    }
    double total(const QString& lastName) { return value(lastName, "TTotalScore").toDouble(); }
    QString colour(const QString& lastName, int round)
    {
        return value(lastName, tournamentdatabase::roundField(round, QStringLiteral("Color")))
            .toString()
            .trimmed();
    }
};

// Picks an action of the players-list menu that a right-click on `entry` opens.
void chooseFromMenu(QListWidget* list, const QString& entry, const char* actionName)
{
    const QList<QListWidgetItem*> items = list->findItems(entry, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(entry));
    bool chosen = false;
    QTimer::singleShot(0, list, [&chosen, actionName] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(w);
            if (menu == nullptr || !menu->isVisible())
                continue;
            if (QAction* a = menu->findChild<QAction*>(QLatin1String(actionName))) {
                chosen = true;
                a->trigger();
            }
            menu->close();
        }
    });
    Q_EMIT list->customContextMenuRequested(list->visualItemRect(items.first()).center());
    QVERIFY2(chosen, actionName);
}

// Answers the pairing window (grid and check read, then "Exit") and each result window by
// keyboard: first Enter alone, which must post nothing, then the next key of `keys`.
struct Script {
    std::vector<QStringList> grid; // by board
    QString check;
    QList<int> keys;        // taken in turn, then 1, 0, = over and over
    QString lastCaption;    // the result window's line of section, round and posted result
    QStringList whiteBlack; // "White" and "Black" captions seen
    int next = 0;

    void operator()(QDialog& d)
    {
        if (d.objectName() == QLatin1String("Pair")) {
            grid = tableRows(&d, QStringLiteral("BoardGrid"));
            check = control<QLabel>(&d, QStringLiteral("PairingCheck"))->text();
            shoot(&d, "Pair-director");
            button(&d, QStringLiteral("Command3D2"))->click();
            return;
        }
        lastCaption = control<QLabel>(&d, QStringLiteral("Label6"))->text();
        whiteBlack = QStringList{control<QLabel>(&d, QStringLiteral("Label7"))->text(),
                                 control<QLabel>(&d, QStringLiteral("Label8"))->text()};
        shoot(&d, "Post-director");
        QTest::keyClick(&d, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        const Qt::Key cycle[] = {Qt::Key_1, Qt::Key_0, Qt::Key_Equal};
        const int key = keys.isEmpty() ? cycle[next++ % 3] : keys.takeFirst();
        QTest::keyClick(&d, Qt::Key(key));
    }

    bool listed(const QString& name, const QString& why) const
    {
        for (const QStringList& row : grid) {
            if (row[1] == name && row[4] == why && row[0].isEmpty())
                return true;
        }
        return false;
    }
};

// Posts every active game of section 1 with Enter on the list.
int postByKeyboard(SecDefs* s)
{
    auto* active = control<QListWidget>(s, el("List3", 1));
    int posted = 0;
    while (active->count() > 0 && posted < 20) {
        active->setCurrentItem(active->item(0));
        QTest::keyClick(active, Qt::Key_Return);
        ++posted;
    }
    return posted;
}

// The standings of section 1 as the database holds them now.
QString freshStandings(Tournament& t)
{
    Database d = t.db();
    QStringList lines{standings::headingLine(), QString()};
    for (const standings::Entry& e : standings::rank(standings::sectionPlayers(d, 1)))
        lines << standings::entryLine(e);
    return lines.join(u'\n');
}

} // namespace

class TestDirectorWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { closeAllWindows(); }

    // Twelve players over five Swiss rounds: Lou Late enters after round 1 with a half point,
    // P05 withdraws before round 2, P03 asks for a bye in round 3, a result of round 2 is
    // corrected, every result is typed.
    void aWeekendSwiss()
    {
        Tournament t;
        Script script;
        t.onModal = [&script](QDialog& d) { script(d); };
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        QCOMPARE(texts(s, "List2"), QStringList({"Late, Lou"}));
        auto* players = control<QListWidget>(s, el("List1", 1));
        auto* done = control<QListWidget>(s, el("List4", 1));
        double points = 0; // every point handed out

        for (int round = 1; round <= 5; ++round) {
            if (round == 2) {
                // Lou checks in; the screen opened again lists him to enter.
                t.db().exec(QStringLiteral("UPDATE \"Player Records\" SET TCheckedIn = 'Y' "
                                           "WHERE TPlayerLastName = 'Late'"));
                s->close();
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                s = t.open();
                players = control<QListWidget>(s, el("List1", 1));
                done = control<QListWidget>(s, el("List4", 1));
                t.p.prompter().queueAnswer(Prompter::Answer::Yes); // a half point for round 1
                chooseFromMenu(control<QListWidget>(s, "List2"), "Late, Lou", "mnuEnterLate");
                QCOMPARE(t.value("Late", "TStartingRank").toInt(), 12);
                QCOMPARE(t.total("Late"), 0.5);
                points += 0.5;
                QVERIFY(players->findItems("Late, Lou", Qt::MatchExactly).size() == 1);
                chooseFromMenu(players, "P05, Pat", "mnuWithdraw");
                QVERIFY(players->findItems("P05, Pat (wd)", Qt::MatchExactly).size() == 1);
            }
            if (round == 3)
                chooseFromMenu(players, "P03, Pat", "mnuRequestBye");

            button(s, el("Command3D2", 1))->click();
            QCOMPARE(script.check, pairingcheck::allWell());
            if (round >= 2)
                QVERIFY(script.listed("P05, Pat", "Withdrawn"));
            if (round == 3)
                QVERIFY(script.listed("P03, Pat", "Requested bye"));
            t.p.prompter().clear();
            if (round == 1)
                t.p.prompter().queueAnswer(Prompter::Answer::Yes); // Lou is not placed yet
            t.p.prompter().queueAnswer(Prompter::Answer::Yes);     // "Confirm Start" of round 1
            button(s, el("Command3D6", 1))->click();
            // Lou, listed as non-placed, is asked about in round 1, before the confirmation.
            QCOMPARE(t.p.prompter().messages().size(), round == 1 ? 2 : 0);
            if (round == 3)
                points += 0.5; // the requested bye, counted when the round starts
            points += postByKeyboard(s);
            QCOMPARE(script.whiteBlack, QStringList({"White", "Black"}));
            QVERIFY(button(s, el("Command3D7", 1))->isEnabled());

            if (round == 2) {
                // The first completed game, corrected to a draw before round 3 is paired.
                const QString entry = done->item(0)->text();
                const int board = entry.mid(1, 2).toInt();
                Database d = t.db();
                const auto side = [&d, board](const char* colour) {
                    return d
                        .scalar(QStringLiteral("SELECT TPlayerLastName FROM \"Player Records\" "
                                               "WHERE TRIM(TRnd2Color) = ?1 AND TRnd2Board = ?2"),
                                {QLatin1String(colour), board})
                        .toString();
                };
                const QString white = side("W");
                const QString black = side("B");
                const double whiteBefore = t.total(white);
                const double blackBefore = t.total(black);
                const double whiteRound = t.value(white, "TRnd2TotalScore").toDouble();
                // "B01 1.0/0.0;...": White's points as posted.
                const double posted =
                    t.value(white, "TRnd2WorkArea").toString().mid(4, 3).toDouble();
                script.keys = {Qt::Key_Equal};
                QTest::mouseClick(done->viewport(), Qt::LeftButton, {},
                                  done->visualItemRect(done->item(0)).center());
                QVERIFY2(script.lastCaption.contains(QStringLiteral("posted:")),
                         qPrintable(script.lastCaption));
                QVERIFY(script.lastCaption.contains(QStringLiteral("Round 2")));
                const double change = 0.5 - posted;
                QCOMPARE(t.total(white), whiteBefore + change);
                QCOMPARE(t.total(black), blackBefore - change);
                QCOMPARE(t.value(white, "TRnd2TotalScore").toDouble(), whiteRound + change);
                QVERIFY(
                    t.value(white, "TRnd2WorkArea")
                        .toString()
                        .startsWith(QStringLiteral("B%1 0.5/0.5").arg(board, 2, 10, QChar('0'))));
            }
            if (round < 5)
                button(s, el("Command3D7", 1))->click();
        }

        QCOMPARE(t.colour("Late", 1), QString());
        for (int round = 2; round <= 5; ++round) {
            QCOMPARE(t.colour("P05", round), QString());
            QVERIFY(!t.colour("Late", round).isEmpty());
        }
        QCOMPARE(t.colour("P03", 3), QString());
        Database d = t.db();
        QCOMPARE(
            d.scalar(QStringLiteral("SELECT SUM(TTotalScore) FROM \"Player Records\"")).toDouble(),
            points);

        trigger(s, "mnuByScore");
        static const QRegularExpression byScore(QStringLiteral("^\\d+\\.\\d  \\S"));
        QVERIFY2(byScore.match(players->item(0)->text()).hasMatch(),
                 qPrintable(players->item(0)->text()));
        trigger(s, "mnuStandingsScreen");
        QWidget* standings = window("Standings");
        QVERIFY(standings != nullptr);
        const QString table =
            control<QPlainTextEdit>(standings, QStringLiteral("StandingsText"))->toPlainText();
        QVERIFY(table.contains(QStringLiteral("withdrawn")));
        QCOMPARE(table.count(QStringLiteral("withdrawn")), 1);
        shoot(standings, "Standings-director");
        shoot(s, "SecDefs-director");

        // Looked at by hand: the printouts of the event as PDF files beside the pictures.
        const QString folder = qEnvironmentVariable("CORRAVIN_SCREENSHOTS");
        if (!folder.isEmpty()) {
            t.p.ctx.printing = std::make_unique<QtPrintService>(folder, t.p.prompter());
            trigger(s, "mnuPrintSummary");
            trigger(s, "mnuStandings");
            tournamentprint::printPairingList(*t.p.ctx.printing, t.p.clock().now().date(), d, 1, 3,
                                              QStringLiteral("Round 3"));
        }
    }

    // Found absent once round 1 is paired: Yes takes him out of it and the round is paired again
    // at once without him; No leaves him in it, withdrawn from round 2; Cancel does nothing.
    void withdrawnFromThePairedRound_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("withdrawnFrom");
        QTest::addColumn<int>("pairings");
        QTest::newRow("out of this round") << int(Prompter::Answer::Yes) << 1 << 2;
        QTest::newRow("out from the next") << int(Prompter::Answer::No) << 2 << 1;
        QTest::newRow("cancelled") << int(Prompter::Answer::Cancel) << 0 << 1;
    }
    void withdrawnFromThePairedRound()
    {
        QFETCH(int, answer);
        QFETCH(int, withdrawnFrom);
        QFETCH(int, pairings);
        Tournament t;
        Script script;
        t.onModal = [&script](QDialog& d) { script(d); };
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        button(s, el("Command3D2", 1))->click();
        QVERIFY(!t.colour("P05", 1).isEmpty());
        t.p.prompter().clear();
        t.p.prompter().queueAnswer(Prompter::Answer(answer));
        chooseFromMenu(control<QListWidget>(s, el("List1", 1)), "P05, Pat", "mnuWithdraw");
        QCOMPARE(t.p.prompter().messages().size(), 1);
        QVERIFY(t.p.prompter().messages().first().text.startsWith(
            QStringLiteral("Round 1 is paired and not started.")));
        QCOMPARE(t.modals.count(QStringLiteral("Pair")), pairings);
        Database d = t.db();
        const qint64 row = t.value("P05", "rowid").toLongLong();
        QCOMPARE(attendance::of(d, row).withdrawnFrom, withdrawnFrom);
        const bool out = withdrawnFrom == 1;
        QCOMPARE(t.colour("P05", 1).isEmpty(), out);
        QCOMPARE(script.listed("P05, Pat", "Withdrawn"), out);
        QCOMPARE(pairingcheck::check(d, 1, 1).line(), pairingcheck::allWell());
        QVERIFY(button(s, el("Command3D6", 1))->isEnabled());
    }

    // An open standings window follows each posted result and each correction by itself.
    void standingsOnScreenFollowResults()
    {
        Tournament t;
        Script script;
        t.onModal = [&script](QDialog& d) { script(d); };
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        button(s, el("Command3D2", 1))->click();
        t.p.prompter().queueAnswer(Prompter::Answer::Yes);
        button(s, el("Command3D6", 1))->click();
        trigger(s, "mnuStandingsScreen");
        QWidget* standings = window("Standings");
        QVERIFY(standings != nullptr);
        auto* text = control<QPlainTextEdit>(standings, QStringLiteral("StandingsText"));
        const QString before = text->toPlainText();

        auto* active = control<QListWidget>(s, el("List3", 1));
        active->setCurrentItem(active->item(0));
        QTest::keyClick(active, Qt::Key_Return);
        QVERIFY(text->toPlainText() != before);
        QCOMPARE(text->toPlainText(), freshStandings(t));

        postByKeyboard(s);
        QCOMPARE(text->toPlainText(), freshStandings(t));

        // Board 1 was won by White (the first key typed); a draw now.
        const QString finished = text->toPlainText();
        t.p.prompter().queueText(QStringLiteral("1 1"));
        script.keys = {Qt::Key_Equal};
        trigger(s, "mnuCorrectResult");
        QVERIFY(text->toPlainText() != finished);
        QCOMPARE(text->toPlainText(), freshStandings(t));
    }
};

QTEST_MAIN(TestDirectorWindows)
#include "test_directorwindows.moc"
