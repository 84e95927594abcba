// Who gets a mailing label: every member of the register, or the current tournament's registered
// or checked-in players with their addresses from the register, by zip code or by name.
#include "labels/labelmembers.h"
#include "labels/labelprint.h"
#include "labels/labelstore.h"
#include "platform/database.h"
#include "shell/maindatabase.h"
#include "support/testdir.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

using Who = LabelChoices::Who;
using Order = LabelChoices::Order;

// The enums and Outcome become QTest data columns through these.
Q_DECLARE_METATYPE(LabelChoices::Who)
Q_DECLARE_METATYPE(LabelChoices::Order)
Q_DECLARE_METATYPE(labelprint::Outcome)

namespace {

// A club of six members on a stock of two columns; the Spring Open has five players entered:
// Bell (checked in), Cole by the USCF ID of the second Cy Cole, Dunn (no address, checked in),
// Ames (checked in) and Ford, a walk-in the register does not hold.
struct Club {
    TestProgram program;

    // Two register rows are the same Cy Cole in different case, with USCF IDs "333" and "0444".
    // Dunn has an empty street and Eads no ID. With withTournament false the constructor stops
    // after the register, so each row of the second test sets up its own tournament.
    explicit Club(bool withTournament = true)
    {
        program.startUp();
        labelstore::ensureFile(program.dir());
        program.state().labelStock.name = QStringLiteral("Avery - 5161");
        Database db = maindatabase::open(program.state().mainDatabasePath);
        // Columns run first, last, street, city, zip and USCF ID; the state is NV for all.
        const QList<QStringList> rows{
            {"Cy", "Cole", "3 Elm", "Elko", "89801", "333"},
            {"Ann", "Ames", "1 Oak", "Reno", "89501", "111"},
            {"Di", "Dunn", "", "Denver", "80202", "555"},
            {"Bo", "Bell", "2 Ash", "Boise", "83702", "222"},
            {"cy", "COLE", "4 Fir", "Ely", "89301", "0444"},
            {"Ed", "Eads", "5 Pine", "Denver", "80203", ""},
        };
        for (const QStringList& r : rows)
            db.exec(QStringLiteral("INSERT INTO Players (\"First Name\", \"Last Name\", "
                                   "\"Address 1\", City, State, \"Zip Code\", USCFID) VALUES (?1, "
                                   "?2, ?3, ?4, 'NV', ?5, ?6)"),
                    {r[0], r[1], r[2], r[3], r[4], r[5]});
        if (!withTournament)
            return;
        select(QStringLiteral("T060126"));
        tournamentdatabase::create(program.path(QStringLiteral("T060126.MDB")));
        Database t = tournamentdatabase::open(program.path(QStringLiteral("T060126.MDB")));
        // Columns run last name, first name, USCF ID and whether to check the player in. Cole's
        // "444" matches the register's "0444", while Ford has no ID and no register row.
        const QList<QStringList> players{{"Bell", "Bo", "222", "Y"},
                                         {"Cole", "Cy", "444", "N"},
                                         {"Dunn", "Di", "555", "Y"},
                                         {"Ames", "Ann", "111", "Y"},
                                         {"Ford", "Fay", "", "N"}};
        for (const QStringList& p : players) {
            // The row registerWalkIn returns is the one checkIn is given.
            const qint64 row = playerrecords::registerWalkIn(t, {p[0], p[1], p[2], {}, {}, {}, {}});
            if (p[3] == u"Y")
                playerrecords::checkIn(t, QStringLiteral("main"), row);
        }
    }
    // Keeps record id 1 and the Spring Open name; only the database name differs between callers.
    void select(const QString& databaseName)
    {
        SelectedTournament& s = program.state().tournament;
        s.recordId = 1;
        s.record.name = QStringLiteral("Spring Open");
        s.record.databaseName = databaseName;
    }
    // "name / street" of each label printed, and what the operator was told after the question.
    QStringList labels()
    {
        QStringList out;
        const auto& texts = program.printing().documents.last()->texts();
        // Index 0 is the lead page's empty line, and each label after it takes three texts: name,
        // street and city line. For example, texts "", "Ed Eads", "5 Pine" and "Denver, NV  80203"
        // give "Ed Eads / 5 Pine" at i = 1, and the next label starts at i = 4.
        for (qsizetype i = 1; i + 1 < texts.size(); i += 3) // no second address lines here
            out.append(texts[i].text + QStringLiteral(" / ") + texts[i + 1].text);
        return out;
    }
    TestProgram& p() { return program; }
};

const Printer::Font kFont{QStringLiteral("Arial"), 8};

} // namespace

