/*
 * Covers program start-up. startup::run, called directly or through TestProgram::startUp, writes
 * first-run settings, loads them into ProgramState, opens or completes the main database, and
 * returns a problem message that is empty on success. It also covers OfficeMode built from the
 * EventKinds flags, the separate database check, and counting of file saves through the
 * replaceable textfile::saveCalls hooks. A test that plants its own settings file must give p.ctx
 * a new SettingsStore over it before startUp, which writeSettings does.
 */
#include "app/databasecheck.h"
#include "app/officemode.h"
#include "app/startup.h"
#include "platform/savecalls.h"
#include "platform/textfile.h"
#include "shell/maindatabase.h"
#include "shell/settings.h"
#include "support/testdir.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QFile>
#include <QTest>
#include <cstdio>

// The run is GUI-less. The static renames counter is reset by the one test that reads it.
class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A path without a trailing slash gains one, while the root keeps its single slash instead of
    // becoming "//".
    void programDirectoryEndsInOneSlash()
    {
        QCOMPARE(startup::programDirectory(QStringLiteral("/opt/corravin")),
                 QStringLiteral("/opt/corravin/"));
        QCOMPARE(startup::programDirectory(QStringLiteral("/")), QStringLiteral("/"));
    }

    // A first start writes 33 pairs in a fixed order, beginning with HideParent and ending with
    // EventKinds. A second context with a new store over the same file then shows that changed
    // values survive another run. Reading "hideparent" shows that key lookup ignores case.
    void firstStartWritesDefaultsOnceInOrder()
    {
        TestProgram p;
        QVERIFY(p.startUp().isEmpty());
        const auto values = p.ctx.settings->values();
        QCOMPARE(values.size(), 33);
        QCOMPARE(values.first().first, QStringLiteral("HideParent"));
        QCOMPARE(values[7], qMakePair(QStringLiteral("Print Pairing Logic"), QStringLiteral("0")));
        QCOMPARE(values[13], qMakePair(QStringLiteral("Rodeo"), QStringLiteral("6570, 7470")));
        QCOMPARE(values[31], qMakePair(QStringLiteral("GETNUM"), QStringLiteral("2085, 3570")));
        QCOMPARE(values.last(),
                 qMakePair(QStringLiteral("EventKinds"), QStringLiteral("YNNNNNNN")));
        QVERIFY(QFile::exists(p.path(QStringLiteral("Corravin.settings"))));

        // A later start keeps what the operator changed.
        p.ctx.settings->write(QStringLiteral("HideParent"), QStringLiteral("0"));
        p.ctx.settings->write(QStringLiteral("TREventName"), QStringLiteral("Spring Jackpot"));
        // The second context gets only a settings store, and startup::run fills in its state from
        // it.
        AppContext second;
        second.settings =
            std::make_unique<SettingsStore>(p.path(QStringLiteral("Corravin.settings")));
        QVERIFY(startup::run(second, p.dir()).isEmpty());
        QCOMPARE(second.state.hideParent, false);
        QCOMPARE(second.state.event.name, QStringLiteral("Spring Jackpot"));
        QCOMPARE(second.settings->read(QStringLiteral("hideparent")), QStringLiteral("0"));
    }

    // These are the values ProgramState holds after a first start: every flag listed is on except
    // printPairingLogic, and the help file sits in the program folder.
    void loadReadsFlagsNumbersAndClub()
    {
        TestProgram p;
        p.startUp();
        const ProgramState& s = p.state();
        QVERIFY(s.hideParent && s.confirmDelete && s.allowResize && s.feeFlag && s.trBuddyPair);
        QVERIFY(!s.printPairingLogic);
        QCOMPARE(s.event.ropingNumber, 11.0);
        QCOMPARE(s.pairTechnique, QStringLiteral("Rating"));
        QCOMPARE(s.labelStock.name, QStringLiteral("Avery - 5161"));
        QCOMPARE(s.activeEvent, QStringLiteral("Team Roping"));
        QCOMPARE(s.helpFile, p.dir() + QStringLiteral("Corravin.HLP"));
    }

    // A store over a path that does not exist leaves the three tested flags off after load.
    // flagValue counts "-1" as true and "x" as false.
    void flagsBeforeDefaultsReadOff()
    {
        SettingsStore empty(QStringLiteral("/nonexistent/none"));
        ProgramState s;
        settings::load(empty, s);
        QVERIFY(!s.hideParent && !s.confirmDelete && !s.allowResize);
        QVERIFY(settings::flagValue(QStringLiteral("-1")));
        QVERIFY(!settings::flagValue(QStringLiteral("x")));
    }

    // Club defaults are saved under their own keys, ClubName and ClubLocation, rather than under
    // the window's field names.
    void clubDefaultsKeepTheirOwnNames()
    {
        TestProgram p;
        p.startUp();
        p.state().club.name = QStringLiteral("Brindle Cove Ropers");
        p.state().club.location = QStringLiteral("Cody");
        settings::saveClubDefaults(*p.ctx.settings, p.state());
        QCOMPARE(p.ctx.settings->read(QStringLiteral("ClubName")),
                 QStringLiteral("Brindle Cove Ropers"));
        QCOMPARE(p.ctx.settings->read(QStringLiteral("ClubLocation")), QStringLiteral("Cody"));
    }

    // Each of the eight letters enables one event when it is 'Y', giving the enabled string
    // position by position. Only "YNNNNNNN" gives team-roping mode. "NYNNNNNN" takes the caption
    // "Calf Roping", but teamRoping stays false and activeEvent stays empty. Both single-event
    // rows hide the events menu, and an empty flag string behaves like all 'N'.
    void modes_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("teamRoping");
        QTest::addColumn<bool>("menuVisible");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("firstButton");
        QTest::newRow("team roping only") << "YNNNNNNN" << true << false << "10000000"
                                          << "Team Roping"
                                          << "Registration";
        QTest::newRow("first two") << "YYNNNNNN" << false << true << "11000000"
                                   << "Central Office"
                                   << "Personal Data";
        QTest::newRow("none") << "NNNNNNNN" << false << true << "00000000"
                              << "Central Office"
                              << "Personal Data";
        QTest::newRow("calf roping only") << "NYNNNNNN" << false << false << "01000000"
                                          << "Calf Roping"
                                          << "Personal Data";
        QTest::newRow("empty flags") << "" << false << true << "00000000"
                                     << "Central Office"
                                     << "Personal Data";
    }
    void modes()
    {
        QFETCH(QString, flags);
        QFETCH(bool, teamRoping);
        QFETCH(bool, menuVisible);
        QFETCH(QString, enabled);
        QFETCH(QString, caption);
        QFETCH(QString, firstButton);
        const OfficeMode mode = OfficeMode::fromFlags(flags);
        QCOMPARE(mode.teamRoping, teamRoping);
        QCOMPARE(mode.activeEvent, teamRoping ? QStringLiteral("Team Roping") : QString());
        QCOMPARE(mode.eventsMenuVisible, menuVisible);
        QString got;
        // The enabled flags are turned into a 1/0 string so a whole row can be compared at once.
        for (bool e : mode.eventEnabled)
            got += e ? u'1' : u'0';
        QCOMPARE(got, enabled);
        QCOMPARE(mode.caption, caption);
        QCOMPARE(mode.title, caption);
        QCOMPARE(mode.buttons.first(), firstButton);
        QCOMPARE(mode.buttons.last(), QStringLiteral("Exit"));
        if (teamRoping)
            QCOMPARE(mode.buttons[2], QStringLiteral("Post Results/Determine Winner"));
    }

    // Opens the main database created at start and checks the field counts, field positions and
    // index names of its tables.
    void mainDatabaseSchema()
    {
        TestProgram p;
        p.startUp();
        Database db = maindatabase::open(p.path(QStringLiteral("rodeo.mdb")));
        const QStringList fields = db.fieldNames(QStringLiteral("Ropers"));
        QCOMPARE(fields.size(), 27);
        QCOMPARE(fields.first(), QStringLiteral("ID Number"));
        QCOMPARE(fields[20], QStringLiteral("Contact Method"));
        QCOMPARE(fields.last(), QStringLiteral("Time Stamp"));
        QCOMPARE(db.indexNames(QStringLiteral("Ropers")),
                 QStringList({QStringLiteral("Bulk Mail"), QStringLiteral("Name Index"),
                              QStringLiteral("Registration")}));
        // Players also holds the link to each member's Ropers row.
        QCOMPARE(db.indexNames(QStringLiteral("Players")),
                 QStringList({QStringLiteral("Bulk Mail"), QStringLiteral("Member Key")}));
        QCOMPARE(db.fieldNames(QStringLiteral("Tournaments")).size(), 21);
        QCOMPARE(db.fieldNames(QStringLiteral("Players")).size(), 14);
        QCOMPARE(db.fieldNames(QStringLiteral("Players")).last(), QStringLiteral("Member Key"));

        const QString insert = QStringLiteral("INSERT INTO Ropers (\"Last Name\", \"First Name\", "
                                              "\"Middle Name\") VALUES (?, ?, ?)");
        // The first two rows differ only in the middle name, one null and one "T", so both are
        // accepted. The third repeats the first with only the case of its names changed and is
        // refused with DatabaseError, so the uniqueness rule compares these names without regard
        // to case.
        db.exec(insert, {QStringLiteral("O'Neil"), QStringLiteral("Shay"), QString()});
        db.exec(insert, {QStringLiteral("O'Neil"), QStringLiteral("Shay"), QStringLiteral("T")});
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            db.exec(insert, {QStringLiteral("o'neil"), QStringLiteral("SHAY"), QString()}));
    }

    // A database of the name holding none of our tables is named and left as it was; one of
    // ours that lacks a table gets it; an empty file (a first start cut short) is made whole.
    void existingDatabaseIsCheckedAtStart_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<bool>("canWork");
        QTest::newRow("a stranger's tables") << QStringList{"Other"} << false;
        QTest::newRow("Tournaments missing") << QStringList{"Ropers", "Players"} << true;
        QTest::newRow("empty file") << QStringList{} << true;
    }
    void existingDatabaseIsCheckedAtStart()
    {
        QFETCH(QStringList, tables);
        QFETCH(bool, canWork);
        TestProgram p;
        {
            // The block closes the database before start-up opens the same file.
            Database db(p.path(QStringLiteral("Rodeo.MDB")), Database::Mode::CreateNew);
            for (const TableDef& ours :
                 {maindatabase::ropersTable(), maindatabase::playersTable()}) {
                if (tables.contains(ours.name))
                    db.createTable(ours);
            }
            if (tables.contains(QStringLiteral("Other")))
                db.exec(QStringLiteral("CREATE TABLE Other (x TEXT)"));
        }
        // works starts as the opposite of the expected value, so the comparison proves that run
        // set it.
        bool works = !canWork;
        const QString problem = startup::run(p.ctx, p.dir(), &works);
        QCOMPARE(works, canWork);
        QCOMPARE(problem.isEmpty(), canWork);
        Database db = maindatabase::open(p.path(QStringLiteral("Rodeo.MDB")));
        if (!canWork) {
            QVERIFY(problem.contains(p.path(QStringLiteral("Rodeo.MDB"))));
            QVERIFY(!db.hasTable(QStringLiteral("Ropers")));
            QVERIFY(db.hasTable(QStringLiteral("Other")));
            return;
        }
        for (const char* table : {"Ropers", "Tournaments", "Players"})
            QVERIFY(db.hasTable(QLatin1String(table)));
    }

    // The database holds plain text and the settings file holds bytes that are not text. The
    // problem message names both paths, and neither file is rewritten. No defaults are applied, so
    // activeEvent stays empty.
    void strangerDatabaseAndUnreadableSettingsDoNotStopStartUp()
    {
        TestProgram p;
        QFile db(p.path(QStringLiteral("Rodeo.MDB")));
        db.open(QIODevice::WriteOnly);
        db.write("not a database at all");
        db.close();
        const QByteArray binary("\xff\x00\xfe", 3);
        writeSettings(p, binary);
        const QString problem = p.startUp();
        QVERIFY(problem.contains(p.path(QStringLiteral("Rodeo.MDB"))));
        // The settings file is named and kept; no first-run defaults go over it.
        QVERIFY(problem.contains(p.path(QStringLiteral("Corravin.settings"))));
        QCOMPARE(p.state().activeEvent, QString());
        QCOMPARE(bytesOf(p.path(QStringLiteral("Corravin.settings"))), binary);
        QCOMPARE(bytesOf(p.path(QStringLiteral("Rodeo.MDB"))), QByteArray("not a database at all"));
    }

    // One byte from another editor used to make the whole file read as empty, so the defaults
    // went over it and the installation changed mode.
    void handEditedSettingsKeepModeAndValues()
    {
        TestProgram p;
        const QByteArray bytes("EventKinds=NNNNNNNN\r\nClubName=Caf\xe9 Arena\r\n"
                               "TREventName=Spring Jackpot\r\n");
        writeSettings(p, bytes);
        QVERIFY(p.startUp().isEmpty());
        QCOMPARE(p.state().activeEvent, QString());
        QCOMPARE(p.state().club.name, QStringLiteral("Café Arena"));
        QCOMPARE(p.state().event.name, QStringLiteral("Spring Jackpot"));
        QCOMPARE(bytesOf(p.path(QStringLiteral("Corravin.settings"))), bytes);
    }

    // Keys present in the file keep their values, while absent ones take defaults: confirmDelete
    // is on and eventKinds is "YNNNNNNN".
    void fileWithoutEventKindsKeepsItsValues()
    {
        TestProgram p;
        writeSettings(p, "HideParent=0\nTREventName=Spring Jackpot\n");
        QVERIFY(p.startUp().isEmpty());
        QVERIFY(!p.state().hideParent);
        QCOMPARE(p.state().event.name, QStringLiteral("Spring Jackpot"));
        QVERIFY(p.state().confirmDelete);
        QCOMPARE(p.state().eventKinds, QStringLiteral("YNNNNNNN"));
    }

    // "rodeo --check": every database of the folder, whatever the case of its name, is checked
    // with the program's collation; a file that is no database of ours is named as damaged.
    void checkOfTheDatabases()
    {
        TestProgram p;
        QVERIFY(p.startUp().isEmpty());
        tournamentdatabase::create(p.path(QStringLiteral("T120526.mdb")));
        {
            Database db = tournamentdatabase::open(p.path(QStringLiteral("T120526.mdb")));
            db.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName) VALUES "
                                   "('Émile'), ('abel')"));
        }
        databasecheck::Result sound = databasecheck::run(p.dir());
        QCOMPARE(sound.report, QStringLiteral("Rodeo.MDB: ok\nT120526.mdb: ok\n"));
        QVERIFY(sound.allSound);

        QFile stranger(p.path(QStringLiteral("T010126.MDB")));
        QVERIFY(stranger.open(QIODevice::WriteOnly));
        stranger.write("not a database");
        stranger.close();
        const databasecheck::Result damaged = databasecheck::run(p.dir());
        QVERIFY(!damaged.allSound);
        QVERIFY2(damaged.report.startsWith(QStringLiteral("Rodeo.MDB: ok\nT010126.MDB: "
                                                          "DAMAGED\n    The file")),
                 qPrintable(damaged.report));
        QVERIFY(damaged.report.endsWith(QStringLiteral("T120526.mdb: ok\n")));
    }

    // Counts renames onto Corravin.settings during a first start and expects exactly one, so all
    // the defaults reach the file in a single save. The hooks are restored right after startUp,
    // before any check that could end the test, so later tests use the real calls.
    void firstStartSavesTheFileOnce()
    {
        TestProgram p;
        renames = 0;
        textfile::SaveCalls counting = textfile::realSaveCalls();
        // A lambda with no captures cannot reach a local variable, so the counter is a static
        // member.
        counting.rename = [](const QString& from, const QString& to) {
            renames += to.endsWith(QLatin1String("Corravin.settings")) ? 1 : 0;
            return textfile::realSaveCalls().rename(from, to);
        };
        textfile::saveCalls() = counting;
        const QString problem = p.startUp();
        textfile::saveCalls() = textfile::realSaveCalls();
        QVERIFY(problem.isEmpty());
        QCOMPARE(renames, 1);
    }

    // A file with the "~saving-" suffix next to its target is removed at start, and the target
    // itself is kept.
    void startUpRemovesLeftoversOfCutShortSaves()
    {
        TestProgram p;
        QVERIFY(textfile::writeLines(p.path(QStringLiteral("R$TR001.DAT.~saving-ejvKtq")), {}));
        QVERIFY(textfile::writeLines(p.path(QStringLiteral("R$TR001.DAT")), {}));
        p.startUp();
        QVERIFY(!QFile::exists(p.path(QStringLiteral("R$TR001.DAT.~saving-ejvKtq"))));
        QVERIFY(QFile::exists(p.path(QStringLiteral("R$TR001.DAT"))));
    }

private:
    static inline int renames = 0;

    // The store is replaced after the write so the new store reads the bytes just written.
    static void writeSettings(TestProgram& p, const QByteArray& bytes)
    {
        QFile s(p.path(QStringLiteral("Corravin.settings")));
        s.open(QIODevice::WriteOnly);
        s.write(bytes);
        s.close();
        p.ctx.settings =
            std::make_unique<SettingsStore>(p.path(QStringLiteral("Corravin.settings")));
    }
    // Returns an empty array when the file cannot be opened.
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, which is enough because no test here creates
// widgets.
QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
