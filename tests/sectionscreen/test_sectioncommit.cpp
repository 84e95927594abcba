// The section screen's Position Players and Pair write their work and the buttons it enables in
// one transaction: a disk that fails at the commit leaves neither, and the screen says so in the
// program's words.
#include "sectionscreen/sectionscreen.h"
#include "sectionscreenfixture.h"
#include "support/faultvfs.h"
#include "support/testdir.h"
#include "support/windowtest.h"
#include "tournamentdata/backups.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

namespace {

// ---- A disk that fails when told ------------------------------------------------------------

// SQLite's file layer with one call failing on demand: the next write to a database file (not
// its journal) or the next sync of any file. A rollback journal writes the database file and
// syncs only while a transaction commits, so the failure falls on the commit.
enum class FailingCall { None, Write, Sync };
FailingCall failNext = FailingCall::None;
int failures = 0;

bool failsNow(FailingCall call)
{
    if (failNext != call)
        return false;
    failNext = FailingCall::None;
    ++failures;
    return true;
}

// Registered once, as the default, before the first database is opened.
void installFaultVfs()
{
    faultvfs::Rules rules;
    rules.failure = [](faultvfs::Call call, bool mainDatabase) {
        if (call == faultvfs::Call::Write && mainDatabase && failsNow(FailingCall::Write))
            return SQLITE_FULL;
        if (call == faultvfs::Call::Sync && failsNow(FailingCall::Sync))
            return SQLITE_IOERR_FSYNC;
        return SQLITE_OK;
    };
    faultvfs::install(std::move(rules));
}

// ---- A tournament of ten checked-in players -------------------------------------------------

struct Tournament : SectionScreenProgram {
    Tournament()
    {
        onModal = [](QDialog& d) { d.reject(); };
        Database d = db();
        for (int i = 1; i <= 10; ++i)
            d.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                  "TPlayerFirstName, TPlayerRating, TGrade, TCheckedIn, TFeePaid, "
                                  "TSection, TStartingRank, TCurrentRound, TTotalScore) VALUES "
                                  "(?1, 'Pat', ?2, 6, 'Y', 'Y', 0, 0, 0, 0)"),
                   {QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), 2000 - 10 * i});
        SectionSettings settings(d);
        settings.write(QStringLiteral("Section1 Title"), QStringLiteral("Open"));
        settings.write(QStringLiteral("Section1 Rating Comparator"), QStringLiteral(">"));
        settings.write(QStringLiteral("Section1 Rating Value"), QStringLiteral("0"));
    }
    ~Tournament()
    {
        failNext = FailingCall::None;
        closeAllWindows();
    }
    QString setting(const QString& name)
    {
        Database d = db();
        return SectionSettings(d).read(name);
    }
    // Players with a section or a starting rank, and games of round 1, as read from the file.
    int placed()
    {
        Database d = db();
        return d
            .scalar(QStringLiteral("SELECT COUNT(*) FROM \"Player Records\" WHERE TSection "
                                   "<> 0 OR TStartingRank <> 0"))
            .toInt();
    }
    int paired()
    {
        Database d = db();
        return d
            .scalar(QStringLiteral("SELECT COUNT(*) FROM \"Player Records\" WHERE "
                                   "TRIM(COALESCE(TRnd1Color, '')) <> ''"))
            .toInt();
    }
    // Clicks the button with the next write or sync failing; the one failure must have fallen.
    // answers: what the operator says to the questions before the work, in order.
    void clickFailing(QPushButton* b, FailingCall call, QList<Prompter::Answer> answers = {})
    {
        p.prompter().clear();
        for (Prompter::Answer a : answers)
            p.prompter().queueAnswer(a);
        failures = 0;
        failNext = call;
        b->click();
        const bool fell = failures == 1;
        failNext = FailingCall::None;
        QVERIFY2(fell, "the failure did not fall on the commit");
    }
};

QString expectedMessage(FailingCall call, const QString& file, const char* kept)
{
    const QString why = call == FailingCall::Write
                            ? QStringLiteral("The disk is full.")
                            : QStringLiteral("%1 could not be read or written (a disk error).")
                                  .arg(QDir::toNativeSeparators(file));
    return why + QLatin1Char(' ') + QLatin1String(kept);
}

} // namespace

