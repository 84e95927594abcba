/*
 * Tests that member records and the Players rows of the main database stay in step: adding,
 * renaming, paying off and removing a member, registering team ropers, and linking older Players
 * rows to members at start-up. Each test builds a fresh register through the MemberRegister
 * fixture, writes through MemberStore or registration, then reads Players back as '|'-joined rows
 * and compares them with fixed text. Later tests call the playerregister functions directly:
 * adopting an orphan Players row as a member, validating the tournament fields, and turning grades
 * and fees into the forms shown and stored.
 */
#include "members/memberstore.h"
#include "members/playerregister.h"
#include "registration/registration.h"
#include "shell/maindatabase.h"
#include "support/registerfixture.h"

#include <QTest>

using playerregister::TournamentFields;

namespace {

// All test members share this address, a rating of 1450.0 and contact "M", so the expected rows
// differ only in names; the rating reads back as "1450" in those rows.
MemberRecord member(const QString& first, const QString& last)
{
    MemberRecord r;
    r.firstName = first;
    r.lastName = last;
    r.address1 = QStringLiteral("1 Main St");
    r.address2 = QStringLiteral("Box 4");
    r.city = QStringLiteral("Miles City");
    r.state = QStringLiteral("MT");
    r.zipCode = QStringLiteral("59301");
    r.rating = 1450.0;
    r.contactMethod = QStringLiteral("M");
    return r;
}

// Adds a Players reader to the fixture; rows come back as '|'-joined strings, as the expected
// values in the tests show.
struct Register : MemberRegister {
    // Every Players row in table order: key, names, address, rating and the tournament fields.
    QStringList players()
    {
        // coalesce turns a NULL key, rating, grade or fees into '-', so a cleared value is told
        // apart from empty text; ordering by rowid keeps rows in insertion order.
        return joinedRows(QStringLiteral(
            "SELECT coalesce(\"Member Key\", '-'), \"Last Name\", \"First Name\", \"Address 1\", "
            "\"Address 2\", City, State, \"Zip Code\", coalesce(Rating, '-'), USCFID, School, "
            "Team, coalesce(Grade, '-'), coalesce(\"Fees Due\", '-') FROM Players ORDER BY "
            "rowid"));
    }
};

// The braces fill TournamentFields in declaration order; school and team are fixed so tests vary
// only the ID, grade and fees.
TournamentFields tournament(const QString& id, const QString& grade, const QVariant& fees)
{
    return {id, QStringLiteral("Lincoln High School"), QStringLiteral("Rooks"), grade, fees};
}

// A main database from before Players kept its member's key.
Database olderMainDatabase(TestProgram& p)
{
    // CreateNew makes an empty Rodeo.MDB; dropping the last field and index of the current Players
    // definition gives the older shape that start-up has to bring in step.
    Database db(p.path(QStringLiteral("Rodeo.MDB")), Database::Mode::CreateNew);
    db.createTable(maindatabase::ropersTable());
    TableDef players = maindatabase::playersTable();
    players.fields.pop_back();
    players.indexes.pop_back();
    db.createTable(players);
    return db;
}

} // namespace

