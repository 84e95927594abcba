/*
 * Tests for the tournament store and for `tournamentwork::prepare`, run against a fresh program
 * directory for each case. `Schedule` starts a `TestProgram`, opens a `TournamentStore` on its
 * main database and imitates the row click that fills `state().tournament`. Each test adds
 * records, may change them or the files on disk, then calls `prepare` for a `Work`. It then checks
 * the return value, the prompter's messages, the stored database name,
 * `state().tournament.databasePath` and which `T*.MDB` files exist. Database names come from the
 * record's date, so 12/05/2026 gives T120526 and the file T120526.MDB.
 */
#include "support/registerfixture.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/tournamentstore.h"
#include "tournaments/tournamentwork.h"

#include <QDir>
#include <QFile>
#include <QTest>

using tournamentwork::Work;

// Registers `Work` with Qt's metatype system so it can be a column type for
// `QTest::addColumn<Work>` and be read back with `QFETCH`.
Q_DECLARE_METATYPE(tournamentwork::Work)

namespace {

// A program directory with a schedule, and the selection a click on a row leaves.
struct Schedule {
    // Started in the constructor before `store`, because the store's path comes from
    // `program.state()`.
    TestProgram program;
    std::unique_ptr<TournamentStore> store;

    Schedule()
    {
        program.startUp();
        store = std::make_unique<TournamentStore>(program.state().mainDatabasePath);
    }
    // Stamps each added record with the program's clock, so the tests do not depend on the real
    // time.
    qint64 add(const TournamentRecord& r) { return store->add(r, program.clock().now()); }
    // Clears the old selection before setting row, id and record, so no field from an earlier
    // `select` carries over. Tests that change the store after this call check that `prepare`
    // works from what is stored, not from this record.
    void select(qint64 id, int row = 1)
    {
        SelectedTournament& s = program.state().tournament;
        s.clear();
        s.row = row;
        s.recordId = id;
        s.record = *store->record(id);
    }
    bool prepare(Work work) { return tournamentwork::prepare(work, program.ctx); }
    QString lastMessage() { return program.prompter().lastMessage().text; }
    // Reads the store each time, so it reflects whatever `prepare` saved, not the record held in
    // the selection.
    QString databaseName(qint64 id) { return store->record(id)->databaseName; }
};

// A file that cannot be opened gives an empty array, the same as an empty file. Callers that must
// tell these apart check for the missing file themselves.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestTournamentWork : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows come back in the order they were added, and names lose surrounding spaces on save.
    // Removing the first row leaves only the second.
    void storeKeepsTableOrderAndTrims()
    {
        Schedule s;
        TournamentRecord a = tournament(QStringLiteral("  Spring Open "), "06/20/2026");
        a.registrationFee = QStringLiteral("15");
        const qint64 first = s.add(a);
        const qint64 second = s.add(tournament(QStringLiteral("Autumn Cup"), "09/20/2026"));
        const auto rows = s.store->rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].id, first);
        QCOMPARE(rows[1].name, QStringLiteral("Autumn Cup"));
        QCOMPARE(s.store->record(first)->name, QStringLiteral("Spring Open"));
        QCOMPARE(s.store->record(first)->registrationFee, QStringLiteral("15"));
        s.store->remove(first);
        QCOMPARE(s.store->rows().size(), 1);
        QCOMPARE(s.store->rows().first().id, second);
    }

    void updateKeepsTheDatabaseName()
    {
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "06/20/2026"));
        // This local copy is taken before a database name is set, so it holds none. The update
        // below must not clear the name stored in between.
        TournamentRecord held = *s.store->record(id); // as the details window holds it
        s.store->setDatabaseName(id, QStringLiteral("T062026"));
        held.city = QStringLiteral("Xenia");
        s.store->update(id, held, s.program.clock().now());
        QCOMPARE(s.store->record(id)->city, QStringLiteral("Xenia"));
        QCOMPARE(s.databaseName(id), QStringLiteral("T062026"));
    }

    void namesWithApostrophesAreFound()
    {
        Schedule s;
        s.add(tournament(QStringLiteral("Spring Open"), "06/20/2026"));
        const qint64 id = s.add(tournament(QStringLiteral("O'Brien's Cup"), "07/04/2026"));
        s.add(tournament(QStringLiteral("O'Brien's Cup"), "08/04/2026"));
        // With two records of the same name, the one added first is returned. The second lookup
        // uses a quoted string that would match every row if it were pasted into query text, and
        // it must find nothing.
        QCOMPARE(s.store->findByName(QStringLiteral("O'Brien's Cup")), std::optional<qint64>(id));
        QCOMPARE(s.store->findByName(QStringLiteral("x' OR '1'='1")), std::nullopt);

        s.select(id, 2);
        QVERIFY(s.prepare(Work::PreRegistration));
        // The date 07/04/2026 gives month 07, day 04 and year 26, so the name is T070426.
        QCOMPARE(s.databaseName(id), QStringLiteral("T070426"));
    }

    // Records with the same name but different dates each get a database named from their own
    // date. Preparing the April record leaves the March record's T030726 alone.
    void sameNamedTournamentsKeepTheirOwnDatabases()
    {
        Schedule s;
        const qint64 march = s.add(tournament(QStringLiteral("Club Rodeo"), "03/07/2026"));
        const qint64 april = s.add(tournament(QStringLiteral("Club Rodeo"), "04/04/2026"));
        s.select(march);
        QVERIFY(s.prepare(Work::PreRegistration));
        s.select(april, 2);
        QVERIFY(s.prepare(Work::PreRegistration));
        QCOMPARE(s.databaseName(april), QStringLiteral("T040426"));
        QCOMPARE(s.program.state().tournament.databasePath,
                 s.program.path(QStringLiteral("T040426.MDB")));
        // Check-In on a record whose database already exists reuses the same path instead of
        // creating anything.
        QVERIFY(s.prepare(Work::CheckIn));
        QCOMPARE(s.program.state().tournament.databasePath,
                 s.program.path(QStringLiteral("T040426.MDB")));
        QCOMPARE(s.databaseName(march), QStringLiteral("T030726"));
    }

    // What was saved in the details window since the click is what the work acts on.
    void workActsOnTheSavedRecord_data()
    {
        QTest::addColumn<Work>("work");
        QTest::newRow("Flyers") << Work::Flyers;
        QTest::newRow("Pre-Reg") << Work::PreRegistration;
        QTest::newRow("Check-In") << Work::CheckIn;
    }
    // The first Pre-Registration creates the database, so the Check-In row can succeed. The store
    // is then changed behind the selection to see which record `prepare` leaves in the state.
    void workActsOnTheSavedRecord()
    {
        QFETCH(Work, work);
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"));
        s.select(id);
        QVERIFY(s.prepare(Work::PreRegistration));
        TournamentRecord changed = *s.store->record(id);
        changed.name = QStringLiteral("Spring Classic");
        changed.registrationFee = QStringLiteral("30");
        s.store->update(id, changed, s.program.clock().now());
        QVERIFY(s.prepare(work));
        QVERIFY(s.program.prompter().messages().isEmpty());
        QCOMPARE(s.program.state().tournament.record.name, QStringLiteral("Spring Classic"));
        QCOMPARE(s.program.state().tournament.record.registrationFee, QStringLiteral("30"));
    }

    void everyWorkNeedsASelection_data()
    {
        QTest::addColumn<Work>("work");
        QTest::newRow("Flyers") << Work::Flyers;
        QTest::newRow("Labels") << Work::Labels;
        QTest::newRow("Pre-Reg") << Work::PreRegistration;
        QTest::newRow("Check-In") << Work::CheckIn;
        QTest::newRow("PAIRing") << Work::Pairing;
    }
    // The record exists but `select` is never called, so every work is refused, and no tournament
    // database file may appear.
    void everyWorkNeedsASelection()
    {
        QFETCH(Work, work);
        Schedule s;
        s.add(tournament(QStringLiteral("Spring Open"), "06/20/2026"));
        QVERIFY(!s.prepare(work));
        QCOMPARE(s.lastMessage(), QStringLiteral("A Tournament Must Be Selected"));
        QCOMPARE(QDir(s.program.dir()).entryList({QStringLiteral("T*.MDB")}), QStringList());
    }

    // Neither of these works needs a database: both succeed with only a selection and produce no
    // message.
    void flyersAndLabelsNeedOnlyTheSelection()
    {
        Schedule s;
        s.select(s.add(tournament(QStringLiteral("Spring Open"), "06/20/2026")));
        QVERIFY(s.prepare(Work::Flyers));
        QVERIFY(s.prepare(Work::Labels));
        QVERIFY(s.program.prompter().messages().isEmpty());
    }

    void preRegistrationCreatesTheDatabaseOnce()
    {
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"));
        s.select(id);
        QVERIFY(s.prepare(Work::PreRegistration));
        // The date 12/05/2026 gives T120526, and the file gets the .MDB extension in the program
        // directory.
        const QString path = s.program.path(QStringLiteral("T120526.MDB"));
        QVERIFY(QFile::exists(path));
        QCOMPARE(s.databaseName(id), QStringLiteral("T120526"));
        QCOMPARE(s.program.state().tournament.databasePath, path);
        QCOMPARE(s.program.state().tournament.record.databaseName, QStringLiteral("T120526"));
        {
            // The inner scope closes this handle before the second `prepare` opens the same file.
            // The value written here shows whether that call kept the database or recreated it.
            Database db = tournamentdatabase::open(path);
            SectionSettings(db).write(QStringLiteral("Sections"), QStringLiteral("2"));
        }
        // The second time the database is only found again.
        QVERIFY(s.prepare(Work::PreRegistration));
        QVERIFY(s.program.prompter().messages().isEmpty());
        Database db = tournamentdatabase::open(path);
        QCOMPARE(SectionSettings(db).read(QStringLiteral("Sections")), QStringLiteral("2"));
    }

    // The date is moved after the click, and the name is expected to follow the stored 12/12/2026,
    // giving T121226 rather than T120526.
    void dateChangedSinceTheClickNamesTheDatabase()
    {
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"));
        s.select(id);
        TournamentRecord moved = *s.store->record(id);
        moved.date = QStringLiteral("12/12/2026");
        s.store->update(id, moved, s.program.clock().now());
        QVERIFY(s.prepare(Work::PreRegistration));
        QCOMPARE(s.databaseName(id), QStringLiteral("T121226"));
    }

    // A date with a two-digit year, 03/07/27, uses that year directly: month 03, day 07 and year
    // 27 give T030727.
    void eightCharacterDatesUseTheirYear()
    {
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Old Timer"), "03/07/27"));
        s.select(id);
        QVERIFY(s.prepare(Work::PreRegistration));
        QCOMPARE(s.databaseName(id), QStringLiteral("T030727"));
    }

    // Both records produce the name T120526. The second is refused once the first has made that
    // file, and it gets no stored name and no path.
    void secondTournamentOnTheSameDateIsRefused()
    {
        Schedule s;
        const qint64 first = s.add(tournament(QStringLiteral("Morning Open"), "12/05/2026"));
        const qint64 second = s.add(tournament(QStringLiteral("Evening Open"), "12/05/2026"));
        s.select(first);
        QVERIFY(s.prepare(Work::PreRegistration));
        s.select(second, 2);
        QVERIFY(!s.prepare(Work::PreRegistration));
        QCOMPARE(s.lastMessage(), QStringLiteral("T120526 Already Exists!  Unable to Continue"));
        QCOMPARE(s.databaseName(second), QString());
        QCOMPARE(s.program.state().tournament.databasePath, QString());
    }

    void workWithoutADatabaseIsRefused_data()
    {
        QTest::addColumn<Work>("work");
        QTest::addColumn<QString>("message");
        QTest::newRow("Check-In") << Work::CheckIn << "No Players Registered for This Tournament";
        QTest::newRow("PAIRing") << Work::Pairing
                                 << "No Players Have Registered For This Tournament";
    }
    // Without a database file or a stored name, each of these works is refused with its own
    // message, and nothing is created.
    void workWithoutADatabaseIsRefused()
    {
        QFETCH(Work, work);
        QFETCH(QString, message);
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"));
        s.select(id);
        QVERIFY(!s.prepare(work));
        QCOMPARE(s.lastMessage(), message);
        QCOMPARE(s.databaseName(id), QString());
        QCOMPARE(QDir(s.program.dir()).entryList({QStringLiteral("T*.MDB")}), QStringList());
    }

    // A record naming a database whose file is gone: every work says so and makes nothing;
    // Pre-Reg then asks whether to start an empty database, No being the default.
    void missingDatabaseFileIsReported_data()
    {
        QTest::addColumn<Work>("work");
        QTest::newRow("Pre-Reg") << Work::PreRegistration;
        QTest::newRow("Check-In") << Work::CheckIn;
        QTest::newRow("PAIRing") << Work::Pairing;
    }
    void missingDatabaseFileIsReported()
    {
        QFETCH(Work, work);
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"));
        // The name is stored but no file is made, so the record points at a database that is
        // absent.
        s.store->setDatabaseName(id, QStringLiteral("T120526"));
        s.select(id);
        QVERIFY(!s.prepare(work));
        const QList<Prompter::Message> messages = s.program.prompter().messages();
        QCOMPARE(messages.first().text,
                 s.program.path(QStringLiteral("T120526.MDB")) +
                     QStringLiteral(" Could NOT Be Found!  Unable to Continue"));
        // Pre-Registration adds a second, Yes/No message after the report; the other works stop at
        // the report. No answers are queued in this test.
        QCOMPARE(messages.size(), work == Work::PreRegistration ? 2 : 1);
        if (work == Work::PreRegistration) {
            QVERIFY(messages.last().text.contains(QStringLiteral("empty database")));
            QVERIFY(messages.last().text.contains(QStringLiteral("registered")));
            QCOMPARE(messages.last().buttons, Prompter::Buttons::YesNo);
            QCOMPARE(messages.last().defaultButton, 1);
        }
        // The refusal leaves no file behind, sets no path and keeps the stored name as it was.
        QVERIFY(!QFile::exists(s.program.path(QStringLiteral("T120526.MDB"))));
        QCOMPARE(s.program.state().tournament.databasePath, QString());
        QCOMPARE(s.databaseName(id), QStringLiteral("T120526"));
    }

    // A file that is missing, empty, or a database without tables (what an older creation cut
    // short could leave): Pre-Reg makes it again only when the operator says Yes; the other work
    // can then go on.
    void preRegistrationStartsAnEmptyDatabaseOnlyWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<bool>("yes");
        for (const bool yes : {true, false}) {
            const char* answer = yes ? "Yes" : "No";
            QTest::addRow("missing, %s", answer) << QByteArray() << yes;
            QTest::addRow("empty file, %s", answer) << QByteArray("") << yes;
            QTest::addRow("database without tables, %s", answer) << QByteArray("tables") << yes;
        }
    }
    void preRegistrationStartsAnEmptyDatabaseOnlyWhenAsked()
    {
        QFETCH(QByteArray, left);
        QFETCH(bool, yes);
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"));
        s.store->setDatabaseName(id, QStringLiteral("T120526"));
        const QString path = s.program.path(QStringLiteral("T120526.MDB"));
        if (left == "tables") {
            Database db(path, Database::Mode::CreateNew);
            db.exec(QStringLiteral("PRAGMA application_id = 1131377270"));
        } else if (!left.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Snapshot of the file's bytes, used on the No path to show the file was left untouched.
        const QByteArray before = left.isNull() ? QByteArray() : readAll(path);
        s.select(id);
        s.program.prompter().queueAnswer(Prompter::Answer::Ok); // what is wrong with the file
        // Answers are consumed in order: the first acknowledges the report, and this one answers
        // the question about starting an empty database.
        s.program.prompter().queueAnswer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        // `prepare` succeeds exactly when the answer is Yes.
        QCOMPARE(s.prepare(Work::PreRegistration), yes);
        QCOMPARE(s.program.prompter().lastMessage().buttons, Prompter::Buttons::YesNo);
        QCOMPARE(s.databaseName(id), QStringLiteral("T120526"));
        // No file with `~saving` in its name may remain in the directory, whichever answer was
        // given.
        QCOMPARE(QDir(s.program.dir()).entryList({QStringLiteral("*~saving*")}), QStringList());
        if (!yes) {
            // On No, a missing file stays missing and an existing one keeps the same bytes.
            QCOMPARE(QFile::exists(path), !left.isNull());
            if (!left.isNull())
                QCOMPARE(readAll(path), before);
            QCOMPARE(s.program.state().tournament.databasePath, QString());
            return;
        }
        QCOMPARE(s.program.state().tournament.databasePath, path);
        // Clears the earlier messages, so the check below sees only what these three calls
        // produce.
        s.program.prompter().clear();
        QVERIFY(s.prepare(Work::CheckIn));
        QVERIFY(s.prepare(Work::Pairing));
        QVERIFY(s.prepare(Work::PreRegistration));
        QVERIFY(s.program.prompter().messages().isEmpty());
        Database db = tournamentdatabase::open(path);
        // The recreated database is expected to hold a Sections value of 1.
        QCOMPARE(SectionSettings(db).read(QStringLiteral("Sections")), QStringLiteral("1"));
    }

    // A file of the tournament's name that no record holds: taken over when it holds nothing (a
    // creation cut short before the name was stored), refused when it holds a tournament.
    void fileNoRecordNamesIsTakenOverOnlyWhenUnused_data()
    {
        QTest::addColumn<bool>("withPlayer");
        QTest::newRow("unused") << false;
        QTest::newRow("holds a player") << true;
    }
    // The file is created directly, before any `prepare` and without a stored name. Whether a
    // player row is added decides if Pre-Registration may claim it.
    void fileNoRecordNamesIsTakenOverOnlyWhenUnused()
    {
        QFETCH(bool, withPlayer);
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"));
        const QString path = s.program.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(path);
        if (withPlayer)
            tournamentdatabase::open(path).exec(
                QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName) VALUES ('Cole')"));
        s.select(id);
        // The unused file is accepted and its name is stored. The file holding a player is
        // refused, and the record keeps no name.
        QCOMPARE(s.prepare(Work::PreRegistration), !withPlayer);
        QCOMPARE(s.databaseName(id), withPlayer ? QString() : QStringLiteral("T120526"));
        if (withPlayer)
            QCOMPARE(s.lastMessage(),
                     QStringLiteral("T120526 Already Exists!  Unable to Continue"));
    }

    void existingDatabaseOpensTheWork_data()
    {
        QTest::addColumn<Work>("work");
        QTest::newRow("Pre-Reg") << Work::PreRegistration;
        QTest::newRow("Check-In") << Work::CheckIn;
        QTest::newRow("PAIRing") << Work::Pairing;
    }
    // After Pre-Registration creates the file, the path is cleared so that each work must find the
    // database again from the stored name.
    void existingDatabaseOpensTheWork()
    {
        QFETCH(Work, work);
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"));
        s.select(id);
        QVERIFY(s.prepare(Work::PreRegistration));
        s.program.state().tournament.databasePath.clear();
        QVERIFY(s.prepare(work));
        QCOMPARE(s.program.state().tournament.databasePath,
                 s.program.path(QStringLiteral("T120526.MDB")));
    }

    // The stored name points outside the program directory, and a real database is made there.
    // Check-In must still report it as not found.
    void storedNameWithPathCharactersIsNotFollowed()
    {
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"));
        s.store->setDatabaseName(id, QStringLiteral("../T1"));
        tournamentdatabase::create(s.program.path(QStringLiteral("../T1.MDB")));
        s.select(id);
        QVERIFY(!s.prepare(Work::CheckIn));
        QVERIFY(
            s.lastMessage().endsWith(QStringLiteral(" Could NOT Be Found!  Unable to Continue")));
        // Removes the file made outside the program directory, which the per-test directory would
        // not clean up.
        QFile::remove(s.program.path(QStringLiteral("../T1.MDB")));
    }

    // The file has the expected name but holds plain bytes. Pairing is refused with a message
    // naming the path, and no path is set.
    void foreignFileIsNamedNotOpened()
    {
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"));
        s.store->setDatabaseName(id, QStringLiteral("T120526"));
        QFile f(s.program.path(QStringLiteral("T120526.MDB")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a database");
        f.close();
        s.select(id);
        QVERIFY(!s.prepare(Work::Pairing));
        QVERIFY(s.lastMessage().contains(s.program.path(QStringLiteral("T120526.MDB"))));
        QCOMPARE(s.program.state().tournament.databasePath, QString());
    }

    // The record is removed after the click, so the message uses the name in the selection, and no
    // database file is created.
    void deletedRecordIsReported()
    {
        Schedule s;
        const qint64 id = s.add(tournament(QStringLiteral("Spring Open"), "12/05/2026"));
        s.select(id);
        s.store->remove(id);
        QVERIFY(!s.prepare(Work::PreRegistration));
        QCOMPARE(s.lastMessage(),
                 QStringLiteral("Spring Open Could NOT Be Found!  Unable to Continue"));
        QCOMPARE(QDir(s.program.dir()).entryList({QStringLiteral("T*.MDB")}), QStringList());
    }
};

// Runs the tests without a GUI application object. The `.moc` include below is needed because the
// `Q_OBJECT` class is declared in this `.cpp` file.
QTEST_GUILESS_MAIN(TestTournamentWork)
#include "test_tournamentwork.moc"