Q_DECLARE_METATYPE(FailingCall)

class TestSectionCommit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installFaultVfs(); }
    void cleanup() { closeAllWindows(); }

    void positionPlayersKeepsNothingWhenTheCommitFails_data() { failingCommit_data(); }
    void positionPlayersKeepsNothingWhenTheCommitFails()
    {
        QFETCH(FailingCall, call);
        Tournament t;
        SecDefs* s = t.open();
        QVERIFY(!button(s, el("Command3D2", 1))->isEnabled());

        t.clickFailing(button(s, "Command3D5"), call);
        QCOMPARE(t.p.prompter().texts(),
                 QStringList(
                     {expectedMessage(call, t.p.state().tournament.databasePath,
                                      "The players were not positioned; nothing was changed.")}));
        // Neither the positions nor the Pair button they would enable.
        QCOMPARE(t.placed(), 0);
        QCOMPARE(t.setting(QStringLiteral("Section1 Pair")), QStringLiteral("False"));
        QVERIFY(!button(s, el("Command3D2", 1))->isEnabled());
        QCOMPARE(control<QLabel>(s, "NonPlaced")->text(), QStringLiteral("10"));

        // With the disk back, the same click does the work.
        t.p.prompter().clear();
        button(s, "Command3D5")->click();
        QCOMPARE(t.p.prompter().texts(), QStringList());
        QCOMPARE(t.placed(), 10);
        QCOMPARE(t.setting(QStringLiteral("Section1 Pair")), QStringLiteral("True"));
        QVERIFY(button(s, el("Command3D2", 1))->isEnabled());
    }

    void pairKeepsNothingWhenTheCommitFails_data() { failingCommit_data(); }
    void pairKeepsNothingWhenTheCommitFails()
    {
        QFETCH(FailingCall, call);
        Tournament t;
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        QCOMPARE(t.placed(), 10);
        QPushButton* pair = button(s, el("Command3D2", 1));
        QPushButton* start = button(s, el("Command3D6", 1));
        QVERIFY(pair->isEnabled());
        // The copy kept before pairing would take the failure first: it finds no room here, and
        // the operator goes on without it.
        QFile blocker(backups::folderFor(t.p.state().tournament.databasePath));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString noCopy = QStringLiteral("Go on without a copy?");

        t.clickFailing(pair, call, {Prompter::Answer::Yes});
        QCOMPARE(t.p.prompter().texts().size(), 2);
        QVERIFY(t.p.prompter().texts().first().endsWith(noCopy));
        QCOMPARE(t.p.prompter().texts().last(),
                 expectedMessage(call, t.p.state().tournament.databasePath,
                                 "The round was not paired; nothing was changed."));
        // No pairing shown, none on file, and no Start Round offered.
        QCOMPARE(t.modals, QStringList());
        QCOMPARE(t.paired(), 0);
        QCOMPARE(t.setting(QStringLiteral("Section1 Start")), QStringLiteral("False"));
        QVERIFY(!start->isEnabled());
        QVERIFY(pair->isEnabled());

        t.p.prompter().clear();
        t.p.prompter().queueAnswer(Prompter::Answer::Yes);
        pair->click();
        QCOMPARE(t.p.prompter().texts().size(), 1);
        QVERIFY(t.p.prompter().texts().first().endsWith(noCopy));
        QCOMPARE(t.modals, QStringList({"Pair"}));
        QCOMPARE(t.paired(), 10);
        QCOMPARE(t.setting(QStringLiteral("Section1 Start")), QStringLiteral("True"));
        QVERIFY(start->isEnabled());
    }

private:
    static void failingCommit_data()
    {
        QTest::addColumn<FailingCall>("call");
        QTest::newRow("disk full") << FailingCall::Write;
        QTest::newRow("sync fails") << FailingCall::Sync;
    }
};

QTEST_MAIN(TestSectionCommit)
#include "test_sectioncommit.moc"
