#include "app/officemode.h"
#include "app/startup.h"
#include "shell/maindatabase.h"
#include "shell/settings.h"
#include "support/testdir.h"

#include <QFile>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programDirectoryEndsInOneSlash()
    {
        QCOMPARE(startup::programDirectory(QStringLiteral("/opt/corravin")),
                 QStringLiteral("/opt/corravin/"));
        QCOMPARE(startup::programDirectory(QStringLiteral("/")), QStringLiteral("/"));
    }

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
        AppContext second;
        second.settings =
            std::make_unique<SettingsStore>(p.path(QStringLiteral("Corravin.settings")));
        QVERIFY(startup::run(second, p.dir()).isEmpty());
        QCOMPARE(second.state.hideParent, false);
        QCOMPARE(second.state.event.name, QStringLiteral("Spring Jackpot"));
        QCOMPARE(second.settings->read(QStringLiteral("hideparent")), QStringLiteral("0"));
    }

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

    void flagsBeforeDefaultsReadOff()
    {
        SettingsStore empty(QStringLiteral("/nonexistent/none"));
        ProgramState s;
        settings::load(empty, s);
        QVERIFY(!s.hideParent && !s.confirmDelete && !s.allowResize);
        QVERIFY(settings::flagValue(QStringLiteral("-1")));
        QVERIFY(!settings::flagValue(QStringLiteral("x")));
    }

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
        QCOMPARE(db.indexNames(QStringLiteral("Players")),
                 QStringList({QStringLiteral("Bulk Mail")}));
        QCOMPARE(db.fieldNames(QStringLiteral("Tournaments")).size(), 21);
        QCOMPARE(db.fieldNames(QStringLiteral("Players")).size(), 13);

        const QString insert = QStringLiteral("INSERT INTO Ropers (\"Last Name\", \"First Name\", "
                                              "\"Middle Name\") VALUES (?, ?, ?)");
        db.exec(insert, {QStringLiteral("O'Neil"), QStringLiteral("Shay"), QString()});
        db.exec(insert, {QStringLiteral("O'Neil"), QStringLiteral("Shay"), QStringLiteral("T")});
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            db.exec(insert, {QStringLiteral("o'neil"), QStringLiteral("SHAY"), QString()}));
    }

    void existingDatabaseIsLeftAlone()
    {
        TestProgram p;
        {
            Database db(p.path(QStringLiteral("Rodeo.MDB")), Database::Mode::CreateNew);
            db.exec(QStringLiteral("CREATE TABLE Other (x TEXT)"));
        }
        QVERIFY(p.startUp().isEmpty());
        Database db = maindatabase::open(p.path(QStringLiteral("Rodeo.MDB")));
        QVERIFY(!db.hasTable(QStringLiteral("Ropers")));
        QVERIFY(db.hasTable(QStringLiteral("Other")));
    }

    void strangerDatabaseAndDamagedSettingsDoNotStopStartUp()
    {
        TestProgram p;
        QFile db(p.path(QStringLiteral("Rodeo.MDB")));
        db.open(QIODevice::WriteOnly);
        db.write("not a database at all");
        db.close();
        QFile s(p.path(QStringLiteral("Corravin.settings")));
        s.open(QIODevice::WriteOnly);
        s.write(QByteArray("\xff\x00\xfe", 3));
        s.close();
        p.ctx.settings =
            std::make_unique<SettingsStore>(p.path(QStringLiteral("Corravin.settings")));
        const QString problem = p.startUp();
        QVERIFY(problem.contains(p.path(QStringLiteral("Rodeo.MDB"))));
        QCOMPARE(p.state().activeEvent, QStringLiteral("Team Roping")); // defaults rewritten
        QFile back(p.path(QStringLiteral("Rodeo.MDB")));
        back.open(QIODevice::ReadOnly);
        QCOMPARE(back.readAll(), QByteArray("not a database at all"));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
