/*
 * Drives the pre-registration window, reached from the Central Office through the tournament
 * schedule, with one tournament and three members. Its first list holds members not registered,
 * the second those registered and not paid, the third those registered and paid. Buttons and
 * double clicks register, mark, unregister and switch the fee flag, and the tournament's Player
 * Records are read back to check what was written. Other tests open the member windows over it and
 * try to open it with no tournament file.
 */
#include "app/centraloffice.h"
#include "platform/settingsstore.h"
#include "support/tournamentoffice.h"
#include "support/windowtest.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/prereg.h"
#include "tournaments/schedule.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// A tournament-mode installation with members, its Central Office showing.
struct Office : TournamentOffice {
    // The members bring a padded ID, a missing ID and a school to abbreviate; showOffice leaves
    // the Central Office on screen.
    Office()
        : TournamentOffice(
              {tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"))})
    {
        addPlayers({"Last Name", "First Name", "USCFID", "Rating", "School"},
                   {
                       {"Cole", "Dan", "31", 1450, "Lincoln High School"},
                       {"Abel", "Amy", "0012", 900, ""},
                       {"O'Brien", "Ben", QVariant(), QVariant(), "Westview"},
                   });
        showOffice();
    }
    // The schedule with the tournament clicked, then its "Pre-Reg".
    QWidget* openPreReg() { return openForFirstTournament("mnuPreReg", "PreReg"); }
    // Rows sorted by last name as Last|School|Paid, from the tournament file the program state
    // points at.
    QStringList registered()
    {
        Database db = tournamentdatabase::open(p.state().tournament.databasePath);
        Statement s = db.prepare(QStringLiteral(
            "SELECT TPlayerLastName, TSchool, TFeePaid FROM \"Player Records\" ORDER BY 1"));
        QStringList out;
        while (s.step())
            out << s.text(0) + QLatin1Char('|') + s.text(1) + QLatin1Char('|') + s.text(2);
        return out;
    }
};

} // namespace

class TestPreRegWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registerPayAndUnregister()
    {
        Office o;
        o.p.state().feeFlag = true;
        QWidget* preReg = o.openPreReg();
        QVERIFY(preReg);
        QCOMPARE(preReg->windowTitle(), QStringLiteral("Pre-Registration"));
        // The schedule is hidden while Pre-Reg is open, and no busy cursor is left behind.
        QVERIFY(!window("Schedule"));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(button(preReg, "Command3D2")->isEnabled());
        QCOMPARE(texts(preReg, 1),
                 QStringList({"Abel, Amy [12]", "Cole, Dan [31]", "O'Brien, Ben [0]"}));
        QCOMPARE(button(preReg, "Command3D5")->text(), QStringLiteral("Mark As:  FEE PAID"));
        shoot(preReg, "PreReg-opened");

        // Two members with the register button: paid, as the fee flag says.
        select(preReg, 1, {"O'Brien, Ben [0]", "Cole, Dan [31]"});
        button(preReg, "Command3D2")->click();
        QCOMPARE(texts(preReg, 1), QStringList({"Abel, Amy [12]"}));
        // Both land in the paid list, sorted whatever the selection order.
        QCOMPARE(texts(preReg, 3), QStringList({"Cole, Dan [31]", "O'Brien, Ben [0]"}));
        QVERIFY(!QApplication::overrideCursor());

        // The flag off, then Amy by double click: not paid, and the short row.
        button(preReg, "Command3D5")->click();
        QCOMPARE(button(preReg, "Command3D5")->text(), QStringLiteral("Mark As:  NOT PAID"));
        // Switching writes 0 to the settings file at once.
        QCOMPARE(SettingsStore(o.p.ctx.settings->filePath()).read("FeeFlag"), "0");
        doubleClick(preReg, 1, "Abel, Amy [12]");
        QCOMPARE(texts(preReg, 2), QStringList({"Abel, Amy [12]"}));
        QVERIFY(texts(preReg, 1).isEmpty());
        // Amy's short row is unpaid and has no school; the other two carry abbreviated schools and
        // Y.
        QCOMPARE(o.registered(), QStringList({"Abel||N", "Cole|LHS - Lincoln High School|Y",
                                              "O'Brien|W - Westview|Y"}));

