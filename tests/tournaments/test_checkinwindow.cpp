/*
 * Drives the check-in window through the Central Office as an operator would: opening it from the
 * schedule's menu, pre-registering and paying, checking in and out with the payment questions,
 * printing and exporting the fees ledger, and adding or updating members from check-in. Office
 * builds a tournament-mode installation with one tournament and three members and leaves the
 * schedule showing. Every window is opened through openFromSchedule. The scripted prompter answers
 * each question, and the fixture's row and feesDue helpers read back both databases after each
 * step.
 */
#include "app/centraloffice.h"
#include "members/ruleedit.h"
#include "shell/maindatabase.h"
#include "support/tournamentoffice.h"
#include "support/windowtest.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/checkin.h"
#include "tournaments/schedule.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTest>

using Answer = Prompter::Answer;

namespace {

// The Spring Open, at an entry fee of $25.
TournamentRecord springOpen()
{
    TournamentRecord r = tournament(QStringLiteral("Spring Open"), QStringLiteral("06/20/2026"));
    // The fee is kept as text. "25" gives the $25.00 in the ledger and the $35.00 in Dan's balance
    // question.
    r.registrationFee = QStringLiteral("25");
    return r;
}

// A tournament-mode installation whose members were added through the member windows' store,
// so each has his Players row; the Central Office is showing.
struct Office : TournamentOffice {
    // Set in the constructor; tests trigger its menus and buttons.
    Schedule* schedule = nullptr;

    Office() : TournamentOffice({springOpen()})
    {
        p.state().activeEvent.clear();
        p.state().hideParent = true;
        // Dan owes 10.00 and has an address, while Amy's and Bo's Fees Due stay null.
        addPlayers({"Last Name", "First Name", "USCFID", "Fees Due", "Address 1"},
                   {
                       {"Cole", "Dan", "31", 10.0, "1 Main St"},
                       {"Abel", "Amy", "12", QVariant(), ""},
                       {"Baker", "Bo", "7", QVariant(), ""},
                   });
        showOffice();
        schedule = openSchedule();
        schedule->selectRow(1);
    }
    QWidget* openFromSchedule(const char* menu, const char* form)
    {
        // A window closed before is gone, as it is by the time the operator clicks again.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        trigger(schedule, menu);
        // Null when the form did not open, which the first test checks.
        return window(form);
    }
    QVariant feesDue(const QString& last)
    {
        Database db = maindatabase::open(p.state().mainDatabasePath);
        return db.scalar(
            QStringLiteral("SELECT \"Fees Due\" FROM Players WHERE \"Last Name\" = ?1"), {last});
    }
    QString row(const QString& last)
    {
        // Reads the database of the tournament currently held in the program state.
        Database db = tournamentdatabase::open(p.state().tournament.databasePath);
        // coalesce turns a null checked-in flag into empty text, so a fresh walk-in reads "N|".
        return db
            .scalar(QStringLiteral("SELECT TFeePaid || '|' || coalesce(TCheckedIn, '') FROM "
                                   "\"Player Records\" WHERE TPlayerLastName = ?1"),
                    {last})
            .toString();
    }
};

} // namespace

class TestCheckInWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void preRegisterPayAndCheckIn()
    {
        Office o;
        QWidget* checkIn = o.openFromSchedule("mnuCheckIn", "CheckIn");
        QVERIFY(!checkIn); // no database yet: nobody has registered
        // The refusal goes through the prompter rather than an open window.
        QCOMPARE(o.p.prompter().lastMessage().text,
                 QStringLiteral("No Players Registered for This Tournament"));

        // Pre-register all three, not paid; Amy pays beforehand.
        o.p.state().feeFlag = false;
        QWidget* preReg = o.openFromSchedule("mnuPreReg", "PreReg");
        QVERIFY(preReg);
        // All three move to the registered list. Amy is then selected on list 2 and given
        // Command3D7, the step behind her later "Paid" status. Command3D1 returns to the schedule.
        select(preReg, 1, {"Abel, Amy [12]", "Baker, Bo [7]", "Cole, Dan [31]"});
        button(preReg, "Command3D2")->click();
        select(preReg, 2, {"Abel, Amy [12]"});
        button(preReg, "Command3D7")->click();
        button(preReg, "Command3D1")->click();
        QVERIFY(window("Schedule"));

        checkIn = o.openFromSchedule("mnuCheckIn", "CheckIn");
        QVERIFY(checkIn);
        QCOMPARE(checkIn->windowTitle(), QStringLiteral("Check-In"));
        // Opening check-in hides the schedule and leaves no busy cursor behind.
        QVERIFY(!window("Schedule"));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(button(checkIn, "Command3D2")->isEnabled());
        QCOMPARE(texts(checkIn, 1),
                 QStringList({"Abel, Amy [12]", "Baker, Bo [7]", "Cole, Dan [31]"}));
        shoot(checkIn, "CheckIn-opened");

        // Amy paid: in without a question. Bo is refused (Cancel). Dan owes $10.00 and is
        // declined at the balance question; the three go in one press.
        o.p.prompter().clear();
        // Answers follow list order. Amy is asked nothing, so Cancel goes to Bo and the two No
        // answers go to Dan.
        o.p.prompter().queueAnswer(Answer::Cancel);
        o.p.prompter().queueAnswer(Answer::No);
        o.p.prompter().queueAnswer(Answer::No);
        select(checkIn, 1, {"Abel, Amy [12]", "Baker, Bo [7]", "Cole, Dan [31]"});
        button(checkIn, "Command3D2")->click();
        QCOMPARE(o.p.prompter().messages().size(), 3);
        QCOMPARE(o.p.prompter().lastMessage().text,
                 QStringLiteral("Are you sure?  Dan Cole has a current balance of $10.00 With "
                                "this fee, the new balance will be $35.00"));
        QCOMPARE(texts(checkIn, 2), QStringList({"Abel, Amy [12]"}));
        QCOMPARE(texts(checkIn, 1), QStringList({"Baker, Bo [7]", "Cole, Dan [31]"}));
        // The press leaves nothing selected on the left.
        QVERIFY(!list(checkIn, 1)->selectionModel()->hasSelection());
        QVERIFY(!QApplication::overrideCursor());

        // Bo pays now; Dan plays on account after all (double click).
        o.p.prompter().queueAnswer(Answer::Yes);
        select(checkIn, 1, {"Baker, Bo [7]"});
        button(checkIn, "Command3D2")->click();
        // Dan is now the only entry, at index 0. The click selects him, and the double click
        // checks him in using No and Yes: 10 + 25 = 35.
        o.p.prompter().queueAnswer(Answer::No);
        o.p.prompter().queueAnswer(Answer::Yes);
        const QAbstractItemView* left = list(checkIn, 1);
        const QPoint at = left->visualRect(left->model()->index(0, 0)).center();
        QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(left->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(texts(checkIn, 1).isEmpty());
        QCOMPARE(o.row(QStringLiteral("Baker")), QStringLiteral("Y|Y"));
        QCOMPARE(o.row(QStringLiteral("Cole")), QStringLiteral("N|Y"));
        QCOMPARE(o.feesDue(QStringLiteral("Cole")).toDouble(), 35.0);
        // Bo paid at the question, so nothing is charged and his Fees Due stays null.
        QVERIFY(o.feesDue(QStringLiteral("Baker")).isNull());
        shoot(checkIn, "CheckIn-checked-in");

        // The fees ledger from the File menu: Amy and Bo paid, Dan plays on account.
        auto* desk = qobject_cast<CheckIn*>(checkIn);
        QVERIFY(desk);
        trigger(checkIn, "mnuPrintFeesLedger");
        // The print title is the tournament name followed by "Fees Ledger".
        QCOMPARE(o.p.printing().titles.last(), QStringLiteral("Spring Open - Fees Ledger"));
        QStringList printed;
        for (const auto& item : o.p.printing().documents.last()->texts())
            printed << item.text;
        QVERIFY(printed.contains(QStringLiteral("Spring Open")));
        QVERIFY(printed.contains(QStringLiteral("Fees Ledger")));
        // Only Dan is on account, owing the one $25.00 fee.
        QVERIFY(printed.contains(QStringLiteral("Owed in all                      1 player       "
                                                "$25.00")));
        const QString csv = o.p.path(QStringLiteral("ledger.csv"));
        // Returning a fixed path stands in for the file dialog.
        desk->exporter().chooseFile = [&csv](QWidget*, const QString&, const QString&) {
            return csv;
        };
        o.p.prompter().clear();
        trigger(checkIn, "mnuExportFeesLedger");
        QVERIFY(o.p.prompter().lastMessage().text.startsWith(QLatin1String("Saved as ")));
        // Three leading bytes are dropped before decoding, and the text is split on CRLF.
        const QStringList lines =
            QString::fromUtf8(bytesOf(csv).mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.mid(2, 3), QStringList({"\"Abel, Amy\",12,Yes,$25.00,Paid,$0.00",
                                               "\"Baker, Bo\",7,Yes,$25.00,Paid,$0.00",
                                               "\"Cole, Dan\",31,Yes,$25.00,On account,$35.00"}));

        // Check Dan out: back on the left, still charged.
        select(checkIn, 2, {"Cole, Dan [31]"});
        // Command3D3 checks out the selected right-hand entries.
        button(checkIn, "Command3D3")->click();
        QCOMPARE(texts(checkIn, 1), QStringList({"Cole, Dan [31]"}));
        QCOMPARE(o.row(QStringLiteral("Cole")), QStringLiteral("N|N"));
        QCOMPARE(o.feesDue(QStringLiteral("Cole")).toDouble(), 35.0);

        // Closing check-in brings the schedule back.
        button(checkIn, "Command3D1")->click();
        QVERIFY(window("Schedule"));
    }

    void addAndUpdateMembersFromCheckIn()
    {
        Office o;
        QWidget* preReg = o.openFromSchedule("mnuPreReg", "PreReg");
        // Only Dan is pre-registered, so check-in opens with a single entry.
        select(preReg, 1, {"Cole, Dan [31]"});
        button(preReg, "Command3D2")->click();
        button(preReg, "Command3D1")->click();
        QWidget* checkIn = o.openFromSchedule("mnuCheckIn", "CheckIn");
        QVERIFY(checkIn);

        // A new member with his tournament values: registered at once, not paid.
        button(checkIn, "Command3D4")->click();
        // Add opens in place of check-in, which is hidden meanwhile.
        QWidget* add = window("Add");
        QVERIFY(add);
        QVERIFY(!checkIn->isVisible());
        retype(add, "EF_FirstName", QStringLiteral("Eve"));
        retype(add, "EF_LastName", QStringLiteral("Dunn"));
        retype(add, "EF_Address1", QStringLiteral("2 Elm St"));
        // The leading zeros are dropped in the entry text, which shows [42].
        retype(add, "EF_USCFID", QStringLiteral("00042"));
        retype(add, "EF_Grade", QStringLiteral("9"));
        retype(add, "EF_School", QStringLiteral("West High"));
        button(add, "Command3D2")->click();
        // Saving the new member asks nothing.
        QCOMPARE(o.p.prompter().messages().size(), 0);
        shoot(add, "Add-tournament");
        button(add, "Command3D1")->click();
        // Once the closed Add window is deleted, check-in shows again with its lists refreshed.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(checkIn->isVisible());
        QCOMPARE(texts(checkIn, 1), QStringList({"Cole, Dan [31]", "Dunn, Eve [42]"}));
        // Eve is registered but has not paid, and her checked-in flag is empty.
        QCOMPARE(o.row(QStringLiteral("Dunn")), QStringLiteral("N|"));

        // Dan renamed through "Update Player": his row and entry follow, nothing else is added.
        select(checkIn, 1, {"Cole, Dan [31]"});
        button(checkIn, "Command3D8")->click();
        QWidget* change = window("CHANGE");
        QVERIFY(change);
        // CHANGE opens filled from Dan's Players row.
        QCOMPARE(change->findChild<RuleEdit*>(QStringLiteral("EF_USCFID"))->text(),
                 QStringLiteral("31"));
        QCOMPARE(change->findChild<RuleEdit*>(QStringLiteral("EF_FeesDue"))->text(),
                 QStringLiteral("10.00"));
        retype(change, "EF_FirstName", QStringLiteral("Daniel"));
        shoot(change, "CHANGE-tournament");
        button(change, "Command3D1")->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(checkIn->isVisible());
        QCOMPARE(texts(checkIn, 1), QStringList({"Cole, Daniel [31]", "Dunn, Eve [42]"}));
        // Renaming does not touch his balance.
        QCOMPARE(o.feesDue(QStringLiteral("Cole")).toDouble(), 10.0);
        Database db = maindatabase::open(o.p.state().mainDatabasePath);
        // The three fixture members plus Eve make four.
        QCOMPARE(db.count(QStringLiteral("Players")), 4);
        QCOMPARE(db.count(QStringLiteral("Ropers")), 2); // Dan was given his member record
    }

    void advancedFunctionsOpensIt()
    {
        Office o;
        QWidget* preReg = o.openFromSchedule("mnuPreReg", "PreReg");
        // Pre-registration is opened and closed first; as the first test shows, without it
        // check-in opens no window for lack of a database.
        button(preReg, "Command3D1")->click();
        button(o.schedule, "Command3D1")->click();
        QWidget* details = window("SchedDtl");
        QVERIFY(details);
        button(details, "Command3D1")->click();
        QWidget* advanced = window("Advanced");
        QVERIFY(advanced);
        button(advanced, "Command3D4")->click(); // "Rodeo Check-in"
        QVERIFY(window("CheckIn"));
        // Opening check-in from here closes the Advanced window.
        QVERIFY(!window("Advanced"));
    }
};

// These tests show widgets, so they need the full application main.
QTEST_MAIN(TestCheckInWindow)
#include "test_checkinwindow.moc"
