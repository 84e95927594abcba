/*
 * Tests that the section screen keeps copies of the tournament database before pairing, before a
 * round starts and before the next round, and that the Restore State menu brings a chosen copy
 * back. The Club fixture seeds four checked-in players and installs one modal handler for the
 * whole test. That handler exits the pairing window at once and treats any other dialog as the
 * restore window: it records the listed entries, then picks the entry starting with pick or
 * presses Command2. Each test drives the screen through open(), queues prompter answers before the
 * action that asks, and then compares the kept copies, a player's round status and which lists and
 * buttons show.
 */
#include "sectionscreen/sectionscreen.h"
#include "sectionscreenfixture.h"
#include "support/windowtest.h"
#include "tournamentdata/backups.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Four checked-in players placed in one section; the pairing window is left at once, and the
// restore window picks the entry `pick` (or Cancel when it is empty).
struct Club : SectionScreenProgram {
    // Matched with startsWith, because each listed entry carries more text after the copy's
    // description (the test expects " - " right after it).
    QString pick;
    // Overwritten each time a non-pairing dialog opens, so it holds only the latest restore
    // window's list.
    QStringList offered; // what the restore window listed

    Club()
    {
        // Ratings fall by 100 per player, so P1 to P4 get 1900, 1800, 1700 and 1600; section,
        // starting rank and round all start at 0, which leaves placement to Position Players.
        Database d = db();
        for (int i = 1; i <= 4; ++i)
            d.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                  "TPlayerFirstName, TPlayerRating, TGrade, TCheckedIn, TFeePaid, "
                                  "TSection, TStartingRank, TCurrentRound, TTotalScore) VALUES "
                                  "(?, 'Pat', ?, 9, 'Y', 'Y', 0, 0, 0, 0)"),
                   {QStringLiteral("P%1").arg(i), 2000 - 100 * i});
        // Gives section 1 a rating bound so Position Players places the players; the restore test
        // then expects all four in List1.
        SectionSettings(d).write(QStringLiteral("Section1 Rating Value"), QStringLiteral("3000"));
        // A fixed random draw keeps the pairing the same on every run; the windows test notes that
        // 0.1 makes round 1's first colour White.
        p.ctx.random = std::make_unique<ScriptedRandom>(QList<double>{0.1});
        // Runs for every modal dialog the screen opens; the objectName tells the pairing window
        // ("Pair") from the restore window.
        onModal = [this](QDialog& dialog) {
            if (dialog.objectName() == QLatin1String("Pair")) {
                button(&dialog, QStringLiteral("Command3D2"))->click();
                return;
            }
            // Read before any choice is made, so the list can be checked even when Cancel is
            // pressed.
            offered = texts(&dialog, QStringLiteral("List1"));
            shoot(&dialog, "RestoreState");
            auto* list = control<QListWidget>(&dialog, QStringLiteral("List1"));
            if (pick.isEmpty()) {
                button(&dialog, QStringLiteral("Command2"))->click();
                return;
            }
            // Every matching row is made current in turn, so if several rows start with pick, the
            // last one wins; if none does, the row the dialog chose stays current.
            for (int row = 0; row < offered.size(); ++row) {
                if (offered[row].startsWith(pick))
                    list->setCurrentRow(row);
            }
            button(&dialog, QStringLiteral("Command1"))->click();
        };
    }
    // Writes section settings one at a time through a fresh Database handle, for example to preset
    // the button flags of a finished round.
    void write(const QList<QPair<QString, QString>>& values)
    {
        Database d = db();
        SectionSettings settings(d);
        for (const auto& [name, value] : values)
            settings.write(name, value);
    }
    // Copies kept beside the tournament database; the tests expect the newest one first.
    std::vector<backups::Backup> copies()
    {
        return backups::list(p.state().tournament.databasePath);
    }
    QStringList kept()
    {
        QStringList out;
        for (const backups::Backup& b : copies())
            out << b.what();
        return out;
    }
    // Round-1 status of the player at the given starting rank; the restore test expects "A" once
    // round 1 has started and " " after restoring to before the start.
    QString status(int rank)
    {
        Database d = db();
        return d
            .scalar(QStringLiteral("SELECT TRnd1Status FROM \"Player Records\" WHERE "
                                   "TStartingRank = ?1"),
                    {rank})
            .toString();
    }
    // Positions the players, pairs section 1 (the modal handler leaves the pairing window) and
    // starts round 1 with Confirm Start answered Yes. This leaves two copies: one from before
    // pairing and one from before the start.
    SecDefs* positionAndStart()
    {
        SecDefs* s = open();
        button(s, QStringLiteral("Command3D5"))->click();
        button(s, el("Command3D2", 1))->click();
        p.prompter().queueAnswer(Prompter::Answer::Yes); // Confirm Start
        button(s, el("Command3D6", 1))->click();
        return s;
    }
};

