/*
 * Checks MemberStore, which writes and reads rows of the Ropers table, and MemberBrowser, which
 * keeps a current record over a store and steps, searches, deletes and finds members again. Each
 * test builds a Members fixture that starts a TestProgram and opens a store on its main database.
 * Results are read back either through the store or with raw SQL on the store's own database.
 * Browser tests call showFirst first, so there is a current record to step, search or delete from.
 * The last test shows that opening a store on a database without the Ropers table throws a
 * DatabaseError.
 */
#include "members/memberbrowser.h"
#include "members/memberstore.h"
#include "shell/maindatabase.h"
#include "support/testdir.h"

#include <QTest>

namespace {

// Sets only the names, the first address line and the city, so each test fills in just what it
// looks at. The contact method is always "M", which the window tests show as the mail option.
MemberRecord member(const QString& first, const QString& last, const QString& address1 = {},
                    const QString& city = {}, const QString& middle = {})
{
    MemberRecord r;
    r.firstName = first;
    r.lastName = last;
    r.middleName = middle;
    r.address1 = address1;
    r.city = city;
    r.contactMethod = QStringLiteral("M");
    return r;
}

// A program directory with the members given, added in order.
struct Members {
    // Declared before the store, so it is destroyed after it, and the directory and database
    // outlive the store that uses them.
    TestProgram program;
    std::unique_ptr<MemberStore> store;
    // Row ids returned by add, in the order the records were passed, so tests can pick a member by
    // position.
    QList<qint64> ids;

    explicit Members(const QList<MemberRecord>& records = {})
    {
        // Must run before the store is made, because the store opens the main database path read
        // from the program state.
        program.startUp();
        store = std::make_unique<MemberStore>(program.state().mainDatabasePath);
        for (const MemberRecord& r : records)
            ids.append(store->add(r));
    }
};

using Search = MemberBrowser::SearchResult;

} // namespace

class TestMemberStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Writes one record with nearly every field set, then reads the row by quoted column names, so
    // each field is shown to land in the column of that name.
    void everyFieldIsStoredUnderItsName()
    {
        Members m;
        MemberRecord r = member(QStringLiteral("Jo"), QStringLiteral("O'Brien"));
        r.idNumber = QStringLiteral("4711");
        r.idType = QStringLiteral("USTRC");
        r.middleName = QStringLiteral("Ann");
        r.address2 = QStringLiteral("Box 4");
        r.city = QStringLiteral("Miles City");
        r.state = QStringLiteral("MT");
        r.zipCode = QStringLiteral("59301");
        r.homeAreaCode = QStringLiteral("406");
        r.homePhone = QStringLiteral("555-1234");
        r.cellularPhone = QStringLiteral("555-2345");
        r.voiceMailNumber = QStringLiteral("555-3456");
        r.pagerNumber = QStringLiteral("555-4567");
        r.emailAddress = QStringLiteral("jo@example.com");
        r.dateOfBirth = QStringLiteral("01/05/1960");
        r.emergencyName = QStringLiteral("Pat");
        r.emergencyNumber = QStringLiteral("555-5678");
        r.timeStamp = QDateTime(QDate(2026, 5, 26), QTime(9, 30));
        const qint64 id = m.store->add(r);

        Statement st = m.store->database().prepare(QStringLiteral(
            "SELECT \"ID Number\", \"ID Type\", \"Last Name\", \"Middle Name\", \"Address 2\", "
            "\"Zip Code\", \"Home Phone\", \"Pager Number\", \"Email Address\", "
            "\"Contact Method\", \"Date of Birth\", \"Emergency Contact Number\", \"Time Stamp\", "
            "\"Rating\" FROM Ropers WHERE rowid = ?1"));
        st.bind(1, id);
        QVERIFY(st.step());
        // These are the texts of columns 0 to 12. The time stamp comes back as ISO text with
        // seconds, and column 13, Rating, is checked for NULL separately.
        const QStringList expected = {"4711",
                                      "USTRC",
                                      "O'Brien",
                                      "Ann",
                                      "Box 4",
                                      "59301",
                                      "555-1234",
                                      "555-4567",
                                      "jo@example.com",
                                      "M",
                                      "01/05/1960",
                                      "555-5678",
                                      "2026-05-26T09:30:00"};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(st.text(i), expected[i]);
        QVERIFY(st.isNull(13)); // a new member has no rating

        // Reading back through the store covers fields the SQL above skips. Country was never set
        // and must come back empty.
        const auto back = m.store->record(id);
        QVERIFY(back);
        QCOMPARE(back->cellularPhone, r.cellularPhone);
        QCOMPARE(back->voiceMailNumber, r.voiceMailNumber);
        QCOMPARE(back->timeStamp, r.timeStamp);
        QCOMPARE(back->country, QString());
    }

    // stepUp moves to the next record and stepDown to the previous one, and both wrap. From One,
    // stepDown lands on the last record, Three. From One, two stepUps pass Two and reach Three,
    // and one more wraps back to One.
    void stepsWrapAround()
    {
        Members m({member("A", "One"), member("B", "Two"), member("C", "Three")});
        MemberBrowser b(*m.store);
        b.showFirst();
        QCOMPARE(b.current()->lastName, QStringLiteral("One"));
        b.stepDown();
        QCOMPARE(b.current()->lastName, QStringLiteral("Three"));
        b.stepUp();
        QCOMPARE(b.current()->lastName, QStringLiteral("One"));
        b.stepUp();
        b.stepUp();
        QCOMPARE(b.current()->lastName, QStringLiteral("Three"));
        b.stepUp();
        QCOMPARE(b.current()->lastName, QStringLiteral("One"));
    }

    // With no rows, stepping does nothing and leaves no current record. A search string of blanks
    // counts as none, and a delete reports NoRecord.
    void emptyTable()
    {
        Members m;
        MemberBrowser b(*m.store);
        b.showFirst();
        QVERIFY(!b.current());
        b.stepUp();
        b.stepDown();
        QVERIFY(!b.current());
        QCOMPARE(b.search(QStringLiteral("smith")), Search::NoRecords);
        QCOMPARE(b.search(QStringLiteral("   ")), Search::NoSearchString);
        QCOMPARE(b.deleteCurrent(), MemberBrowser::DeleteResult::NoRecord);
        QCOMPARE(MemberBrowser::message(Search::NoRecords),
                 QStringLiteral("No Records in DataBase"));
        QCOMPARE(MemberBrowser::message(Search::NoSearchString),
                 QStringLiteral("No Search String Entered"));
    }

    // Trace: "smith " starts at the first record, skips Adams and finds Bill Smith. "smith" then
    // finds Dee Smithers rather than Bill again, so trailing blanks are dropped and both count as
    // the same text. "SMITH" also continues, so case is ignored. Past the last match it reports
    // EndOfData and goes back to the first record.
    void searchFirstSecondThenEndOfData()
    {
        Members m({member("Ann", "Adams"), member("Bill", "Smith", "1 Elm St"),
                   member("Cal", "Jones"), member("Dee", "Smithers", "", "Reno")});
        MemberBrowser b(*m.store);
        b.showFirst();
        QCOMPARE(b.search(QStringLiteral("smith ")), Search::Found);
        QCOMPARE(b.current()->firstName, QStringLiteral("Bill"));
        QCOMPARE(b.search(QStringLiteral("smith")), Search::Found);
        QCOMPARE(b.current()->firstName, QStringLiteral("Dee"));
        QCOMPARE(b.search(QStringLiteral("SMITH")), Search::EndOfData);
        QCOMPARE(MemberBrowser::message(Search::EndOfData), QStringLiteral("End of Data Reached"));
        QCOMPARE(b.current()->firstName, QStringLiteral("Ann"));
        // Searching on starts over, first record included.
        QCOMPARE(b.search(QStringLiteral("smith")), Search::Found);
        QCOMPARE(b.current()->firstName, QStringLiteral("Bill"));
    }

    // A new search text starts at the first record and includes it, so "reno" finds Ann even while
    // Ann is current. Repeating the same text starts after the current record, wherever browsing
    // left it.
    void searchContinuesAfterTheCurrentRecordOnlyForTheSameText()
    {
        Members m({member("Ann", "Adams", "", "Reno"), member("Bill", "Baker"),
                   member("Cal", "Clark", "", "Reno")});
        MemberBrowser b(*m.store);
        b.showFirst();
        QCOMPARE(b.search(QStringLiteral("reno")), Search::Found);
        QCOMPARE(b.current()->firstName, QStringLiteral("Ann"));
        QCOMPARE(b.search(QStringLiteral("baker")), Search::Found); // new text: from the first
        QCOMPARE(b.search(QStringLiteral("reno")), Search::Found);  // new again: Ann
        QCOMPARE(b.current()->firstName, QStringLiteral("Ann"));
        b.stepUp(); // the same text continues after wherever the current record is now
        QCOMPARE(b.search(QStringLiteral("reno")), Search::Found);
        QCOMPARE(b.current()->firstName, QStringLiteral("Cal"));
    }

    // The text searched is the first name, last name, second address line and city, in that order.
    // Each field loses its trailing blanks, the fields are joined by five blanks, and an empty
    // field such as the first address line is left out. The middle name is not included.
    void searchReadsTheJoinedFields_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("found");
        QTest::newRow("five blanks between first and last") << "JO     BRADY" << true;
        QTest::newRow("empty first address line left out") << "BRADY     BOX 4" << true;
        QTest::newRow("one blank is not the join") << "JO BRADY" << false;
        QTest::newRow("trailing blanks of a field dropped") << "BOX 4     MILES" << true;
        QTest::newRow("middle name not searched") << "QUINCY" << false;
        QTest::newRow("apostrophe") << "O'NEIL" << true;
        // Neither character works as a wildcard here. No stored text holds the pair, so nothing is
        // found.
        QTest::newRow("quote and percent are plain text") << "'%" << false;
        QTest::newRow("accented capitals") << "josé" << true;
        // This matches because blanks come before the last name in the joined text.
        QTest::newRow("leading blanks kept") << " BRADY" << true;
    }
    // Jo is second of four, so any match on Jo must first pass Zed. The second address line has
    // three trailing blanks, which must be dropped before the join for "BOX 4     MILES" to match.
    void searchReadsTheJoinedFields()
    {
        QFETCH(QString, search);
        QFETCH(bool, found);
        MemberRecord jo = member("Jo", "Brady", "", "Miles City", "Quincy");
        jo.address2 = QStringLiteral("Box 4   ");
        Members m({member("Zed", "Zulu"), jo, member("Pat", "O'Neil"), member("José", "Ruiz")});
        MemberBrowser b(*m.store);
        b.showFirst();
        QCOMPARE(b.search(search) == Search::Found, found);
    }

    // Trace: stepUp from One makes Two current, and deleting it shows the next record, Three.
    // Deleting Three, the last, wraps to One. One is then the only record, so the delete is
    // refused with OnlyRecord and the row stays.
    void deleteShowsTheNextAndKeepsTheOnlyRecord()
    {
        Members m({member("A", "One"), member("B", "Two"), member("C", "Three")});
        MemberBrowser b(*m.store);
        b.showFirst();
        b.stepUp();
        QCOMPARE(b.deleteCurrent(), MemberBrowser::DeleteResult::Deleted);
        QCOMPARE(b.current()->lastName, QStringLiteral("Three"));
        QCOMPARE(b.deleteCurrent(), MemberBrowser::DeleteResult::Deleted); // last: wraps
        QCOMPARE(b.current()->lastName, QStringLiteral("One"));
        QCOMPARE(b.deleteCurrent(), MemberBrowser::DeleteResult::OnlyRecord);
        QCOMPARE(m.store->count(), qint64(1));
        QCOMPARE(b.current()->lastName, QStringLiteral("One"));
    }

    // The name check compares first, middle and last names. A record with no middle name is a
    // different person from one with a middle name.
    void duplicateNameIsRefusedNamingThePerson()
    {
        Members m({member("Jo", "Brady", "", "", "Ann"), member("Jo", "Brady")});
        // This differs from the first record only in letter case and address, so case and other
        // fields do not matter. The message spells the name as stored, not as typed.
        MemberRecord again = member("JO", "brady", "2 Oak St", "", "ann");
        try {
            m.store->add(again);
            QFAIL("a second Jo Ann Brady was added");
        } catch (const DuplicateNameError& e) {
            QVERIFY(e.message().startsWith(QStringLiteral("Jo Ann Brady is already a member.")));
        }
        QCOMPARE(m.store->count(), qint64(2));

        // Changing the second into the first is refused and leaves it whole.
        MemberRecord second = *m.store->record(m.ids[1]);
        second.middleName = QStringLiteral("Ann");
        second.city = QStringLiteral("Reno");
        // A refused update writes nothing: neither the new city nor the new middle name is kept.
        QVERIFY_THROWS_EXCEPTION(DuplicateNameError, m.store->update(second));
        QCOMPARE(m.store->record(m.ids[1])->city, QString());
        QCOMPARE(m.store->record(m.ids[1])->middleName, QString());

        // Keeping one's own name is no duplicate.
        MemberRecord first = *m.store->record(m.ids[0]);
        first.city = QStringLiteral("Reno");
        // The check leaves out the record's own row, so saving a record under its unchanged name
        // succeeds.
        m.store->update(first);
        QCOMPARE(m.store->record(m.ids[0])->city, QStringLiteral("Reno"));
    }

    void duplicateOfARecordWithoutMiddleName()
    {
        // A record written elsewhere with no middle name at all (NULL) still counts.
        Members m;
        // Raw SQL bypasses the store so the middle name can be NULL. Adding a record with an empty
        // middle name must still find this row as a duplicate.
        m.store->database().exec(
            QStringLiteral("INSERT INTO Ropers (\"Last Name\", \"First Name\", \"Middle Name\") "
                           "VALUES ('Brady', 'Jo', NULL)"));
        QVERIFY_THROWS_EXCEPTION(DuplicateNameError, m.store->add(member("Jo", "Brady")));
    }

    // findAgain uses the hand-over's record id when that row carries the hand-over's names, and
    // otherwise searches by name. With id 0, the first matching row by name is found, which is the
    // Ann record added first.
    void findAgainByRowThenByName()
    {
        Members m({member("Jo", "Brady", "", "", "Ann"), member("Jo", "Brady", "", "", "Lee"),
                   member("Pat", "O'Neil")});
        MemberBrowser b(*m.store);
        b.showFirst();
        MemberHandover h;
        h.firstName = QStringLiteral("Jo");
        h.lastName = QStringLiteral("Brady");
        h.recordId = m.ids[1];
        QVERIFY(b.findAgain(h));
        QCOMPARE(b.current()->middleName, QStringLiteral("Lee"));
        h.recordId = 0;
        QVERIFY(b.findAgain(h));
        QCOMPARE(b.current()->middleName, QStringLiteral("Ann"));
        h.firstName = QStringLiteral("Pat");
        h.lastName = QStringLiteral("O'Neil");
        // Row ids[1] holds Jo Brady, not Pat O'Neil, so the name search decides.
        h.recordId = m.ids[1]; // a row left over from an earlier hand-over is not trusted
        QVERIFY(b.findAgain(h));
        QCOMPARE(b.current()->lastName, QStringLiteral("O'Neil"));
        h.lastName = QStringLiteral("Nobody");
        QVERIFY(!b.findAgain(h));
        QCOMPARE(b.current()->lastName, QStringLiteral("O'Neil")); // the current record stays
    }

    // The file holds only the players table, so opening a MemberStore on it must throw a
    // DatabaseError whose message names Ropers.
    void databaseWithoutMemberTable()
    {
        TestProgram p;
        {
            // Scoped so this Database object is destroyed before the store opens the same file.
            Database db(p.path(QStringLiteral("Rodeo.MDB")), Database::Mode::CreateNew);
            db.createTable(maindatabase::playersTable());
        }
        p.state().mainDatabasePath = p.path(QStringLiteral("Rodeo.MDB"));
        try {
            MemberStore store(p.state().mainDatabasePath);
            QFAIL("opened a database without Ropers");
        } catch (const DatabaseError& e) {
            QVERIFY(e.message().contains(QStringLiteral("Ropers")));
        }
    }
};

QTEST_GUILESS_MAIN(TestMemberStore)
#include "test_memberstore.moc"
