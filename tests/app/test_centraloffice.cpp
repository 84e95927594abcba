/*
 * Qt Test cases that drive the CentralOffice window through a TestProgram fixture. Each case
 * starts the program, sets state or settings, builds the office on p.ctx, then checks titles,
 * button captions, menu items and which windows are visible. Child windows are located by object
 * name. Several cases follow the hide-and-show chain between the office, the tournament schedule
 * and the windows the schedule opens. Answers to questions are queued on the fixture's prompter
 * before the action that asks them.
 */
#include "app/centraloffice.h"
#include "labels/labelstore.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/twips.h"
#include "support/testdir.h"
#include "support/windowtest.h"
#include "tournaments/schedule.h"
#include "tournaments/tournamentstore.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class TestCentralOffice : public QObject {
    Q_OBJECT
private:
    // Captions of the command buttons, found by the object names Command3D1 to Command3D4.
    static QString buttonText(QWidget* w, int i)
    {
        return w->findChild<QPushButton*>(QStringLiteral("Command3D%1").arg(i))->text();
    }
    static QAction* action(QWidget* w, const QString& name) { return w->findChild<QAction*>(name); }

private Q_SLOTS:
    void teamRopingMode()
    {
        // startUp alone, with eventKinds left as loaded, brings the office up in team roping mode.
        TestProgram p;
        p.startUp();
        CentralOffice office(p.ctx);
        office.show();
        QCOMPARE(office.objectName(), QStringLiteral("Rodeo"));
        QCOMPARE(office.windowTitle(), QStringLiteral("Team Roping"));
        QCOMPARE(office.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("Team Roping"));
        QCOMPARE(buttonText(&office, 1), QStringLiteral("Registration"));
        QCOMPARE(buttonText(&office, 2), QStringLiteral("Determine Teams"));
        QCOMPARE(buttonText(&office, 3), QStringLiteral("Post Results/Determine Winner"));
        QCOMPARE(buttonText(&office, 4), QStringLiteral("Exit"));
        // In this mode the Events menu is hidden while Options stays reachable, and the second
        // Options item starts checked.
        QVERIFY(!office.findChild<QMenu*>(QStringLiteral("mnuEvents"))->menuAction()->isVisible());
        QVERIFY(office.findChild<QMenu*>(QStringLiteral("mnuOptions"))->menuAction()->isVisible());
        QVERIFY(action(&office, QStringLiteral("mnuOptionsItem2"))->isChecked());
        // Only the prefix is compared, so the check holds for any version text.
        QVERIFY(office.findChild<QLabel*>(QStringLiteral("lblBannerVersion"))
                    ->text()
                    .startsWith(QStringLiteral("Version ")));
    }

    void tournamentMode()
    {
        TestProgram p;
        p.startUp();
        // Set before the office is constructed; with this value the office shows its Central
        // Office layout.
        p.state().eventKinds = QStringLiteral("YYNNNNNN");
        CentralOffice office(p.ctx);
        QCOMPARE(office.windowTitle(), QStringLiteral("Central Office"));
        QCOMPARE(buttonText(&office, 1), QStringLiteral("Personal Data"));
        QCOMPARE(buttonText(&office, 3), QStringLiteral("Reporting"));
        // Opening in this mode leaves no event active.
        QCOMPARE(p.state().activeEvent, QString());
        QVERIFY(office.findChild<QMenu*>(QStringLiteral("mnuEvents"))->menuAction()->isVisible());
        // With this eventKinds value the second Events item is enabled and the third is not.
        QVERIFY(action(&office, QStringLiteral("mnuEventsItem2"))->isEnabled());
        QVERIFY(!action(&office, QStringLiteral("mnuEventsItem3"))->isEnabled());
        QVERIFY(office.findChild<QMenu*>(QStringLiteral("mnuOptions"))->menuAction()->isVisible());
    }

    // The Options menu is how the operator reaches the shell's flags and the club defaults.
    void optionsMenuOpensDefaultSettings_data()
    {
        QTest::addColumn<QString>("eventKinds");
        QTest::newRow("team roping") << "YNNNNNNN";
        QTest::newRow("tournament") << "NNNNNNNN";
    }
    // Both modes must offer the same Options menu, ending in Default Settings.
    void optionsMenuOpensDefaultSettings()
    {
        QFETCH(QString, eventKinds);
        TestProgram p;
        p.startUp();
        p.state().eventKinds = eventKinds;
        CentralOffice office(p.ctx);
        office.show();
        auto* options = office.findChild<QMenu*>(QStringLiteral("mnuOptions"));
        QVERIFY(office.menuBar()->actions().contains(options->menuAction()));
        QVERIFY(options->menuAction()->isVisible());
        QStringList items;
        // Separators would appear as "-", so the expected list also asserts there are none.
        for (QAction* a : options->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, QStringList({"Hide Parent", "Confirm Delete", "Allow Resize",
                                     "Installation Kind", "Default Settings"}));
        // The action is found by its object name, Defaults, not by its caption.
        action(&office, QStringLiteral("Defaults"))->trigger();
        QWidget* defaults = window("DfltOpts");
        QVERIFY(defaults);
        QCOMPARE(defaults->windowTitle(), QStringLiteral("Define System Defaults"));
        defaults->close();
        // QTRY_VERIFY polls, giving the office time to reappear after the dialog's close is
        // handled.
        QTRY_VERIFY(office.isVisible());
    }

    // The installation's kind is chosen from the Options menu; Yes writes the flags and brings
    // the Central Office back in that mode, No changes nothing.
    void installationKindFromTheOptionsMenu_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("firstButton");
        QTest::newRow("to tournament mode") << "YNNNNNNN"
                                            << "mnuKindTournament"
                                            << "NNNNNNNN"
                                            << "Personal Data";
        QTest::newRow("to team roping") << "NNNNNNNN"
                                        << "mnuKindTeamRoping"
                                        << "YNNNNNNN"
                                        << "Registration";
    }
    void installationKindFromTheOptionsMenu()
    {
        QFETCH(QString, from);
        QFETCH(QString, item);
        QFETCH(QString, to);
        QFETCH(QString, firstButton);
        TestProgram p;
        p.startUp();
        // The stored setting and the in-memory state both start at the from value, so the office
        // and a later startUp agree on the starting mode.
        p.ctx.settings->write(QStringLiteral("EventKinds"), from);
        p.state().eventKinds = from;
        CentralOffice office(p.ctx);
        office.show();
        const QString before = buttonText(&office, 1);
        QVERIFY(!action(&office, item)->isChecked());

        // The answer is queued before the trigger, and lastMessage is read right after it, because
        // the question is asked during the trigger call itself.
        p.prompter().queueAnswer(Prompter::Answer::No);
        action(&office, item)->trigger();
        QCOMPARE(p.prompter().lastMessage().title, QStringLiteral("Installation Kind"));
        // A refused change leaves the setting, the first button caption and the item's check mark
        // as they were.
        QCOMPARE(p.ctx.settings->read(QStringLiteral("EventKinds")), from);
        QCOMPARE(buttonText(&office, 1), before);
        QVERIFY(!action(&office, item)->isChecked());

        p.prompter().queueAnswer(Prompter::Answer::Yes);
        action(&office, item)->trigger();
        QCOMPARE(p.ctx.settings->read(QStringLiteral("EventKinds")), to);
        QCOMPARE(buttonText(&office, 1), firstButton);
        QVERIFY(action(&office, item)->isChecked());
        QVERIFY(office.isVisible());
        // And the next start is in that mode.
        QVERIFY(p.startUp().isEmpty());
        QCOMPARE(p.state().eventKinds, to);
    }

    void optionToggleWritesSetting()
    {
        TestProgram p;
        p.startUp();
        CentralOffice office(p.ctx);
        // mnuOptionsItem1 toggles ConfirmDelete; it starts on, so the first trigger turns it off.
        action(&office, QStringLiteral("mnuOptionsItem1"))->trigger();
        QCOMPARE(p.state().confirmDelete, false);
        // The setting is stored as "0" for off and "-1" for on.
        QCOMPARE(p.ctx.settings->read(QStringLiteral("ConfirmDelete")), QStringLiteral("0"));
        QVERIFY(!action(&office, QStringLiteral("mnuOptionsItem1"))->isChecked());
        action(&office, QStringLiteral("mnuOptionsItem1"))->trigger();
        QCOMPARE(p.ctx.settings->read(QStringLiteral("ConfirmDelete")), QStringLiteral("-1"));
    }

    void allowResizeOffSnapsBack()
    {
        TestProgram p;
        p.startUp();
        // Set before construction, so the office starts with resizing disallowed.
        p.state().allowResize = false;
        CentralOffice office(p.ctx);
        office.show();
        office.resize(1200, 1000);
        // A larger resize is undone back to 7470 by 6570 twips; polling is needed because the snap
        // back follows the resize event.
        QTRY_COMPARE(office.size(), QSize(twips::toPixels(7470), twips::toPixels(6570)));
    }

    void allowResizeOnKeepsMinimumScalesAndSaves()
    {
        TestProgram p;
        p.startUp();
        CentralOffice office(p.ctx);
        office.show();
        // With resizing allowed the office still opens at 7470 by 6570 twips.
        QCOMPARE(office.size(), QSize(twips::toPixels(7470), twips::toPixels(6570)));
        auto* button = office.findChild<QPushButton*>(QStringLiteral("Command3D1"));
        const QRect before = button->geometry();
        const int canvasWidth = office.centralWidget()->width();
        // Widening the window by the canvas width doubles the canvas, so the button's scaled
        // position and width can be checked against twice their old values.
        office.resize(office.width() + canvasWidth, office.height());
        QTRY_COMPARE(office.centralWidget()->width(), 2 * canvasWidth);
        // A tolerance of 2 pixels absorbs rounding in the scaling; the height must stay unchanged
        // because only the width grew.
        QVERIFY(qAbs(button->geometry().left() - 2 * before.left()) <= 2);
        QVERIFY(qAbs(button->geometry().width() - 2 * before.width()) <= 2);
        QCOMPARE(button->geometry().height(), before.height());
        // Resizing writes a value under the office's object name, Rodeo; only its leading space is
        // checked.
        QVERIFY(p.ctx.settings->read(QStringLiteral("Rodeo")).startsWith(u' '));
        // Shrinking below the starting size is refused: the office returns to 7470 by 6570 twips,
        // so that size is also its minimum.
        office.resize(100, 100);
        QTRY_COMPARE(office.size(), QSize(twips::toPixels(7470), twips::toPixels(6570)));
    }

    void helpAndProductInformation()
    {
        TestProgram p;
        p.startUp();
        CentralOffice office(p.ctx);
        office.show();
        action(&office, QStringLiteral("mnuHelp"))->trigger();
        // The Help item makes exactly one help request, with the number 0.
        QCOMPARE(p.help().requests, QList<int>({0}));
        action(&office, QStringLiteral("mnuProdInfo"))->trigger();
        QWidget* info = window("ProdInfo");
        QVERIFY(info);
        QCOMPARE(info->windowTitle(), QStringLiteral("Corravin Information"));
        QVERIFY(!office.isVisible()); // hidden while its child is open
        // Command3D1 of the information window closes it, which shows the office again.
        info->findChild<QPushButton*>(QStringLiteral("Command3D1"))->click();
        QTRY_VERIFY(office.isVisible());
    }

    // "Rodeo Events" opens the schedule; its "Labels" opens label selection over it.
    void tournamentScheduleAndItsLabels()
    {
        TestProgram p;
        p.startUp();
        // The label file is made in the test directory before the Labels window is opened.
        labelstore::ensureFile(p.dir());
        p.state().eventKinds = QStringLiteral("NNNNNNNN");
        TournamentRecord r;
        r.name = QStringLiteral("Spring Open");
        r.date = QStringLiteral("06/20/2026");
        // A stored tournament gives the schedule a row to select before the Labels item is used.
        TournamentStore(p.state().mainDatabasePath).add(r, p.clock().now());
        CentralOffice office(p.ctx);
        office.show();
        // In tournament mode the second command button opens the schedule window and hides the
        // office.
        office.findChild<QPushButton*>(QStringLiteral("Command3D2"))->click();
        auto* schedule = qobject_cast<Schedule*>(window("Schedule"));
        QVERIFY(schedule);
        QVERIFY(!office.isVisible());
        schedule->selectRow(1);
        action(schedule, QStringLiteral("mnuLabels"))->trigger();
        QWidget* labels = window("SeLabel");
        QVERIFY(labels);
        // Each level hides only the window that opened it. Closing the labels shows the schedule,
        // and closing the schedule shows the office.
        QVERIFY(!schedule->isVisible());
        labels->close();
        QVERIFY(schedule->isVisible());
        schedule->close();
        QVERIFY(office.isVisible());
        // Flushes the deletions posted by the closed windows while p, whose ctx they were built
        // with, still exists.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void hideParentFollowsTheSetting()
    {
        TestProgram p;
        p.startUp();
        QWidget opener;
        opener.show();
        p.state().hideParent = false;
        {
            QWidget child;
            // With hideParent false, showing the child leaves the opener visible.
            HideParent::attach(&child, &opener, p.state());
            child.show();
            QVERIFY(opener.isVisible());
        }
        p.state().hideParent = true;
        QWidget child;
        HideParent::attach(&child, &opener, p.state());
        child.show();
        QVERIFY(!opener.isVisible());
        p.state().hideParent = false; // closing shows the opener whatever the setting says now
        child.close();
        // The opener comes back even though the setting is now off, so the hiding decided at show
        // time governs the close.
        QVERIFY(opener.isVisible());
    }

    void aChainOfWindowsHidesAndShowsOneLevelAtATime()
    {
        TestProgram p;
        p.startUp();
        p.state().hideParent = true;
        QWidget office;
        QWidget work;
        QWidget picker;
        HideParent::attach(&work, &office, p.state());
        // Each attach links one child to one parent, making the chain office, work, picker.
        HideParent::attach(&picker, &work, p.state());
        office.show();
        work.show();
        QVERIFY(!office.isVisible());
        picker.show();
        QVERIFY(!work.isVisible());
        QVERIFY(!office.isVisible()); // the work window is hidden, not closed
        picker.close();
        // Closing the picker shows only its direct parent; the office stays hidden until work
        // closes.
        QVERIFY(work.isVisible());
        QVERIFY(!office.isVisible());
        work.close();
        QVERIFY(office.isVisible());
    }

    void scheduleMenuOpensItsWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("Labels opens the label selection") << "mnuLabels"
                                                          << "SeLabel";
        QTest::newRow("Flyers opens the announcement") << "mnuFlyers"
                                                       << "MailForm";
    }
    void scheduleMenuOpensItsWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        TestProgram p;
        p.startUp();
        p.state().eventKinds = QStringLiteral("NNNNNNNN");
        TournamentRecord spring;
        spring.name = QStringLiteral("Spring Open");
        spring.date = QStringLiteral("06/20/2026");
        TournamentStore(p.state().mainDatabasePath).add(spring, p.clock().now());
        CentralOffice office(p.ctx);
        office.show();
        office.findChild<QPushButton*>(QStringLiteral("Command3D2"))->click();
        // The schedule is found by scanning top-level widgets for its object name.
        QWidget* schedule = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("Schedule"))
                schedule = w;
        }
        QVERIFY(schedule);
        auto* grid = schedule->findChild<QTableWidget*>(QStringLiteral("Grid1"));
        // A real mouse click on column 2 of the first row selects the tournament through the
        // grid's own click handling rather than selectRow.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 2)).center());
        action(schedule, item)->trigger();
        QWidget* opened = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only a visible window with the expected name counts, so a hidden instance cannot
            // satisfy the check.
            if (w->objectName() == window && w->isVisible())
                opened = w;
        }
        QVERIFY(opened);
        QVERIFY(!schedule->isVisible());
        opened->close();
        QVERIFY(schedule->isVisible());
        schedule->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void exitClosesTheOffice()
    {
        TestProgram p;
        p.startUp();
        // Built on the heap and watched by a QPointer, which becomes null once the office is
        // deleted; the check then proves Exit destroys the window rather than only hiding it.
        auto* office = new CentralOffice(p.ctx);
        QPointer<CentralOffice> guard(office);
        office->show();
        office->findChild<QPushButton*>(QStringLiteral("Command3D4"))->click();
        // Polled because the deletion completes after the click returns.
        QTRY_VERIFY(!guard);
    }
};

QTEST_MAIN(TestCentralOffice)
#include "test_centraloffice.moc"