class TestLabelMembers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void whoAndInWhichOrder_data();
    void whoAndInWhichOrder();
    void tournamentChoicesSayWhatIsMissing_data();
    void tournamentChoicesSayWhatIsMissing();
};

void TestLabelMembers::whoAndInWhichOrder_data()
{
    QTest::addColumn<Who>("who");
    QTest::addColumn<Order>("order");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("told"); // after the labels
    const QString one = QStringLiteral("1 Member Without an Address Was Left Out");
    const QString two = QStringLiteral("2 Members Without an Address Were Left Out");
    // The zip codes sort Eads 80203, Bell 83702, cy COLE 89301, Ames 89501 and Cy Cole 89801.
    // Dunn's 80202 would come first, but his empty street leaves him out, which is the one member
    // told.
    QTest::newRow("every member by zip code")
        << Who::EveryMember << Order::ZipCode
        << QStringList{"Ed Eads / 5 Pine", "Bo Bell / 2 Ash", "cy COLE / 4 Fir", "Ann Ames / 1 Oak",
                       "Cy Cole / 3 Elm"}
        << one;
    // The two Cy Coles share a name apart from case, and the expected list puts "Cy Cole" first.
    QTest::newRow("every member by name")
        << Who::EveryMember << Order::Name
        << QStringList{"Ann Ames / 1 Oak", "Bo Bell / 2 Ash", "Cy Cole / 3 Elm", "cy COLE / 4 Fir",
                       "Ed Eads / 5 Pine"}
        << one;
    // Cole's USCF ID names the second Cy Cole, leading zero or not.
    QTest::newRow("registered by zip code")
        << Who::Registered << Order::ZipCode
        << QStringList{"Bo Bell / 2 Ash", "cy COLE / 4 Fir", "Ann Ames / 1 Oak"} << two;
    QTest::newRow("registered by name")
        << Who::Registered << Order::Name
        << QStringList{"Ann Ames / 1 Oak", "Bo Bell / 2 Ash", "cy COLE / 4 Fir"} << two;
    // Of Bell, Dunn and Ames checked in, Dunn alone lacks a street.
    QTest::newRow("checked in by zip code")
        << Who::CheckedIn << Order::ZipCode << QStringList{"Bo Bell / 2 Ash", "Ann Ames / 1 Oak"}
        << one;
    QTest::newRow("checked in by name")
        << Who::CheckedIn << Order::Name << QStringList{"Ann Ames / 1 Oak", "Bo Bell / 2 Ash"}
        << one;
}

void TestLabelMembers::whoAndInWhichOrder()
{
    QFETCH(Who, who);
    QFETCH(Order, order);
    QFETCH(QStringList, labels);
    QFETCH(QString, told);
    Club club;
    // The lead page is on, which labels() relies on when it skips the first text.
    const LabelChoices choices{who, order, true};
    QCOMPARE(labelprint::printMailingLabels(club.p().ctx, kFont, choices),
             labelprint::Outcome::Printed);
    QCOMPARE(club.p().printing().documents.size(), 1);
    QCOMPARE(club.labels(), labels);
    // The count of members left out is the last message, and it is given as information.
    const Prompter::Message last = club.p().prompter().lastMessage();
    QCOMPARE(last.text, told);
    QCOMPARE(last.icon, Prompter::Icon::Information);
}

