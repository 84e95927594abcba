/*
 * Tests pre-registration, where members of the main database's Players table are listed as not
 * registered, or as registered paid or not paid, by matching the tournament's Player Records.
 * Registering, unregistering and marking paid move players between those lists while writing or
 * deleting tournament rows. Free functions build and parse the list entry texts, normalise IDs,
 * abbreviate schools and switch the stored fee flag. A Tournament fixture fills the register and a
 * fresh tournament file, can insert tournament rows directly, opens a loaded PreRegistration and
 * dumps stored rows for comparison. The indexes passed to register, unregister and markPaid count
 * positions in the sorted lists as they stand at the call.
 */
#include "platform/settingsstore.h"
#include "shell/maindatabase.h"
#include "support/testdir.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/preregistration.h"

#include <QTest>

using List = PreRegistration::List;
using Kind = PreRegistration::Registration;

namespace {

struct Member {
    QString last;
    QString first;
    // A QVariant so a test can store an ID as text with leading zeros, or store none at all.
    QVariant uscfId;
    // A null QVariant binds as NULL, so a member given no rating has none.
    QVariant rating = QVariant();
    QString school = QString();
    QString team = QString();
    QString grade = QString();
};

// A main database with members and a fresh tournament database.
struct Tournament {
    TestProgram program;
    QString tournamentPath;

    // Members go into Players before any PreRegistration loads; a later change to the register is
    // not reflected in lists already filled.
    explicit Tournament(const QList<Member>& members)
    {
        program.startUp();
        tournamentPath = program.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(tournamentPath);
        Database db = maindatabase::open(program.state().mainDatabasePath);
        for (const Member& m : members) {
            db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", USCFID, "
                                   "Rating, School, Team, Grade) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {m.last, m.first, m.uscfId, m.rating, m.school, m.team, m.grade});
        }
    }
    // Bypasses PreRegistration, so the stored spelling, ID and paid flag can differ from any
    // member's.
    void registerDirectly(const QString& last, const QString& first, const QVariant& id,
                          const QString& paid)
    {
        Database db = tournamentdatabase::open(tournamentPath);
        db.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                               "TPlayerFirstName, TPlayerUSCFID, TFeePaid) VALUES (?, ?, ?, ?)"),
                {last, first, id, paid});
    }
    // load() fills the lists; without it they would be read empty.
    PreRegistration opened()
    {
        PreRegistration p(program.state().mainDatabasePath, tournamentPath);
        p.load();
        return p;
    }
    // Field values of the registered rows in table order, one text per row.
    QStringList rows(const QString& fields)
    {
        Database db = tournamentdatabase::open(tournamentPath);
        // Ordered by rowid, so rows come in the order they were written; the fields text is pasted
        // into the SQL, so it may hold expressions such as typeof().
        Statement s = db.prepare(
            QStringLiteral("SELECT %1 FROM \"Player Records\" ORDER BY rowid").arg(fields));
        QStringList out;
        while (s.step()) {
            QStringList row;
            for (int c = 0; c < s.columnCount(); ++c)
                row << (s.isNull(c) ? QStringLiteral("NULL") : s.text(c));
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
};

// Only the display texts, in the list's own order.
QStringList texts(const PreRegistration& p, List which)
{
    QStringList out;
    for (const PreRegEntry& e : p.list(which))
        out << e.text;
    return out;
}

} // namespace

