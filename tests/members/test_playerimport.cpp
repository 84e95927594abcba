/*
 * Exercises the player import from CSV bytes through to written members. parseCsv is checked alone
 * on raw bytes. The other tests run plan against a fresh ImportRegister database and inspect the
 * resulting Plan (additions, updates, refused, error, cancelled), or render it with summary. Tests
 * that write pass that Plan to apply on the same Database, then read the outcome back through the
 * register's rows or through direct SQL. Each test builds its own register, so nothing is shared
 * between tests. A scripted Progress plays the dialog, to check the staged reports and
 * cancellation.
 */
#include "importregister.h"
#include "members/playerimport.h"
#include "shell/maindatabase.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using playerimport::Plan;

namespace {

// Renders each row as its first name, a space, then its last name, in plan order, matching how the
// expected lists are spelled: a row with last name Lee-Park and first name Ann gives "Ann
// Lee-Park".
QStringList names(const QList<playerimport::ImportRow>& rows)
{
    QStringList out;
    for (const auto& r : rows) {
        const MemberRecord record = r.values().record;
        out << record.firstName + QLatin1Char(' ') + record.lastName;
    }
    return out;
}

// Wraps the bytes in a read-only QBuffer so the stream overload of plan runs, with its byte-level
// encoding detection, instead of the QString overload most tests use. The buffer points into the
// by-value copy, which lives until plan returns.
Plan planBytes(Database& db, QByteArray bytes, playerimport::Progress* progress = nullptr)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return playerimport::plan(db, buffer, progress);
}

// Plays the operator at the progress dialog: notes every stage and what it reported, and presses
// Cancel at the given report of the given stage.
struct ScriptedProgress : playerimport::Progress {
    // Stage label at which to cancel; the to-the-end case leaves it null, which equals none of the
    // labels used.
    QString cancelIn;
    // 1-based count of reports within that stage at which advance answers false; the tests use 2,
    // so one report passes before the cancel.
    int cancelAt = 0;
    QStringList stages;
    // Holds only the current stage's reports, since begin clears it; after a run it shows the last
    // stage begun.
    QList<qint64> reports;
    qint64 total = 0;

    void begin(const QString& label, qint64 steps) override
    {
        stages << label;
        reports.clear();
        total = steps;
    }
    // Returns false exactly on the cancelAt-th report of the stage named cancelIn. It needs begin
    // to have run first, because it reads stages.last().
    bool advance(qint64 done) override
    {
        reports << done;
        return !(stages.last() == cancelIn && reports.size() == cancelAt);
    }
};

} // namespace