        // Amy pays; Dan is marked not paid again.
        select(preReg, 2, {"Abel, Amy [12]"});
        // Mark-paid acts on the not-paid list's selection, mark-not-paid on the paid list's.
        button(preReg, "Command3D7")->click();
        select(preReg, 3, {"Cole, Dan [31]"});
        button(preReg, "Command3D4")->click();
        QCOMPARE(texts(preReg, 2), QStringList({"Cole, Dan [31]"}));
        QCOMPARE(texts(preReg, 3), QStringList({"Abel, Amy [12]", "O'Brien, Ben [0]"}));
        shoot(preReg, "PreReg-registered");

        // The unregister button takes the selection of both lists; a double click one list's.
        select(preReg, 2, {"Cole, Dan [31]"});
        select(preReg, 3, {"Abel, Amy [12]"});
        // Both selected players return to the first list.
        button(preReg, "Command3D3")->click();
        QCOMPARE(texts(preReg, 1), QStringList({"Abel, Amy [12]", "Cole, Dan [31]"}));
        // A double click in the paid list unregisters that one player.
        doubleClick(preReg, 3, "O'Brien, Ben [0]");
        QVERIFY(texts(preReg, 3).isEmpty());
        QCOMPARE(o.registered(), QStringList());

        // Closing brings the schedule back.
        button(preReg, "Command3D1")->click();
        QVERIFY(window("Schedule"));
    }

    void memberWindowsOpenOverIt()
    {
        Office o;
        QWidget* preReg = o.openPreReg();
        button(preReg, "Command3D8")->click(); // nothing selected: nothing happens
        QVERIFY(!window("CHANGE"));
        QCOMPARE(o.p.prompter().messages().size(), 0);

        button(preReg, "Command3D9")->click();
        QWidget* add = window("Add");
        QVERIFY(add);
        // The add window replaces Pre-Reg, which is recorded as the opener.
        QVERIFY(!preReg->isVisible());
        QCOMPARE(o.p.state().members.opener, QStringLiteral("PreReg"));
        // A walk-in added there is listed as soon as the add window closes.
        type(add, "EF_FirstName", QStringLiteral("Eve"));
        type(add, "EF_LastName", QStringLiteral("Dunn"));
        type(add, "EF_Address1", QStringLiteral("9 Oak St"));
        button(add, "Command3D2")->click();
        add->close();
        QVERIFY(preReg->isVisible());
        // QTRY waits, as the list refills only after the add window has closed.
        QTRY_VERIFY(texts(preReg, 1).contains(QStringLiteral("Dunn, Eve [0]")));

        select(preReg, 1, {"O'Brien, Ben [0]", "Cole, Dan [31]"});
        // With two selected, one prompt is answered Ok, and Cole, Dan becomes the member to
        // change.
        o.p.prompter().queueAnswer(Prompter::Answer::Ok);
        button(preReg, "Command3D8")->click();
        QCOMPARE(o.p.state().members.lastName, QStringLiteral("Cole"));
        QCOMPARE(o.p.state().members.firstName, QStringLiteral("Dan"));
        QCOMPARE(o.p.state().members.opener, QStringLiteral("PreReg"));
    }

    void missingDatabaseIsToldAndTheWindowCloses()
    {
        Office o;
        // The office button opens the schedule, where row 1 is then selected.
        button(o.office.get(), "Command3D2")->click();
        auto* schedule = qobject_cast<Schedule*>(window("Schedule"));
        schedule->selectRow(1);
        // This path names a file that was never created.
        o.p.state().tournament.databasePath = o.p.path(QStringLiteral("T000000.MDB"));
        // Opening fails: no window appears, the schedule stays, the message names the file and the
        // busy cursor is cleared.
        PreReg::open(o.p.ctx, schedule);
        QVERIFY(!window("PreReg"));
        QVERIFY(window("Schedule"));
        QVERIFY(o.p.prompter().lastMessage().text.contains(QStringLiteral("T000000.MDB")));
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestPreRegWindow)
#include "test_preregwindow.moc"
