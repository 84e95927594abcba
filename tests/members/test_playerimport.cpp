#include "members/memberstore.h"
#include "members/playerimport.h"
#include "shell/maindatabase.h"
#include "support/registerfixture.h"

#include <QFile>
#include <QTest>

using playerimport::Plan;

namespace {

struct Register : MemberRegister {
    // Every Players row joined with its member: names, city, zip, rating and tournament fields.
    QStringList rows()
    {
        return joinedRows(QStringLiteral(
            "SELECT r.\"Last Name\", r.\"First Name\", p.\"Last Name\", p.City, p.\"Zip Code\", "
            "coalesce(p.Rating, '-'), p.USCFID, p.School, p.Team, coalesce(p.Grade, '-') FROM "
            "Players p LEFT JOIN Ropers r ON r.rowid = p.\"Member Key\" ORDER BY p.rowid"));
    }
    qint64 add(const QString& first, const QString& last, const QString& uscfId = {})
    {
        MemberStore store(path());
        MemberRecord r;
        r.firstName = first;
        r.lastName = last;
        r.city = QStringLiteral("Butte");
        r.contactMethod = QStringLiteral("M");
        return store.add(r,
                         playerregister::TournamentFields{
                             uscfId, QStringLiteral("Old School"), {}, QStringLiteral("5"), 3.5});
    }
};

QStringList names(const QList<playerimport::ImportRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.record.firstName + QLatin1Char(' ') + r.record.lastName;
    return out;
}

} // namespace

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
        QTest::newRow("cr alone") << QByteArray("a\rb\r") << R{{"a"}, {"b"}};
        QTest::newRow("quoted comma") << QByteArray("\"Smith, Jr\",x\n") << R{{"Smith, Jr", "x"}};
        QTest::newRow("doubled quote")
            << QByteArray("\"O\"\"Neil\",\"\"\"\"\n") << R{{"O\"Neil", "\""}};
        QTest::newRow("line break in quotes")
            << QByteArray("\"1 Main\r\nApt 2\",z\r\nq\r\n") << R{{"1 Main\r\nApt 2", "z"}, {"q"}};
        QTest::newRow("empty fields") << QByteArray(",,\n") << R{{"", "", ""}};
        QTest::newRow("quoted empty alone") << QByteArray("\"\"\n") << R{{""}};
        QTest::newRow("blank lines skipped") << QByteArray("a\n\n\r\nb\n") << R{{"a"}, {"b"}};
        QTest::newRow("unclosed quote keeps the rest") << QByteArray("\"a,b\nc") << R{{"a,b\nc"}};
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBFLast\n") << R{{"Last"}};
        QTest::newRow("utf-8") << QByteArray("Mu\xC3\xB1oz\n") << R{{QString::fromUtf8("Muñoz")}};
        QTest::newRow("windows-1252") << QByteArray("Mu\xF1oz,\x93Q\x94\n")
                                      << R{{QString::fromUtf8("Muñoz"), QString::fromUtf8("“Q”")}};
    }
    void parsesCsv()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, records);
        QCOMPARE(playerimport::parseCsv(playerimport::decodeFile(bytes)), records);
    }

    void readsColumnsInAnyOrder()
    {
        Register r;
        Database db = r.db();
        const Plan p = playerimport::plan(
            db, QStringLiteral("zip,GRADE,first name,Notes,LAST_NAME,uscf id,Rating,School,Team,"
                               "Address 1,Address 2,City,State\n"
                               "59101,7,Ann,ignored,Lee,1234,1500,Central,Rooks,1 A St,Box 2,"
                               "Billings,MT\n"));
        QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
        QCOMPARE(p.additions.size(), 1);
        const auto& row = p.additions.first();
        QCOMPARE(row.record.lastName, QStringLiteral("Lee"));
        QCOMPARE(row.record.address2, QStringLiteral("Box 2"));
        QCOMPARE(row.record.rating.toDouble(), 1500.0);
        QCOMPARE(row.fields.grade, QStringLiteral("7"));
        playerimport::apply(db, p);
        QCOMPARE(r.rows(), QStringList({"Lee|Ann|Lee|Billings|59101|1500|1234|Central|Rooks|7"}));
    }

    void unreadableFileWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no name columns") << QByteArray("USCF ID,Rating\n1,2\n");
        QTest::newRow("no first name column") << QByteArray("Last Name\nLee\n");
    }
    void unreadableFileWritesNothing()
    {
        QFETCH(QByteArray, bytes);
        Register r;
        Database db = r.db();
        const Plan p = playerimport::plan(db, playerimport::decodeFile(bytes));
        QVERIFY(!p.error.isEmpty());
        QVERIFY(p.additions.isEmpty() && p.updates.isEmpty() && p.refused.isEmpty());
    }

    void missingFileIsAnError()
    {
        Register r;
        Database db = r.db();
        const Plan p = playerimport::planFile(db, r.path() + QStringLiteral(".nothere.csv"));
        QVERIFY(p.error.contains(QStringLiteral("nothere")));
    }

    void matchesByUscfIdThenByName()
    {
        Register r;
        const qint64 ann = r.add(QStringLiteral("Ann"), QStringLiteral("Lee"), "111");
        r.add(QStringLiteral("Bo"), QStringLiteral("Cruz"));
        Database db = r.db();
        const Plan p = playerimport::plan(db, QStringLiteral("Last Name,First Name,USCF ID,City\n"
                                                             "Lee-Park,Ann,111,Helena\n"
                                                             "CRUZ,bo,222,\n"
                                                             "Dee,Cy,333,Havre\n"));
        QCOMPARE(names(p.updates), QStringList({"Ann Lee-Park", "bo CRUZ"}));
        QCOMPARE(p.updates.first().member, ann);
        QCOMPARE(names(p.additions), QStringList({"Cy Dee"}));
        playerimport::apply(db, p);
        // Columns the file lacks keep their values; a blank cell clears the field.
        QCOMPARE(r.rows(), QStringList({"Lee-Park|Ann|Lee-Park|Helena||-|111|Old School||5",
                                        "CRUZ|bo|CRUZ|||-|222|Old School||5",
                                        "Dee|Cy|Dee|Havre||-|333|||-"}));
    }

    void matchesUscfIdAsNumber_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("summary");
        QTest::addColumn<QStringList>("players");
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
        QTest::newRow("player without member") << "Cole,Daniel,7" << QStringList{"Add: Daniel Cole"}
                                               << QStringList{ann, bo, "Daniel Cole 7", eve};
        QTest::newRow("one id twice in the file")
            << "Dee,Cy,56\nDee,Cyrus,056"
            << QStringList{"Add: Cy Dee", "Refused (row 3): Cyrus Dee - Same player as row 2"}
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
        Register r;
        r.add(QStringLiteral("Ann"), QStringLiteral("Lee"), "0012");
        r.add(QStringLiteral("Bo"), QStringLiteral("Cruz"), "34");
        Database db = r.db();
        db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", USCFID) "
                               "VALUES ('Cole', 'Dan', '007')"));
        r.add(QStringLiteral("Eve"), QStringLiteral("Zed"), "0");
        const Plan p = playerimport::plan(db, "Last,First,USCF ID\n" + rows + "\n");
        QCOMPARE(playerimport::summary(p), summary);
        playerimport::apply(db, p);
        // The ID is stored as the file writes it.
        Statement s = db.prepare(QStringLiteral(
            "SELECT coalesce(r.\"First Name\" || ' ' || r.\"Last Name\", 'free ' || "
            "p.\"Last Name\") || ' ' || p.USCFID FROM Players p LEFT JOIN Ropers r ON r.rowid = "
            "p.\"Member Key\" ORDER BY p.rowid"));
        QStringList stored;
        while (s.step())
            stored << s.text(0);
        QCOMPARE(stored, players);
    }

    void refusesBadRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no last name") << ",Ann,,,,"
                                      << "Last Name Required";
        QTest::newRow("blank last name") << "  ,Ann,,,,"
                                         << "Last Name Required";
        QTest::newRow("uscf id letters") << "Lee,Ann,12a,,,"
                                         << "USCF ID Must Be Up To 8 Digits";
        QTest::newRow("uscf id too long") << "Lee,Ann,123456789,,,"
                                          << "USCF ID Must Be Up To 8 Digits";
        QTest::newRow("grade 13") << "Lee,Ann,,13,,"
                                  << "Grade Must Be A Whole Number From 0 To 12";
        QTest::newRow("grade text") << "Lee,Ann,,K,,"
                                    << "Grade Must Be A Whole Number From 0 To 12";
        QTest::newRow("rating text") << "Lee,Ann,,,abc,"
                                     << "Rating Must Be A Number";
        QTest::newRow("rating nan") << "Lee,Ann,,,nan,"
                                    << "Rating Must Be A Number";
        QTest::newRow("rating infinite") << "Lee,Ann,,,-inf,"
                                         << "Rating Must Be A Number";
        QTest::newRow("zip letters") << "Lee,Ann,,,,59A01"
                                     << "Zip Code Must be Numeric";
        QTest::newRow("names of another member") << "Cruz,Bo,111,,,"
                                                 << "Another member has this name";
    }
    void refusesBadRows()
    {
        QFETCH(QString, row);
        QFETCH(QString, reason);
        Register r;
        r.add(QStringLiteral("Ann"), QStringLiteral("Lee"), "111");
        r.add(QStringLiteral("Bo"), QStringLiteral("Cruz"));
        Database db = r.db();
        const Plan p = playerimport::plan(db, "Last Name,First Name,USCF ID,Grade,Rating,Zip\n" +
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
        const QString plain = "Last,First,USCF ID";
        QTest::newRow("renamed to an added player's names")
            << plain << "Smith,Ann,\nSmith,Ann,12"
            << QStringList{"Add: Ann Smith", "Refused (row 3): Ann Smith - Same player as row 2"};
        QTest::newRow("added with a renamed member's names")
            << plain << "Smith,Ann,12\nsmith,ann,"
            << QStringList{"Update: Ann Smith",
                           "Refused (row 3): ann smith - Same player as row 2"};
        QTest::newRow("two members renamed alike")
            << plain << "New,Name,12\nNew,Name,34"
            << QStringList{"Update: Name New", "Refused (row 3): Name New - Same player as row 2"};
        // A row too short to reach the first name column keeps the member's first name.
        QTest::newRow("short row keeps the first name")
            << "USCF ID,Last,First"
            << ",Lee,Bo\n34,Lee"
            << QStringList{"Add: Bo Lee", "Refused (row 3): Lee - Same player as row 2"};
        // Of two columns of one name the last is written.
        QTest::newRow("name column twice")
            << "Last,First,USCF ID,First"
            << "Cruz,Bo,35,\nCruz,Bo,34,"
            << QStringList{"Add: Cruz", "Refused (row 3): Cruz - Same player as row 2"};
    }
    void refusesNamesTakenTwice()
    {
        QFETCH(QString, header);
        QFETCH(QString, rows);
        QFETCH(QStringList, summary);
        Register r;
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
        Register r;
        Database db = r.db();
        // Rows shorter than the header leave the first name out; it is stored as empty text, so
        // the same name on a later import is the same member.
        playerimport::apply(db, playerimport::plan(db, QStringLiteral("Last,First,City\nLee\n")));
        const Plan again = playerimport::plan(db, QStringLiteral("Last,First\nLee,\n"));
        QCOMPARE(again.updates.size(), 1);
        QVERIFY_THROWS_EXCEPTION(DuplicateNameError, r.add(QString(), QStringLiteral("Lee")));
    }

    void newMemberTakesPlayersRowWithoutMember()
    {
        Register r;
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

    void secondRowOfOnePersonIsRefused()
    {
        Register r;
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
        QCOMPARE(playerimport::summary(p).last(),
                 QStringLiteral("Refused (row 5): Cyrus Dee - Same player as row 4"));
    }

    void failureMidwayWritesNothing()
    {
        Register r;
        r.add(QStringLiteral("Ann"), QStringLiteral("Lee"));
        const QStringList before = r.rows();
        Database db = r.db();
        const Plan p = playerimport::plan(db, QStringLiteral("Last Name,First Name,City\n"
                                                             "Lee,Ann,Helena\nAa,Bb,\nDee,Cy,\n"));
        QCOMPARE(p.additions.size(), 2);
        // The register changed after the plan was made: the second addition now breaks the
        // unique name index after the first has been written.
        r.add(QStringLiteral("Cy"), QStringLiteral("Dee"));
        const QStringList changed = r.rows();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, playerimport::apply(db, p));
        QCOMPARE(r.rows(), changed);
        QCOMPARE(changed.size(), before.size() + 1);
    }
};

QTEST_GUILESS_MAIN(TestPlayerImport)
#include "test_playerimport.moc"
