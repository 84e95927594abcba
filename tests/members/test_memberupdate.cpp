// The update window and members stored by other ways than the add window.
#include "members/membereditor.h"
#include "members/memberstore.h"
#include "support/testdir.h"
#include "support/windowtest.h"

#include <QTest>

class TestMemberUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { closeAllWindows(); }

    // Members stored without an address, phone or e-mail (a roster import keeps them by mail,
    // team-roping registration with no method): a balance recorded in the update window saves;
    // only a method the operator chooses is checked.
    void updateOfAMemberWithoutAddress_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("stored"); // the letter kept after the save
        QTest::newRow("imported, by mail") << "M"
                                           << "M";
        QTest::newRow("registered roper, no method") << ""
                                                     << "E";
    }
    void updateOfAMemberWithoutAddress()
    {
        QFETCH(QString, letter);
        QFETCH(QString, stored);
        MemberRecord jo;
        jo.firstName = QStringLiteral("Jo");
        jo.lastName = QStringLiteral("Brady");
        jo.contactMethod = letter;
        TestProgram p;
        p.startUp();
        p.state().activeEvent.clear(); // tournament mode: the balance is shown
        const qint64 id = MemberStore(p.state().mainDatabasePath).add(jo);
        p.state().members.firstName = QStringLiteral("Jo");
        p.state().members.lastName = QStringLiteral("Brady");
        // Closed and gone before the program it works on.
        CHANGE window(p.ctx, nullptr);
        CHANGE* change = &window;
        change->show();
        type(change, "EF_FeesDue", QStringLiteral("12.50"));
        // Phone chosen asks for the number, and going back to the method found saves.
        const int found = int(memberrules::contactOptionFor(letter));
        click(change, "OB_Phone");
        QVERIFY(!change->save());
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Phone Number Required if Contact Method is by Phone"));
        const char* const options[] = {"OB_Mail", "OB_Phone", "OB_Cellular", "OB_Pager",
                                       "OB_Email"};
        click(change, options[found]);
        QVERIFY(change->save());
        QCOMPARE(p.prompter().messages().size(), 1);
        QCOMPARE(MemberStore(p.state().mainDatabasePath).record(id)->contactMethod, stored);
        QCOMPARE(MemberStore(p.state().mainDatabasePath).tournamentFields(id).feesDue,
                 QVariant(12.5));
    }
};

QTEST_MAIN(TestMemberUpdate)
#include "test_memberupdate.moc"
