/*
 * Drives the member windows the way an operator would: MemInfo browses members, and Add and CHANGE
 * edit them. Widgets are found by object name through the windowtest helpers, and a
 * ScriptedPrompter records every message and answers queued questions. The Program fixture starts
 * a TestProgram and seeds members. Each check opens a fresh MemberStore on the main database, so
 * it reads what the windows actually committed. Windows hand state to each other through
 * state().members, and tournament mode is chosen by clearing state().activeEvent. cleanup closes
 * any window a test left open, so window() lookups in the next test start clean.
 */
#include "app/centraloffice.h"
#include "members/memberbrowser.h"
#include "members/membereditor.h"
#include "members/memberstore.h"
#include "members/meminfo.h"
#include "members/ruleedit.h"
#include "shell/maindatabase.h"
#include "shell/spinbutton.h"
#include "support/testdir.h"
#include "support/windowtest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Returns the current text of the field with the given object name.
QString text(QWidget* w, const char* name)
{
    return field(w, name)->text();
}

// Looks up the radio button by object name, so the name must exist on the window.
bool checked(QWidget* w, const char* name)
{
    return w->findChild<QRadioButton*>(QLatin1String(name))->isChecked();
}

// Every seeded member has a first address line and contact method "M", shown as the mail option,
// and an optional city.
MemberRecord member(const QString& first, const QString& last, const QString& city = {})
{
    MemberRecord r;
    r.firstName = first;
    r.lastName = last;
    r.city = city;
    r.address1 = QStringLiteral("1 Main St");
    r.contactMethod = QStringLiteral("M");
    return r;
}

// A started program whose member table holds the given members.
struct Program {
    // Only started; each helper below opens its own MemberStore, so no connection stays open
    // across window actions.
    TestProgram p;
    // Row ids of the seeded members, in the order given.
    QList<qint64> ids;

    explicit Program(const QList<MemberRecord>& members = {})
    {
        p.startUp();
        MemberStore store(p.state().mainDatabasePath);
        for (const MemberRecord& r : members)
            ids.append(store.add(r));
    }
    qint64 count() { return MemberStore(p.state().mainDatabasePath).count(); }
    // Dereferences the optional, so the id must belong to an existing member.
    MemberRecord record(qint64 id) { return *MemberStore(p.state().mainDatabasePath).record(id); }
    std::optional<qint64> find(const QString& last, const QString& first)
    {
        // The last name comes first here, matching findByName's argument order.
        return MemberStore(p.state().mainDatabasePath).findByName(last, first);
    }
};

} // namespace

class TestMemberWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { closeAllWindows(); }

    // Command3D1 on the office opens MemInfo and hides the office. PB_4 closes MemInfo, and the
    // office shows again once events run, hence QTRY_VERIFY.
    void openedFromTheOfficeInTournamentMode()
    {
        Program m({member("Jo", "Brady")});
        m.p.state().eventKinds = QStringLiteral("YYNNNNNN");
        CentralOffice office(m.p.ctx);
        office.show();
        office.findChild<QPushButton*>(QStringLiteral("Command3D1"))->click();
        QWidget* info = window("MemInfo");
        QVERIFY(info);
        QCOMPARE(info->windowTitle(), QStringLiteral("Personal Information"));
        QVERIFY(!office.isVisible());
        click(info, "PB_4");
        QTRY_VERIFY(office.isVisible());
    }

    void tournamentFieldsInTournamentMode()
    {
        Program m({member("Jo", "Brady")});
        // With no active event the program is in tournament mode, and the tournament fields are
        // shown.
        m.p.state().activeEvent.clear();
        {
            // The store is scoped so its writes are done before the window reads the member.
            MemberStore store(m.p.state().mainDatabasePath);
            store.update(m.record(m.ids[0]), playerregister::TournamentFields{
                                                 "12345", "Lincoln High", "Rooks", "9", 35.0});
        }
        MemInfo info(m.p.ctx, nullptr);
        info.show();
        QCOMPARE(text(&info, "EF_USCFID"), QStringLiteral("12345"));
        QCOMPARE(text(&info, "EF_School"), QStringLiteral("Lincoln High"));
        // The balance is shown with two decimals: 35.0 becomes "35.00".
        QCOMPARE(text(&info, "EF_FeesDue"), QStringLiteral("35.00"));
        QVERIFY(field(&info, "EF_Grade")->isReadOnly());
        shoot(&info, "MemInfo-tournament");

        // A grade past 12 is refused; a paid-off balance is cleared; the rest is kept.
        click(&info, "PB_2");
        QWidget* change = window("CHANGE");
        QVERIFY(change);
        field(change, "EF_Grade")->clear();
        type(change, "EF_Grade", QStringLiteral("13"));
        // Command3D1 saves. On a grade of 13 it shows the message and keeps the window open so the
        // value can be fixed.
        click(change, "Command3D1");
        QCOMPARE(m.p.prompter().lastMessage().text,
                 QStringLiteral("Grade Must Be A Whole Number From 0 To 12"));
        QVERIFY(window("CHANGE"));
        field(change, "EF_Grade")->clear();
        type(change, "EF_Grade", QStringLiteral("12"));
        // An empty balance is stored as NULL, which is why the expected fields below end with an
        // empty QVariant.
        field(change, "EF_FeesDue")->clear();
        // The ID field takes digits only, so the "x" is refused with a single beep and the stored
        // ID stays 12345.
        type(change, "EF_USCFID", QStringLiteral("x"));
        QCOMPARE(m.p.prompter().beeps(), 1);
        click(change, "Command3D1");
        QVERIFY(!window("CHANGE"));
        const auto own = MemberStore(m.p.state().mainDatabasePath).tournamentFields(m.ids[0]);
        QCOMPARE(own, (playerregister::TournamentFields{"12345", "Lincoln High", "Rooks", "12",
                                                        QVariant()}));
        // After the save closes the update window, MemInfo shows the saved grade and the cleared
        // balance without being reopened.
        QCOMPARE(text(&info, "EF_Grade"), QStringLiteral("12"));
        QCOMPARE(text(&info, "EF_FeesDue"), QString());
    }

    // The rating is shown and typed in tournament mode, 0 to 3000, and kept in both tables.
    void ratingInTournamentMode()
    {
        MemberRecord jo = member("Jo", "Brady");
        jo.rating = 1450.0;
        Program m({jo});
        m.p.state().activeEvent.clear();
        // Reads the rating from the Players table directly, by last name, to show that saving also
        // writes it there.
        const auto playersRating = [&m](const QString& last) {
            return maindatabase::open(m.p.state().mainDatabasePath)
                .scalar(QStringLiteral("SELECT Rating FROM Players WHERE \"Last Name\" = ?1"),
                        {last})
                .toString();
        };
        MemInfo info(m.p.ctx, nullptr);
        info.show();
        // A rating of 1450.0 is shown as a whole number.
        QCOMPARE(text(&info, "EF_Rating"), QStringLiteral("1450"));
        QVERIFY(field(&info, "EF_Rating")->isReadOnly());

        click(&info, "PB_2");
        QWidget* change = window("CHANGE");
        field(change, "EF_Rating")->clear();
        type(change, "EF_Rating", QStringLiteral("3001"));
        // 3001 is over the limit: the message is shown and the stored rating stays 1450.
        click(change, "Command3D1");
        QCOMPARE(m.p.prompter().lastMessage().text,
                 QStringLiteral("Rating Must Be A Whole Number From 0 To 3000"));
        QCOMPARE(m.record(m.ids[0]).rating.toInt(), 1450);
        field(change, "EF_Rating")->clear();
        type(change, "EF_Rating", QStringLiteral("1800"));
        click(change, "Command3D1");
        QVERIFY(!window("CHANGE"));
        QCOMPARE(m.record(m.ids[0]).rating.toInt(), 1800);
        QCOMPARE(playersRating(QStringLiteral("Brady")), QStringLiteral("1800"));
        QCOMPARE(text(&info, "EF_Rating"), QStringLiteral("1800"));

        // A walk-in added with his rating; the next one starts without it.
        Add add(m.p.ctx, nullptr);
        add.show();
        type(&add, "EF_FirstName", QStringLiteral("Al"));
        type(&add, "EF_LastName", QStringLiteral("Abel"));
        type(&add, "EF_Address1", QStringLiteral("2 Elm St"));
        type(&add, "EF_Rating", QStringLiteral("1325"));
        QVERIFY(add.save());
        QCOMPARE(playersRating(QStringLiteral("Abel")), QStringLiteral("1325"));
        QCOMPARE(text(&add, "EF_Rating"), QString());
    }

    // The active event is left as startUp set it, so this is team-roping mode, and the update
    // window has no tournament fields (no EF_USCFID).
    void teamRopingModeKeepsTournamentValues()
    {
        Program m({member("Jo", "Brady")});
        const playerregister::TournamentFields own{"12345", "Lincoln High", "Rooks", "9", 35.0};
        {
            MemberStore store(m.p.state().mainDatabasePath);
            store.update(m.record(m.ids[0]), own);
        }
        // CHANGE picks the member to edit from the first and last names in the hand-over, so they
        // are set before it is built.
        m.p.state().members.firstName = QStringLiteral("Jo");
        m.p.state().members.lastName = QStringLiteral("Brady");
        CHANGE change(m.p.ctx, nullptr);
        change.show();
        QVERIFY(!change.findChild<RuleEdit*>(QStringLiteral("EF_USCFID")));
        type(&change, "EF_City", QStringLiteral("Butte"));
        QVERIFY(change.save());
        QCOMPARE(m.record(m.ids[0]).city, QStringLiteral("Butte"));
        // A save without the tournament fields must leave them exactly as they were stored.
        QCOMPARE(MemberStore(m.p.state().mainDatabasePath).tournamentFields(m.ids[0]), own);
    }

    // Contact letters map to options: "C" to Cellular, "P" to Phone and "M" to Mail. The date of
    // birth "1/5/1960" is shown zero-padded as "01/05/1960".
    void showsARecordAsStored()
    {
        MemberRecord jo = member("Jo", "Brady");
        jo.dateOfBirth = QStringLiteral("1/5/1960");
        jo.contactMethod = QStringLiteral("C");
        MemberRecord pat = member("Pat", "O'Neil");
        pat.contactMethod = QStringLiteral("P");
        Program m({jo, pat, member("Lee", "Zane")});
        MemInfo info(m.p.ctx, nullptr);
        info.show();
        QCOMPARE(text(&info, "EF_LastName"), QStringLiteral("Brady"));
        QCOMPARE(text(&info, "EF_DateOfBirth"), QStringLiteral("01/05/1960"));
        QVERIFY(checked(&info, "OB_Cellular"));
        QVERIFY(field(&info, "EF_LastName")->isReadOnly());

        auto* spin = info.findChild<SpinButton*>(QStringLiteral("Spin1"));
        // Spin1's up button shows the next member. From O'Neil, two down clicks go back through
        // Brady and wrap to Zane, the last.
        spin->upButton()->click();
        QCOMPARE(text(&info, "EF_LastName"), QStringLiteral("O'Neil"));
        QVERIFY(checked(&info, "OB_Phone"));
        spin->downButton()->click();
        spin->downButton()->click();
        QCOMPARE(text(&info, "EF_LastName"), QStringLiteral("Zane"));
        QVERIFY(checked(&info, "OB_Mail"));
        // The date of a record stored as typed is not changed by showing it.
        QCOMPARE(m.record(m.ids[0]).dateOfBirth, QStringLiteral("1/5/1960"));
    }

    // The search button follows the browser rules: no text gives a message, and repeated "smith"
    // goes Bill, then Cal, then one End of Data message and back to the first record, Ann.
    void recordLocator()
    {
        Program m({member("Ann", "Adams"), member("Bill", "Smith"), member("Cal", "Smith")});
        MemInfo info(m.p.ctx, nullptr);
        info.show();
        click(&info, "PB_Search");
        QCOMPARE(m.p.prompter().lastMessage().text, QStringLiteral("No Search String Entered"));
        type(&info, "EF_Search", QStringLiteral("smith"));
        click(&info, "PB_Search");
        QCOMPARE(text(&info, "EF_FirstName"), QStringLiteral("Bill"));
        click(&info, "PB_Search");
        QCOMPARE(text(&info, "EF_FirstName"), QStringLiteral("Cal"));
        const int before = m.p.prompter().messages().size();
        click(&info, "PB_Search");
        QCOMPARE(m.p.prompter().messages().size(), before + 1);
        QCOMPARE(m.p.prompter().lastMessage().text, QStringLiteral("End of Data Reached"));
        QCOMPARE(text(&info, "EF_FirstName"), QStringLiteral("Ann"));
    }

    void addMembersOneAfterTheOther()
    {
        Program m({member("Ann", "Adams")});
        m.p.ctx.settings->write(QStringLiteral("AddBackColor"), QStringLiteral("16777088"));
        MemInfo info(m.p.ctx, nullptr);
        info.show();
        // PB_1 hides MemInfo, opens Add and records MemInfo as the opener, so Exit knows which
        // window to show again.
        click(&info, "PB_1");
        QWidget* add = window("Add");
        QVERIFY(add);
        QCOMPARE(add->windowTitle(), QStringLiteral("Add Personal Information"));
        QVERIFY(!info.isVisible());
        QCOMPARE(static_cast<MemberEditor*>(add)->backColour(), QColor(128, 255, 255));
        QCOMPARE(m.p.state().members.opener, QStringLiteral("MemInfo"));

        // Leading blanks are typed here, but the member is found below under "Jo", so they are
        // dropped on save.
        type(add, "EF_FirstName", QStringLiteral("  Jo"));
        type(add, "EF_MiddleName", QStringLiteral("Ann"));
        type(add, "EF_LastName", QStringLiteral("O'Brien"));
        type(add, "EF_Address1", QStringLiteral("4 Elm St"));
        type(add, "EF_City", QStringLiteral("Reno"));
        type(add, "EF_State", QStringLiteral("NV"));
        type(add, "EF_ZipCode", QStringLiteral("89501"));
        type(add, "EF_HomeAreaCode", QStringLiteral("775"));
        type(add, "EF_HomePhone", QStringLiteral("555-1234"));
        type(add, "EF_DateOfBirth", QStringLiteral("02/28/1971"));
        type(add, "EF_IDNumber", QStringLiteral("4711"));
        type(add, "EF_IDType", QStringLiteral("USTRC"));
        // The Phone option stores "P". The time stamp is the test clock's current time.
        click(add, "OB_Phone");
        QVERIFY(static_cast<MemberEditor*>(add)->save());

        const auto id = m.find(QStringLiteral("O'Brien"), QStringLiteral("Jo"));
        QVERIFY(id);
        const MemberRecord saved = m.record(*id);
        QCOMPARE(saved.contactMethod, QStringLiteral("P"));
        QCOMPARE(saved.dateOfBirth, QStringLiteral("02/28/1971"));
        QCOMPARE(saved.timeStamp, m.p.clock().now());
        QCOMPARE(saved.idType, QStringLiteral("USTRC"));
        // A save also fills the hand-over with the new member's details and sets memberAdded.
        const MemberHandover& h = m.p.state().members;
        QVERIFY(h.memberAdded);
        QCOMPARE(h.firstName, QStringLiteral("Jo"));
        QCOMPARE(h.idNumber, QStringLiteral("4711"));
        QCOMPARE(h.zipCode, QStringLiteral("89501"));
        QCOMPARE(h.city, QStringLiteral("Reno"));

        // Cleared for the next member, the window stays; the other fields carry over.
        QVERIFY(add->isVisible());
        for (const char* cleared :
             {"EF_FirstName", "EF_LastName", "EF_Address1", "EF_City", "EF_State", "EF_ZipCode",
              "EF_HomePhone", "EF_DateOfBirth", "EF_IDNumber", "EF_EmailAddress"})
            QVERIFY2(text(add, cleared).isEmpty(), cleared);
        QCOMPARE(text(add, "EF_HomeAreaCode"), QStringLiteral("775"));
        QCOMPARE(text(add, "EF_IDType"), QStringLiteral("USTRC"));

        type(add, "EF_FirstName", QStringLiteral("Lee"));
        type(add, "EF_LastName", QStringLiteral("Zane"));
        type(add, "EF_HomePhone", QStringLiteral("555-9876"));
        // Command3D2 saves and stays open for the next member. The count goes from 2 to 3 without
        // leaving the window.
        click(add, "Command3D2");
        QCOMPARE(m.count(), qint64(3));

        // Exit shows MemInfo again on the member added last, and clears memberAdded.
        click(add, "Command3D1"); // Exit
        QTRY_VERIFY(info.isVisible());
        QTRY_COMPARE(text(&info, "EF_LastName"), QStringLiteral("Zane"));
        QVERIFY(!m.p.state().members.memberAdded);
    }

    void addRefusals()
    {
        Program m({member("Jo", "Brady")});
        Add add(m.p.ctx, nullptr);
        add.show();
        ScriptedPrompter& prompter = m.p.prompter();

        // The date field checks each key: "1" is a valid start of a month but "13" is not, so the
        // "3" is refused with a beep and a format message.
        type(&add, "EF_DateOfBirth", QStringLiteral("13"));
        QCOMPARE(text(&add, "EF_DateOfBirth"), QStringLiteral("1"));
        QCOMPARE(prompter.beeps(), 1);
        QCOMPARE(prompter.lastMessage().text,
                 QStringLiteral("Date of Birth Must Be In The Format: MM/DD/YYYY"));
        type(&add, "EF_ZipCode", QStringLiteral("8x9"));
        type(&add, "EF_IDNumber", QStringLiteral("A1"));
        QCOMPARE(text(&add, "EF_ZipCode"), QStringLiteral("89"));
        QCOMPARE(text(&add, "EF_IDNumber"), QStringLiteral("1"));
        // The zip code and ID fields take digits only. "x" and "A" each beep, bringing beeps to 3,
        // but they add no message.
        QCOMPARE(prompter.beeps(), 3);
        QCOMPARE(prompter.messages().size(), 1); // digit fields only beep
        // A paste goes through the same rule, whole.
        auto* phone = field(&add, "EF_HomePhone");
        // typeText checks the whole string at once and refuses it entirely, leaving the field
        // empty rather than keeping the valid prefix.
        QVERIFY(!phone->typeText(QStringLiteral("5551-234")));
        QVERIFY(phone->text().isEmpty());
        QCOMPARE(prompter.lastMessage().text,
                 QStringLiteral("Phone Number Must Be In The Format: ###-####"));
        QApplication::clipboard()->setText(QStringLiteral("555-12x4"));
        QTest::keySequence(phone, QKeySequence::Paste);
        QVERIFY(phone->text().isEmpty());
        QApplication::clipboard()->setText(QStringLiteral("555-1234"));
        QTest::keySequence(phone, QKeySequence::Paste);
        QCOMPARE(phone->text(), QStringLiteral("555-1234"));

        // The pager option needs an e-mail address; then it stores "E".
        prompter.clear();
        type(&add, "EF_FirstName", QStringLiteral("Pat"));
        type(&add, "EF_LastName", QStringLiteral("Quinn"));
        // The Pager option needs an e-mail address: the message speaks of e-mail, and the saved
        // letter is "E".
        click(&add, "OB_Pager");
        QVERIFY(!add.save());
        QCOMPARE(prompter.lastMessage().text,
                 QStringLiteral("Email Address Required if Contact Method is by Email"));
        QCOMPARE(prompter.lastMessage().title, QStringLiteral("Error"));
        QCOMPARE(prompter.lastMessage().icon, Prompter::Icon::Stop);
        QCOMPARE(m.count(), qint64(1));
        type(&add, "EF_EmailAddress", QStringLiteral("pat@example.com"));
        // The date field still holds the "1" left from above, which is not a full date, so this
        // save is refused too.
        QVERIFY(!add.save()); // the date of birth is unfinished
        QCOMPARE(prompter.lastMessage().text,
                 QStringLiteral("Date of Birth Must Be a Valid Date In The Format: MM/DD/YYYY"));
        // The typed text is appended to the "1" already there: "1" + "2/30/1990" gives
        // "12/30/1990", a valid date.
        type(&add, "EF_DateOfBirth", QStringLiteral("2/30/1990"));
        QCOMPARE(text(&add, "EF_DateOfBirth"), QStringLiteral("12/30/1990"));
        QVERIFY(add.save());
        QCOMPARE(m.record(*m.find(QStringLiteral("Quinn"), QStringLiteral("Pat"))).contactMethod,
                 QStringLiteral("E"));
    }

    void addOfADuplicateNameIsRefusedAndKept()
    {
        Program m({member("Jo", "Brady")});
        Add add(m.p.ctx, nullptr);
        add.show();
        // The name differs from the stored one only in letter case, so it is still a duplicate.
        // The message uses the stored spelling.
        type(&add, "EF_FirstName", QStringLiteral("jo"));
        type(&add, "EF_LastName", QStringLiteral("BRADY"));
        type(&add, "EF_Address1", QStringLiteral("9 Oak St"));
        click(&add, "OB_Mail");
        QVERIFY(!add.save());
        const Prompter::Message message = m.p.prompter().lastMessage();
        QCOMPARE(message.title, QStringLiteral("Duplicate Name"));
        QVERIFY(message.text.startsWith(QStringLiteral("Jo Brady is already a member.")));
        QCOMPARE(m.count(), qint64(1));
        QCOMPARE(text(&add, "EF_Address1"), QStringLiteral("9 Oak St")); // nothing lost
        // A refused add leaves memberAdded unset, so no hand-over goes to the opener.
        QVERIFY(!m.p.state().members.memberAdded);
        // With a middle name the member is another person.
        type(&add, "EF_MiddleName", QStringLiteral("Lee"));
        QVERIFY(add.save());
        QCOMPARE(m.count(), qint64(2));
    }

    void updateTheShownRecord()
    {
        MemberRecord jo = member("Jo", "Brady");
        jo.dateOfBirth = QStringLiteral("1/5/1960");
        Program m({member("Ann", "Adams"), jo});
        MemInfo info(m.p.ctx, nullptr);
        info.show();
        info.findChild<SpinButton*>(QStringLiteral("Spin1"))->upButton()->click();
        // PB_2 opens CHANGE on the current member, here Brady after one up click, and sets
        // memberUpdated.
        click(&info, "PB_2");
        QWidget* change = window("CHANGE");
        QVERIFY(change);
        QCOMPARE(change->windowTitle(), QStringLiteral("Update Personal Information"));
        QVERIFY(m.p.state().members.memberUpdated);
        QCOMPARE(text(change, "EF_LastName"), QStringLiteral("Brady"));
        // The date is first shown as stored. Clicking into the field reformats it to MM/DD/YYYY,
        // and that form is what gets saved.
        QCOMPARE(text(change, "EF_DateOfBirth"), QStringLiteral("1/5/1960"));
        QTest::mouseClick(field(change, "EF_DateOfBirth"), Qt::LeftButton);
        QCOMPARE(text(change, "EF_DateOfBirth"), QStringLiteral("01/05/1960"));

        field(change, "EF_City")->clear();
        type(change, "EF_City", QStringLiteral("Miles City"));
        field(change, "EF_LastName")->clear();
        type(change, "EF_LastName", QStringLiteral("Brady-Hall"));
        // Command3D1 saves and closes. MemInfo returns showing the renamed member, and the
        // hand-over carries the new last name.
        click(change, "Command3D1");
        QTRY_VERIFY(info.isVisible());
        QTRY_COMPARE(text(&info, "EF_LastName"), QStringLiteral("Brady-Hall"));
        QCOMPARE(text(&info, "EF_City"), QStringLiteral("Miles City"));
        const MemberRecord saved = m.record(m.ids[1]);
        QCOMPARE(saved.lastName, QStringLiteral("Brady-Hall"));
        QCOMPARE(saved.dateOfBirth, QStringLiteral("01/05/1960"));
        QCOMPARE(m.p.state().members.lastName, QStringLiteral("Brady-Hall"));
        QCOMPARE(m.count(), qint64(2));
    }

    void cancelUpdateDiscards()
    {
        Program m({member("Jo", "Brady", "Reno")});
        m.p.state().members.firstName = QStringLiteral("Jo");
        m.p.state().members.lastName = QStringLiteral("Brady");
        // Made on the heap with WA_DeleteOnClose, so the window frees itself when cancelling
        // closes it.
        auto* change = new CHANGE(m.p.ctx, nullptr);
        change->setAttribute(Qt::WA_DeleteOnClose);
        change->show();
        field(change, "EF_City")->clear();
        type(change, "EF_City", QStringLiteral("Elko"));
        // Command3D2 here is Cancel: the typed city is discarded and Reno stays stored.
        click(change, "Command3D2");
        QCOMPARE(m.record(m.ids[0]).city, QStringLiteral("Reno"));
    }

    // Renaming a member to another member's name is refused with a Duplicate Name message, and the
    // window stays open with the stored record unchanged.
    void updateToAnotherMembersNameIsRefused()
    {
        Program m({member("Ann", "Adams"), member("Jo", "Brady")});
        m.p.state().members.firstName = QStringLiteral("Jo");
        m.p.state().members.lastName = QStringLiteral("Brady");
        CHANGE change(m.p.ctx, nullptr);
        change.show();
        field(&change, "EF_FirstName")->clear();
        type(&change, "EF_FirstName", QStringLiteral("Ann"));
        field(&change, "EF_LastName")->clear();
        type(&change, "EF_LastName", QStringLiteral("Adams"));
        QVERIFY(!change.save());
        QCOMPARE(m.p.prompter().lastMessage().title, QStringLiteral("Duplicate Name"));
        QVERIFY(m.p.prompter().lastMessage().text.startsWith(QStringLiteral("Ann Adams")));
        QVERIFY(change.isVisible());
        QCOMPARE(m.record(m.ids[1]).firstName, QStringLiteral("Jo"));
    }

    void deleteAsksThenShowsTheNext()
    {
        Program m({member("Ann", "Adams"), member("Jo", "Brady"), member("Lee", "Zane")});
        MemInfo info(m.p.ctx, nullptr);
        info.show();
        ScriptedPrompter& prompter = m.p.prompter();
        // The queued No is the answer to the confirmation, so nothing is deleted and the button
        // stays enabled.
        prompter.queueAnswer(Prompter::Answer::No);
        click(&info, "PB_3");
        const Prompter::Message question = prompter.lastMessage();
        QCOMPARE(question.text, QStringLiteral("Delete this Member?"));
        QCOMPARE(question.title, QStringLiteral("Confirm Delete"));
        QCOMPARE(question.buttons, Prompter::Buttons::YesNo);
        QCOMPARE(question.defaultButton, 1); // No preselected
        QCOMPARE(m.count(), qint64(3));
        QVERIFY(info.findChild<QPushButton*>(QStringLiteral("PB_3"))->isEnabled());

        // After Yes, Adams is deleted and the next member, Brady, is shown.
        prompter.queueAnswer(Prompter::Answer::Yes);
        click(&info, "PB_3");
        QCOMPARE(m.count(), qint64(2));
        QCOMPARE(text(&info, "EF_LastName"), QStringLiteral("Brady"));

        // With confirmDelete off, the delete runs without asking and moves on to Zane.
        m.p.state().confirmDelete = false;
        const int asked = prompter.messages().size();
        click(&info, "PB_3");
        QCOMPARE(prompter.messages().size(), asked); // no question
        QCOMPARE(text(&info, "EF_LastName"), QStringLiteral("Zane"));
    }

    // Even after a Yes, the only member is kept and stays shown, and adding stays possible through
    // PB_1.
    void theOnlyRecordStays()
    {
        Program m({member("Jo", "Brady")});
        MemInfo info(m.p.ctx, nullptr);
        info.show();
        m.p.prompter().queueAnswer(Prompter::Answer::Yes);
        click(&info, "PB_3");
        QCOMPARE(m.p.prompter().messages().first().text, QStringLiteral("Delete this Member?"));
        QCOMPARE(m.count(), qint64(1));
        QCOMPARE(text(&info, "EF_LastName"), QStringLiteral("Brady"));
        QVERIFY(info.findChild<QPushButton*>(QStringLiteral("PB_1"))->isEnabled());
    }

    // On an empty table, update, delete and search each report their own message, and no update
    // window opens.
    void emptyTableMessages()
    {
        Program m;
        MemInfo info(m.p.ctx, nullptr);
        info.show();
        click(&info, "PB_2");
        QCOMPARE(m.p.prompter().lastMessage().text,
                 QStringLiteral("No Record Available for Update"));
        click(&info, "PB_3");
        QCOMPARE(m.p.prompter().lastMessage().text,
                 QStringLiteral("No Record Selected for Delete"));
        type(&info, "EF_Search", QStringLiteral("x"));
        click(&info, "PB_Search");
        QCOMPARE(m.p.prompter().lastMessage().text, QStringLiteral("No Records in DataBase"));
        QVERIFY(!window("CHANGE"));
    }

    void colourMenu()
    {
        Program m;
        Add add(m.p.ctx, nullptr);
        add.show();
        QColor offered;
        QColor answer(10, 20, 30);
        // The colour dialog is replaced by this picker, which records the colour offered and
        // returns the chosen answer.
        add.setColourPicker([&](const QColor& start) {
            offered = start;
            return answer;
        });
        QAction* setColour = add.findChild<QAction*>(QStringLiteral("mnuSetColor"));
        setColour->trigger();
        QCOMPARE(offered, QColor(128, 255, 255)); // starts at the current colour
        QCOMPARE(add.backColour(), answer);
        QCOMPARE(m.p.ctx.settings->read(QStringLiteral("AddBackColor")),
                 QString::number(30 * 65536 + 20 * 256 + 10));
        // Picking black and cancelling (an invalid colour) both leave the colour and the setting
        // unchanged.
        answer = QColor(0, 0, 0); // black changes nothing
        setColour->trigger();
        QCOMPARE(add.backColour(), QColor(10, 20, 30));
        answer = QColor(); // cancelled
        setColour->trigger();
        QCOMPARE(m.p.ctx.settings->read(QStringLiteral("AddBackColor")),
                 QString::number(30 * 65536 + 20 * 256 + 10));
        // The update window's colour is kept under its own key and still reads 8421631 after the
        // Add window's changes.
        QCOMPARE(m.p.ctx.settings->read(QStringLiteral("UpdateBackColor")),
                 QStringLiteral("8421631"));
    }

    void menusOfTheAddWindow()
    {
        Program m;
        Add add(m.p.ctx, nullptr);
        // The two import menus only show a message; exporting to a file is disabled, and Help
        // sends request 0.
        add.findChild<QAction*>(QStringLiteral("mnuFromInternet"))->trigger();
        QCOMPARE(m.p.prompter().lastMessage().text,
                 QStringLiteral("Yeah, Right - Like I've had time to do this..."));
        add.findChild<QAction*>(QStringLiteral("mnuFromFile"))->trigger();
        QCOMPARE(m.p.prompter().lastMessage().text, QStringLiteral("Give Me a Break!"));
        QVERIFY(!add.findChild<QAction*>(QStringLiteral("mnuToFile"))->isEnabled());
        add.findChild<QAction*>(QStringLiteral("mnuHelp"))->trigger();
        QCOMPARE(m.p.help().requests, QList<int>({0}));

        // No member has this name, so the CHANGE built below reports it by name instead of opening
        // it for edit.
        m.p.state().members.firstName = QStringLiteral("Nobody");
        m.p.state().members.lastName = QStringLiteral("Here");
        CHANGE change(m.p.ctx, nullptr);
        // The update window has no import menu but does have the colour menu.
        QVERIFY(!change.findChild<QAction*>(QStringLiteral("mnuFromFile")));
        QVERIFY(change.findChild<QAction*>(QStringLiteral("mnuSetColor")));
        // A member that cannot be found is reported, not edited.
        QVERIFY(m.p.prompter().lastMessage().text.contains(QStringLiteral("Nobody Here")));
    }
};

QTEST_MAIN(TestMemberWindows)
#include "test_memberwindows.moc"
