/*
 * Tests the event windows through their public slots and named child widgets. TREvnt selects or
 * creates the current event, TRClean renames and deletes events, GETNUM asks for the roping
 * number, and EventMenus opens these windows and runs the numbered-roping menu. TestProgram
 * supplies the program directory, shared state and settings, plus a prompter that records messages
 * and beeps and gives back queued Yes/No answers. Replacing state().event.runModal lets a test
 * drive each window that EventMenus opens without showing it, then read the result the window
 * sets. Results are checked in R$TRDB.DAT, in the registration files, in the shared state and in
 * the saved TREventName/TREventFile settings.
 */
#include "events/eventdirectory.h"
#include "events/eventmenus.h"
#include "events/getnum.h"
#include "events/trclean.h"
#include "events/trevnt.h"
#include "platform/textfile.h"
#include "support/testdir.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// A program directory holding events First (001), Second (002) and Third (003).
struct ThreeEvents {
    // startUp runs before the golden files are copied in, so the directory ends up with three
    // listed events and last number 003.
    ThreeEvents()
    {
        p.startUp();
        p.copyFrom(QStringLiteral("tests/events/golden/deletion"));
    }
    TestProgram p;
};

// Finds a child by object name. findChild returns null when no such child exists, and the tests
// use the result without checking for that.
template <typename T> T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

} // namespace

class TestEventWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Although an existing event is requested, an empty directory puts the window in create mode:
    // the grid and PB_1 are hidden and PB_2 is shown. Opening the window already creates
    // R$TRDB.DAT with "000".
    void emptyDirectoryOpensInCreateMode()
    {
        TestProgram p;
        p.startUp();
        p.state().event.request = CurrentEvent::Request::Existing;
        TREvnt w(p.ctx);
        QVERIFY(w.createMode());
        QVERIFY(!child<QTableWidget>(&w, "Grid1")->isVisibleTo(&w));
        QVERIFY(child<QPushButton>(&w, "PB_2")->isVisibleTo(&w));
        QVERIFY(!child<QPushButton>(&w, "PB_1")->isVisibleTo(&w));
        QCOMPARE(textfile::readLines(p.path(QStringLiteral("R$TRDB.DAT")))->join(u'|'),
                 QStringLiteral("000"));

        // Continuing with an empty name gives a warning and closes nothing.
        child<QPushButton>(&w, "PB_2")->click();
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("You Must Select or Define a Team Roping Event"));
        QCOMPARE(p.prompter().lastMessage().icon, Prompter::Icon::Warning);

        // ';' separates the name from the file in each directory line, so it cannot be typed into
        // a name. The surrounding blanks are kept.
        QTest::keyClicks(child<QLineEdit>(&w, "Text1"), QStringLiteral(" Spring; Jackpot "));
        QCOMPARE(p.prompter().beeps(), 1); // the ";" is refused with a beep
        child<QPushButton>(&w, "PB_2")->click();
        // Accepting stores the name and file in the shared state and in both settings. It also
        // creates the registration file with the unspaced default header.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(p.state().event.name, QStringLiteral(" Spring Jackpot "));
        QCOMPARE(p.state().event.file, QStringLiteral("R$TR001.DAT"));
        QCOMPARE(p.ctx.settings->read(QStringLiteral("TREventName")),
                 QStringLiteral(" Spring Jackpot "));
        QCOMPARE(p.ctx.settings->read(QStringLiteral("TREventFile")),
                 QStringLiteral("R$TR001.DAT"));
        QCOMPARE(*textfile::readLines(p.path(QStringLiteral("R$TR001.DAT"))),
                 QStringList{QStringLiteral("TR#=3;1;1;3")});
    }

    // A name of blanks only would be an event that no list can show or choose.
    void blankNameIsRefused_data()
    {
        // Names that are empty or made only of blanks.
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    // Each such name gets the warning, rejects the dialog, leaves the last number at "000" and
    // creates no registration file.
    void blankNameIsRefused()
    {
        QFETCH(QString, name);
        TestProgram p;
        p.startUp();
        TREvnt w(p.ctx);
        QVERIFY(w.createMode());
        QTest::keyClicks(child<QLineEdit>(&w, "Text1"), name);
        child<QPushButton>(&w, "PB_2")->click();
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("You Must Select or Define a Team Roping Event"));
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(*textfile::readLines(p.path(QStringLiteral("R$TRDB.DAT"))), QStringList{"000"});
        QVERIFY(!QFile::exists(p.path(QStringLiteral("R$TR001.DAT"))));
    }

    // With events listed, the window opens in select mode with one row per event, showing the name
    // and the file.
    void selectModeChoosesRow()
    {
        ThreeEvents ev;
        ev.p.state().event.name.clear();
        ev.p.state().event.file.clear();
        TREvnt w(ev.p.ctx);
        QVERIFY(!w.createMode());
        auto* grid = child<QTableWidget>(&w, "Grid1");
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Second"));
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("R$TR002.DAT"));
        // The name column is wider than the grid itself, so the file column lies beyond the
        // visible area.
        QVERIFY(grid->columnWidth(0) > grid->width());

        // Continuing before choosing a row gives the same warning as an empty name.
        w.continueSelect();
        QCOMPARE(ev.p.prompter().lastMessage().text,
                 QStringLiteral("You Must Select or Define a Team Roping Event"));
        // After choosing a row, continuing accepts the dialog and saves that event as current.
        w.chooseRow(1);
        w.continueSelect();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(ev.p.state().event.name, QStringLiteral("Second"));
        QCOMPARE(ev.p.ctx.settings->read(QStringLiteral("TREventFile")),
                 QStringLiteral("R$TR002.DAT"));
    }

    // One directory line has no ';' and another names a wildcard file. Choosing either row must
    // not make it the current event.
    void newRequestAndRowsWithoutFile()
    {
        ThreeEvents ev;
        QVERIFY(textfile::writeLines(ev.p.path(QStringLiteral("R$TRDB.DAT")),
                                     {QStringLiteral("002"), QStringLiteral("No File Here"),
                                      QStringLiteral("Bad;R$TR*.DAT")}));
        ev.p.state().event.name.clear();
        ev.p.state().event.file.clear();
        {
            TREvnt w(ev.p.ctx);
            w.chooseRow(0);
            w.chooseRow(1);
            QVERIFY(ev.p.state().event.name.isEmpty());
        }
        // A New request forces create mode even though events are listed.
        ev.p.state().event.request = CurrentEvent::Request::New;
        TREvnt w(ev.p.ctx);
        QVERIFY(w.createMode());
    }

    // With no events, fileUtilities must not open the utility window at all, and the outcome stays
    // Unchanged.
    void utilitiesWithEmptyDirectoryCloseAtOnce()
    {
        TestProgram p;
        p.startUp();
        QMainWindow window;
        EventMenus menus(p.ctx, &window);
        bool ran = false;
        // Records whether any window was run modally, instead of showing it.
        p.state().event.runModal = ([&ran](QDialog&) {
            ran = true;
            return 0;
        });
        menus.fileUtilities();
        QVERIFY(!ran);
        QCOMPARE(p.state().event.utilityOutcome, CurrentEvent::UtilityOutcome::Unchanged);
    }

    // Renaming event 002 while 001 is current. renameRow enters renaming mode, changes PB_1 to
    // "Cancel" and fills Text1 with the old name. PB_2 then rewrites only that line and keeps the
    // last number.
    void renameOtherEventChangesOnlyItsLine()
    {
        ThreeEvents ev;
        ev.p.state().event.name = QStringLiteral("First");
        ev.p.state().event.file = QStringLiteral("R$TR001.DAT");
        TRClean w(ev.p.ctx);
        QVERIFY(w.hasEvents());
        w.renameRow(1);
        QVERIFY(w.renaming());
        auto* exit = child<QPushButton>(&w, "PB_1");
        QCOMPARE(exit->text(), QStringLiteral("Cancel"));
        auto* name = child<QLineEdit>(&w, "Text1");
        QCOMPARE(name->text(), QStringLiteral("Second"));
        name->setText(QStringLiteral("Second Go"));
        child<QPushButton>(&w, "PB_2")->click();
        QVERIFY(!w.renaming());
        QCOMPARE(exit->text(), QStringLiteral("Exit"));
        QCOMPARE(*textfile::readLines(ev.p.path(QStringLiteral("R$TRDB.DAT"))),
                 QStringList(
                     {"003", "First;R$TR001.DAT", "Second Go;R$TR002.DAT", "Third;R$TR003.DAT"}));
        // The renamed event is not the current one, so the outcome and the current name do not
        // change.
        QCOMPARE(ev.p.state().event.utilityOutcome, CurrentEvent::UtilityOutcome::Unchanged);
        QCOMPARE(ev.p.state().event.name, QStringLiteral("First"));

        // Renaming row 0, which is the current event, gives the Renamed outcome and updates the
        // current name.
        w.renameRow(0);
        name->setText(QStringLiteral("Opening Day"));
        w.changeName();
        QCOMPARE(ev.p.state().event.utilityOutcome, CurrentEvent::UtilityOutcome::Renamed);
        QCOMPARE(ev.p.state().event.name, QStringLiteral("Opening Day"));
    }

    // Enter in the name box finishes the rename the operator is in the middle of.
    void enterWhileRenamingChangesTheName()
    {
        // The window is shown so that key clicks reach the line edit and the default button.
        ThreeEvents ev;
        ev.p.state().event.name = QStringLiteral("First");
        ev.p.state().event.file = QStringLiteral("R$TR001.DAT");
        TRClean w(ev.p.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.renameRow(1);
        auto* name = child<QLineEdit>(&w, "Text1");
        name->setText(QStringLiteral("Second Go"));
        // Return in the name box commits the rename and keeps the window open.
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(w.isVisible());
        QVERIFY(!w.renaming());
        QCOMPARE(textfile::readLines(ev.p.path(QStringLiteral("R$TRDB.DAT")))->at(2),
                 QStringLiteral("Second Go;R$TR002.DAT"));
        // Back in the list, Enter is "Exit" again.
        QTest::keyClick(&w, Qt::Key_Return);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // An event whose name is blank (written by an older version) is still an event: renaming
    // or deleting another event keeps it, and it can be given a name.
    void eventsAfterABlankNameAreKept_data()
    {
        // Each action is "rename N" or "delete N" on a row. The expected directory shows that the
        // blank name "   " is written back as an empty name (";R$TR002.DAT"), and that the last
        // number 003 is kept.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("directory");
        QTest::newRow("rename another")
            << "rename 2"
            << QStringList({"003", "First;R$TR001.DAT", ";R$TR002.DAT", "New Name;R$TR003.DAT"});
        QTest::newRow("delete another")
            << "delete 0" << QStringList({"003", ";R$TR002.DAT", "Third;R$TR003.DAT"});
        QTest::newRow("rename the blank one")
            << "rename 1"
            << QStringList(
                   {"003", "First;R$TR001.DAT", "New Name;R$TR002.DAT", "Third;R$TR003.DAT"});
        QTest::newRow("delete the blank one")
            << "delete 1" << QStringList({"003", "First;R$TR001.DAT", "Third;R$TR003.DAT"});
    }
    // Row 1 is the event with the blank name.
    void eventsAfterABlankNameAreKept()
    {
        QFETCH(QString, action);
        ThreeEvents ev;
        QVERIFY(textfile::writeLines(ev.p.path(QStringLiteral("R$TRDB.DAT")),
                                     {QStringLiteral("003"), QStringLiteral("First;R$TR001.DAT"),
                                      QStringLiteral("   ;R$TR002.DAT"),
                                      QStringLiteral("Third;R$TR003.DAT")}));
        ev.p.state().event.name = QStringLiteral("First");
        ev.p.state().event.file = QStringLiteral("R$TR001.DAT");
        TRClean w(ev.p.ctx);
        // The row number is the second word of the action, for example "rename 2" gives row 2.
        const int row = action.section(u' ', 1).toInt();
        if (action.startsWith(QLatin1String("rename"))) {
            w.renameRow(row);
            QVERIFY(w.renaming());
            child<QLineEdit>(&w, "Text1")->setText(QStringLiteral("New Name"));
            w.changeName();
        } else {
            // deleteRow asks for confirmation, so a Yes answer must be queued before the call.
            ev.p.prompter().queueAnswer(Prompter::Answer::Yes);
            w.deleteRow(row);
        }
        QTEST(*textfile::readLines(ev.p.path(QStringLiteral("R$TRDB.DAT"))), "directory");
    }

    // Renaming to blanks only is no rename.
    void renameToBlanksChangesNothing()
    {
        ThreeEvents ev;
        ev.p.state().event.name = QStringLiteral("First");
        ev.p.state().event.file = QStringLiteral("R$TR001.DAT");
        TRClean w(ev.p.ctx);
        w.renameRow(0);
        child<QLineEdit>(&w, "Text1")->setText(QStringLiteral("   "));
        w.changeName();
        QVERIFY(w.renaming());
        QCOMPARE(ev.p.state().event.name, QStringLiteral("First"));
        QCOMPARE(textfile::readLines(ev.p.path(QStringLiteral("R$TRDB.DAT")))->at(1),
                 QStringLiteral("First;R$TR001.DAT"));
        QCOMPARE(ev.p.state().event.utilityOutcome, CurrentEvent::UtilityOutcome::Unchanged);
    }

    // Whether the operator answers Yes or No to the delete question.
    void deleteAnswers_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    // Deletes the current event Second. The question names the event, and a Yes removes its files,
    // its directory line and its grid row, and sets the Deleted outcome.
    void deleteAnswers()
    {
        QFETCH(bool, yes);
        ThreeEvents ev;
        ev.p.state().event.name = QStringLiteral("Second");
        ev.p.state().event.file = QStringLiteral("R$TR002.DAT");
        TRClean w(ev.p.ctx);
        // The answer is queued before deleteRow, which asks the question.
        ev.p.prompter().queueAnswer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        w.deleteRow(1);
        const Prompter::Message m = ev.p.prompter().lastMessage();
        QCOMPARE(m.text, QStringLiteral("Delete ALL Files Associated With \n\nSecond?"));
        QCOMPARE(m.title, QStringLiteral("Are You Sure?"));
        QCOMPARE(m.buttons, Prompter::Buttons::YesNo);
        QCOMPARE(QFile::exists(ev.p.path(QStringLiteral("R#tr002A.DAT"))), !yes);
        QCOMPARE(child<QTableWidget>(&w, "Grid1")->rowCount(), yes ? 2 : 3);
        QCOMPARE(ev.p.state().event.utilityOutcome, yes ? CurrentEvent::UtilityOutcome::Deleted
                                                        : CurrentEvent::UtilityOutcome::Unchanged);
        if (yes) {
            QCOMPARE(*textfile::readLines(ev.p.path(QStringLiteral("R$TRDB.DAT"))),
                     QStringList({"003", "First;R$TR001.DAT", "Third;R$TR003.DAT"}));
        }
    }

    // Deleting the only event leaves a single empty grid row. The directory keeps the last number
    // "001", so that number is not reused, and the registration file is removed.
    void deletingTheOnlyEventLeavesABlankRow()
    {
        TestProgram p;
        p.startUp();
        QVERIFY(eventdirectory::read(p.dir(), p.state().event));
        QVERIFY(eventdirectory::createEvent(p.dir(), p.state().event, QStringLiteral("Only")));
        TRClean w(p.ctx);
        p.prompter().queueAnswer(Prompter::Answer::Yes);
        w.deleteRow(0);
        auto* grid = child<QTableWidget>(&w, "Grid1");
        QCOMPARE(grid->rowCount(), 1);
        QVERIFY(grid->item(0, 0)->text().isEmpty());
        QCOMPARE(*textfile::readLines(p.path(QStringLiteral("R$TRDB.DAT"))), QStringList{"001"});
        QVERIFY(!QFile::exists(p.path(QStringLiteral("R$TR001.DAT"))));
    }

    // fileUtilities first runs TRClean, which deletes the current event Second. Because no current
    // event is left, it then opens TREvnt. Row 1 of the remaining list (First, Third) is Third,
    // which becomes the new current event.
    void deletingCurrentEventAsksForAnother()
    {
        ThreeEvents ev;
        ev.p.state().event.name = QStringLiteral("Second");
        ev.p.state().event.file = QStringLiteral("R$TR002.DAT");
        QMainWindow window;
        EventMenus menus(ev.p.ctx, &window);
        QStringList signals_;
        connect(&menus, &EventMenus::eventCleared, [&] { signals_ << QStringLiteral("cleared"); });
        connect(&menus, &EventMenus::eventChanged,
                [&](bool read) { signals_ << QStringLiteral("changed %1").arg(read); });
        QStringList opened;
        // Stands in for showing each window. It records the window's object name, acts on the
        // window as an operator would, and returns the result the window set.
        ev.p.state().event.runModal = ([&](QDialog& d) {
            opened << d.objectName();
            if (auto* clean = qobject_cast<TRClean*>(&d)) {
                ev.p.prompter().queueAnswer(Prompter::Answer::Yes);
                clean->deleteRow(1);
                clean->exitOrCancel();
            } else if (auto* select = qobject_cast<TREvnt*>(&d)) {
                select->chooseRow(1);
                select->continueSelect();
            }
            return d.result();
        });
        menus.fileUtilities();
        QCOMPARE(opened, QStringList({"TRClean", "TREvnt"}));
        // eventCleared is emitted before eventChanged, and eventChanged carries true.
        QCOMPARE(signals_, QStringList({"cleared", "changed 1"}));
        QCOMPARE(ev.p.state().event.name, QStringLiteral("Third"));
        QCOMPARE(ev.p.ctx.settings->read(QStringLiteral("TREventName")), QStringLiteral("Third"));

        // Numbers are never reused.
        QVERIFY(
            eventdirectory::createEvent(ev.p.dir(), ev.p.state().event, QStringLiteral("Fourth")));
        QCOMPARE(ev.p.state().event.file, QStringLiteral("R$TR004.DAT"));
    }

    // Sets the minimums for a new event, then builds and refreshes the numbered-roping menu. The
    // items are named mnuRopingNumberItem0 to mnuRopingNumberItem10.
    void numberedRoping()
    {
        TestProgram p;
        p.startUp();
        QVERIFY(eventdirectory::read(p.dir(), p.state().event));
        QVERIFY(eventdirectory::createEvent(p.dir(), p.state().event, QStringLiteral("E")));
        p.state().event.minimumByRatings = 6;
        p.state().event.minimumByPairs = 8;
        QMainWindow window;
        EventMenus menus(p.ctx, &window);
        menus.addNumberedRoping(window.menuBar());
        menus.refreshNumberedRoping();
        for (int i = 0; i <= 10; ++i)
            QCOMPARE(
                child<QAction>(&window, qPrintable(QStringLiteral("mnuRopingNumberItem%1").arg(i)))
                    ->isEnabled(),
                i >= 5 || i >= 9);
        // Triggering item 9 stores roping number 99. It rewrites the header in the spaced form
        // with the minimums 6 and 8 set above.
        child<QAction>(&window, "mnuRopingNumberItem9")->trigger();
        QCOMPARE(textfile::readLines(p.path(QStringLiteral("R$TR001.DAT")))->first(),
                 QStringLiteral("TR#= 99; 1; 6; 8"));
        // A roping number of 99 is captioned "Open". The true flag doubles the blanks around the
        // middle word, as the 12.5 case also shows.
        QCOMPARE(EventMenus::ropingCaption(99, true), QStringLiteral("Open  Roping"));
        QCOMPARE(EventMenus::ropingCaption(99, false), QStringLiteral("Open Roping"));
        QCOMPARE(EventMenus::ropingCaption(12.5, true), QStringLiteral("#  12.5  Roping"));
    }

    // In the listed cases the typed number is accepted only when it is at least the larger of the
    // two minimums. For example, 8 is refused against minimums 5 and 9, and 9 is accepted. An
    // empty field gets its own message. An empty message column means no message is expected.
    void getnum_data()
    {
        QTest::addColumn<double>("minRatings");
        QTest::addColumn<double>("minPairs");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        const QString tooLow = QStringLiteral(
            "Teams or Individual Ropers are Already Defined to this Event that Have Higher "
            "Rating - Specify a Higher Roping Number");
        QTest::newRow("new event 3") << 1.0 << 3.0 << "3" << true << "";
        QTest::newRow("new event 2") << 1.0 << 3.0 << "2" << false << tooLow;
        QTest::newRow("pair 4+5, 8") << 5.0 << 9.0 << "8" << false << tooLow;
        QTest::newRow("pair 4+5, 9") << 5.0 << 9.0 << "9" << true << "";
        QTest::newRow("fraction") << 5.0 << 9.0 << "12.5" << true << "";
        QTest::newRow("ratings 6, 5.5") << 6.0 << 3.0 << "5.5" << false << tooLow;
        QTest::newRow("empty") << 1.0 << 3.0 << "" << false
                               << "You must enter Roping # - You may change it later";
    }
    // The roping number starts at 7 and stays 7 when the entry is refused.
    void getnum()
    {
        QFETCH(double, minRatings);
        QFETCH(double, minPairs);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        TestProgram p;
        p.state().event.ropingNumber = 7;
        p.state().event.minimumByRatings = minRatings;
        p.state().event.minimumByPairs = minPairs;
        GETNUM w(p.ctx);
        QTest::keyClicks(child<QLineEdit>(&w, "EF_RopingNum"), typed);
        w.ok();
        QCOMPARE(w.result() == QDialog::Accepted, accepted);
        QCOMPARE(p.state().event.ropingNumber, accepted ? typed.toDouble() : 7.0);
        QTEST(p.prompter().lastMessage().text, "message");
    }

    // Typing "1x2" drops the 'x' with a beep and a message, leaving "12". Return in the field then
    // adds a second beep and a second message, and Backspace still edits the text.
    void getnumKeys()
    {
        TestProgram p;
        GETNUM w(p.ctx);
        auto* field = child<QLineEdit>(&w, "EF_RopingNum");
        QTest::keyClicks(field, QStringLiteral("1x2"));
        QCOMPARE(field->text(), QStringLiteral("12"));
        QCOMPARE(p.prompter().beeps(), 1);
        QCOMPARE(p.prompter().lastMessage().text, QStringLiteral("Roping Number Must Be Numeric"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(p.prompter().beeps(), 2);
        QCOMPARE(p.prompter().messages().size(), 2);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("1"));
    }
};

// The windows need a full widget application.
QTEST_MAIN(TestEventWindows)
#include "test_eventwindows.moc"