// Descriptions of the two copies made by positionAndStart; kept() lists them with kBeforeStart
// first.
const QString kBeforePairing = QStringLiteral("Round 1 of section 1, before pairing");
const QString kBeforeStart = QStringLiteral("Round 1 of section 1, before its start");

} // namespace

class TestSectionRestore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows: pick the pre-start copy and confirm it, pick it but answer No, or Cancel the restore
    // window.
    void aMistakenStartIsUndone_data()
    {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("restored");
        QTest::newRow("before the start, Yes") << kBeforeStart << true << true;
        QTest::newRow("before the start, No") << kBeforeStart << false << false;
        QTest::newRow("Cancel") << QString() << false << false;
    }
    void aMistakenStartIsUndone()
    {
        QFETCH(QString, pick);
        QFETCH(bool, yes);
        QFETCH(bool, restored);
        Club t;
        SecDefs* s = t.positionAndStart();
        // After the start, List3 (the active games) shows and both copies exist, newest first.
        QVERIFY(control<QListWidget>(s, el("List3", 1))->isVisible());
        QCOMPARE(t.status(1), QStringLiteral("A"));
        QCOMPARE(t.kept(), (QStringList{kBeforeStart, kBeforePairing}));

        t.pick = pick;
        // Clearing drops the Yes left over from positionAndStart, so the next queued answer goes
        // to the restore confirmation.
        t.p.prompter().clear();
        t.p.prompter().queueAnswer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        s->findChild<QAction*>(QStringLiteral("mnuRestoreState"))->trigger();
        QCOMPARE(t.offered.size(), 2);
        QVERIFY(t.offered[0].startsWith(kBeforeStart + QStringLiteral(" - ")));
        // A question is asked only when an entry was picked; Cancel asks nothing.
        QCOMPARE(t.p.prompter().messages().size(), pick.isEmpty() ? 0 : 1);
        shoot(s, "SecDefs-restored");

        // The lists, buttons and records as they were before the start, or as they are.
        QCOMPARE(t.status(1), restored ? QStringLiteral(" ") : QStringLiteral("A"));
        // A restore brings back the pre-start layout: List1 shows again, List3 hides, and both
        // pair and start are enabled.
        QCOMPARE(control<QListWidget>(s, el("List1", 1))->isVisible(), restored);
        QCOMPARE(control<QListWidget>(s, el("List3", 1))->isVisible(), !restored);
        QCOMPARE(button(s, el("Command3D6", 1))->isEnabled(), restored);
        QCOMPARE(button(s, el("Command3D2", 1))->isEnabled(), restored);
        // All four players stay listed either way.
        QCOMPARE(texts(s, el("List1", 1)).size(), 4);
        QVERIFY(button(s, QStringLiteral("Command3D1"))->isEnabled());
        // A restore that goes through adds a copy described as "Before a restore", which then
        // heads the list; a declined or cancelled one adds none.
        QCOMPARE(t.kept().first(), restored ? QStringLiteral("Before a restore") : kBeforeStart);
        if (!restored)
            return;
        // Started again, the round is played as if the mistake never was.
        t.p.prompter().clear();
        // Starting round 1 again gives two games from the four players, as if it had never been
        // started.
        t.p.prompter().queueAnswer(Prompter::Answer::Yes);
        button(s, el("Command3D6", 1))->click();
        QCOMPARE(control<QListWidget>(s, el("List3", 1))->count(), 2);
    }

    // A second section added after the pre-pairing copy disappears when that copy is restored: the
    // count, the EF_SECTIONS label and the section-2 widgets all go back to one section.
    void theColumnsComeBackAsTheyWere()
    {
        Club t;
        SecDefs* s = t.open();
        button(s, QStringLiteral("Command3D5"))->click();
        button(s, el("Command3D2", 1))->click();
        // Added after the copy from before pairing was kept, so that copy knows only one section.
        control<QToolButton>(s, QStringLiteral("Spin1Up"))->click();
        QCOMPARE(s->sectionCount(), 2);

        t.pick = kBeforePairing;
        t.p.prompter().clear();
        t.p.prompter().queueAnswer(Prompter::Answer::Yes);
        s->findChild<QAction*>(QStringLiteral("mnuRestoreState"))->trigger();
        QCOMPARE(s->sectionCount(), 1);
        QCOMPARE(control<QLabel>(s, QStringLiteral("EF_SECTIONS"))->text(), QStringLiteral("1"));
        QVERIFY(!s->findChild<QWidget*>(el("List1", 2)));
        QCOMPARE(texts(s, el("List1", 1)).size(), 4);
        // Unpaired again: nothing to start.
        QVERIFY(!button(s, el("Command3D6", 1))->isEnabled());
        QVERIFY(button(s, el("Command3D2", 1))->isEnabled());
    }

    // Next Round on a section whose round-1 flags were written by hand keeps exactly one copy,
    // with occasion NextRound.
    void theNextRoundKeepsACopy()
    {
        Club t;
        // A section whose round 1 is finished.
        t.write({{"Section1 Next Round Visible", "True"},
                 {"Section1 Next Round Enabled", "True"},
                 {"Section1 End Tournament Visible", "True"},
                 {"Section1 End Tournament Enabled", "True"}});
        SecDefs* s = t.open();
        button(s, QStringLiteral("Command3D5"))->click();
        button(s, el("Command3D7", 1))->click();
        QCOMPARE(t.kept(),
                 QStringList{QStringLiteral("Round 1 of section 1, before the next round")});
        QCOMPARE(t.copies().front().occasion, backups::Occasion::NextRound);
    }

    void noCopyAsksBeforeGoingOn_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("No: nothing paired") << false;
        QTest::newRow("Yes: paired without a copy") << true;
    }
    void noCopyAsksBeforeGoingOn()
    {
        QFETCH(bool, goOn);
        Club t;
        // A file where the folder of copies would go.
        QFile blocker(backups::folderFor(t.p.state().tournament.databasePath));
        // An empty file at the folder's path keeps the folder of copies from being made, so
        // pairing cannot keep a copy.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SecDefs* s = t.open();
        button(s, QStringLiteral("Command3D5"))->click();
        t.p.prompter().clear();
        t.p.prompter().queueAnswer(goOn ? Prompter::Answer::Yes : Prompter::Answer::No);
        button(s, el("Command3D2", 1))->click();
        // Only the last message is checked; any earlier messages do not matter here.
        const Prompter::Message asked = t.p.prompter().lastMessage();
        QVERIFY(asked.text.endsWith(QStringLiteral("Go on without a copy?")));
        // The question's default button is No, so going on needs an explicit Yes.
        QCOMPARE(Prompter::answerAt(asked.buttons, asked.defaultButton), Prompter::Answer::No);
        // The pairing window opens only when the operator chooses to go on.
        QCOMPARE(t.modals, goOn ? QStringList{"Pair"} : QStringList{});
        QCOMPARE(button(s, el("Command3D6", 1))->isEnabled(), goOn);
        // Pairing stays available whichever answer was given.
        QVERIFY(button(s, el("Command3D2", 1))->isEnabled());
    }
};

QTEST_MAIN(TestSectionRestore)
#include "test_sectionrestore.moc"