class TestPlayerRegister : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Traces one member through its Players row: grade "07" is stored as 7 and fees 12.5 as 12.5,
    // and the row's key is the id returned by add.
    void addRenameAndDeleteKeepOneRow()
    {
        Register r;
        MemberStore store(r.program.state().mainDatabasePath);
        MemberRecord jo = member(QStringLiteral("Jo"), QStringLiteral("O'Brien"));
        jo.id = store.add(jo, tournament(QStringLiteral("12345678"), QStringLiteral("07"), 12.5));
        const QString key = QString::number(jo.id);
        QCOMPARE(r.players(),
                 QStringList({key + "|O'Brien|Jo|1 Main St|Box 4|Miles City|MT|59301|"
                                    "1450|12345678|Lincoln High School|Rooks|7|12.5"}));

        // A rename and a new address change the same row; the tournament values stay.
        jo.firstName = QStringLiteral("Joanne");
        // update without tournament fields rewrites names and address in the same row and leaves
        // USCF ID, school, team, grade and fees as they were.
        jo.city = QStringLiteral("Billings");
        store.update(jo);
        QCOMPARE(r.players(),
                 QStringList({key + "|O'Brien|Joanne|1 Main St|Box 4|Billings|MT|59301|1450|"
                                    "12345678|Lincoln High School|Rooks|7|12.5"}));

        // A balance paid off is cleared; an empty grade is no grade.
        store.update(jo, tournament(QStringLiteral("1"), QString(), QVariant()));
        // The '-' for grade and fees means both are now NULL: an empty grade and a null fees value
        // clear the columns rather than storing empty text or zero.
        QCOMPARE(r.players(),
                 QStringList({key + "|O'Brien|Joanne|1 Main St|Box 4|Billings|MT|59301|1450|1|"
                                    "Lincoln High School|Rooks|-|-"}));

        // A member added without tournament fields still gets a Players row, so the count rises to
        // two.
        const qint64 other = store.add(member(QStringLiteral("Al"), QStringLiteral("Abel")));
        QCOMPARE(r.players().size(), 2);
        // remove returns true and takes the member's Players row with it, leaving only Abel's row,
        // whose key is the new id.
        QVERIFY(store.remove(jo.id));
        QCOMPARE(r.players().size(), 1);
        QVERIFY(r.players().first().startsWith(QString::number(other) + "|Abel|Al|"));
    }

    // Names differing only in letter case count as duplicates: the add throws DuplicateNameError,
    // and the single Players row shows nothing was written for the refused member.
    void refusedNameWritesNeitherRow()
    {
        Register r;
        MemberStore store(r.program.state().mainDatabasePath);
        store.add(member(QStringLiteral("Jo"), QStringLiteral("Brady")));
        QVERIFY_THROWS_EXCEPTION(DuplicateNameError,
                                 store.add(member(QStringLiteral("JO"), QStringLiteral("brady"))));
        QCOMPARE(r.players().size(), 1);
    }

    // updateMembers writes one Players row per roper, in list order; the partner copies Clay's
    // fields except ID number and first name.
    void teamRopingRegistrationWritesPlayers()
    {
        Register r;
        registration::RoperFields roper;
        roper.idType = QStringLiteral("USTRC");
        roper.idNumber = QStringLiteral("4711");
        roper.firstName = QStringLiteral("Clay");
        roper.lastName = QStringLiteral("Tryan");
        roper.rating = QStringLiteral("7");
        registration::RoperFields partner = roper;
        partner.idNumber = QStringLiteral("4712");
        partner.firstName = QStringLiteral("Travis");
        registration::updateMembers(r.program.state().mainDatabasePath, {roper, partner});
        QStringList rows = r.players();
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].contains(QStringLiteral("|Tryan|Clay|")));
        QVERIFY(rows[1].contains(QStringLiteral("|Tryan|Travis|")));

        // Registering Clay again under a new rating changes his one row.
        roper.rating = QStringLiteral("8");
        // Re-registering matches Clay's existing row, so the count stays two; the five empty
        // address fields then rating 8 show the new rating replaced the old one in place.
        registration::updateMember(r.program.state().mainDatabasePath, roper);
        rows = r.players();
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].contains(QStringLiteral("|Tryan|Clay||||||8|")));
    }

    // startUp returning an empty list is taken as success. The database has two members (Dan, Amy)
    // and two Players rows (Zed, and a differently cased Amy) without keys.
    void startUpBringsAnExistingDatabaseInStep()
    {
        TestProgram p;
        {
            // Some of it brought by an installation.
            Database db = olderMainDatabase(p);
            const QString roper =
                QStringLiteral("INSERT INTO Ropers (\"Last Name\", \"First Name\", City, Rating) "
                               "VALUES (?, ?, ?, ?)");
            db.exec(roper,
                    {QStringLiteral("Cole"), QStringLiteral("Dan"), QStringLiteral("Butte"), 1500});
            db.exec(roper, {QStringLiteral("Abel"), QStringLiteral("Amy"), QString(), QVariant()});
            const QString player = QStringLiteral(
                "INSERT INTO Players (\"Last Name\", \"First Name\", City, USCFID, \"Fees Due\") "
                "VALUES (?, ?, ?, ?, ?)");
            db.exec(player, {QStringLiteral("Zorn"), QStringLiteral("Zed"), QString(), "9", 5});
            db.exec(player, {QStringLiteral("abel"), QStringLiteral("AMY"),
                             QStringLiteral("Helena"), "12", 20});
        }
        QVERIFY(p.startUp().isEmpty());
        // Opens the database afresh on each call so each read sees what start-up committed.
        const auto rows = [&p] {
            Database db = maindatabase::open(p.state().mainDatabasePath);
            Statement s = db.prepare(QStringLiteral(
                "SELECT coalesce(\"Member Key\", '-'), \"Last Name\", \"First Name\", City, "
                "USCFID, coalesce(\"Fees Due\", '-') FROM Players ORDER BY rowid"));
            QStringList out;
            while (s.step())
                out << QStringList(
                           {s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5)})
                           .join(QLatin1Char('|'));
            return out;
        };
        // Amy takes the row of her name and keeps its values where her record has none; Dan gets
        // a row of his own; Zed stays without a member.
        const QStringList expected = {"-|Zorn|Zed||9|5.0", "2|Abel|Amy|Helena|12|20.0",
                                      "1|Cole|Dan|Butte||-"};
        // Amy's row gets key 2, her member's casing and keeps Helena because her member has no
        // city; Dan gets key 1 in a new row with no fees; the integer 5 reads back as 5.0.
        QCOMPARE(rows(), expected);
        // A second start links nothing twice and adds no row, so the rows are unchanged.
        QVERIFY(p.startUp().isEmpty()); // a second start adds nothing
        QCOMPARE(rows(), expected);
    }

    // A member linked at start-up to a Players row of his name keeps its values when he is next
    // saved: a field only the Players row held is his now, and one he holds himself still wins.
    void linkedMemberKeepsThePlayerValuesWhenSaved()
    {
        TestProgram p;
        {
            Database db = olderMainDatabase(p);
            // The member's empty strings for address and zip count as no value, so the Players
            // row's values fill them; City "Butte" is a real value and wins.
            db.exec(QStringLiteral("INSERT INTO Ropers (\"Last Name\", \"First Name\", "
                                   "\"Middle Name\", \"Address 1\", City, \"Zip Code\") VALUES "
                                   "('Abel', 'Amy', '', '', 'Butte', '')"));
            db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", "
                                   "\"Address 1\", City, \"Zip Code\", Rating, USCFID) VALUES "
                                   "('Abel', 'Amy', '4 Elm St', 'Helena', '59601', 1720, '12')"));
        }
        QVERIFY(p.startUp().isEmpty());
        MemberStore store(p.state().mainDatabasePath);
        // findByName and record return optionals; dereferencing assumes start-up made Amy a
        // member.
        const qint64 amy = *store.findByName(QStringLiteral("Abel"), QStringLiteral("Amy"));
        MemberRecord held = *store.record(amy); // as the update window shows him
        QCOMPARE(held.address1, QStringLiteral("4 Elm St"));
        QCOMPARE(held.zipCode, QStringLiteral("59601"));
        QCOMPARE(held.rating.toInt(), 1720);
        QCOMPARE(held.city, QStringLiteral("Butte"));
        held.emailAddress = QStringLiteral("amy@example.org");
        // Saving with only an email change writes the merged values back, so Players keeps the
        // address, zip, rating 1720 and USCF ID and takes Butte as its city.
        store.update(held);
        Database db = maindatabase::open(p.state().mainDatabasePath);
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"Address 1\" || '|' || City || '|' || "
                                          "\"Zip Code\" || '|' || Rating || '|' || USCFID FROM "
                                          "Players"))
                     .toString(),
                 QStringLiteral("4 Elm St|Butte|59601|1720|12"));
    }

    // A member made from a Players row is kept by mail only when the row has an address: the
    // member windows refuse "by mail" without one.
    void adoptedPlayerIsKeptByMailOnlyWithAnAddress_data()
    {
        // Only a non-blank address gives "M"; whitespace alone counts as no address, as does a
        // null value.
        QTest::addColumn<QVariant>("address");
        QTest::addColumn<QString>("contact");
        QTest::newRow("address") << QVariant("1 Main St") << "M";
        QTest::newRow("blank address") << QVariant("  ") << "";
        QTest::newRow("no address") << QVariant() << "";
    }
    void adoptedPlayerIsKeptByMailOnlyWithAnAddress()
    {
        QFETCH(QVariant, address);
        QFETCH(QString, contact);
        Register r;
        Database db = r.db();
        db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", \"Address 1\") "
                               "VALUES ('Zorn', 'Zed', ?1)"),
                {address});
        // adoptPlayer takes the Players rowid and returns the rowid of the Ropers row it creates
        // for the member.
        const qint64 member = playerregister::adoptPlayer(db, db.lastInsertRowId());
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"Contact Method\" FROM Ropers WHERE rowid = ?1"),
                           {member})
                     .toString(),
                 contact);
    }

    // Kindergarten is kept as "K" in the register and read as grade 0 by a tournament.
    void kindergartenIsKeptAndCountsAsGradeZero()
    {
        // A lower-case "k" is stored as "K"; gradeNumber maps "K" to 0, returns other grades
        // unchanged as text, and keeps null as null.
        Register r;
        Database db = r.db();
        MemberStore store(r.path());
        const qint64 ann = store.add(member(QStringLiteral("Ann"), QStringLiteral("Lee")),
                                     tournament(QString(), QStringLiteral("k"), QVariant()));
        QCOMPARE(playerregister::tournamentFields(db, ann)->grade, QStringLiteral("K"));
        QCOMPARE(playerregister::gradeNumber(QStringLiteral("K")), QVariant(0));
        QCOMPARE(playerregister::gradeNumber(QStringLiteral("7")), QVariant(QStringLiteral("7")));
        QCOMPARE(playerregister::gradeNumber(QVariant()), QVariant());
    }

    // Adopting creates one member, copies City across, and links both ways; adopting the same row
    // again returns the same member instead of making another.
    void adoptingAPlayerWithoutMember()
    {
        Register r;
        Database db = r.db();
        db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", City) VALUES "
                               "('Zorn', 'Zed', 'Butte')"));
        const qint64 zed = db.lastInsertRowId();
        const qint64 member = playerregister::adoptPlayer(db, zed);
        QVERIFY(member != 0);
        QCOMPARE(playerregister::adoptPlayer(db, zed), member); // once only
        QCOMPARE(playerregister::memberOf(db, zed), member);
        QCOMPARE(playerregister::playerOf(db, member), zed);
        QCOMPARE(db.scalar(QStringLiteral("SELECT City FROM Ropers WHERE rowid = ?1"), {member})
                     .toString(),
                 QStringLiteral("Butte"));

        // Another member has these names already: refused, nothing written.
        db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\") VALUES "
                               "('ZORN', 'zed')"));
        // A second Players row with the same names in another case is refused with 0, and the
        // member count stays 1.
        QCOMPARE(playerregister::adoptPlayer(db, db.lastInsertRowId()), 0);
        QCOMPARE(db.count(QStringLiteral("Ropers")), 1);
    }

    // Accepted: a USCF ID of at most eight digits, grades 0 to 12, "K" in either case, and empty
    // fields. Refused: nine digits, a letter in the ID, grade 13, or other text.
    void tournamentFieldRules_data()
    {
        QTest::addColumn<QString>("uscfId");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("all empty") << ""
                                   << "" << true;
        QTest::newRow("eight digits, grade 12") << "12345678"
                                                << "12" << true;
        QTest::newRow("grade 0") << "1"
                                 << "0" << true;
        QTest::newRow("nine digits") << "123456789"
                                     << "" << false;
        QTest::newRow("a letter in the ID") << "12a"
                                            << "" << false;
        QTest::newRow("grade 13") << ""
                                  << "13" << false;
        QTest::newRow("grade not a number") << ""
                                            << "KG" << false;
        QTest::newRow("kindergarten") << ""
                                      << "K" << true;
        QTest::newRow("kindergarten in small letters") << ""
                                                       << "k" << true;
    }
    void tournamentFieldRules()
    {
        QFETCH(QString, uscfId);
        QFETCH(QString, grade);
        QFETCH(bool, accepted);
        TournamentFields f;
        f.uscfId = uscfId;
        f.grade = grade;
        // checkTournamentFields returns an empty result when the fields are acceptable and
        // something non-empty otherwise.
        QCOMPARE(playerregister::checkTournamentFields(f).isEmpty(), accepted);
    }

    void feesAsShownAndRead()
    {
        // Fees show with two decimals and no leading zero below one, e.g. 0.5 gives ".50"; null
        // shows as empty.
        QCOMPARE(playerregister::feesText(QVariant()), QString());
        QCOMPARE(playerregister::feesText(35.0), QStringLiteral("35.00"));
        QCOMPARE(playerregister::feesText(0.5), QStringLiteral(".50"));
        // Reading back, empty text and a bare "." both give null rather than zero.
        QVERIFY(playerregister::feesValue(QString()).isNull());
        QVERIFY(playerregister::feesValue(QStringLiteral(".")).isNull());
        QCOMPARE(playerregister::feesValue(QStringLiteral("12.5")).toDouble(), 12.5);
    }
};

QTEST_GUILESS_MAIN(TestPlayerRegister)
#include "test_playerregister.moc"
