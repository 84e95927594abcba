/*
 * Widget tests drive the schedule window, its details window SchedDtl and Advanced Functions
 * through clicks, keystrokes and menu triggers on named children. After each step they check the
 * stored tournaments, the selected tournament, the prompts and the signals. Office seeds an
 * installation with a list of records and shows the Central Office; openSchedule then opens the
 * schedule, and stored() rereads the main database so checks see what was really saved. The
 * prompter records messages and beeps and answers from a queue, so a confirmation path is chosen
 * by queuing answers before the click. cleanup closes every window after each test so none is
 * found by the next.
 */
#include "app/centraloffice.h"
#include "members/ruleedit.h"
#include "platform/helpcontexts.h"
#include "shell/maindatabase.h"
#include "support/tournamentoffice.h"
#include "support/windowtest.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/advanced.h"
#include "tournaments/schedule.h"
#include "tournaments/scheduledetail.h"
#include "tournaments/tournamentstore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

QString detail(QWidget* schedule, const char* name)
{
    // The schedule shows the selected tournament in labels that carry the same object names as the
    // details window's edit fields.
    return schedule->findChild<QLabel*>(QLatin1String(name))->text();
}

QTableWidget* grid(QWidget* schedule)
{
    return schedule->findChild<QTableWidget*>(QStringLiteral("Grid1"));
}

QString cell(QWidget* schedule, int row, int column)
{
    // Rows are counted from 1 to match clickRow; a row with no item reads as an empty string,
    // which is how an empty schedule's single blank row reads.
    const QTableWidgetItem* item = grid(schedule)->item(row - 1, column);
    return item ? item->text() : QString();
}

// A click on a grid row (1 = first tournament), as the mouse gives it.
void clickRow(QWidget* schedule, int row, bool twice = false)
{
    QTableWidget* g = grid(schedule);
    // Clicks the centre of column 2 in the row, mapped to viewport coordinates; a double click is
    // preceded by a single click, as a real mouse gives it.
    const QPoint at = g->visualRect(g->model()->index(row - 1, 2)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
}

// Types a tournament into the details window (fields left empty keep what they hold).
void enter(QWidget* details, const QString& name, const QString& date, const QString& time,
           const QString& fee)
{
    // Fields are filled in the order name, date, time, fee, each through retype.
    retype(details, "EF_TournamentName", name);
    retype(details, "EF_Date", date);
    retype(details, "EF_Time", time);
    retype(details, "EF_EntryFee", fee);
}

// A tournament-mode installation with its Central Office showing.
struct Office : TournamentOffice {
    // Seeds the store with the given records and shows the Central Office, so openSchedule can be
    // called at once.
    explicit Office(const QList<TournamentRecord>& schedule = {}) : TournamentOffice(schedule)
    {
        showOffice();
    }
    QList<TournamentRecord> stored()
    {
        // Opens a fresh store on every call and fetches each row's full record, so the result
        // reflects the database now, in the store's row order; the tests index that list by the
        // order in which records were added.
        TournamentStore store(p.state().mainDatabasePath);
        QList<TournamentRecord> out;
        for (const auto& row : store.rows())
            out.append(*store.record(row.id));
        return out;
    }
    QString lastMessage() { return p.prompter().lastMessage().text; }
};

} // namespace

class TestScheduleWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and data row, so windows left open cannot be found by later
    // tests.
    void cleanup() { closeAllWindows(); }

    // The whole visit: two tournaments added, one selected and changed, its database made
    // through "Pre-Reg", the other deleted.
    void aVisitToTheSchedule()
    {
        Office o;
        // Club defaults set before the schedule opens; the add window prefills name and city from
        // them.
        o.p.state().club.name = QStringLiteral("Miami Valley Club");
        o.p.state().club.city = QStringLiteral("Dayton");
        o.p.state().club.location = QStringLiteral("Civic Hall");
        Schedule* schedule = o.openSchedule();
        QVERIFY(schedule);
        QCOMPARE(schedule->windowTitle(), QStringLiteral("Rodeo Information"));
        QVERIFY(!o.office->isVisible()); // HideParent
        // An empty schedule still shows one blank row, and clicking it selects no tournament.
        QCOMPARE(grid(schedule)->rowCount(), 1);
        QCOMPARE(cell(schedule, 1, 2), QString());
        clickRow(schedule, 1); // the blank row selects nothing
        QVERIFY(!o.p.state().tournament.isSelected());

        // Command3D2 opens the details window in add mode over a hidden schedule; the details
        // window's Command3D1, which opens Advanced Functions in update mode, is hidden in add
        // mode.
        click(schedule, "Command3D2");
        QWidget* add = window("SchedDtl");
        QVERIFY(add);
        QVERIFY(!schedule->isVisible());
        QCOMPARE(field(add, "EF_TournamentName")->text(), QStringLiteral("Miami Valley Club"));
        QCOMPARE(field(add, "EF_City")->text(), QStringLiteral("Dayton"));
        QVERIFY(field(add, "EF_Date")->text().isEmpty());
        QVERIFY(!add->findChild<QPushButton*>(QStringLiteral("Command3D1"))->isVisible());

        enter(add, QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"),
              QStringLiteral("09:30"), QStringLiteral("15"));
        // Index 4 of the type list is "Novice", checked in the store below.
        add->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(4); // Novice
        // Command1 saves; no prompt means every check passed. After a save in add mode the form is
        // cleared, club defaults and type included, so the second tournament is stored with an
        // empty type.
        click(add, "Command1");
        QCOMPARE(o.p.prompter().messages().size(), 0);
        // Everything is empty for the next one, club defaults included.
        QVERIFY(field(add, "EF_TournamentName")->text().isEmpty());
        QVERIFY(field(add, "EF_City")->text().isEmpty());
        QCOMPARE(add->findChild<QComboBox*>(QStringLiteral("Combo1"))->currentIndex(), -1);

        enter(add, QStringLiteral("O'Brien's Cup"), QStringLiteral("07/04/2026"),
              QStringLiteral("13:00"), QStringLiteral("20"));
        // Location and city must be typed for the second tournament, since the cleared form no
        // longer holds the club defaults and both are required.
        type(add, "EF_Location", QStringLiteral("Fairgrounds"));
        type(add, "EF_City", QStringLiteral("Xenia"));
        click(add, "Command1");
        QCOMPARE(o.stored().size(), 2);
        QCOMPARE(o.stored()[0].type, QStringLiteral("Novice"));
        QCOMPARE(o.stored()[1].name, QStringLiteral("O'Brien's Cup"));
        QCOMPARE(o.stored()[1].type, QString());

        click(add, "Command2");
        // Lets queued events run so the schedule is shown again and reloaded with both rows.
        QTest::qWait(0);
        QVERIFY(schedule->isVisible());
        QCOMPARE(grid(schedule)->rowCount(), 2);
        // Grid columns run date, time, name, type, then location.
        QCOMPARE(cell(schedule, 1, 0), QStringLiteral("06/20/2026"));
        QCOMPARE(cell(schedule, 2, 2), QStringLiteral("O'Brien's Cup"));
        QCOMPARE(cell(schedule, 1, 3), QStringLiteral("Novice"));

        // Select the second, change it through a double click.
        clickRow(schedule, 2);
        // A single click fills the labels with the stored text ("20"), while the edit field below
        // shows "20.00" through feeText, and saving then stores "20.00".
        QCOMPARE(detail(schedule, "EF_TournamentName"), QStringLiteral("O'Brien's Cup"));
        QCOMPARE(detail(schedule, "EF_City"), QStringLiteral("Xenia"));
        QCOMPARE(detail(schedule, "EF_EntryFee"), QStringLiteral("20"));
        clickRow(schedule, 2, true);
        QWidget* update = window("SchedDtl");
        QVERIFY(update);
        QCOMPARE(field(update, "EF_EntryFee")->text(), QStringLiteral("20.00"));
        QCOMPARE(update->findChild<QPushButton*>(QStringLiteral("Command1"))->text(),
                 QStringLiteral("Update Information"));
        retype(update, "EF_Time", QStringLiteral("14:15"));
        click(update, "Command1");
        QVERIFY(window("SchedDtl")); // stays open
        QCOMPARE(o.stored()[1].time, QStringLiteral("14:15"));
        QCOMPARE(o.stored()[1].registrationFee, QStringLiteral("20.00"));
        click(update, "Command2");
        QTest::qWait(0);
        QCOMPARE(cell(schedule, 2, 1), QStringLiteral("14:15"));
        QCOMPARE(detail(schedule, "EF_Time"), QStringLiteral("14:15"));

        // Its database comes with "Pre-Reg".
        QSignalSpy preReg(schedule, &Schedule::preRegRequested);
        trigger(schedule, "mnuPreReg");
        QCOMPARE(preReg.count(), 1);
        QCOMPARE(preReg.first().first().value<QWidget*>(), schedule);
        QVERIFY(QFile::exists(o.p.path(QStringLiteral("T070426.MDB"))));
        QCOMPARE(o.stored()[1].databaseName, QStringLiteral("T070426"));
        QCOMPARE(o.p.state().tournament.databasePath, o.p.path(QStringLiteral("T070426.MDB")));
        QVERIFY(!schedule->isVisible()); // under the pre-registration window
        window("PreReg")->close();
        QVERIFY(schedule->isVisible());

        // Delete the first.
        clickRow(schedule, 1);
        // The queued Yes answers the confirmation, whose default button 1 is No. After the delete
        // the labels are emptied and nothing is selected, so Pre-Reg is refused and emits nothing
        // more.
        o.p.prompter().queueAnswer(Prompter::Answer::Yes);
        click(schedule, "Command3D3");
        QCOMPARE(o.lastMessage(), QStringLiteral("Delete this Tournament Record?"));
        QCOMPARE(o.p.prompter().lastMessage().title, QStringLiteral("Confirm Delete"));
        QCOMPARE(o.p.prompter().lastMessage().defaultButton, 1); // No
        QCOMPARE(o.stored().size(), 1);
        QCOMPARE(o.stored()[0].name, QStringLiteral("O'Brien's Cup"));
        QCOMPARE(grid(schedule)->rowCount(), 1);
        QCOMPARE(detail(schedule, "EF_TournamentName"), QString());
        trigger(schedule, "mnuPreReg");
        QCOMPARE(o.lastMessage(), QStringLiteral("A Tournament Must Be Selected"));
        QCOMPARE(preReg.count(), 1);

        // Command3D4 leaves the schedule and shows the Central Office again.
        click(schedule, "Command3D4");
        QVERIFY(o.office->isVisible());
    }

    void deleteAnsweredNoKeepsTheRecord()
    {
        Office o({tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))});
        Schedule* schedule = o.openSchedule();
        clickRow(schedule, 1);
        // No keeps the record and clears the grid highlight, but the labels still show Spring
        // Open. The later Delete acts on it with no row highlighted, so the selection held in
        // state survives the No.
        o.p.prompter().queueAnswer(Prompter::Answer::No);
        click(schedule, "Command3D3");
        QCOMPARE(o.stored().size(), 1);
        QVERIFY(grid(schedule)->selectedItems().isEmpty());
        QCOMPARE(detail(schedule, "EF_TournamentName"), QStringLiteral("Spring Open"));

        o.p.state().confirmDelete = false; // no question at all
        click(schedule, "Command3D3");
        QCOMPARE(o.stored().size(), 0);
        // The single message is the first confirmation; with confirmDelete off the second delete
        // asks nothing.
        QCOMPARE(o.p.prompter().messages().size(), 1);
    }

    void menusAndButtonsWithoutASelection_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("menu");
        // Buttons are clicked and menu entries triggered; each refuses with the same message,
        // deletes nothing and opens no details window.
        QTest::newRow("Update") << "Command3D1" << false;
        QTest::newRow("Delete") << "Command3D3" << false;
        QTest::newRow("Flyers") << "mnuFlyers" << true;
        QTest::newRow("Labels") << "mnuLabels" << true;
        QTest::newRow("Pre-Reg") << "mnuPreReg" << true;
        QTest::newRow("Check-In") << "mnuCheckIn" << true;
        QTest::newRow("PAIRing") << "mnuPairing" << true;
    }
    void menusAndButtonsWithoutASelection()
    {
        QFETCH(QString, name);
        QFETCH(bool, menu);
        Office o({tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))});
        Schedule* schedule = o.openSchedule();
        if (menu)
            trigger(schedule, qPrintable(name));
        else
            click(schedule, qPrintable(name));
        QCOMPARE(o.lastMessage(), QStringLiteral("A Tournament Must Be Selected"));
        QCOMPARE(o.stored().size(), 1);
        QVERIFY(!window("SchedDtl"));
    }

    void menusAskForTheirWindows()
    {
        Office o({tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))});
        Schedule* schedule = o.openSchedule();
        // Flyers and Labels emit at once; Check-In and Pairing are refused with their own texts
        // until Pre-Reg has run for the tournament, after which each emits once.
        QCOMPARE(schedule->menuBar()->actions().size(), 6);
        QSignalSpy flyers(schedule, &Schedule::flyersRequested);
        QSignalSpy labels(schedule, &Schedule::labelsRequested);
        QSignalSpy checkIn(schedule, &Schedule::checkInRequested);
        QSignalSpy pairing(schedule, &Schedule::pairingRequested);
        clickRow(schedule, 1);
        trigger(schedule, "mnuFlyers");
        trigger(schedule, "mnuLabels");
        QCOMPARE(flyers.count(), 1);
        QCOMPARE(labels.count(), 1);
        trigger(schedule, "mnuCheckIn");
        QCOMPARE(o.lastMessage(), QStringLiteral("No Players Registered for This Tournament"));
        trigger(schedule, "mnuPairing");
        QCOMPARE(o.lastMessage(), QStringLiteral("No Players Have Registered For This Tournament"));
        QCOMPARE(checkIn.count() + pairing.count(), 0);
        trigger(schedule, "mnuPreReg");
        trigger(schedule, "mnuCheckIn");
        trigger(schedule, "mnuPairing");
        QCOMPARE(checkIn.count(), 1);
        QCOMPARE(pairing.count(), 1);
    }

    // Both Help menus had no command; each now opens the guide at its window's page.
    void helpMenusOpenTheirWindowsPages()
    {
        Office o({tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))});
        Schedule* schedule = o.openSchedule();
        trigger(schedule, "mnuHelpWindow");
        click(schedule, "Command3D2");
        QWidget* details = window("SchedDtl");
        QVERIFY(details);
        trigger(details, "mnuHelpWindow");
        // Help requests are recorded in order, one context per window.
        QCOMPARE(o.p.help().requests,
                 QList<int>({helpcontext::kSchedule, helpcontext::kTournamentDetails}));
    }

    void columnsScaleWithTheGrid()
    {
        Office o;
        // With resizing allowed, column 2 keeps the same share of the grid width within 0.01 after
        // the window widens by half, so widths scale with the grid rather than staying fixed.
        o.p.state().allowResize = true;
        Schedule* schedule = o.openSchedule();
        QTableWidget* g = grid(schedule);
        QCOMPARE(g->horizontalHeaderItem(0)->text(), QStringLiteral("DATE"));
        QCOMPARE(g->horizontalHeaderItem(4)->text(), QStringLiteral("LOCATION"));
        QCOMPARE(g->horizontalHeaderItem(0)->textAlignment(), int(Qt::AlignCenter));
        const auto widthRatio = [g] { return double(g->columnWidth(2)) / g->width(); };
        QVERIFY(qAbs(widthRatio() - 0.3429) < 0.01);
        schedule->resize(schedule->width() * 3 / 2, schedule->height());
        QTest::qWait(0);
        QVERIFY(qAbs(widthRatio() - 0.3429) < 0.01);
    }

    void detailsKeyRules()
    {
        Office o;
        Schedule* schedule = o.openSchedule();
        click(schedule, "Command3D2");
        QWidget* add = window("SchedDtl");
        // As in the rules tests, the "3" of "13" and the "4" of "24" are refused with a message.
        // Below, the second point in "1.5.0" and the letter in the zip are dropped with one beep
        // each and no message. The name is capped at 25 characters and the directions box at 100
        // of the 120 typed.
        type(add, "EF_Date", QStringLiteral("13"));
        QCOMPARE(field(add, "EF_Date")->text(), QStringLiteral("1"));
        QCOMPARE(o.lastMessage(),
                 QStringLiteral("Tournament Date Must Be In The Format: MM/DD/YYYY"));
        type(add, "EF_Time", QStringLiteral("24"));
        QCOMPARE(field(add, "EF_Time")->text(), QStringLiteral("2"));
        QCOMPARE(o.lastMessage(),
                 QStringLiteral("Tournament Time Must Be In The Format: HH:MM (00:00 thru 23:59)"));
        const int messages = int(o.p.prompter().messages().size());
        const int beeps = o.p.prompter().beeps();
        type(add, "EF_FirstPrize", QStringLiteral("1.5.0"));
        QCOMPARE(field(add, "EF_FirstPrize")->text(), QStringLiteral("1.50"));
        type(add, "EF_ZipCode", QStringLiteral("45a402"));
        QCOMPARE(field(add, "EF_ZipCode")->text(), QStringLiteral("45402"));
        QCOMPARE(o.p.prompter().beeps(), beeps + 2);
        QCOMPARE(int(o.p.prompter().messages().size()), messages); // money and zip only beep
        QCOMPARE(field(add, "EF_TournamentName")->maxLength(), 25);
        QTest::keyClicks(add->findChild<QPlainTextEdit*>(QStringLiteral("EF_Directions")),
                         QString(120, u'x'));
        QCOMPARE(
            add->findChild<QPlainTextEdit*>(QStringLiteral("EF_Directions"))->toPlainText().size(),
            100);
    }

    void saveRefusalsPutTheCursorBack()
    {
        Office o;
        Schedule* schedule = o.openSchedule();
        click(schedule, "Command3D2");
        auto* add = qobject_cast<SchedDtl*>(window("SchedDtl"));
        enter(add, QStringLiteral("Fall Tournament"), QStringLiteral("06/20/2026"),
              QStringLiteral("09:00"), QString());
        type(add, "EF_Location", QStringLiteral("Hall"));
        type(add, "EF_City", QStringLiteral("Troy"));
        // save() returns false on a refusal and moves focus to the field the check reports; before
        // each later save, focus is moved to City so any move is visible.
        QVERIFY(!add->save());
        QCOMPARE(o.lastMessage(), QStringLiteral("Do not use the word [Tournament] in the name"));
        QCOMPARE(add->focusWidget(), field(add, "EF_TournamentName"));
        retype(add, "EF_TournamentName", QStringLiteral("Fall Open"));
        retype(add, "EF_Date", QStringLiteral("02/31/2026"));
        field(add, "EF_City")->setFocus();
        QVERIFY(!add->save());
        QCOMPARE(o.lastMessage(),
                 QStringLiteral("Tournament Date Must Be In The Format: MM/DD/YYYY"));
        QCOMPARE(add->focusWidget(), field(add, "EF_Date"));
        retype(add, "EF_Date", QStringLiteral("05/25/2026"));
        field(add, "EF_City")->setFocus();
        QVERIFY(!add->save());
        // The future check reports no field, so focus stays on City.
        QCOMPARE(o.lastMessage(), QStringLiteral("Tournament Must Be Scheduled in the Future"));
        QCOMPARE(add->focusWidget(), field(add, "EF_City")); // unchanged
        retype(add, "EF_Date", QStringLiteral("05/26/2026"));
        QVERIFY(add->save());
        QCOMPARE(o.stored().size(), 1);
        // After a successful save in add mode the form is cleared and focus returns to the name
        // field.
        QCOMPARE(add->focusWidget(), field(add, "EF_TournamentName"));
    }

    void exitFromUpdateLeavesTheRecord()
    {
        Office o({tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))});
        const TournamentRecord before = o.stored().first();
        Schedule* schedule = o.openSchedule();
        clickRow(schedule, 1);
        click(schedule, "Command3D1");
        QWidget* update = window("SchedDtl");
        // The seeded fee is shown as ".50" through feeText; the city is then edited and the window
        // left through Command2 without saving, and the stored record must equal the one read
        // before.
        QCOMPARE(field(update, "EF_EntryFee")->text(), QStringLiteral(".50"));
        retype(update, "EF_City", QStringLiteral("Somewhere"));
        click(update, "Command2");
        QCOMPARE(o.stored().first(), before);
    }

    void unknownTypeIsKept()
    {
        TournamentRecord r =
            tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"));
        // A type outside the nine-type list is shown as it stands in the combo box and saved back
        // unchanged.
        r.type = QStringLiteral("Blitz");
        Office o({r});
        Schedule* schedule = o.openSchedule();
        clickRow(schedule, 1);
        click(schedule, "Command3D1");
        auto* update = qobject_cast<SchedDtl*>(window("SchedDtl"));
        QCOMPARE(update->findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText(),
                 QStringLiteral("Blitz"));
        QVERIFY(update->save());
        QCOMPARE(o.stored().first().type, QStringLiteral("Blitz"));
    }

    void modeColours()
    {
        Office o;
        Schedule* schedule = o.openSchedule();
        click(schedule, "Command3D2");
        auto* add = qobject_cast<SchedDtl*>(window("SchedDtl"));
        QCOMPARE(add->backColour(), QColor(128, 255, 255)); // AddBackColor 16777088
        QCOMPARE(add->findChild<QLabel*>(QStringLiteral("lblCity"))->palette().window().color(),
                 QColor(128, 255, 255));
        QColor offered;
        QColor answer(Qt::black);
        // The injected picker receives the current colour and returns the answer. Black is taken
        // as no choice, leaving both colour and setting unchanged; any other colour is stored as
        // red + green*256 + blue*65536, here 10 + 5120 + 1966080 = 1971210.
        add->setColourPicker([&](const QColor& start) {
            offered = start;
            return answer;
        });
        trigger(add, "mnuColor");
        QCOMPARE(offered, QColor(128, 255, 255));
        QCOMPARE(add->backColour(), QColor(128, 255, 255)); // black changes nothing
        QCOMPARE(o.p.ctx.settings->read(QStringLiteral("AddBackColor")),
                 QStringLiteral("16777088"));
        answer = QColor(10, 20, 30);
        trigger(add, "mnuColor");
        QCOMPARE(add->backColour(), QColor(10, 20, 30));
        QCOMPARE(o.p.ctx.settings->read(QStringLiteral("AddBackColor")),
                 QString::number(10 + 20 * 256 + 30 * 65536));
        click(add, "Command2");

        // A record is added straight to the store and the schedule reloaded so update mode can be
        // opened; it uses its own background colour.
        TournamentStore(o.p.state().mainDatabasePath)
            .add(tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026")),
                 o.p.clock().now());
        schedule->reload();
        clickRow(schedule, 1);
        click(schedule, "Command3D1");
        auto* update = qobject_cast<SchedDtl*>(window("SchedDtl"));
        QCOMPARE(update->backColour(), QColor(255, 128, 128)); // UpdateBackColor 8421631
    }

    // With HideParent off the windows stay open together; the ones that act for a closed
    // window close with it.
    void windowsCloseWithTheirOpener()
    {
        Office o({tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))});
        o.p.state().hideParent = false;
        Schedule* schedule = o.openSchedule();
        clickRow(schedule, 1);
        click(schedule, "Command3D1");
        QWidget* update = window("SchedDtl");
        click(update, "Command3D1");
        QVERIFY(window("Advanced"));
        QVERIFY(update->isVisible());
        click(schedule, "Command3D4");
        QTest::qWait(0);
        // Sent twice so that windows whose deletion is queued while the first batch is handled are
        // also destroyed before the checks.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window("SchedDtl"));
        QVERIFY(!window("Advanced"));
    }

    void advancedFunctions()
    {
        Office o({tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))});
        Schedule* schedule = o.openSchedule();
        clickRow(schedule, 1);
        click(schedule, "Command3D1");
        QWidget* update = window("SchedDtl");
        // Advanced Functions opens over the hidden details window; its Check-In is refused while
        // no database exists, and its Pre-Reg emits with the Advanced window as the asking window,
        // making "T062026" from 06/20/2026.
        click(update, "Command3D1");
        QWidget* advanced = window("Advanced");
        QVERIFY(advanced);
        QVERIFY(!update->isVisible());
        QCOMPARE(advanced->windowTitle(), QStringLiteral("Advanced Functions"));
        QSignalSpy preReg(schedule, &Schedule::preRegRequested);
        QSignalSpy flyers(schedule, &Schedule::flyersRequested);
        click(advanced, "Command3D4");
        QCOMPARE(o.lastMessage(), QStringLiteral("No Players Registered for This Tournament"));
        click(advanced, "Command3D3");
        QCOMPARE(preReg.count(), 1);
        QCOMPARE(preReg.first().first().value<QWidget*>(), advanced);
        QVERIFY(QFile::exists(o.p.path(QStringLiteral("T062026.MDB"))));
        window("PreReg")->close();
        QVERIFY(advanced->isVisible());
        // Flyers emits and opens the announcement window over a hidden launcher; closing it with
        // Command2 shows Advanced again.
        click(advanced, "Command3D1");
        QCOMPARE(flyers.count(), 1);
        // The flyer window opens over the launcher, which comes back when it closes.
        QWidget* announcement = window("MailForm");
        QVERIFY(announcement);
        QVERIFY(!advanced->isVisible());
        click(announcement, "Command2");
        QVERIFY(advanced->isVisible());
        // Saving the details held since before the database was made keeps its name.
        click(advanced, "Command3D6");
        QVERIFY(update->isVisible());
        QVERIFY(qobject_cast<SchedDtl*>(update)->save());
        QCOMPARE(o.stored().first().databaseName, QStringLiteral("T062026"));
    }

    // A tournament database deleted behind the program's back: the schedule's "Pre-Reg" and the
    // Advanced Functions' "Rodeo Pre-Registration" both name the missing file and open nothing,
    // then offer an empty database (No by default); Yes opens pre-registration over it.
    void missingDatabaseFileBehindEitherDoor_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<bool>("yes");
        QTest::newRow("schedule menu, No") << false << false;
        QTest::newRow("schedule menu, Yes") << false << true;
        QTest::newRow("Advanced Functions, No") << true << false;
        QTest::newRow("Advanced Functions, Yes") << true << true;
    }
    void missingDatabaseFileBehindEitherDoor()
    {
        QFETCH(bool, advanced);
        QFETCH(bool, yes);
        Office o({tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))});
        Schedule* schedule = o.openSchedule();
        clickRow(schedule, 1);
        QSignalSpy preReg(schedule, &Schedule::preRegRequested);
        trigger(schedule, "mnuPreReg");
        // The first Pre-Reg makes the file, which is then removed behind the program. The queue
        // holds Ok for the not-found message and Yes or No for the offer, so exactly two prompts
        // are expected. Only Yes makes the file again and emits a second time, and the stored name
        // stays either way.
        window("PreReg")->close();
        const QString path = o.p.path(QStringLiteral("T062026.MDB"));
        QVERIFY(QFile::remove(path));
        o.p.prompter().clear();
        o.p.prompter().queueAnswer(Prompter::Answer::Ok);
        o.p.prompter().queueAnswer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        if (advanced) {
            click(schedule, "Command3D1");
            click(window("SchedDtl"), "Command3D1");
            click(window("Advanced"), "Command3D3");
        } else {
            trigger(schedule, "mnuPreReg");
        }
        const QStringList texts = o.p.prompter().texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.first(), path + QStringLiteral(" Could NOT Be Found!  Unable to Continue"));
        QCOMPARE(preReg.count(), yes ? 2 : 1);
        QCOMPARE(QFile::exists(path), yes);
        QCOMPARE(o.stored().first().databaseName, QStringLiteral("T062026"));
    }

    // A schedule that cannot be read is said once, and the window goes back to the Central Office.
    void unreadableScheduleIsSaidOnce()
    {
        Office o;
        // Dropping the table makes the schedule unreadable.
        maindatabase::open(o.p.state().mainDatabasePath)
            .exec(QStringLiteral("DROP TABLE Tournaments"));
        Schedule* schedule = o.openSchedule();
        QVERIFY(schedule);
        QEvent activate(QEvent::WindowActivate);
        // The window is activated again as after the message closes; the message count stays at
        // one, QTRY_VERIFY waits for the schedule to close, and the Central Office is shown again.
        QApplication::sendEvent(schedule, &activate); // as the closed message box gives it
        QCOMPARE(o.p.prompter().messages().size(), 1);
        QVERIFY(o.lastMessage().contains(QStringLiteral("holds no tournament schedule")));
        QTRY_VERIFY(!window("Schedule"));
        QVERIFY(o.office->isVisible());
        QCOMPARE(o.p.prompter().messages().size(), 1);
    }

    // "Update Information" makes the saved values the selected tournament's at once.
    void advancedFunctionsUseTheSavedDetails()
    {
        Office o({tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))});
        Schedule* schedule = o.openSchedule();
        clickRow(schedule, 1);
        click(schedule, "Command3D1");
        QWidget* update = window("SchedDtl");
        retype(update, "EF_TournamentName", QStringLiteral("Spring Classic"));
        retype(update, "EF_EntryFee", QStringLiteral("30"));
        // In update mode a save pushes the values into the selected tournament at once; the fee is
        // compared as a number since the stored text is formatted.
        QVERIFY(qobject_cast<SchedDtl*>(update)->save());
        const SelectedTournament& selected = o.p.state().tournament;
        QCOMPARE(selected.record.name, QStringLiteral("Spring Classic"));
        QCOMPARE(selected.record.registrationFee.toDouble(), 30.0);
        click(update, "Command3D1");
        QWidget* advanced = window("Advanced");
        QSignalSpy preReg(schedule, &Schedule::preRegRequested);
        // Pre-Reg from Advanced Functions then emits once and shows no not-found message.
        click(advanced, "Command3D3");
        QCOMPARE(preReg.count(), 1);
        QVERIFY(!o.lastMessage().contains(QStringLiteral("Could NOT Be Found!")));
    }
};

// Widgets need a full QApplication, unlike the rules test.
QTEST_MAIN(TestScheduleWindows)
#include "test_schedulewindows.moc"