// QTest runs these slots in order; each _data slot supplies the rows for the slot of the same name
// without the suffix.
class TestPlayerImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsesCsv_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("records");
        using R = QList<QStringList>;
        QTest::newRow("plain") << QByteArray("a,b\nc,d\n") << R{{"a", "b"}, {"c", "d"}};
        QTest::newRow("crlf, no end") << QByteArray("a,b\r\nc,d") << R{{"a", "b"}, {"c", "d"}};
        // A lone CR ends a record just as LF and CRLF do, so a\rb\r gives two one-field records.
        QTest::newRow("cr alone") << QByteArray("a\rb\r") << R{{"a"}, {"b"}};
        QTest::newRow("quoted comma") << QByteArray("\"Smith, Jr\",x\n") << R{{"Smith, Jr", "x"}};
        // Inside quotes a doubled quote stands for one quote character; the second field is four
        // quotes, which give a single quote.
        QTest::newRow("doubled quote")
            << QByteArray("\"O\"\"Neil\",\"\"\"\"\n") << R{{"O\"Neil", "\""}};
        // Line breaks inside a quoted field are kept verbatim, CRLF included, while the CRLF after
        // z ends the record.
        QTest::newRow("line break in quotes")
            << QByteArray("\"1 Main\r\nApt 2\",z\r\nq\r\n") << R{{"1 Main\r\nApt 2", "z"}, {"q"}};
        // Two commas give three empty fields, not none.
        QTest::newRow("empty fields") << QByteArray(",,\n") << R{{"", "", ""}};
        // A quoted empty field alone still makes a one-field record, unlike the blank lines in the
        // next row, which produce no record.
        QTest::newRow("quoted empty alone") << QByteArray("\"\"\n") << R{{""}};
        QTest::newRow("blank lines skipped") << QByteArray("a\n\n\r\nb\n") << R{{"a"}, {"b"}};
        // No later quote closes it: its line is one record, the lines after it are read again.
        QTest::newRow("unclosed quote ends with its line")
            << QByteArray("\"a,b\nc,\"d\"\n") << R{{"a,b"}, {"c", "d"}};
        // At the end of the data, an open quote still yields its field, without the quote.
        QTest::newRow("unclosed quote in the last line")
            << QByteArray("x\n\"a,b") << R{{"x"}, {"a,b"}};
        // The byte order mark is dropped rather than left at the start of the first field.
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBFLast\n") << R{{"Last"}};
        QTest::newRow("utf-8") << QByteArray("Mu\xC3\xB1oz\n") << R{{QString::fromUtf8("Muñoz")}};
        // Bytes that are not valid UTF-8 are read as Windows-1252, including its curly quote
        // characters.
        QTest::newRow("windows-1252") << QByteArray("Mu\xF1oz,\x93Q\x94\n")
                                      << R{{QString::fromUtf8("Muñoz"), QString::fromUtf8("“Q”")}};
        // One line in Windows-1252 leaves the UTF-8 lines around it as they are.
        QTest::newRow("one line windows-1252") << QByteArray("Mu\xC3\xB1oz\nPe\xF1"
                                                             "a\r\nJos\xC3\xA9\n")
                                               << R{{QString::fromUtf8("Muñoz")},
                                                    {QString::fromUtf8("Peña")},
                                                    {QString::fromUtf8("José")}};
        // The encoding is chosen per physical line, even inside a quoted field: the field's first
        // line stays UTF-8 and its second falls back.
        QTest::newRow("windows-1252 inside quotes") << QByteArray("\"Mu\xC3\xB1oz\nPe\xF1"
                                                                  "a\",x\n")
                                                    << R{{QString::fromUtf8("Muñoz\nPeña"), "x"}};
    }
    void parsesCsv()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, records);
        QCOMPARE(playerimport::parseCsv(bytes), records);
    }

    // Header names match regardless of letter case, underscores in place of spaces, and column
    // order; an unknown column such as Notes is ignored.
    void readsColumnsInAnyOrder()
    {
        ImportRegister r;
        Database db = r.db();
        const Plan p = playerimport::plan(
            db, QStringLiteral("zip,GRADE,first name,Notes,LAST_NAME,uscf id,Rating,School,Team,"
                               "Address 1,Address 2,City,State\n"
                               "59101,7,Ann,ignored,Lee,1234,1500,Central,Rooks,1 A St,Box 2,"
                               "Billings,MT\n"));
        // QVERIFY2 prints the plan's error text if the check fails.
        QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
        QCOMPARE(p.additions.size(), 1);
        const auto row = p.additions.first().values();
        QCOMPARE(row.record.lastName, QStringLiteral("Lee"));
        QCOMPARE(row.record.address2, QStringLiteral("Box 2"));
        QCOMPARE(row.record.rating.toDouble(), 1500.0);
        QCOMPARE(row.fields.grade, QStringLiteral("7"));
        playerimport::apply(db, p);
        // The register row for the new member carries the file's city, zip, rating, ID, school,
        // team and grade.
        QCOMPARE(r.rows(), QStringList({"Lee|Ann|Lee|Billings|59101|1500|1234|Central|Rooks|7"}));
    }

    void unreadableFileWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // An empty file, a header without any name column, and one with a last name but no first
        // name column each give an error.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no name columns") << QByteArray("USCF ID,Rating\n1,2\n");
        QTest::newRow("no first name column") << QByteArray("Last Name\nLee\n");
    }
    void unreadableFileWritesNothing()
    {
        QFETCH(QByteArray, bytes);
        ImportRegister r;
        Database db = r.db();
        const Plan p = planBytes(db, bytes);
        QVERIFY(!p.error.isEmpty());
        // A plan with an error carries no rows at all, so applying it could write nothing.
        QVERIFY(p.additions.isEmpty() && p.updates.isEmpty() && p.refused.isEmpty());
    }

    void missingFileIsAnError()
    {
        ImportRegister r;
        Database db = r.db();
        // The error text names the file that could not be opened.
        const Plan p = playerimport::planFile(db, r.path() + QStringLiteral(".nothere.csv"));
        QVERIFY(p.error.contains(QStringLiteral("nothere")));
    }

    // Row 2 matches Ann by USCF ID 111 even though her last name changed. Row 3 brings a new ID,
    // 222, so it matches Bo by name, ignoring case. Row 4 matches nobody and is added.
    void matchesByUscfIdThenByName()
    {
        ImportRegister r;
        const qint64 ann = r.add(QStringLiteral("Ann"), QStringLiteral("Lee"), "111");
        r.add(QStringLiteral("Bo"), QStringLiteral("Cruz"));
        Database db = r.db();
        const Plan p = playerimport::plan(db, QStringLiteral("Last Name,First Name,USCF ID,City\n"
                                                             "Lee-Park,Ann,111,Helena\n"
                                                             "CRUZ,bo,222,\n"
                                                             "Dee,Cy,333,Havre\n"));
        QCOMPARE(names(p.updates), QStringList({"Ann Lee-Park", "bo CRUZ"}));
        // The update targets the member key that add returned for Ann.
        QCOMPARE(p.updates.first().member, ann);
        QCOMPARE(names(p.additions), QStringList({"Cy Dee"}));
        playerimport::apply(db, p);
        // Columns the file lacks keep their values; a blank cell clears the field.
        QCOMPARE(r.rows(), QStringList({"Lee-Park|Ann|Lee-Park|Helena||-|111|Old School||5",
                                        "CRUZ|bo|CRUZ|||-|222|Old School||5",
                                        "Dee|Cy|Dee|Havre||-|333|||-"}));
    }

    // IDs compare as numbers once leading zeros are dropped: file 12 finds stored 0012, 0034 finds
    // 34, 000012 finds 0012, but 1200 is another number. Each player string is a member's names,
    // or free plus the Players last name when no member is linked, then the stored ID.
    void matchesUscfIdAsNumber_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("summary");
        QTest::addColumn<QStringList>("players");
        // Players the import leaves untouched, in the form the query in matchesUscfIdAsNumber
        // builds, listed in Players rowid order.
        const QString ann = "Ann Lee 0012", bo = "Bo Cruz 34", dan = "free Cole 007",
                      eve = "Eve Zed 0";
        QTest::newRow("no zeros finds zeros")
            << "Lee-Park,Ann,12" << QStringList{"Update: Ann Lee-Park"}
            << QStringList{"Ann Lee-Park 12", bo, dan, eve};
        QTest::newRow("zeros find no zeros") << "Cruz,Bob,0034" << QStringList{"Update: Bob Cruz"}
                                             << QStringList{ann, "Bob Cruz 0034", dan, eve};
        QTest::newRow("zeros find other zeros")
            << "Lee,Annie,000012" << QStringList{"Update: Annie Lee"}
            << QStringList{"Annie Lee 000012", bo, dan, eve};
        QTest::newRow("inner zeros count") << "Lee,Annie,1200" << QStringList{"Add: Annie Lee"}
                                           << QStringList{ann, bo, dan, eve, "Annie Lee 1200"};
        // Cole has a Players row but no member, so ID 7 meeting 007 updates no member. The
        // addition takes over that Players row, which keeps its place in rowid order and now shows
        // the new member's names and the file's ID.
        QTest::newRow("player without member") << "Cole,Daniel,7" << QStringList{"Add: Daniel Cole"}
                                               << QStringList{ann, bo, "Daniel Cole 7", eve};
        // 56 and 056 are one number, so the second row is refused as the same player; row numbers
        // count the header as row 1.
        QTest::newRow("one id twice in the file")
            << "Dee,Cy,56\nDee,Cyrus,056"
            << QStringList{"1 Row Refused:", "Refused (row 3): Cyrus Dee - Same player as row 2",
                           "Add: Cy Dee"}
            << QStringList{ann, bo, dan, eve, "Cy Dee 56"};
        // Rosters write 0 for a player without an ID: it names nobody.
        QTest::newRow("zero is no id")
            << "Dee,Cy,0\nEll,Al,00" << QStringList{"Add: Cy Dee", "Add: Al Ell"}
            << QStringList{ann, bo, dan, eve, "Cy Dee 0", "Al Ell 00"};
    }
    void matchesUscfIdAsNumber()
    {
        QFETCH(QString, rows);
        QFETCH(QStringList, summary);
        QFETCH(QStringList, players);
        ImportRegister r;
        r.add(QStringLiteral("Ann"), QStringLiteral("Lee"), "0012");
        r.add(QStringLiteral("Bo"), QStringLiteral("Cruz"), "34");
        Database db = r.db();
        // Inserted straight into Players without a Member Key, so no member stands behind this
        // row.
        db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", USCFID) "
                               "VALUES ('Cole', 'Dan', '007')"));
        // Added after the direct insert, so the rowid order reads ann, bo, dan, eve.
        r.add(QStringLiteral("Eve"), QStringLiteral("Zed"), "0");
        const Plan p = playerimport::plan(db, "Last,First,USCF ID\n" + rows + "\n");
        QCOMPARE(playerimport::summary(p), summary);
        playerimport::apply(db, p);
        // The ID is stored as the file writes it.
        Statement s = db.prepare(QStringLiteral(
            "SELECT coalesce(r.\"First Name\" || ' ' || r.\"Last Name\", 'free ' || "
            "p.\"Last Name\") || ' ' || p.USCFID FROM Players p LEFT JOIN Ropers r ON r.rowid = "
            "p.\"Member Key\" ORDER BY p.rowid"));
        // Collects the query's single column for each Players row, in rowid order.
        QStringList stored;
        while (s.step())
            stored << s.text(0);
        QCOMPARE(stored, players);
    }

    // Each row is read against the header in refusesBadRows, so the comma count picks the column:
    // the sixth cell is Zip, the seventh City, the eleventh Address 1 and the twelfth Address 2.
    void refusesBadRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no last name") << ",Ann,,,,"
                                      << "Last Name Required";
        // A last name of spaces alone counts as missing.
        QTest::newRow("blank last name") << "  ,Ann,,,,"
                                         << "Last Name Required";
        // The USCF ID may hold only digits, and at most 8 of them.
        QTest::newRow("uscf id letters") << "Lee,Ann,12a,,,"
                                         << "USCF ID Must Be Up To 8 Digits";
        QTest::newRow("uscf id too long") << "Lee,Ann,123456789,,,"
                                          << "USCF ID Must Be Up To 8 Digits";
        QTest::newRow("grade 13") << "Lee,Ann,,13,,"
                                  << "Grade Must Be A Whole Number From 0 To 12";
        QTest::newRow("grade text") << "Lee,Ann,,KG,,"
                                    << "Grade Must Be A Whole Number From 0 To 12";
        // A rating mark alone, text after a number, or words are refused; plain numbers such as
        // 1500 pass.
        QTest::newRow("rating mark alone") << "Lee,Ann,,,P,"
                                           << "Rating Must Be A Number";
        QTest::newRow("rating with another mark") << "Lee,Ann,,,1450X,"
                                                  << "Rating Must Be A Number";
        QTest::newRow("rating text") << "Lee,Ann,,,abc,"
                                     << "Rating Must Be A Number";
        // Values spelled nan or -inf are refused along with other non-numbers.
        QTest::newRow("rating nan") << "Lee,Ann,,,nan,"
                                    << "Rating Must Be A Number";
        QTest::newRow("rating infinite") << "Lee,Ann,,,-inf,"
                                         << "Rating Must Be A Number";
        QTest::newRow("zip letters") << "Lee,Ann,,,,59A01"
                                     << "Zip Code Must be Numeric";
        // ID 111 matches Ann, and renaming her to Bo Cruz would collide with the Bo Cruz already
        // in the register.
        QTest::newRow("names of another member") << "Cruz,Bo,111,,,"
                                                 << "Another member has this name";
        // What the member windows would not take.
        const QString a31(31, u'a');
        // +5 is refused although its value is in range, so the grade must be bare digits.
        QTest::newRow("grade with a sign") << "Lee,Ann,,+5,,"
                                           << "Grade Must Be A Whole Number From 0 To 12";
        // Six digits is one over the five a zip may hold.
        QTest::newRow("zip too long") << "Lee,Ann,,,,591011"
                                      << "Zip Code Must Be Up To 5 Digits";
        QTest::newRow("last name too long") << a31 + ",Ann,,,,"
                                            << "Last Name Must Be Up To 30 Characters";
        QTest::newRow("first name too long") << "Lee," + a31 + ",,,,"
                                             << "First Name Must Be Up To 30 Characters";
        QTest::newRow("city too long")
            << "Lee,Ann,,,,," + a31 << "City Must Be Up To 30 Characters";
        QTest::newRow("state too long") << "Lee,Ann,,,,,,MTX"
                                        << "State Must Be Up To 2 Characters";
        QTest::newRow("school too long")
            << "Lee,Ann,,,,,,," + a31 << "School Must Be Up To 30 Characters";
        QTest::newRow("team too long")
            << "Lee,Ann,,,,,,,," + a31 << "Team Must Be Up To 30 Characters";
        QTest::newRow("second address line too long")
            << "Lee,Ann,,,,,,,,,," + a31 << "Address Must Be Up To 30 Characters";
        // NUL, tab and escape are each refused, with the reason naming the column that holds them.
        QTest::newRow("nul in a name") << QStringLiteral("Lee,An") + QChar(0) + "n,,,,"
                                       << "First Name Must Not Hold Control Characters";
        QTest::newRow("tab in an address") << "Lee,Ann,,,,,,,,,1\tMain"
                                           << "Address Must Not Hold Control Characters";
        QTest::newRow("escape in a city") << "Lee,Ann,,,,,Bu\x1btte"
                                          << "City Must Not Hold Control Characters";
    }
    void refusesBadRows()
    {
        QFETCH(QString, row);
        QFETCH(QString, reason);
        ImportRegister r;
        r.add(QStringLiteral("Ann"), QStringLiteral("Lee"), "111");
        r.add(QStringLiteral("Bo"), QStringLiteral("Cruz"));
        Database db = r.db();
        const Plan p = playerimport::plan(db, "Last Name,First Name,USCF ID,Grade,Rating,Zip,City,"
                                              "State,School,Team,Address 1,Address 2\n" +
                                                  row + "\nOk,Row,,,,\n");
        QCOMPARE(p.refused.size(), 1);
        QCOMPARE(p.refused.first().reason, reason);
        QCOMPARE(p.refused.first().line, 2);
        QCOMPARE(names(p.additions), QStringList({"Row Ok"}));
        QVERIFY(p.updates.isEmpty());
    }

    // Names are unique in the register: a second row with names an earlier row adds or renames a
    // member to would fail the whole import after the operator confirmed it.
    void refusesNamesTakenTwice_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("summary");
        // Ann Lee holds ID 12 and Bo Cruz holds ID 34 in refusesNamesTakenTwice, which these rows
        // use to reach existing members.
        const QString plain = "Last,First,USCF ID";
        // Row 2 adds Ann Smith; row 3 would rename Ann Lee, through ID 12, to the same names, so
        // it is refused against row 2.
        QTest::newRow("renamed to an added player's names")
            << plain << "Smith,Ann,\nSmith,Ann,12"
            << QStringList{"1 Row Refused:", "Refused (row 3): Ann Smith - Same player as row 2",
                           "Add: Ann Smith"};
        // Row 2 renames Ann Lee to Ann Smith through ID 12; row 3 has no ID and the same names
        // apart from case, so it is refused.
        QTest::newRow("added with a renamed member's names")
            << plain << "Smith,Ann,12\nsmith,ann,"
            << QStringList{"1 Row Refused:", "Refused (row 3): ann smith - Same player as row 2",
                           "Update: Ann Smith"};
        // IDs 12 and 34 reach Ann and Bo, and both rows would rename their members to Name New.
        QTest::newRow("two members renamed alike")
            << plain << "New,Name,12\nNew,Name,34"
            << QStringList{"1 Row Refused:", "Refused (row 3): Name New - Same player as row 2",
                           "Update: Name New"};
        // A row too short to reach the first name column keeps the member's first name.
        QTest::newRow("short row keeps the first name")
            << "USCF ID,Last,First"
            << ",Lee,Bo\n34,Lee"
            << QStringList{"1 Row Refused:", "Refused (row 3): Lee - Same player as row 2",
                           "Add: Bo Lee"};
        // Of two columns of one name the last is written.
        QTest::newRow("name column twice")
            << "Last,First,USCF ID,First"
            << "Cruz,Bo,35,\nCruz,Bo,34,"
            << QStringList{"1 Row Refused:", "Refused (row 3): Cruz - Same player as row 2",
                           "Add: Cruz"};
    }
    void refusesNamesTakenTwice()
    {
        QFETCH(QString, header);
        QFETCH(QString, rows);
        QFETCH(QStringList, summary);
        ImportRegister r;
        r.add(QStringLiteral("Ann"), QStringLiteral("Lee"), "12");
        r.add(QStringLiteral("Bo"), QStringLiteral("Cruz"), "34");
        Database db = r.db();
        const Plan p = playerimport::plan(db, header + "\n" + rows + "\n");
        QCOMPARE(playerimport::summary(p), summary);
        // Every row the plan accepts can be written.
        playerimport::apply(db, p);
    }

    void shortRowsKeepNamesUnique()
    {
        ImportRegister r;
        Database db = r.db();
        // Rows shorter than the header leave the first name out; it is stored as empty text, so
        // the same name on a later import is the same member.
        playerimport::apply(db, playerimport::plan(db, QStringLiteral("Last,First,City\nLee\n")));
        // A blank first name cell matches the member stored by the short row, so the second import
        // updates rather than adds.
        const Plan again = playerimport::plan(db, QStringLiteral("Last,First\nLee,\n"));
        QCOMPARE(again.updates.size(), 1);
        // The register refuses a null first name with last name Lee, so the empty stored first
        // name counts as the same name.
        QVERIFY_THROWS_EXCEPTION(DuplicateNameError, r.add(QString(), QStringLiteral("Lee")));
    }

    // A file row can claim a Players row that has no member, either by ID (31) or, when that row
    // has no ID, by names ignoring case. It then becomes an addition linked to that row. School is
    // kept because the file has no School column, and Fees Due stays 20.
    void newMemberTakesPlayersRowWithoutMember()
    {
        ImportRegister r;
        Database db = r.db();
        db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", USCFID, "
                               "School, \"Fees Due\") VALUES ('Cole', 'Dan', '31', 'Westview', "
                               "20), ('Abel', 'Amy', '', 'East', NULL)"));
        const Plan p = playerimport::plan(
            db, QStringLiteral("Last,First,USCF,City\nCole,Daniel,31,Helena\nABEL,amy,77,\n"));
        QCOMPARE(p.additions.size(), 2);
        playerimport::apply(db, p);
        QCOMPARE(r.rows(), QStringList({"Cole|Daniel|Cole|Helena||-|31|Westview||-",
                                        "ABEL|amy|ABEL|||-|77|East||-"}));
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"Fees Due\" FROM Players WHERE USCFID = "
                                          "'31'"))
                     .toDouble(),
                 20.0);
    }

    // Rows 3 and 5 repeat the person of rows 2 and 4, once by names and once by ID 5, and each is
    // refused against the earlier file row.
    void secondRowOfOnePersonIsRefused()
    {
        ImportRegister r;
        r.add(QStringLiteral("Ann"), QStringLiteral("Lee"), "111");
        Database db = r.db();
        const Plan p = playerimport::plan(db, QStringLiteral("Last,First,USCF\n"
                                                             "Lee,Ann,111\nLEE,ann,\n"
                                                             "Dee,Cy,5\nDee,Cyrus,5\n"));
        QCOMPARE(p.updates.size(), 1);
        QCOMPARE(p.additions.size(), 1);
        QCOMPARE(p.refused.size(), 2);
        QCOMPARE(p.refused[0].reason, QStringLiteral("Same player as row 2"));
        QCOMPARE(p.refused[1].reason, QStringLiteral("Same player as row 4"));
        // The summary leads with the refusal count, then each refused row in file order, before
        // additions and updates.
        QCOMPARE(playerimport::summary(p).mid(0, 3),
                 QStringList({"2 Rows Refused:", "Refused (row 3): ann LEE - Same player as row 2",
                              "Refused (row 5): Cyrus Dee - Same player as row 4"}));
    }

    // Thirty characters is the most each text field takes, beside a two-letter state and a
    // five-digit zip.
    void takesFieldsAtTheirLongest()
    {
        ImportRegister r;
        Database db = r.db();
        const QString a30(30, u'a');
        const Plan p = playerimport::plan(
            db, "Last,First,Address,Address 2,City,State,Zip,School,Team\n" + a30 + "," + a30 +
                    "," + a30 + "," + a30 + "," + a30 + ",MT,59101," + a30 + "," + a30 + "\n");
        QCOMPARE(p.refused.size(), 0);
        QCOMPARE(p.additions.size(), 1);
    }

    // A refused row is named as its cells give the names, but no longer than a line can show and
    // with its control characters made visible.
    void refusedNamesAreShownShort()
    {
        ImportRegister r;
        Database db = r.db();
        // A 100,000-character last name is over the limit, so its row is refused and its shown
        // name must be cut.
        const QString huge(100'000, u'x');
        const Plan p =
            playerimport::plan(db, "Last,First\n" + huge + ",Ann\nLee,A" + QChar(0) + "n\n");
        QCOMPARE(p.refused.size(), 2);
        // Ann, a space and 36 x's make 40 characters, followed by three dots.
        QCOMPARE(p.refused[0].name, "Ann " + QString(36, u'x') + "...");
        // The NUL shows as U+FFFD in the refused row's name.
        QCOMPARE(p.refused[1].name, QStringLiteral("A\uFFFDn Lee"));
    }

    // A quote left open on its line refuses that row as Quote Not Closed, and reading resumes at
    // the next line.
    void refusesUnclosedQuoteByRow_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("summary");
        QTest::newRow("rows after it are read")
            << "Lee,\"Ann\nDee,Cy\nPark,Al"
            << QStringList{"1 Row Refused:", "Refused (row 2): Ann Lee - Quote Not Closed",
                           "Add: Cy Dee", "Add: Al Park"};
        // The quote opened before Cy on the next line does not close Ann's field; Cy's own quoted
        // field closes normally.
        QTest::newRow("a later quote does not close it")
            << "Lee,\"Ann\nDee,\"Cy\""
            << QStringList{"1 Row Refused:", "Refused (row 2): Ann Lee - Quote Not Closed",
                           "Add: Cy Dee"};
        // Al Ray's quoted address spans two lines but is one record, so Ann's row is reported as
        // row 3: rows count records, not lines.
        QTest::newRow("closed quotes across lines before it")
            << "Ray,Al,\"1 Main\nApt 2\"\nLee,Ann\"\nDee,Cy"
            << QStringList{"1 Row Refused:", "Refused (row 3): Ann Lee - Quote Not Closed",
                           "Add: Al Ray", "Add: Cy Dee"};
        QTest::newRow("last row") << "Dee,Cy\nLee,\"Ann"
                                  << QStringList{"1 Row Refused:",
                                                 "Refused (row 3): Ann Lee - Quote Not Closed",
                                                 "Add: Cy Dee"};
    }
    void refusesUnclosedQuoteByRow()
    {
        QFETCH(QString, rows);
        QFETCH(QStringList, summary);
        ImportRegister r;
        Database db = r.db();
        const Plan p = playerimport::plan(db, "Last,First\n" + rows + "\n");
        QCOMPARE(playerimport::summary(p), summary);
    }

    // Row 2 is valid UTF-8 and rows 3 to 5 each fall back alone; only those rows carry the
    // Windows-1252 mark, refused rows included.
    void marksRowsReadAsWindows1252()
    {
        ImportRegister r;
        r.add(QStringLiteral("Bo"), QStringLiteral("Cruz"));
        Database db = r.db();
        const Plan p = planBytes(db, "Last,First,City\n"
                                     "Mu\xC3\xB1oz,Jos\xC3\xA9,\n"
                                     "Pe\xF1"
                                     "a,Ana,\n"
                                     "Cruz,Bo,Z\xFCrich\n"
                                     ",R\xE9my,\n");
        // The summary order is the refused rows, then additions, then updates.
        QCOMPARE(playerimport::summary(p),
                 QStringList({"1 Row Refused:",
                              QString::fromUtf8("Refused (row 5): Rémy - Last Name Required "
                                                "(read as Windows-1252)"),
                              QString::fromUtf8("Add: José Muñoz"),
                              QString::fromUtf8("Add: Ana Peña (read as Windows-1252)"),
                              QString::fromUtf8("Update: Bo Cruz (read as Windows-1252)")}));
        playerimport::apply(db, p);
        // rows lists the existing member first, then the additions in file order.
        QCOMPARE(r.rows(), QStringList({QString::fromUtf8("Cruz|Bo|Cruz|Zürich||-||Old School||5"),
                                        QString::fromUtf8("Muñoz|José|Muñoz|||-||||-"),
                                        QString::fromUtf8("Peña|Ana|Peña|||-||||-")}));
    }

    // Planning reports under the reading label and apply under the writing label. Both stages must
    // make at least two reports for cancelAt 2 to cancel inside them.
    void reportsProgressAndCancels_data()
    {
        QTest::addColumn<QString>("cancelIn");
        QTest::addColumn<QStringList>("stages");
        QTest::addColumn<int>("written");
        const QString reading = "Reading the players...", writing = "Writing the players...";
        QTest::newRow("to the end") << QString() << QStringList{reading, writing} << 2500;
        // Cancelling while reading ends the plan, so the writing stage never begins and nothing is
        // written.
        QTest::newRow("cancelled while reading") << reading << QStringList{reading} << 0;
        // Cancelling while writing makes apply return false and leaves none of the 2500 rows in
        // the register.
        QTest::newRow("cancelled while writing") << writing << QStringList{reading, writing} << 0;
    }
    void reportsProgressAndCancels()
    {
        QFETCH(QString, cancelIn);
        QFETCH(QStringList, stages);
        QFETCH(int, written);
        ImportRegister r;
        Database db = r.db();
        QByteArray roster = "Last,First\n";
        for (int i = 1; i <= 2500; ++i)
            roster += "Last" + QByteArray::number(i) + ",First\n";
        ScriptedProgress progress;
        progress.cancelIn = cancelIn;
        progress.cancelAt = 2;
        const Plan p = planBytes(db, roster, &progress);
        // The plan is marked cancelled only when the cancel falls in the reading stage, the first
        // one begun.
        QCOMPARE(p.cancelled, cancelIn == stages.first());
        if (p.cancelled)
            QVERIFY(p.additions.isEmpty());
        else
            QCOMPARE(playerimport::apply(db, p, &progress), cancelIn.isEmpty());
        QCOMPARE(progress.stages, stages);
        // Reports climb towards the stage's total and stop at the cancel.
        QVERIFY(!progress.reports.isEmpty());
        // Reports never go down within a stage.
        QVERIFY(std::is_sorted(progress.reports.begin(), progress.reports.end()));
        QVERIFY(progress.reports.last() <= progress.total);
        QCOMPARE(r.rows().size(), written);
    }

    void failureMidwayWritesNothing()
    {
        ImportRegister r;
        r.add(QStringLiteral("Ann"), QStringLiteral("Lee"));
        // Taken before the plan, so the final check can prove the import added nothing.
        const QStringList before = r.rows();
        Database db = r.db();
        const Plan p = playerimport::plan(db, QStringLiteral("Last Name,First Name,City\n"
                                                             "Lee,Ann,Helena\nAa,Bb,\nDee,Cy,\n"));
        QCOMPARE(p.additions.size(), 2);
        // The register changed after the plan was made: the second addition now breaks the
        // unique name index after the first has been written.
        r.add(QStringLiteral("Cy"), QStringLiteral("Dee"));
        const QStringList changed = r.rows();
        // apply throws DatabaseError from the unique name index, and the rows afterwards equal
        // those from before apply, so what it wrote before the failure is gone.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, playerimport::apply(db, p));
        QCOMPARE(r.rows(), changed);
        // The only change left is the member added between plan and apply.
        QCOMPARE(changed.size(), before.size() + 1);
    }
};

// Runs the slots under a QCoreApplication, since the tests need no widgets.
QTEST_GUILESS_MAIN(TestPlayerImport)
#include "test_playerimport.moc"