class TestPreRegistration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entryText_data()
    {
        QTest::addColumn<QVariant>("uscfId");
        QTest::addColumn<QString>("expected");
        // The ID is trimmed, read for its leading digits and written as a plain integer: "0012"
        // gives 12, "77X" gives 77, and anything without a leading digit, null or empty included,
        // gives 0.
        QTest::newRow("plain") << QVariant("12345678") << "Smith, Anna [12345678]";
        QTest::newRow("leading zeros dropped") << QVariant("0012") << "Smith, Anna [12]";
        QTest::newRow("spaces around") << QVariant(" 42 ") << "Smith, Anna [42]";
        QTest::newRow("all zeros") << QVariant("000") << "Smith, Anna [0]";
        QTest::newRow("null") << QVariant() << "Smith, Anna [0]";
        QTest::newRow("empty") << QVariant("") << "Smith, Anna [0]";
        QTest::newRow("not a number") << QVariant("n/a") << "Smith, Anna [0]";
        QTest::newRow("digits then letters") << QVariant("77X") << "Smith, Anna [77]";
    }
    void entryText()
    {
        QFETCH(QVariant, uscfId);
        QFETCH(QString, expected);
        QCOMPARE(prereg::entryText(QStringLiteral("Smith"), QStringLiteral("Anna"), uscfId),
                 expected);
    }

    void parseEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::newRow("plain") << "Smith, Anna [12]"
                               << "Smith"
                               << "Anna";
        QTest::newRow("apostrophe and spaces") << "O'Brien, Mary Ann [0]"
                                               << "O'Brien"
                                               << "Mary Ann";
        // The text between the comma and the bracket is the first name, here empty.
        QTest::newRow("empty first name") << "Smith,  [0]"
                                          << "Smith"
                                          << "";
        // Only the first comma separates: a comma in the last name cannot be read back.
        QTest::newRow("comma in last name") << "Smith, Jr, Bob [0]"
                                            << "Smith"
                                            << "Jr, Bob";
    }
    void parseEntry()
    {
        QFETCH(QString, entry);
        const prereg::EntryName name = prereg::parseEntry(entry);
        QTEST(name.lastName, "last");
        QTEST(name.firstName, "first");
    }

    void schoolText_data()
    {
        QTest::addColumn<QString>("school");
        QTest::addColumn<QString>("expected");
        // Upper-cased first letters of the words, a dash, then the school text unchanged; a double
        // space adds no letter, and no school gives no text.
        QTest::newRow("three words") << "Lincoln High School"
                                     << "LHS - Lincoln High School";
        QTest::newRow("one word") << "Westview"
                                  << "W - Westview";
        QTest::newRow("lower case, double space") << "st.  mary"
                                                  << "SM - st.  mary";
        QTest::newRow("none") << ""
                              << "";
    }
    void schoolText()
    {
        QFETCH(QString, school);
        QTEST(prereg::schoolText(school), "expected");
    }

    void feeFlagSwitchesAndIsStored()
    {
        TestProgram program;
        program.startUp();
        ProgramState& state = program.state();
        // Starting from true, one switch turns the flag off and stores 0; a second turns it on and
        // stores -1.
        state.feeFlag = true;
        prereg::switchFeeFlag(state, *program.ctx.settings);
        QVERIFY(!state.feeFlag);
        QCOMPARE(SettingsStore(program.ctx.settings->filePath()).read("FeeFlag"), "0");
        // The caption names the mark that new registrations will get.
        QCOMPARE(prereg::feeFlagCaption(state.feeFlag), "Mark As:  NOT PAID");
        prereg::switchFeeFlag(state, *program.ctx.settings);
        QCOMPARE(SettingsStore(program.ctx.settings->filePath()).read("FeeFlag"), "-1");
        QCOMPARE(prereg::feeFlagCaption(state.feeFlag), "Mark As:  FEE PAID");
    }

    void openingListsAndFiltersRegisteredIgnoringCase()
    {
        // Matching ignores case and the ID's leading zeros: BROWN carl 7 takes Brown Carl 007 off
        // the not-registered list, while the Young Zoe with ID 6 stays on it.
        Tournament t({{"Young", "Zoe", "5"},
                      {"adams", "Bea", QVariant()},
                      {"Brown", "Carl", "007"},
                      {"Young", "Zoe", "6"}});
        t.registerDirectly("BROWN", "carl", "7", "Y");
        t.registerDirectly("Young", "Zoe", "5", "N");
        t.registerDirectly("Gone", "Gus", "9", "N"); // registered, no longer a member
        PreRegistration p = t.opened();
        // Case is ignored in sorting, so adams comes before Young.
        QCOMPARE(texts(p, List::NonRegistered), QStringList({"adams, Bea [0]", "Young, Zoe [6]"}));
        QCOMPARE(texts(p, List::NonPaid), QStringList({"Gone, Gus [9]", "Young, Zoe [5]"}));
        // A registered player is shown with his tournament row's spelling, not the member's.
        QCOMPARE(texts(p, List::Paid), QStringList({"BROWN, carl [7]"}));
    }

    // The lists decode the stored bytes themselves; each entry must be the one made from the
    // texts the rest of the program reads.
    void entriesReadFromTheFileMatchTheirTexts_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("id"); // an SQL expression
        QTest::newRow("plain") << "'Smith'"
                               << "'Anna'"
                               << "'12345678'";
        QTest::newRow("accents, leading zeros") << "'Mu\u00F1oz'"
                                                << "'Jos\u00E9'"
                                                << "'0042'";
        // Hex literals cast to text store raw bytes, so the list's own decoding is set against the
        // driver's.
        QTest::newRow("byte-order mark") << "CAST(X'EFBBBF536D697468' AS TEXT)"
                                         << "'Al'"
                                         << "'1'";
        QTest::newRow("invalid byte") << "CAST(X'4DFF6E' AS TEXT)"
                                      << "CAST(X'C3' AS TEXT)"
                                      << "'2'";
        QTest::newRow("no-break spaces around the ID") << "'Lee'"
                                                       << "'Bo'"
                                                       << "CAST(X'C2A03432C2A0' AS TEXT)";
        // Unquoted numbers are stored as numbers, so the ID must come out the same as from text.
        QTest::newRow("stored as a number") << "'Lee'"
                                            << "'Cy'"
                                            << "12";
        QTest::newRow("fraction") << "'Lee'"
                                  << "'Di'"
                                  << "12.5";
        QTest::newRow("sixteen digits") << "'Lee'"
                                        << "'Ed'"
                                        << "'1234567890123456'";
        QTest::newRow("negative") << "'Lee'"
                                  << "'Flo'"
                                  << "'-5'";
        QTest::newRow("null") << "'Lee'"
                              << "'Gus'"
                              << "NULL";
        QTest::newRow("comma and bracket in the names") << "'Smith, Jr'"
                                                        << "'Bob [x]'"
                                                        << "'3'";
        QTest::newRow("empty names") << "''"
                                     << "NULL"
                                     << "'4'";
    }
    void entriesReadFromTheFileMatchTheirTexts()
    {
        QFETCH(QString, last);
        QFETCH(QString, first);
        QFETCH(QString, id);
        Tournament t({});
        Database db = maindatabase::open(t.program.state().mainDatabasePath);
        // The expressions are pasted in, not bound, so each row decides the stored type and bytes.
        db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", USCFID) "
                               "VALUES (%1, %2, %3)")
                    .arg(last, first, id));
        Statement stored =
            db.prepare(QStringLiteral("SELECT \"Last Name\", \"First Name\", USCFID FROM Players"));
        QVERIFY(stored.step());
        // The expected entry is built from the values the driver returns for the stored row.
        const PreRegEntry expected =
            prereg::listEntry(stored.text(0), stored.text(1), stored.value(2));
        const PreRegistration p = t.opened();
        QCOMPARE(p.list(List::NonRegistered).size(), 1);
        const PreRegEntry& read = p.list(List::NonRegistered).first();
        QCOMPARE(read.text, expected.text);
        QCOMPARE(read.lastName(), stored.text(0));
        QCOMPARE(read.firstName(), stored.text(1));
        // Whatever the stored type, the entry's ID must equal idText of the stored value.
        QCOMPARE(read.id(), prereg::idText(stored.value(2)));
        // The entry's two other derived texts must agree as well.
        QCOMPARE(read.ascii, expected.ascii);
        QCOMPARE(read.folded, expected.folded);
    }

    // Matching a registered player to his member folds accented letters too.
    void registeredAccentedNameInOtherCaseIsItsMember()
    {
        Tournament t({{"Mu\u00F1oz", "Jos\u00E9", "8"}, {"Mu\u00F1oz", "Ana", "9"}});
        // Upper case with accented capitals still matches José and leaves Ana on the
        // not-registered list.
        t.registerDirectly("MU\u00D1OZ", "JOS\u00C9", "8", "Y");
        PreRegistration p = t.opened();
        QCOMPARE(texts(p, List::NonRegistered), QStringList({"Mu\u00F1oz, Ana [9]"}));
        QCOMPARE(p.list(List::Paid).size(), 1);
        // A nonzero playerKey shows the registered row was tied to a member.
        QVERIFY(p.list(List::Paid).first().playerKey != 0);
    }

    // Letters without regard to case, accented letters beside their base letter.
    void listsSortInTextKeyOrder()
    {
        Tournament t({{"Fay", "Al", "1"},
                      {"\u00C9mond", "Bo", "2"},
                      {"eve", "Cy", "3"},
                      {"Eli", "Di", "4"},
                      {"\u00C9li", "Ed", "5"}});
        PreRegistration p = t.opened();
        // Éli follows Eli, Émond follows both, and eve comes before Fay.
        QCOMPARE(texts(p, List::NonRegistered),
                 QStringList({"Eli, Di [4]", "\u00C9li, Ed [5]", "\u00C9mond, Bo [2]",
                              "eve, Cy [3]", "Fay, Al [1]"}));
        // Indexes count in the list as it stands: 0, 2 and 4 pick Eli, Émond and Fay; what remains
        // is Éli and eve, so 0 and 1 pick both.
        p.registerMembers({0, 2, 4}, true, Kind::Full);
        p.registerMembers({0, 1}, true, Kind::Full);
        // The paid list is sorted the same way, whatever order players joined it in.
        QCOMPARE(texts(p, List::Paid),
                 QStringList({"Eli, Di [4]", "\u00C9li, Ed [5]", "\u00C9mond, Bo [2]",
                              "eve, Cy [3]", "Fay, Al [1]"}));
    }

    void registeringFollowsTheFeeFlag_data()
    {
        QTest::addColumn<bool>("feePaid");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("flag");
        QTest::newRow("fee flag on") << true << int(List::Paid) << "Y";
        QTest::newRow("fee flag off") << false << int(List::NonPaid) << "N";
    }
    void registeringFollowsTheFeeFlag()
    {
        QFETCH(bool, feePaid);
        QFETCH(int, list);
        QFETCH(QString, flag);
        // The list sorts as Abel, Bell, Cole, so indexes 2 and 0 name Dan and Amy.
        Tournament t({{"Cole", "Dan", "0031", 1450, "Lincoln High School", "Blue", "11"},
                      {"Abel", "Amy", QVariant(), QVariant(), "", "", "x"},
                      {"Bell", "Ben", "2"}});
        PreRegistration p = t.opened();
        // Amy and Dan, given out of list order.
        QCOMPARE(p.registerMembers({2, 0}, feePaid, Kind::Full), 2);
        QCOMPARE(texts(p, List(list)), QStringList({"Abel, Amy [0]", "Cole, Dan [31]"}));
        QCOMPARE(texts(p, List::NonRegistered), QStringList({"Bell, Ben [2]"}));
        // Rows follow list order, Abel before Cole; the ID is copied with its zeros, the school
        // abbreviated, grade x becomes NULL, and score, rank, round and section start at zero.
        QCOMPARE(t.rows("TPlayerLastName, TPlayerFirstName, TPlayerUSCFID, TPlayerRating, "
                        "TSchool, TTeam, TGrade, TTotalScore, TStartingRank, TCurrentRound, "
                        "TSection, TFeePaid"),
                 QStringList(
                     {"Abel|Amy|NULL|NULL|||NULL|0.0|0|0|0|" + flag,
                      "Cole|Dan|0031|1450|LHS - Lincoln High School|Blue|11|0.0|0|0|0|" + flag}));
    }

    // Kindergarten is kept as "K" in the register; the tournament's grade field holds grade 0.
    void kindergartenRegistersAsGradeZero()
    {
        Tournament t(
            {{"Cole", "Dan", "31", 900, "", "", "K"}, {"Abel", "Amy", "12", 950, "", "", "k"}});
        PreRegistration p = t.opened();
        QCOMPARE(p.registerMembers({0, 1}, true, Kind::Full), 2);
        // typeof proves both K and k were stored as the integer 0, not as text.
        QCOMPARE(t.rows("TPlayerLastName, TGrade, typeof(TGrade)"),
                 QStringList({"Abel|0|integer", "Cole|0|integer"}));
    }

    void doubleClickRegistrationWritesTheShortRow()
    {
        Tournament t({{"Cole", "Dan", "31", 1450, "Lincoln High School", "Blue", "11"}});
        PreRegistration p = t.opened();
        // The short row copies name, ID and rating but leaves school and team empty and grade,
        // round and section NULL; the paid flag still follows the argument.
        QCOMPARE(p.registerMembers({0}, false, Kind::Short), 1);
        QCOMPARE(t.rows("TPlayerLastName, TPlayerFirstName, TPlayerUSCFID, TPlayerRating, "
                        "TSchool, TTeam, TGrade, TTotalScore, TStartingRank, TCurrentRound, "
                        "TSection, TFeePaid"),
                 QStringList({"Cole|Dan|31|1450|||NULL|0.0|0|NULL|NULL|N"}));
    }

    void unregisterAndRegisterAgain()
    {
        Tournament t({{"Cole", "Dan", "31"}, {"Abel", "Amy", "1"}});
        PreRegistration p = t.opened();
        p.registerMembers({0, 1}, true, Kind::Full);
        // The paid list reads Abel, Cole, so index 1 deletes only Cole's row; the return is the
        // count removed.
        QCOMPARE(p.unregister(List::Paid, {1}), 1);
        QCOMPARE(texts(p, List::NonRegistered), QStringList({"Cole, Dan [31]"}));
        QCOMPARE(t.rows("TPlayerLastName, TFeePaid"), QStringList({"Abel|Y"}));
        // Again with the flag off: a fresh row, not paid.
        QCOMPARE(p.registerMembers({0}, false, Kind::Full), 1);
        QCOMPARE(texts(p, List::NonPaid), QStringList({"Cole, Dan [31]"}));
        // The fresh row is appended after Abel's.
        QCOMPARE(t.rows("TPlayerLastName, TFeePaid"), QStringList({"Abel|Y", "Cole|N"}));
        // What the window shows is what the files hold.
        PreRegistration reopened = t.opened();
        QCOMPARE(texts(reopened, List::NonPaid), texts(p, List::NonPaid));
        QCOMPARE(texts(reopened, List::Paid), texts(p, List::Paid));
        QVERIFY(reopened.list(List::NonRegistered).isEmpty());
    }

    // A player in a round paired or played keeps his row: his games would lose their opponent.
    // One only positioned in a section, not yet paired, may go.
    void pairedOrPlayedPlayersStayRegistered_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<bool>("kept");
        // A section and starting rank alone allow removal; any round-one colour, a bye included,
        // or a current round keeps the row.
        QTest::newRow("positioned") << "TSection = 1, TStartingRank = 1" << false;
        QTest::newRow("paired") << "TSection = 1, TRnd1Color = 'W'" << true;
        QTest::newRow("bye") << "TSection = 1, TRnd1Color = '-'" << true;
        QTest::newRow("played") << "TSection = 1, TCurrentRound = 1" << true;
    }
    void pairedOrPlayedPlayersStayRegistered()
    {
        QFETCH(QString, set);
        QFETCH(bool, kept);
        Tournament t({{"Cole", "Dan", "31"}, {"Abel", "Amy", "1"}});
        PreRegistration p = t.opened();
        p.registerMembers({0, 1}, true, Kind::Full);
        tournamentdatabase::open(t.tournamentPath)
            .exec(QStringLiteral("UPDATE \"Player Records\" SET %1 WHERE TPlayerLastName = "
                                 "'Cole'")
                      .arg(set));
        QStringList refused;
        // The count excludes refused players, whose texts go to the given list and who stay on the
        // paid list.
        QCOMPARE(p.unregister(List::Paid, {0, 1}, &refused), kept ? 1 : 2);
        QCOMPARE(refused, kept ? QStringList({"Cole, Dan [31]"}) : QStringList());
        QCOMPARE(t.rows("TPlayerLastName"), kept ? QStringList({"Cole"}) : QStringList());
        QCOMPARE(texts(p, List::Paid), kept ? QStringList({"Cole, Dan [31]"}) : QStringList());
    }

    void markPaidAndNotPaid()
    {
        Tournament t({{"Cole", "Dan", "31"}, {"Abel", "Amy", "1"}, {"Bell", "Ben", "2"}});
        PreRegistration p = t.opened();
        p.registerMembers({0, 1, 2}, false, Kind::Full);
        // Marking paid takes indexes in the not-paid list, Abel, Bell, Cole; marking not paid
        // takes them in the paid list, where 1 is Cole.
        QCOMPARE(p.markPaid({0, 2}, true), 2);
        QCOMPARE(texts(p, List::Paid), QStringList({"Abel, Amy [1]", "Cole, Dan [31]"}));
        QCOMPARE(t.rows("TPlayerLastName, TFeePaid"), QStringList({"Abel|Y", "Bell|N", "Cole|Y"}));
        QCOMPARE(p.markPaid({1}, false), 1);
        QCOMPARE(texts(p, List::NonPaid), QStringList({"Bell, Ben [2]", "Cole, Dan [31]"}));
        QCOMPARE(t.rows("TPlayerLastName, TFeePaid"), QStringList({"Abel|Y", "Bell|N", "Cole|N"}));
    }

    // Same names are told apart by the ID; names that cannot be read back still register.
    void membersFoundByTheirRows()
    {
        // Two members share a name and differ only in ID; the third's name holds a comma and
        // brackets, so its text cannot be parsed back.
        Tournament t({{"Smith", "Jo", "1", 1000},
                      {"Smith", "Jo", "2", 2000},
                      {"Smith, Jr", "Al [B]", "3", 3000}});
        PreRegistration p = t.opened();
        QCOMPARE(texts(p, List::NonRegistered),
                 QStringList({"Smith, Jo [1]", "Smith, Jo [2]", "Smith, Jr, Al [B] [3]"}));
        p.registerMembers({1, 2}, true, Kind::Full);
        // The rows carry the ratings of the second Jo and of Smith, Jr, so registering went by
        // member row, not by the entry text.
        QCOMPARE(t.rows("TPlayerLastName, TPlayerFirstName, TPlayerRating"),
                 QStringList({"Smith|Jo|2000", "Smith, Jr|Al [B]|3000"}));
        // Case is ignored; ID 2 gives 2, an unmatched ID falls back to 1, an unknown name gives 0.
        QCOMPARE(p.findPlayer("smith", "jo", "2"), 2);
        QCOMPARE(p.findPlayer("Smith", "Jo", "9"), 1);
        QCOMPARE(p.findPlayer("Nobody", "Jo", "1"), 0);
    }

    void memberDeletedSinceOpeningIsNotRegistered()
    {
        Tournament t({{"Cole", "Dan", "31"}, {"Abel", "Amy", "1"}});
        PreRegistration p = t.opened();
        // The register loses Cole after the lists were filled.
        maindatabase::open(t.program.state().mainDatabasePath)
            .exec(QStringLiteral("DELETE FROM Players WHERE \"Last Name\" = 'Cole'"));
        // Only the member still in the register is written; Cole stays not registered.
        QCOMPARE(p.registerMembers({0, 1}, true, Kind::Full), 1);
        QCOMPARE(texts(p, List::Paid), QStringList({"Abel, Amy [1]"}));
        QCOMPARE(texts(p, List::NonRegistered), QStringList({"Cole, Dan [31]"}));
        QCOMPARE(t.rows("TPlayerLastName"), QStringList({"Abel"}));
    }

    void registeredRowInOtherCaseReturnsAsItsMember()
    {
        Tournament t({{"Cole", "Dan", "31"}});
        t.registerDirectly("cole", "DAN", "31", "N");
        PreRegistration p = t.opened();
        // The row matched the member when the lists filled, so it returns as that member.
        p.unregister(List::NonPaid, {0});
        QCOMPARE(p.list(List::NonRegistered).first().playerKey, 1);
        QCOMPARE(p.registerMembers({0}, true, Kind::Full), 1);
        // The new row takes the member's spelling, not that of the removed row.
        QCOMPARE(t.rows("TPlayerLastName, TPlayerFirstName"), QStringList({"Cole|Dan"}));
    }
};

QTEST_GUILESS_MAIN(TestPreRegistration)
#include "test_preregistration.moc"
