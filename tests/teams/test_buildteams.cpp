/*
 * Exercises the team builder on a temporary program folder. The registration file is read into the
 * current event, and its rows go to buildteams::build. The team and exception files it writes are
 * then compared with golden copies, with the prompt the operator answers, and with the output for
 * an empty folder. Each test makes its own TestProgram, so no state carries over between tests. An
 * answer queued on the prompter must be in place before build, which asks its question in the
 * golden folder with old teams but not in an empty one.
 */
#include "events/registrationfile.h"
#include "platform/textfile.h"
#include "support/testdir.h"
#include "teams/buildteams.h"

#include <QFile>
#include <QTest>

namespace {

// The upper-case form of the event file name; readsTheCurrentEvent also loads it through a
// lower-case name.
const QString kEvent = QStringLiteral("R$TR001.DAT");

// Reads the current event's registration file into the event, as the team builder does.
bool loadEvent(TestProgram& p)
{
    CurrentEvent& event = p.state().event;
    return registrationfile::read(registrationfile::pathOf(p.dir(), event), event);
}

} // namespace

class TestBuildTeams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheCurrentEvent()
    {
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/teams/golden/jackpot30/input"));
        // A lower-case name is expected to reach the same registration file that the golden input
        // copies in.
        p.state().event.file = QStringLiteral("r$tr001.dat");
        QVERIFY(loadEvent(p));
        QCOMPARE(p.state().event.ropingNumber, 8.0);
        QCOMPARE(p.state().event.nextPairNumber, 3.0);
        QCOMPARE(p.state().event.records.size(), 34);
        QCOMPARE(p.state().event.records.last(),
                 QStringLiteral("URI;;DOYLE;2;HEADER;1; USTRC; 20004; 2= 1"));

        // A header that sets only TR# still leaves minimumByPairs at 3.
        CurrentEvent old;
        registrationfile::applyHeader(QStringLiteral("TR#=7"), old);
        QCOMPARE(old.ropingNumber, 7.0);
        QCOMPARE(old.minimumByPairs, 3.0);
        p.state().event.file = QStringLiteral("R$TR009.DAT");
        QVERIFY(!loadEvent(p));
    }

    // A whole drawing against its golden files: an event of 34 ropers with two buddy pairs, old
    // teams and posted times; the operator answers Yes.
    void goldenDrawingReplacesOldTeams()
    {
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/teams/golden/jackpot30/input"));
        p.state().event.file = kEvent;
        QVERIFY(loadEvent(p));
        p.prompter().queueAnswer(Prompter::Answer::Yes);
        // The rows come from the records just read, and 8 is the same roping number that the file
        // holds.
        const auto result =
            buildteams::build(p.ctx, kEvent, roperrows::fromRecords(p.state().event.records), 8);
        QVERIFY(result.built);
        QCOMPARE(p.prompter().messages().size(), 1);
        QCOMPARE(p.prompter().lastMessage().title, QStringLiteral("Are You Sure?"));
        QCOMPARE(p.prompter().lastMessage().text,
                 QStringLiteral("Roping Teams Were Already Created - Continuing Will Replace "
                                "Existing Teams\n\nContinue Anyway?"));
        // Answering Yes removes the earlier R#tr001A.DAT, while R#tr001J.DAT stays.
        QVERIFY(!QFile::exists(p.path(QStringLiteral("R#tr001A.DAT"))));
        QVERIFY(QFile::exists(p.path(QStringLiteral("R#tr001J.DAT"))));
        const QString expected = TestProgram::sourcePath("tests/teams/golden/jackpot30/expected/");
        for (const QString& name :
             {QStringLiteral("R#tr001.DAT"), QStringLiteral("R#tr001E.DAT")}) {
            // With CORRAVIN_REGOLD set, new outputs are copied over the golden ones before
            // comparing. QFile::copy does not overwrite, so an existing expected file has to be
            // deleted first.
            if (qEnvironmentVariableIsSet("CORRAVIN_REGOLD"))
                QFile::copy(p.path(name), expected + name);
            QCOMPARE(bytesOf(p.path(name)), bytesOf(expected + name));
        }
        // showExceptions must match whether anything landed in the exception file.
        QCOMPARE(result.showExceptions, !bytesOf(p.path("R#tr001E.DAT")).isEmpty());
        // Reading the written team file back must give exactly the teams the build returned.
        QCOMPARE(teamfile::read(p.path("R#tr001.DAT")).value(), result.teams);
    }

    void noKeepsTheOldTeamsAndTimes()
    {
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/teams/golden/jackpot30/input"));
        p.prompter().queueAnswer(Prompter::Answer::No);
        const QByteArray teams = bytesOf(p.path("R#tr001.DAT"));
        // Empty rows are enough here, because the expected outcome draws nothing and leaves every
        // earlier file as it was.
        const auto result = buildteams::build(p.ctx, kEvent, {}, 8);
        QVERIFY(!result.built);
        QCOMPARE(bytesOf(p.path("R#tr001.DAT")), teams);
        QVERIFY(QFile::exists(p.path("R#tr001A.DAT")));
        QVERIFY(!QFile::exists(p.path("R#tr001E.DAT")));
    }

    void emptyRegistrationWritesEmptyFiles()
    {
        TestProgram p;
        // A fresh TestProgram has no earlier teams, so no question is asked and both files are
        // created empty.
        const auto result = buildteams::build(p.ctx, kEvent, {}, 8);
        QVERIFY(result.built);
        QVERIFY(!result.showExceptions);
        QVERIFY(p.prompter().messages().isEmpty());
        QCOMPARE(bytesOf(p.path("R#tr001.DAT")), QByteArray());
        QCOMPARE(bytesOf(p.path("R#tr001E.DAT")), QByteArray());
    }

    void teamFileLines()
    {
        TestProgram p;
        // Each team becomes one CRLF-ended line led by an empty field, ";number;header;heeler",
        // and the number keeps its leading blank.
        QVERIFY(buildteams::writeTeamFile(
            p.ctx, kEvent,
            {{" 1", "03.5  JOE  ADAMS", "04.5  TOM  BAKER"}, {" 4A", "02.0  A  B", "01.0  C  D"}}));
        QCOMPARE(
            bytesOf(p.path("R#tr001.DAT")),
            QByteArray("; 1;03.5  JOE  ADAMS;04.5  TOM  BAKER\r\n; 4A;02.0  A  B;01.0  C  D\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestBuildTeams)
#include "test_buildteams.moc"
