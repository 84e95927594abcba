// The label window's Options: who gets a label, the order and the lead page, remembered in the
// settings.
#include "labels/labelchoices.h"
#include "labels/labelstore.h"
#include "labels/selabel.h"
#include "platform/database.h"
#include "shell/maindatabase.h"
#include "support/testdir.h"
#include "support/windowtest.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using Who = LabelChoices::Who;
using Order = LabelChoices::Order;

// Lets LabelChoices serve as a QTest data column and a QFETCH type; the QCOMPARE calls on it also
// need its operator==.
Q_DECLARE_METATYPE(LabelChoices)

namespace {

// Two members, both registered for the Spring Open and Bo Bell checked in.
struct Club {
    TestProgram program;
    // Passed to every SeLabel as its second constructor argument, so a window made again later in
    // a test gets the same one.
    QWidget opener;

    // startUp must come first, since dir(), state() and the settings come from the started
    // program. After it come the two register rows and then the Spring Open database, with Bell
    // registered and checked in and Ames only registered.
    Club()
    {
        program.startUp();
        labelstore::ensureFile(program.dir());
        Database db = maindatabase::open(program.state().mainDatabasePath);
        // Both rows share the first name, street and zip code, so only the last name tells their
        // labels apart. Both have a street, so neither is left out for want of an address.
        for (const char* last : {"Bell", "Ames"})
            db.exec(QStringLiteral("INSERT INTO Players (\"First Name\", \"Last Name\", "
                                   "\"Address 1\", \"Zip Code\") VALUES ('Bo', ?1, '1 Elm St', "
                                   "'89501')"),
                    {QString::fromLatin1(last)});
        // The name is stored without its extension, while the file is made as T060126.MDB in the
        // program directory.
        SelectedTournament& s = program.state().tournament;
        s.recordId = 1;
        s.record.name = QStringLiteral("Spring Open");
        s.record.databaseName = QStringLiteral("T060126");
        const QString path = program.path(QStringLiteral("T060126.MDB"));
        tournamentdatabase::create(path);
        Database t = tournamentdatabase::open(path);
        // registerWalkIn returns the new row, and checkIn is given it; the braced fields run last
        // name, first name, then USCF ID and four more left empty.
        playerrecords::checkIn(
            t, QStringLiteral("main"),
            playerrecords::registerWalkIn(
                t, {QStringLiteral("Bell"), QStringLiteral("Bo"), {}, {}, {}, {}, {}}));
        // Registered only, so a checked-in choice must leave Ames out.
        playerrecords::registerWalkIn(
            t, {QStringLiteral("Ames"), QStringLiteral("Bo"), {}, {}, {}, {}, {}});
    }
};

// Finds an action by its object name anywhere under the window. qFatal ends the whole run if it is
// missing, so callers never get null back.
QAction* action(QWidget* window, const char* name)
{
    auto* a = window->findChild<QAction*>(QLatin1String(name));
    if (!a)
        qFatal("no action %s", name);
    return a;
}

} // namespace

class TestLabelChoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readFromTheSettings_data();
    void readFromTheSettings();
    void writtenAndReadBack();
    void optionsMenuChoosesAndRemembers();
    void tournamentItemsSayWhatIsMissing();
};

// Each row gives the three raw strings stored under the label keys, and the choices expected back.
// An empty value stands for nothing stored.
void TestLabelChoices::readFromTheSettings_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("leadPage");
    QTest::addColumn<LabelChoices>("read");
    QTest::newRow("nothing stored: as labels always were")
        << ""
        << ""
        << "" << LabelChoices{Who::EveryMember, Order::ZipCode, true};
    // "0" reads as no lead page.
    QTest::newRow("registered, by name, no lead page")
        << "Registered"
        << "Name"
        << "0" << LabelChoices{Who::Registered, Order::Name, false};
    // Case and surrounding blanks are ignored, and the space inside "checked in" still matches
    // CheckedIn; "-1" reads as a lead page.
    QTest::newRow("any case, blanks around")
        << " checked in "
        << "NAME"
        << "-1" << LabelChoices{Who::CheckedIn, Order::Name, true};
    // Unknown members and order fall back to EveryMember and ZipCode. An unknown lead page reads
    // as false, while an empty one reads as true.
    QTest::newRow("not understood")
        << "Everyone"
        << "Height"
        << "maybe" << LabelChoices{Who::EveryMember, Order::ZipCode, false};
}

void TestLabelChoices::readFromTheSettings()
{
    QFETCH(QString, members);
    QFETCH(QString, order);
    QFETCH(QString, leadPage);
    QFETCH(LabelChoices, read);
    // A fresh program for each row, so values written for one row cannot leak into the next.
    TestProgram program;
    program.startUp();
    SettingsStore& settings = *program.ctx.settings;
    settings.write(QStringLiteral("Label Members"), members);
    settings.write(QStringLiteral("Label Order"), order);
    settings.write(QStringLiteral("Label Lead Page"), leadPage);
    QCOMPARE(labelchoices::read(settings), read);
}

void TestLabelChoices::writtenAndReadBack()
{
    TestProgram program;
    program.startUp();
    // All 3 × 2 × 2 = 12 combinations, so every value, false included, must survive the file and
    // not just fall back to a default.
    for (const Who who : {Who::EveryMember, Who::Registered, Who::CheckedIn}) {
        for (const Order order : {Order::ZipCode, Order::Name}) {
            for (const bool lead : {true, false}) {
                const LabelChoices c{who, order, lead};
                labelchoices::write(*program.ctx.settings, c);
                // As the next run reads the file.
                const SettingsStore again(program.ctx.settings->filePath());
                QCOMPARE(labelchoices::read(again), c);
            }
        }
    }
}

