/*
 * Tests keeping, listing, trimming and restoring copies of a tournament database. keep copies the
 * open database into a folder beside it, and list returns those copies newest first, ignoring
 * files it did not write and holding at most kKept. restore asks a Yes/No question whose default
 * is No; a Yes first keeps the present state as a copy of its own and then puts the chosen copy
 * back. A copy is refused during an open transaction, and a damaged copy raises DatabaseError with
 * the database left as it was.
 */
#include "platform/scriptedprompter.h"
#include "support/sectionfixture.h"
#include "support/testdir.h"
#include "tournamentdata/backups.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// A fixed date, so descriptions and file names can be compared exactly; minute and second vary
// inside 20:00.
QDateTime at(int minute, int second = 0)
{
    return QDateTime(QDate(2026, 12, 14), QTime(20, minute, second));
}

// Reads the last name straight from the player table by rowid, so the check does not rely on the
// code being tested.
QString lastNameOf(TournamentFixture& t, int row)
{
    return t.db
        .scalar(QStringLiteral("SELECT TPlayerLastName FROM \"Player Records\" WHERE rowid = ?1"),
                {row})
        .toString();
}

} // namespace

class TestBackups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copiesAreListedNewestFirstBesideTheDatabase()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T120526.MDB")));
        t.add(QStringLiteral("O'Brien"), QStringLiteral("Pat"), 1500, 5);
        QCOMPARE(backups::folderFor(t.db.path()),
                 program.path(QStringLiteral("T120526.MDB.backups")));
        QVERIFY(backups::list(t.db.path()).empty());

        // Three copies at different times, so list orders them newest first.
        backups::keep(t.db, backups::Occasion::Pairing, 1, 1, at(1, 5));
        backups::keep(t.db, backups::Occasion::StartRound, 1, 1, at(2));
        backups::keep(t.db, backups::Occasion::NextRound, 2, 3, at(3));
        // Files the program did not write there are no copies.
        QFile stray(QDir(backups::folderFor(t.db.path())).filePath(QStringLiteral("notes.txt")));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();

        const std::vector<backups::Backup> all = backups::list(t.db.path());
        QCOMPARE(all.size(), std::size_t(3));
        QCOMPARE(all[0].what(), QStringLiteral("Round 3 of section 2, before the next round"));
        QCOMPARE(all[1].what(), QStringLiteral("Round 1 of section 1, before its start"));
        QCOMPARE(all[2].description(),
                 QStringLiteral("Round 1 of section 1, before pairing - 14 Dec 2026 20:01:05"));
        // The file name carries the time, section, round and occasion of the copy.
        QCOMPARE(QFileInfo(all[2].path).fileName(),
                 QStringLiteral("000001 20261214-200105 S1 R1 pairing.MDB"));
        // Each copy is a whole database of its own.
        Database copy = tournamentdatabase::open(all[0].path);
        QCOMPARE(copy.count(tournamentdatabase::playerTable()), 1);
    }

    void onlyTheNewestTwentyStay()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T120526.MDB")));
        // The same second for all: the order is the order they were taken.
        for (int round = 1; round <= backups::kKept + 2; ++round)
            backups::keep(t.db, backups::Occasion::Pairing, 1, round, at(0));
        // All copies share one second, so list can only order them as they were taken; the two
        // oldest, rounds 1 and 2, are gone.
        const std::vector<backups::Backup> all = backups::list(t.db.path());
        QCOMPARE(int(all.size()), backups::kKept);
        QCOMPARE(all.front().round, backups::kKept + 2);
        QCOMPARE(all.back().round, 3);
    }

    void noCopyInTheMiddleOfAChange()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T120526.MDB")));
        // The open transaction makes keep throw, and no copy is left behind.
        Transaction tx(t.db);
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 backups::keep(t.db, backups::Occasion::Pairing, 1, 1, at(0)));
        QVERIFY(backups::list(t.db.path()).empty());
    }

    void restoringPutsTheCopyBackAfterKeepingThePresent_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No changes nothing") << false;
        QTest::newRow("Yes puts it back") << true;
    }
    void restoringPutsTheCopyBackAfterKeepingThePresent()
    {
        QFETCH(bool, yes);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T120526.MDB")));
        const int row = int(t.add(QStringLiteral("Before"), QStringLiteral("Pat"), 1500, 5));
        t.settings.write(QStringLiteral("Section1 Current Round"), QStringLiteral("1"));
        const backups::Backup before =
            backups::keep(t.db, backups::Occasion::StartRound, 1, 1, at(1));
        // Both the player table and the settings change after the copy, so the restore has two
        // things to undo.
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TPlayerLastName = 'After'"));
        t.settings.write(QStringLiteral("Section1 Current Round"), QStringLiteral("2"));

        ScriptedPrompter prompter;
        prompter.queueAnswer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        QCOMPARE(backups::restore(t.db, before, prompter, at(5)), yes);
        const Prompter::Message asked = prompter.lastMessage();
        QCOMPARE(asked.text, backups::restoreQuestion(before));
        QVERIFY(asked.text.contains(before.description()));
        QCOMPARE(asked.buttons, Prompter::Buttons::YesNo);
        // The default button is No, so a plain Enter on the question restores nothing.
        QCOMPARE(Prompter::answerAt(asked.buttons, asked.defaultButton), Prompter::Answer::No);

        QCOMPARE(lastNameOf(t, row), yes ? QStringLiteral("Before") : QStringLiteral("After"));
        QCOMPARE(t.settings.read(QStringLiteral("Section1 Current Round")),
                 yes ? QStringLiteral("1") : QStringLiteral("2"));
        const std::vector<backups::Backup> all = backups::list(t.db.path());
        // A Yes also keeps the present state, which gives two copies; a No adds none.
        QCOMPARE(all.size(), std::size_t(yes ? 2 : 1));
        if (yes) {
            // The state the restore replaced can itself be put back.
            QCOMPARE(all[0].what(), QStringLiteral("Before a restore"));
            prompter.queueAnswer(Prompter::Answer::Yes);
            QVERIFY(backups::restore(t.db, all[0], prompter, at(6)));
            QCOMPARE(lastNameOf(t, row), QStringLiteral("After"));
        }
    }

    void aDamagedCopyChangesNothing()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T120526.MDB")));
        const int row = int(t.add(QStringLiteral("Kept"), QStringLiteral("Pat"), 1500, 5));
        // The copy is overwritten with text, so it can no longer be opened as a database.
        const backups::Backup copy = backups::keep(t.db, backups::Occasion::Pairing, 1, 1, at(1));
        QFile file(copy.path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a database at all, only some text that was written over it");
        file.close();

        ScriptedPrompter prompter;
        prompter.queueAnswer(Prompter::Answer::Yes);
        try {
            backups::restore(t.db, copy, prompter, at(2));
            QFAIL("a damaged copy was put back");
        } catch (const DatabaseError& e) {
            // The error message says the database was left as it was.
            QVERIFY(e.message().contains(QStringLiteral("left as it was")));
        }
        QCOMPARE(lastNameOf(t, row), QStringLiteral("Kept"));
        // Only the damaged copy remains: the failed restore leaves no "Before a restore" copy.
        QCOMPARE(backups::list(t.db.path()).size(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestBackups)
#include "test_backups.moc"