void TestLabelMembers::tournamentChoicesSayWhatIsMissing_data()
{
    // Besides "-", an empty name stands for a tournament with no database made yet.
    QTest::addColumn<QString>("databaseName"); // "-": no tournament selected
    // "empty" makes a real but empty tournament database; any other bytes are written raw, which
    // gives a file that does not open as one.
    QTest::addColumn<QByteArray>("file");      // written as the database when not empty
    QTest::addColumn<Who>("who");
    QTest::addColumn<QString>("told"); // its start
    QTest::addColumn<labelprint::Outcome>("outcome");
    QTest::newRow("no tournament selected")
        << "-" << QByteArray() << Who::Registered
        << "No Tournament Is Selected.  Select One in the Schedule"
        << labelprint::Outcome::NoPlayers;
    QTest::newRow("no database made yet")
        << "" << QByteArray() << Who::CheckedIn
        << "No Players Have Registered For Spring Open: It Has No Database Yet."
        << labelprint::Outcome::NoPlayers;
    QTest::newRow("database file missing")
        << "T010199" << QByteArray() << Who::Registered << "The Database of Spring Open ("
        << labelprint::Outcome::NoPlayers;
    // Only this row fails rather than finding no players, and its message must name the file.
    QTest::newRow("no tournament database")
        << "T010199" << QByteArray("not a database") << Who::Registered << "" // the file is named
        << labelprint::Outcome::Failed;
    QTest::newRow("nobody checked in")
        << "T010199" << QByteArray("empty") << Who::CheckedIn
        << "No Players Are Checked In For Spring Open" << labelprint::Outcome::NoPlayers;
    QTest::newRow("stored with its extension")
        << "T010199.MDB" << QByteArray("empty") << Who::Registered
        << "No Players Have Registered For Spring Open" << labelprint::Outcome::NoPlayers;
    // Only an older name with its extension may name a folder.
    QTest::newRow("a plain name with a folder")
        << "sub/T010199" << QByteArray("empty") << Who::Registered
        << "The Database of Spring Open (" << labelprint::Outcome::NoPlayers;
    QTest::newRow("nobody registered")
        << "T010199" << QByteArray("empty") << Who::Registered
        << "No Players Have Registered For Spring Open" << labelprint::Outcome::NoPlayers;
}

void TestLabelMembers::tournamentChoicesSayWhatIsMissing()
{
    QFETCH(QString, databaseName);
    QFETCH(QByteArray, file);
    QFETCH(Who, who);
    QFETCH(QString, told);
    QFETCH(labelprint::Outcome, outcome);
    // No tournament file is made, so each row's file and selection alone decide the outcome.
    Club club(false);
    if (databaseName != u"-")
        club.select(databaseName);
    const bool inFolder = databaseName.startsWith(QLatin1String("sub/"));
    // The folder is always made, so the folder row differs from "database file missing" only in
    // the name stored.
    QVERIFY(QDir(club.p().dir()).mkpath(QStringLiteral("sub")));
    const QString path =
        club.p().path(inFolder ? QStringLiteral("sub/T010199.MDB") : QStringLiteral("T010199.MDB"));
    if (file == "empty") {
        tournamentdatabase::create(path);
    } else if (!file.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    QCOMPARE(labelprint::printMailingLabels(club.p().ctx, kFont, {who, Order::ZipCode, true}),
             outcome);
    // Said before the position is asked; nothing printed.
    QCOMPARE(club.p().prompter().messages().size(), 1);
    const QString said = club.p().prompter().lastMessage().text;
    QVERIFY2(said.startsWith(told), qPrintable(said));
    // Only for the raw-bytes row, whose message must name the file it could not open.
    if (!file.isEmpty() && file != "empty")
        QVERIFY2(said.contains(QLatin1String("T010199.MDB")), qPrintable(said));
    QVERIFY(club.p().printing().documents.isEmpty());
}

// No widgets here, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestLabelMembers)
#include "test_labelmembers.moc"