void TestLabelChoices::optionsMenuChoosesAndRemembers()
{
    Club club;
    // Fresh settings, so the window must open on the default LabelChoices(), which the first data
    // row shows to be EveryMember, ZipCode and a lead page.
    auto window = std::make_unique<SeLabel>(club.program.ctx, &club.opener);
    QCOMPARE(window->choices(), LabelChoices());
    QVERIFY(action(window.get(), "mnuEveryMember")->isChecked());
    QVERIFY(action(window.get(), "mnuZipCodeOrder")->isChecked());
    QVERIFY(action(window.get(), "mnuLeadPage")->isChecked());
    // The tournament's name is built into the item's text; the ampersand marks the menu
    // accelerator.
    QCOMPARE(action(window.get(), "mnuCheckedInPlayers")->text(),
             QStringLiteral("Labels for &Checked-In Players of Spring Open"));

    // The lead page item is checkable and is toggled here from checked to unchecked. Choosing
    // checked-in players unchecks every member, as the check that follows expects.
    action(window.get(), "mnuCheckedInPlayers")->trigger();
    action(window.get(), "mnuNameOrder")->trigger();
    action(window.get(), "mnuLeadPage")->trigger();
    const LabelChoices chosen{Who::CheckedIn, Order::Name, false};
    QCOMPARE(window->choices(), chosen);
    QVERIFY(!action(window.get(), "mnuEveryMember")->isChecked());

    // Printing takes them: Bo Bell alone, on the first page.
    action(window.get(), "mnuPrint")->trigger();
    // Bo Ames is registered but not checked in, so one label is printed, of three texts: name,
    // street and city line. The lead page is off, so the name lands on page 1 and no empty first
    // line comes before it.
    QCOMPARE(club.program.printing().documents.size(), 1);
    const RecordingPrinter* printed = club.program.printing().documents.first();
    QCOMPARE(printed->texts().first().text, QStringLiteral("Bo Bell"));
    QCOMPARE(printed->texts().first().page, 1);
    QCOMPARE(printed->texts().size(), 3);

    // The next run opens with them.
    window.reset();
    club.program.startUp();
    window = std::make_unique<SeLabel>(club.program.ctx, &club.opener);
    QCOMPARE(window->choices(), chosen);
    QVERIFY(action(window.get(), "mnuCheckedInPlayers")->isChecked());
    QVERIFY(action(window.get(), "mnuNameOrder")->isChecked());
    QVERIFY(!action(window.get(), "mnuLeadPage")->isChecked());
}

void TestLabelChoices::tournamentItemsSayWhatIsMissing()
{
    Club club;
    SeLabel window(club.program.ctx, &club.opener);
    auto* options = window.findChild<QMenu*>(QStringLiteral("mnuOptions"));
    QVERIFY(options);
    // The texts and enabled states are expected to update only when the menu is about to show, so
    // each reading emits aboutToShow first.
    const auto items = [&] {
        Q_EMIT options->aboutToShow();
        return QStringList{action(&window, "mnuRegisteredPlayers")->text(),
                           action(&window, "mnuCheckedInPlayers")->text()};
    };
    QVERIFY(action(&window, "mnuRegisteredPlayers")->isEnabled());

    // No T010199.MDB exists, so both items get "(No Database)" and are disabled.
    club.program.state().tournament.record.databaseName = QStringLiteral("T010199");
    QCOMPARE(items(), (QStringList{"Labels for &Registered Players of Spring Open (No Database)",
                                   "Labels for &Checked-In Players of Spring Open (No Database)"}));
    QVERIFY(!action(&window, "mnuRegisteredPlayers")->isEnabled());

    // The ampersand in the name is doubled in the item so it shows as itself instead of marking an
    // accelerator.
    club.program.state().tournament.record.name = QStringLiteral("R&R Open");
    club.program.state().tournament.record.databaseName = QStringLiteral("T060126");
    QCOMPARE(items().first(), QStringLiteral("Labels for &Registered Players of R&&R Open"));
    QVERIFY(action(&window, "mnuRegisteredPlayers")->isEnabled());
    // The menu is shown so that shoot can capture it, then hidden again before the item is
    // triggered.
    options->popup(QPoint());
    shoot(options, "SeLabel-options");
    options->hide();
    // Chosen while a tournament is still selected, so the checks below can see the choice outlast
    // the tournament.
    action(&window, "mnuRegisteredPlayers")->trigger();

    // The choice stays, but with no tournament the print says why and prints nothing.
    club.program.state().tournament.clear();
    QCOMPARE(items(), (QStringList{"Labels for &Registered Players (No Tournament Selected)",
                                   "Labels for &Checked-In Players (No Tournament Selected)"}));
    QVERIFY(!action(&window, "mnuCheckedInPlayers")->isEnabled());
    QVERIFY(action(&window, "mnuRegisteredPlayers")->isChecked());
    action(&window, "mnuPrint")->trigger();
    QVERIFY(club.program.printing().documents.isEmpty());
    QVERIFY(club.program.prompter().lastMessage().text.startsWith(
        QLatin1String("No Tournament Is Selected.")));
}

// A full QApplication is needed because SeLabel is a widget; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestLabelChoices)
#include "test_labelchoices.moc"
