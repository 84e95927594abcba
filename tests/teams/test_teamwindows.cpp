/*
 * Drives the team builder, handicap, exception and central office windows on event files copied
 * into a scratch TestProgram folder. Questions are answered ahead of time through the program's
 * prompter queue, and each modal dialog runs through a runModal hook that fills it in and closes
 * it, so no window waits for a user. The tests check labels, grids, menus, printed documents and
 * the files left behind. openEvent makes the golden registration the current event; twoEvents also
 * creates a second event so the select, rename and delete paths have something to switch to.
 */
#include "app/centraloffice.h"
#include "events/eventdirectory.h"
#include "events/getnum.h"
#include "events/trclean.h"
#include "events/trevnt.h"
#include "platform/textfile.h"
#include "support/testdir.h"
#include "teams/handicapwindow.h"
#include "teams/teamexceptions.h"
#include "teams/teamropingpair.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Sets the current event name and file directly, so a window opens on that event without asking.
void openEvent(TestProgram& p)
{
    p.copyFrom(QStringLiteral("tests/teams/golden/jackpot30/input"));
    p.state().event.name = QStringLiteral("Spring Jackpot");
    p.state().event.file = QStringLiteral("R$TR001.DAT");
}

// Two events: "Spring Jackpot" (001, the golden registration, current) and "Fall Open" (002, one
// roper at a #5 roping, no teams yet).
void twoEvents(TestProgram& p)
{
    p.startUp();
    QVERIFY(eventdirectory::read(p.dir(), p.state().event));
    // Creating events after reading the directory gives "Spring Jackpot" file 001 and "Fall Open"
    // file 002.
    QVERIFY(eventdirectory::createEvent(p.dir(), p.state().event, "Spring Jackpot"));
    QVERIFY(eventdirectory::createEvent(p.dir(), p.state().event, "Fall Open"));
    // The first line sets Fall Open to a #5 roping; the second adds its only roper.
    QVERIFY(textfile::writeLines(p.path("R$TR002.DAT"),
                                 {"TR#= 5; 1; 2; 3", "AL;;BROWN;2;HEADER;1; USTRC; 7"}));
    // Done last so that Spring Jackpot is the current event.
    openEvent(p);
}

// Answers the event window by picking `row` of the list.
std::function<int(QDialog&)> pickEvent(int row, QStringList* opened = nullptr)
{
    // Records the dialog's objectName and createMode before choosing, so a test can check which
    // window was shown and whether it was in create mode.
    return [row, opened](QDialog& d) {
        auto& select = static_cast<TREvnt&>(d);
        if (opened)
            opened->append(QStringLiteral("%1 %2").arg(d.objectName()).arg(select.createMode()));
        select.chooseRow(row);
        select.continueSelect();
        return d.result();
    };
}

// Hidden actions are left out, so comparisons see only what the menu would show.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList out;
    for (const QAction* a : actions)
        if (a->isVisible())
            out.append(a->text());
    return out;
}

// Reads the texts of one column top to bottom; each cell in it must hold an item.
QStringList column(QTableWidget* g, int c)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out.append(g->item(r, c)->text());
    return out;
}

} // namespace

class TestTeamWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The builder loads the current event while being constructed, with no dialog.
    void opensTheCurrentEvent()
    {
        TestProgram p;
        openEvent(p);
        TeamRopingPair w(p.ctx, nullptr);
        QCOMPARE(w.windowTitle(), QStringLiteral("Team Roping Team Builder"));
        QCOMPARE(w.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Spring Jackpot"));
        QCOMPARE(w.findChild<QLabel*>("lblRopingNumber")->text(), QStringLiteral("#  8  Roping"));
        auto* grid1 = w.findChild<QTableWidget*>("Grid1");
        QCOMPARE(grid1->rowCount(), 34);
        QCOMPARE(grid1->item(30, 0)->text(), QStringLiteral("ROY J ADAMS"));
        QCOMPARE(grid1->item(30, 6)->text(), QStringLiteral("Y"));
        // The hidden column 7 still holds a value for each roper row.
        QCOMPARE(grid1->item(30, 7)->text(), QStringLiteral(" 1= 2"));
        QVERIFY(grid1->isColumnHidden(7));
        QCOMPARE(w.roperRows().size(), 34);
        QCOMPARE(w.findChild<QTableWidget*>("Grid2")->rowCount(), 1); // the old team file
        QVERIFY(w.findChild<QPushButton*>("PB_1")->isEnabled());
        QVERIFY(!w.findChild<QMenu*>("mnuFormTeam")->menuAction()->isVisible());
        w.findChild<QAction*>("mnuHelp")->trigger();
        QCOMPARE(p.help().requests, QList<int>({300000}));
    }

    // A Yes answer lets the build go ahead; it makes 41 teams and opens the modal exception window
    // listing 11 lines.
    void buildMoveAndPrint()
    {
        TestProgram p;
        openEvent(p);
        TeamRopingPair w(p.ctx, nullptr);
        w.show();
        p.prompter().queueAnswer(Prompter::Answer::Yes);
        QTest::mouseClick(w.findChild<QPushButton*>("Command3D2"), Qt::LeftButton);
        auto* grid2 = w.findChild<QTableWidget*>("Grid2");
        QCOMPARE(grid2->rowCount(), 41);
        auto* exceptions = w.findChild<TRExcpt*>();
        QVERIFY(exceptions);
        QVERIFY(exceptions->isModal());
        QCOMPARE(exceptions->findChild<QListWidget*>("List1")->count(), 11);
        exceptions->close();

        // Team 7 after team 2.
        const Team seventh = w.teams()[6];
        // Stands in for the popup menu: every press picks "Move Team".
        w.chooseFromContextMenu = [](const QPoint&) { return QStringLiteral("Move Team"); };
        p.prompter().queueAnswer(Prompter::Answer::Ok);
        // Pressing team 7 with Ok queued shows the move instructions and starts move mode.
        w.pressTeamRow(6, Qt::LeftButton);
        QVERIFY(w.moving());
        QCOMPARE(p.prompter().lastMessage().title, QStringLiteral("Team Move Instructions"));
        // A No answer on the target leaves move mode on.
        p.prompter().queueAnswer(Prompter::Answer::No);
        w.pressTeamRow(3, Qt::RightButton);
        QVERIFY(w.moving());
        p.prompter().queueAnswer(Prompter::Answer::Yes);
        // Choosing the moving team itself as the target is refused with a message, and move mode
        // stays on.
        w.pressTeamRow(6, Qt::LeftButton);
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Invalid Move Specified - Select Different Row"));
        QVERIFY(w.moving());
        p.prompter().queueAnswer(Prompter::Answer::Yes);
        // Yes on team 2 ends move mode: the question names team 7's header and heeler, team 7
        // becomes "2A" and the team file is saved to match the grid.
        w.pressTeamRow(1, Qt::LeftButton);
        QVERIFY(!w.moving());
        QCOMPARE(p.prompter().messages()[p.prompter().messages().size() - 1].text,
                 QStringLiteral("Move Team \n\n 7  ") + seventh.header + "  " + seventh.heeler +
                     "\n\nAfter This Team?");
        QCOMPARE(column(grid2, 0).mid(0, 4), QStringList({" 1", " 2", " 2A", " 3"}));
        QCOMPARE(teamfile::read(p.path("R#tr001.DAT")).value(), w.teams());

        // A cancelled context menu does nothing.
        w.chooseFromContextMenu = [](const QPoint&) { return QString(); };
        w.pressTeamRow(0, Qt::LeftButton);
        QVERIFY(!w.moving());

        // PB_1 prints the run sheet; its first text is the event name.
        QTest::mouseClick(w.findChild<QPushButton*>("PB_1"), Qt::LeftButton);
        QCOMPARE(p.printing().documents.size(), 1);
        QCOMPARE(p.printing().documents[0]->texts()[0].text, QStringLiteral("Spring Jackpot"));
    }

    // An empty handicap file is made first, so the later check shows that picking Open leaves it
    // in place.
    void openRopingRefusesHandicapsAndMissingReport()
    {
        TestProgram p;
        openEvent(p);
        TeamRopingPair w(p.ctx, nullptr);
        QFile(p.path("R@tr001.DAT")).open(QIODevice::WriteOnly);
        // Picking the Open roping warns once, shows "Open  Roping" and writes 99 as the roping
        // number on the first line of the event file.
        w.findChild<QAction*>("mnuRopingNumberItem9")->trigger();
        QCOMPARE(p.prompter().messages().size(), 1);
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Team Handicaps Are Not Used With Open Ropings"));
        QCOMPARE(w.findChild<QLabel*>("lblRopingNumber")->text(), QStringLiteral("Open  Roping"));
        QCOMPARE(textfile::readLines(p.path("R$TR001.DAT"))->first(),
                 QStringLiteral("TR#= 99; 3; 8; 8"));
        QVERIFY(QFile::exists(p.path("R@tr001.DAT")));
        // With roping 99, Set Handicap is refused, and Exceptions reports that no report file
        // exists.
        w.findChild<QAction*>("mnuSetHandicap")->trigger();
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Handicap Values Not Allowed for Open Roping"));
        w.findChild<QAction*>("mnuExceptions")->trigger();
        QCOMPARE(p.prompter().lastMessage().text, QStringLiteral("No Exception Report Found"));
    }

    void numberedRopingFollowsTheMinimums()
    {
        TestProgram p;
        openEvent(p);
        QStringList lines = *textfile::readLines(p.path("R$TR001.DAT"));
        // The first line is rewritten before the window opens, so the roping menu is built from
        // these values.
        lines[0] = QStringLiteral("TR#= 8; 3; 6; 8");
        QVERIFY(textfile::writeLines(p.path("R$TR001.DAT"), lines));
        TeamRopingPair w(p.ctx, nullptr);
        auto item = [&w](int i) {
            return w.findChild<QAction*>(QStringLiteral("mnuRopingNumberItem%1").arg(i));
        };
        for (int i = 0; i <= 10; ++i)
            QCOMPARE(item(i)->isEnabled(), i >= 5); // "#3 Roping" to "#7 Roping" refused

        // "Other" opens the GETNUM dialog; the hook types 9 and presses ok.
        p.state().event.runModal = [](QDialog& d) {
            QTest::keyClicks(d.findChild<QLineEdit*>("EF_RopingNum"), "9");
            static_cast<GETNUM&>(d).ok();
            return d.result();
        };
        item(10)->trigger(); // "Other"
        QCOMPARE(w.findChild<QLabel*>("lblRopingNumber")->text(), QStringLiteral("#  9  Roping"));
        // Only the roping number on the first line changes; the roper list still has 34 rows.
        QCOMPARE(textfile::readLines(p.path("R$TR001.DAT"))->first(),
                 QStringLiteral("TR#= 9; 3; 6; 8"));
        QCOMPARE(w.roperRows().size(), 34);
    }

    // With no current event the window asks for one on construction. The "0" shows the event
    // window did not open in create mode, despite the leftover New request.
    void noCurrentEventIsSelectedOnOpening()
    {
        TestProgram p;
        twoEvents(p);
        p.state().event.name.clear();
        p.state().event.file.clear();
        p.state().event.request = CurrentEvent::Request::New; // left over from registration
        QStringList opened;
        p.state().event.runModal = pickEvent(1, &opened);
        TeamRopingPair w(p.ctx, nullptr);
        QCOMPARE(opened, QStringList{QStringLiteral("TREvnt 0")});
        QCOMPARE(w.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Fall Open"));
        QCOMPARE(w.findChild<QLabel*>("lblRopingNumber")->text(), QStringLiteral("#  5  Roping"));
        QCOMPARE(w.roperRows(), QList<RoperRow>({{"AL  BROWN", "2", "HEADER", "1", "N", ""}}));
        QVERIFY(w.findChild<QPushButton*>("Command3D2")->isEnabled());
    }

    // Closing the event window without a choice leaves empty labels and grid, a disabled build
    // button and a disabled roping menu.
    void noEventChosenLeavesNothingToBuild()
    {
        TestProgram p;
        p.startUp();
        p.state().event.runModal = [](QDialog& d) {
            d.close();
            return d.result();
        };
        TeamRopingPair w(p.ctx, nullptr);
        QVERIFY(w.findChild<QLabel*>("lblTitle")->text().isEmpty());
        QVERIFY(w.findChild<QLabel*>("lblRopingNumber")->text().isEmpty());
        QCOMPARE(w.findChild<QTableWidget*>("Grid1")->rowCount(), 0);
        QVERIFY(!w.findChild<QPushButton*>("Command3D2")->isEnabled());
        QVERIFY(!w.findChild<QMenu*>("mnuRopingNumber")->isEnabled());
    }

    void fileMenuSelectsRenamesAndDeletesEvents()
    {
        TestProgram p;
        twoEvents(p);
        TeamRopingPair w(p.ctx, nullptr);
        QCOMPARE(texts(w.findChild<QMenu*>("mnuFile")->actions()),
                 QStringList({"Select Another Roping", "Print Setup", "File Utilities"}));
        QCOMPARE(texts(w.menuBar()->actions()),
                 QStringList({"&File", "&Numbered Roping", "Set Handicap", "Exceptions", "Help"}));
        auto* grid1 = w.findChild<QTableWidget*>("Grid1");
        auto* grid2 = w.findChild<QTableWidget*>("Grid2");
        QCOMPARE(grid1->rowCount(), 34);

        QStringList opened;
        p.state().event.runModal = pickEvent(1, &opened);
        // Selecting Fall Open reloads both grids: one roper, no teams, and nothing to print.
        w.findChild<QAction*>("mnuFileSelect")->trigger();
        QCOMPARE(opened, QStringList{QStringLiteral("TREvnt 0")});
        QCOMPARE(w.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Fall Open"));
        QCOMPARE(w.findChild<QLabel*>("lblRopingNumber")->text(), QStringLiteral("#  5  Roping"));
        QCOMPARE(grid1->rowCount(), 1);
        QCOMPARE(grid2->rowCount(), 0);
        QVERIFY(!w.findChild<QPushButton*>("PB_1")->isEnabled());

        // A rename refreshes the title only.
        p.state().event.runModal = [](QDialog& d) {
            auto& clean = static_cast<TRClean&>(d);
            clean.renameRow(1);
            d.findChild<QLineEdit*>("Text1")->setText(QStringLiteral("Fall Classic"));
            clean.changeName();
            clean.exitOrCancel();
            return d.result();
        };
        w.findChild<QAction*>("mnuFileUtilities")->trigger();
        QCOMPARE(w.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Fall Classic"));
        QCOMPARE(grid1->rowCount(), 1);

        // Deleting the current event asks for another and shows it.
        opened.clear();
        // Deleting goes through TRClean with Yes queued for the confirmation. Because the current
        // event is gone, the window then opens TREvnt, where row 0 brings back Spring Jackpot.
        p.state().event.runModal = [&](QDialog& d) {
            opened << d.objectName();
            if (auto* clean = qobject_cast<TRClean*>(&d)) {
                p.prompter().queueAnswer(Prompter::Answer::Yes);
                clean->deleteRow(1);
                clean->exitOrCancel();
                return d.result();
            }
            return pickEvent(0)(d);
        };
        w.findChild<QAction*>("mnuFileUtilities")->trigger();
        QCOMPARE(opened, QStringList({"TRClean", "TREvnt"}));
        QVERIFY(!QFile::exists(p.path("R$TR002.DAT")));
        QCOMPARE(w.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Spring Jackpot"));
        QCOMPARE(w.findChild<QLabel*>("lblRopingNumber")->text(), QStringLiteral("#  8  Roping"));
        QCOMPARE(grid1->rowCount(), 34);
        QCOMPARE(grid2->rowCount(), 1);
    }

    // Roping 5 gives adjustment boxes up to Text1_5 only, so Text1_6 does not exist.
    void handicapScreen()
    {
        TestProgram p;
        openEvent(p);
        p.state().event.ropingNumber = 5;
        Handicap h(p.ctx, nullptr);
        h.show();
        QVERIFY(!h.findChild<QLineEdit*>("Text1_6"));
        QCOMPARE(h.findChild<QLabel*>("Label1_5")->text(),
                 QStringLiteral("#5 Rated Team Adjustment"));
        auto* box4 = h.findChild<QLineEdit*>("Text1_4");
        // The x is dropped with one beep and a message; the other keys go through, leaving "1.5".
        QTest::keyClicks(box4, "1x.5");
        QCOMPARE(box4->text(), QStringLiteral("1.5"));
        QCOMPARE(p.prompter().beeps(), 1);
        QCOMPARE(p.prompter().lastMessage().text, QStringLiteral("Adjustment Must Be Numeric"));
        h.findChild<QLineEdit*>("Text1_5")->setText("3");
        QTest::mouseClick(h.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        QFile f(p.path("R@tr001.DAT"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Blank boxes are saved as "0", so the file has one row per box; saving also hides the
        // window.
        QCOMPARE(f.readAll(), QByteArray("0\r\n0\r\n1.5\r\n3\r\n"));
        QVERIFY(!h.isVisible());
    }

    void exceptionScreenPrints()
    {
        TestProgram p;
        openEvent(p);
        // The report is written as CRLF lines, each becoming one list entry; the blank line counts
        // too.
        QFile f(p.path("R#tr001E.DAT"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("The Following Heelers Could NOT Be Matched With a Header\r\n \r\n03.0  A  B\r\n");
        f.close();
        TRExcpt screen(p.ctx, nullptr);
        QCOMPARE(screen.findChild<QListWidget*>("List1")->count(), 3);
        QTest::mouseClick(screen.findChild<QPushButton*>("PB_1"), Qt::LeftButton);
        QCOMPARE(p.printing().documents.size(), 1);
        QCOMPARE(p.printing().documents[0]->texts().last().text, QStringLiteral("03.0  A  B"));
        screen.findChild<QAction*>("mnuPrintSetup")->trigger();
        QCOMPARE(p.printing().setups, 1);
    }

    void centralOfficeOpensTheTeamBuilder()
    {
        TestProgram p;
        p.startUp();
        openEvent(p);
        CentralOffice office(p.ctx);
        office.show();
        // The builder opens as its own top-level window, so it is found by type among all of them;
        // the first match is kept.
        QTest::mouseClick(office.findChild<QPushButton*>("Command3D2"), Qt::LeftButton);
        TeamRopingPair* builder = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            builder = builder ? builder : qobject_cast<TeamRopingPair*>(w);
        QVERIFY(builder);
        builder->close();
    }
};

QTEST_MAIN(TestTeamWindows)
#include "test_teamwindows.moc"
