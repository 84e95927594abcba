/*
 * Drives the section screen (SecDefs) through its own widgets. It covers restoring saved settings
 * on open, adding and removing sections, editing comparators and bounds, pairing methods and the
 * school lockout, and the screen's refusals. It also covers playing and posting rounds, printing
 * standings and summaries, a round robin played to its end, and a whole tournament run from the
 * Central Office through pre-registration and check-in. The Tournament fixture seeds player rows
 * and section settings; ModalScript answers the modal pairing and result windows and records what
 * they showed. roundRows and checkRoundPosted read a round's columns back from Player Records and
 * stop the run if any game was not stored as a matching pair.
 */
#include "app/centraloffice.h"
#include "rounds/pairingcheck.h"
#include "rounds/roundrobin.h"
#include "rounds/rrschedule.h"
#include "rounds/sectionpairing.h"
#include "sectionscreen/pairingwindow.h"
#include "sectionscreen/postingwindow.h"
#include "sectionscreen/sectionscreen.h"
#include "sectionscreenfixture.h"
#include "shell/maindatabase.h"
#include "shell/spinbutton.h"
#include "shell/twips.h"
#include "support/testdir.h"
#include "support/windowtest.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/prereg.h"
#include "tournaments/schedule.h"
#include "tournaments/tournamentstore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// One player row to insert; the char pointers are only read during add(), so they need to live
// until that call returns.
struct Player {
    const char* last;
    const char* first;
    int rating;
    // A QVariant, so a test can store a null grade; the list then shows it as "G= 0".
    QVariant grade;
    const char* school;
    bool checkedIn;
};

// A tournament database of its own with players, and the opener the screen expects.
struct Tournament : SectionScreenProgram {
    // Inserts each player with fee paid and with section, starting rank, round and total score at
    // 0, leaving placement to Position Players; checkedIn is stored as "Y" or "N".
    void add(const QList<Player>& players)
    {
        Database d = db();
        for (const Player& pl : players) {
            d.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                  "TPlayerFirstName, TPlayerRating, TGrade, TSchool, TCheckedIn, "
                                  "TFeePaid, TSection, TStartingRank, TCurrentRound, TTotalScore) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 'Y', 0, 0, 0, 0)"),
                   {pl.last, pl.first, pl.rating, pl.grade, pl.school,
                    pl.checkedIn ? QStringLiteral("Y") : QStringLiteral("N")});
        }
    }
    // Players named P01 ... rated from 2000 down, all checked in.
    void addNumbered(int count)
    {
        QList<Player> players;
        // Static so the byte arrays behind each name's const char* still exist when add() reads
        // them; cleared on each call, so names from an earlier call are dropped.
        static QList<QByteArray> names;
        names.clear();
        for (int i = 1; i <= count; ++i)
            names << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        for (int i = 0; i < count; ++i)
            players.append({names[i].constData(), "Pat", 2000 - 10 * i, 6, "", true});
        add(players);
    }
    // Reads one section setting; the tests compare a setting that was never written (or was
    // cleared) against an empty QString.
    QString setting(const QString& name)
    {
        Database d = db();
        return SectionSettings(d).read(name);
    }
    void write(const QList<QPair<QString, QString>>& values)
    {
        Database d = db();
        SectionSettings s(d);
        for (const auto& [name, value] : values)
            s.write(name, value);
    }
};

// Clicks Spin1's up or down arrow; the tests show each click adding or removing one section.
void spin(QWidget* w, bool up)
{
    control<QToolButton>(w, up ? QStringLiteral("Spin1Up") : QStringLiteral("Spin1Down"))->click();
}

QAction* action(QWidget* w, const char* name)
{
    return control<QAction>(w, QLatin1String(name));
}

// Answers a modal pairing or result window: the grid is read, then "Exit"; a result window
// gets the button named.
struct ModalScript {
    std::vector<QStringList> lastGrid;     // by board
    std::vector<QStringList> lastByPlayer; // the grid shown unless by board is chosen
    QStringList lastHeadings;
    // Whether BoardGrid was visible in the pairing window; the handler asserts that Grid1 shows
    // exactly when BoardGrid does not.
    bool boardsShown = false;
    QString lastTitle;
    QString lastCheck;         // the pairing check under the grid
    QStringList postButtons;   // one per result window, in order; empty: "Exit"
    QStringList boards;        // the board captions the result windows showed
    QStringList names;         // White's and Black's names as shown, "White|Black"
    bool cycleResults = false; // with no button named: White Won, Draw, Black Won in turn
    // Counts results posted by cycling: posted % 3 + 1 turns 0, 1, 2, 3 into Command3D1, 3D2, 3D3,
    // 3D1.
    int posted = 0;

    // A dialog named "Pair" is the pairing window; any other dialog is taken for a result window.
    void operator()(QDialog& d)
    {
        if (d.objectName() == QLatin1String("Pair")) {
            lastGrid = tableRows(&d, QStringLiteral("BoardGrid"));
            lastByPlayer = tableRows(&d, QStringLiteral("Grid1"));
            auto* grid = control<QTableWidget>(&d, QStringLiteral("Grid1"));
            lastHeadings.clear();
            for (int c = 0; c < grid->columnCount(); ++c)
                lastHeadings << grid->horizontalHeaderItem(c)->text();
            // isVisibleTo is measured against the dialog itself, so the answer holds whether or
            // not the dialog is on screen yet.
            boardsShown = control<QTableWidget>(&d, QStringLiteral("BoardGrid"))->isVisibleTo(&d);
            // On a mismatch, QCOMPARE records the failure and returns from this handler only, so
            // the grid stays recorded but the window is not left.
            QCOMPARE(grid->isVisibleTo(&d), !boardsShown);
            lastTitle = control<QLabel>(&d, QStringLiteral("Label1"))->text();
            lastCheck = control<QLabel>(&d, QStringLiteral("PairingCheck"))->text();
            shoot(&d, "Pair");
            // Leaves the pairing window; the tests then find Start enabled, so the pairing shown
            // is kept.
            button(&d, QStringLiteral("Command3D2"))->click();
            return;
        }
        boards << control<QLabel>(&d, QStringLiteral("Label5"))->text();
        // Stored as "White|Black", e.g. "P06, Pat|P02, Pat" for board 2 of round 1 in
        // roundPlayInOneSection.
        names << control<QLabel>(&d, QStringLiteral("Label1"))->text() + QLatin1Char('|') +
                     control<QLabel>(&d, QStringLiteral("Label2"))->text();
        shoot(&d, "Post");
        // With no button named and no cycling, Command3D4 is clicked; the round-play test calls
        // this Exit, and the game stays active.
        QString which = QStringLiteral("Command3D4");
        if (!postButtons.isEmpty())
            which = postButtons.takeFirst();
        else if (cycleResults)
            which = QStringLiteral("Command3D%1").arg(posted++ % 3 + 1);
        button(&d, which)->click();
    }
};

// One row of "Player Records" for a round: rank, colour, opponent rank, board, status, score.
struct RoundRow {
    int rank;
    // Trimmed, so it compares cleanly: "W" or "B" for a game, and "-" for a bye in the round-robin
    // test.
    QString colour;
    int opponent;
    int board;
    QString status;
    // The round's own TotalScore column; in the latest round checkRoundPosted requires it to equal
    // total.
    double roundScore;
    double total;
};

// Builds the column names from the round, e.g. round 3 reads TRnd3Color, TRnd3OpponentRank,
// TRnd3Board, TRnd3Status and TRnd3TotalScore. Rows are ordered by starting rank, so with ranks
// 1..n the row at index k-1 is rank k.
std::vector<RoundRow> roundRows(Database& db, int section, int round)
{
    const QString r = QStringLiteral("TRnd") + QString::number(round);
    Statement st = db.prepare(QStringLiteral("SELECT TStartingRank, %1Color, %1OpponentRank, "
                                             "%1Board, %1Status, %1TotalScore, TTotalScore "
                                             "FROM \"Player Records\" WHERE TSection = ? "
                                             "ORDER BY TStartingRank")
                                  .arg(r));
    st.bind(1, section);
    std::vector<RoundRow> rows;
    while (st.step()) {
        rows.push_back({static_cast<int>(st.integer(0)), st.text(1).trimmed(),
                        static_cast<int>(st.integer(2)), static_cast<int>(st.integer(3)),
                        st.text(4).trimmed(), st.real(5), st.real(6)});
    }
    return rows;
}

// Every game of the round posted, both records naming each other with opposite colours and
// the same board; in the latest round each total stands in the round's TotalScore. Gives the
// round's games and the section's points in total.
// The pairing check under the grid names every player the grid shows without a game, and is the
// all-well line when there is none.
void checkUnderGrid(const ModalScript& script)
{
    // A BoardGrid row with no board (column 0) and nothing in column 4 is a player without a game;
    // a bye row has "Bye" in column 4 and is not counted. The text is built as "name (rank)
    // without a game: " to match the check's wording.
    QStringList unpaired;
    for (const QStringList& row : script.lastGrid) {
        if (row[0].isEmpty() && row[4].isEmpty())
            unpaired << row[1] + QStringLiteral(" (") + row[2] +
                            QStringLiteral(") without a game: ");
    }
    // With nobody unpaired, the check must be exactly the all-well line; otherwise each unpaired
    // player's text must appear somewhere in it.
    if (unpaired.isEmpty())
        QCOMPARE(script.lastCheck, pairingcheck::allWell());
    for (const QString& player : unpaired)
        QVERIFY2(script.lastCheck.contains(player), qPrintable(script.lastCheck));
}

// The section must hold exactly `players` rows or the run stops; rows[opponent - 1] relies on
// starting ranks running 1..players with no gaps.
QPair<int, double> checkRoundPosted(Database& db, int section, int round, int players,
                                    bool latest = true)
{
    const std::vector<RoundRow> rows = roundRows(db, section, round);
    if (static_cast<int>(rows.size()) != players)
        qFatal("section %d has %d players", section, static_cast<int>(rows.size()));
    double points = 0;
    int games = 0;
    for (const RoundRow& row : rows) {
        points += row.total;
        // Rows with neither colour (byes, in the tests) add to points but are not games.
        if (row.colour != QLatin1String("W") && row.colour != QLatin1String("B"))
            continue;
        const RoundRow& other = rows[static_cast<size_t>(row.opponent - 1)];
        // Passing latest as false skips the round-score check for earlier rounds, whose round
        // TotalScore may be lower than the player's current total.
        if (row.status != QLatin1String("C") || (latest && row.roundScore != row.total) ||
            other.opponent != row.rank || other.board != row.board || other.colour == row.colour)
            qFatal("round %d, rank %d: game not posted as a pair (%s %d %d %s %g %g / %d %d %s)",
                   round, row.rank, qPrintable(row.colour), row.opponent, row.board,
                   qPrintable(row.status), row.roundScore, row.total, other.opponent, other.board,
                   qPrintable(other.colour));
        ++games;
    }
    // Each game is seen from both players' rows, so it is counted twice: four games give eight
    // counted rows and games / 2 = 4.
    return {games / 2, points};
}

} // namespace

class TestSectionWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingRestoresEverySection()
    {
        Tournament t;
        t.add({{"Abel", "Amy", 1500, 5, "", true}});
        // Three sections with Round Robin chosen and locked, names shown, section 2 paired and
        // waiting to start round 3, section 3 with a finished round, and positioning switched off.
        t.write({{"Sections", "3"},
                 {"Pairing Method", "Round Robin"},
                 {"Combo1 Enabled", "False"},
                 {"Spin Enabled", "False"},
                 {"ShowNames", "-1"},
                 {"Section2 Title", "Juniors"},
                 {"Section2 Rating Comparator", ">"},
                 {"Section2 Rating Value", "1200"},
                 {"Section2 Grade Comparator", "="},
                 {"Section2 Grade Value", "5"},
                 {"Section2 Current Round", "3"},
                 {"Section2 Pair", "True"},
                 {"Section2 Start", "True"},
                 {"Section3 Title", "Open"},
                 {"Section3 Next Round Visible", "True"},
                 {"Section3 Next Round Enabled", "True"},
                 {"Section3 End Tournament Visible", "True"},
                 {"Section3 List1 Enabled", "True"},
                 {"Position Players Enabled", "False"}});
        SecDefs* s = t.open();
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("Corravin"));
        QCOMPARE(control<QLabel>(s, "EF_SECTIONS")->text(), QStringLiteral("3"));
        QCOMPARE(control<QComboBox>(s, "Combo1")->currentText(), QStringLiteral("Round Robin"));
        QVERIFY(!control<QComboBox>(s, "Combo1")->isEnabled());
        QVERIFY(!control<SpinButton>(s, "Spin1")->isEnabled());
        QVERIFY(action(s, "mnuByName")->isChecked());
        QVERIFY(!action(s, "mnuByRating")->isChecked());
        // "Position Players Enabled" set to False keeps Command3D5 off after opening.
        QVERIFY(!button(s, "Command3D5")->isEnabled());
        QVERIFY(button(s, "Command3D1")->isEnabled());
        // No window named LoadMsg is left open after loading.
        QVERIFY(!window("LoadMsg"));

        // The templates stay hidden; elements 1 to 3 exist, 4 does not.
        QVERIFY(control<QLineEdit>(s, el("Text1", 0))->isHidden());
        QVERIFY(!s->findChild<QWidget*>(el("Text1", 4)));
        QCOMPARE(control<QLineEdit>(s, el("Text1", 2))->text(), QStringLiteral("Juniors"));
        QCOMPARE(button(s, el("Command3D3", 2))->text(), QStringLiteral(">"));
        QCOMPARE(control<QLineEdit>(s, el("Text2", 2))->text(), QStringLiteral("1200"));
        QCOMPARE(button(s, el("Command3D4", 2))->text(), QStringLiteral("="));
        QCOMPARE(control<QLineEdit>(s, el("Text3", 2))->text(), QStringLiteral("5"));
        // The stored current round appears in the start button's caption.
        QCOMPARE(button(s, el("Command3D6", 2))->text(), QStringLiteral("Start Round 3"));
        QVERIFY(button(s, el("Command3D2", 2))->isEnabled());
        QVERIFY(button(s, el("Command3D6", 2))->isEnabled());
        // Section 1 never had "Section1 Pair" written, so its pair button is off.
        QVERIFY(!button(s, el("Command3D2", 1))->isEnabled());

        // Section 3's round finished: "Next Round" and "End Tournament" in place of the others.
        QVERIFY(button(s, el("Command3D7", 3))->isVisible());
        QVERIFY(button(s, el("Command3D7", 3))->isEnabled());
        QVERIFY(!button(s, el("Command3D2", 3))->isVisible());
        QVERIFY(button(s, el("Command3D8", 3))->isVisible());
        // "End Tournament Enabled" was not written for section 3, so Command3D8 is shown but
        // disabled.
        QVERIFY(!button(s, el("Command3D8", 3))->isEnabled());
        QVERIFY(!button(s, el("Command3D6", 3))->isVisible());
        // Section 2's list flags were never written: its lists are hidden.
        QVERIFY(!control<QListWidget>(s, el("List1", 2))->isVisible());
        // Section 1's List1 shows even though its list flags were not written either.
        QVERIFY(control<QListWidget>(s, el("List1", 1))->isVisible());

        // Columns every 1695 twips; a later column is placed like the first.
        const int step =
            control<QWidget>(s, el("List1", 2))->x() - control<QWidget>(s, el("List1", 1))->x();
        QCOMPARE(step, twips::toPixels(1695));
        // Buttons in later columns share section 1's vertical position.
        QCOMPARE(control<QWidget>(s, el("Command3D6", 3))->y(),
                 control<QWidget>(s, el("Command3D6", 1))->y());
        shoot(s, "SecDefs-restored");
    }

    // Section count is bounded at both ends: seven up-clicks from one section reach 7, not 8, and
    // eight down-clicks from 7 stop at 1.
    void spinAddsAndRemovesSections()
    {
        Tournament t;
        t.add({{"Abel", "Amy", 1500, 5, "", true}, {"Cole", "Dan", 900, 3, "", true}});
        // A "> 0" bound puts both players in section 1, so removing the other sections leaves
        // nobody non-placed.
        t.write({{"Section1 Rating Comparator", ">"}, {"Section1 Rating Value", "0"}});
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        // Width of the screen before any sections are added; after returning to one section it
        // must match again.
        const int fourColumns = s->width();
        for (int i = 0; i < 7; ++i)
            spin(s, true);
        QCOMPARE(s->sectionCount(), 7);
        QCOMPARE(control<QLabel>(s, "EF_SECTIONS")->text(), QStringLiteral("7"));
        // The count is saved to the Sections setting as soon as it changes.
        QCOMPARE(t.setting("Sections"), QStringLiteral("7"));
        QVERIFY(s->width() > fourColumns);
        // A newly added section is titled "Section N".
        QCOMPARE(control<QLineEdit>(s, el("Text1", 7))->text(), QStringLiteral("Section 7"));
        QVERIFY(control<QLineEdit>(s, el("Text1", 7))->isVisible());
        QVERIFY(!button(s, el("Command3D2", 7))->isEnabled());
        QVERIFY(button(s, el("Command3D6", 7))->isVisible());
        QCOMPARE(button(s, el("Command3D6", 7))->text(), QStringLiteral("Start Round 1"));
        QVERIFY(!control<QListWidget>(s, el("List3", 7))->isVisible());

        // Down to one section: section 1's players stay where they are.
        for (int i = 0; i < 8; ++i)
            spin(s, false);
        QCOMPARE(s->sectionCount(), 1);
        QVERIFY(!s->findChild<QWidget*>(el("Text1", 2)));
        QCOMPARE(t.setting("Sections"), QStringLiteral("1"));
        // Both players were in section 1, so removing sections 2 to 7 leaves nobody unplaced.
        QCOMPARE(control<QLabel>(s, "NonPlaced")->text(), QStringLiteral("0"));
        QCOMPARE(s->width(), fourColumns);
    }

    void removingASectionMakesItsPlayersNonPlaced()
    {
        Tournament t;
        t.add({{"Abel", "Amy", 1500, 5, "", true},
               {"Cole", "Dan", 900, 3, "", true},
               {"Dunn", "Eve", 800, 3, "", true}});
        // Section 1 takes ratings above 1000, which places Abel at 1500 there; Cole (900) and Dunn
        // (800) go to section 3 once it gets a bound of 1000.
        t.write({{"Section1 Rating Comparator", ">"}, {"Section1 Rating Value", "1000"}});
        SecDefs* s = t.open();
        spin(s, true);
        spin(s, true);
        QTest::keyClicks(control<QLineEdit>(s, el("Text2", 3)), QStringLiteral("1000"));
        // Typing the bound saves it with no further action.
        QCOMPARE(t.setting("Section3 Rating Value"), QStringLiteral("1000"));
        button(s, "Command3D5")->click();
        // With names not shown, each player is listed by rating and grade, e.g. "R= 900 G= 3".
        QCOMPARE(texts(s, el("List1", 3)), QStringList({"R= 900 G= 3", "R= 800 G= 3"}));
        QCOMPARE(control<QLabel>(s, "NonPlaced")->text(), QStringLiteral("0"));

        // Removing section 3 sets its two players' TSection to 0, and NonPlaced counts them.
        spin(s, false);
        QCOMPARE(control<QLabel>(s, "NonPlaced")->text(), QStringLiteral("2"));
        Database db = t.db();
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Player Records\" WHERE "
                                          "TSection = 0"))
                     .toInt(),
                 2);
        // Added again: a fresh title and empty bounds.
        spin(s, true);
        QCOMPARE(control<QLineEdit>(s, el("Text1", 3))->text(), QStringLiteral("Section 3"));
        QVERIFY(control<QLineEdit>(s, el("Text2", 3))->text().isEmpty());
        // The old bound is removed from the stored settings, not just cleared from the field.
        QCOMPARE(t.setting("Section3 Rating Value"), QString());
    }

    void comparatorsAndBoundsAreWrittenAndRestored()
    {
        Tournament t;
        t.write({{"Sections", "2"}, {"Section2 Title", "Section 2"}});
        {
            SecDefs* s = t.open();
            // Each click advances the comparator, and the stored setting always matches the
            // caption. Rating alternates between > and <; grade cycles through =, > and <.
            QPushButton* rating = button(s, el("Command3D3", 2));
            QPushButton* grade = button(s, el("Command3D4", 2));
            QStringList ratings;
            QStringList grades;
            for (int i = 0; i < 3; ++i) {
                rating->click();
                // Joins the stored setting with the caption, so ">>" means both read ">".
                ratings << t.setting("Section2 Rating Comparator") + rating->text();
                grade->click();
                grades << t.setting("Section2 Grade Comparator") + grade->text();
            }
            QCOMPARE(ratings, QStringList({">>", "<<", ">>"}));
            QCOMPARE(grades, QStringList({"==", ">>", "<<"}));
            QTest::keyClicks(control<QLineEdit>(s, el("Text3", 2)), QStringLiteral("8"));
            QTest::keyClicks(control<QLineEdit>(s, el("Text1", 2)), QStringLiteral(" B"));
            // Typing into section 2 leaves section 1's grade setting untouched.
            QCOMPARE(t.setting("Section1 Grade Value"), QString());
            s->close();
            // Flushes deferred deletions, so a screen deleted on close is gone before the screen
            // is reopened from settings.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        SecDefs* s = t.open();
        QCOMPARE(control<QLineEdit>(s, el("Text3", 2))->text(), QStringLiteral("8"));
        QVERIFY(control<QLineEdit>(s, el("Text3", 1))->text().isEmpty());
        // " B" was typed after the existing title, so it is appended.
        QCOMPARE(control<QLineEdit>(s, el("Text1", 2))->text(), QStringLiteral("Section 2 B"));
        QCOMPARE(button(s, el("Command3D3", 2))->text(), QStringLiteral(">"));
        QCOMPARE(button(s, el("Command3D4", 2))->text(), QStringLiteral("<"));
    }

    void pairingMethodLockoutFormatAndTrace()
    {
        Tournament t;
        t.add({{"Abel", "Amy", 1500, 5, "", true}, {"Cole", "Dan", 900, QVariant(), "", true}});
        t.write({{"Section1 Rating Comparator", ">"},
                 {"Section1 Rating Value", "0"},
                 {"Section1 Start", "True"}});
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        // A null grade is listed as G= 0.
        QCOMPARE(texts(s, el("List1", 1)), QStringList({"R= 1500 G= 5", "R= 900 G= 0"}));
        auto* combo = control<QComboBox>(s, "Combo1");
        auto* lockout = control<QCheckBox>(s, "Check3D1");

        // Swiss again changes nothing.
        button(s, el("Command3D2", 1))->setEnabled(false);
        combo->activated(0);
        QVERIFY(!button(s, el("Command3D2", 1))->isEnabled());

        lockout->click();
        // The lockout is saved as soon as it is clicked.
        QCOMPARE(t.setting("School Lockout"), QStringLiteral("True"));
        combo->setCurrentIndex(1);
        // Switching to Round Robin unchecks the lockout and saves it as False, enables pairing,
        // and stores "Section1 Pair" as True, while Start stays off.
        combo->activated(1);
        QCOMPARE(t.setting("Pairing Method"), QStringLiteral("Round Robin"));
        QVERIFY(!lockout->isChecked());
        QCOMPARE(t.setting("School Lockout"), QStringLiteral("False"));
        QVERIFY(button(s, el("Command3D2", 1))->isEnabled());
        QVERIFY(!button(s, el("Command3D6", 1))->isEnabled());
        QCOMPARE(t.setting("Section1 Pair"), QStringLiteral("True"));

        t.p.prompter().clear();
        // Under Round Robin the lockout cannot be turned on: the click is undone and the message
        // explains why.
        lockout->click();
        QVERIFY(!lockout->isChecked());
        QCOMPARE(t.p.prompter().lastMessage().text,
                 QStringLiteral("In a Round Robin Tournament, All Players Must Play One Another"));
        QCOMPARE(t.setting("School Lockout"), QStringLiteral("False"));

        // The two view actions are exclusive and the list follows them: ShowNames -1 goes with By
        // Name checked and "Last, First" entries, 0 with By Rating checked.
        action(s, "mnuByRating")->trigger();
        QVERIFY(action(s, "mnuByName")->isChecked());
        QVERIFY(!action(s, "mnuByRating")->isChecked());
        QCOMPARE(t.setting("ShowNames"), QStringLiteral("-1"));
        QCOMPARE(texts(s, el("List1", 1)), QStringList({"Abel, Amy", "Cole, Dan"}));
        action(s, "mnuByName")->trigger();
        QCOMPARE(t.setting("ShowNames"), QStringLiteral("0"));
        QVERIFY(action(s, "mnuByRating")->isChecked());

        // Trace toggles from whatever the program state held, and is saved as -1 (on) or 0 (off)
        // in the program settings rather than the section settings.
        const bool traced = t.p.state().printPairingLogic;
        action(s, "mnuTracePairing")->trigger();
        QCOMPARE(action(s, "mnuTracePairing")->isChecked(), !traced);
        QCOMPARE(t.p.ctx.settings->read(QStringLiteral("Print Pairing Logic")),
                 traced ? QStringLiteral("0") : QStringLiteral("-1"));
    }

    void refusals()
    {
        Tournament t;
        // Opened by any other window while HideParent is on: told, not opened, nothing written.
        t.p.state().hideParent = true;
        // With HideParent on, an opener named PreReg is refused; later steps rename it Advanced,
        // which is allowed.
        t.opener.setObjectName(QStringLiteral("PreReg"));
        QVERIFY(!t.open());
        QCOMPARE(t.p.prompter().lastMessage().text, QStringLiteral("SecDefParent not Specified"));
        QVERIFY(!window("SecDefs"));
        t.opener.setObjectName(QStringLiteral("Advanced"));

        // A missing database is told.
        const QString path = t.p.state().tournament.databasePath;
        // A database path that does not exist; opening must fail with a message and must not
        // create the file.
        t.p.state().tournament.databasePath = t.p.path(QStringLiteral("T010199.MDB"));
        QVERIFY(!t.open());
        QVERIFY(!t.p.prompter().messages().isEmpty());
        QVERIFY(!QFile::exists(t.p.path(QStringLiteral("T010199.MDB"))));
        t.p.state().tournament.databasePath = path;

        // Nobody checked in. Advanced Functions may open the screen, and it hides while the
        // screen is open.
        t.add({{"Abel", "Amy", 1500, 5, "", false}});
        t.opener.show();
        SecDefs* s = t.open();
        QVERIFY(s);
        QVERIFY(!t.opener.isVisible());
        QCOMPARE(t.p.prompter().lastMessage().text,
                 QStringLiteral("No Players Have Checked-In For Tournament Play"));

        // Too few players to pair.
        t.p.prompter().clear();
        // Pair is forced on by hand to reach the too-few-players check, which refuses without
        // opening the pairing window.
        button(s, el("Command3D2", 1))->setEnabled(true);
        button(s, el("Command3D2", 1))->click();
        QCOMPARE(t.p.prompter().lastMessage().text,
                 QStringLiteral("Not Enough Players In Selected Section to Pair. Specify Rating "
                                "and/or Grade selection, then press <Position Players> button "
                                "to assign players to section(s)"));
        QVERIFY(t.modals.isEmpty());
        QVERIFY(button(s, "Command3D1")->isEnabled());
        button(s, "Command3D1")->click();
        // Closing through Command3D1 shows the hidden opener again.
        QVERIFY(t.opener.isVisible());
    }

    // Positioning on sections without a rating or grade bound places nobody, and says so then.
    void positioningWithoutBoundsSaysSo_data()
    {
        // An empty rating value means no bound, so nobody is placed and one message says why; "0"
        // with ">" places all four and says nothing.
        QTest::addColumn<QString>("ratingValue");
        QTest::addColumn<bool>("told");
        QTest::newRow("default section") << "" << true;
        QTest::newRow("rating bound") << "0" << false;
    }
    void positioningWithoutBoundsSaysSo()
    {
        QFETCH(QString, ratingValue);
        QFETCH(bool, told);
        Tournament t;
        t.addNumbered(4);
        t.write({{"Section1 Rating Comparator", ">"}, {"Section1 Rating Value", ratingValue}});
        SecDefs* s = t.open();
        t.p.prompter().clear();
        button(s, "Command3D5")->click();
        // Label7 shows how many players were placed in section 1.
        QCOMPARE(control<QLabel>(s, el("Label7", 1))->text(), told ? "0" : "4");
        QCOMPARE(t.p.prompter().messages().size(), told ? 1 : 0);
        if (told)
            QCOMPARE(t.p.prompter().lastMessage().text,
                     QStringLiteral("No section has a rating or grade bound, so no player was "
                                    "placed. Specify Rating and/or Grade selection for the "
                                    "section(s), then press <Position Players> again."));
    }

    // "Swiss (score groups first)" is the third method of the list and pairs the section; the
    // Options menu keeps per section whether the school lockout is only avoided when possible,
    // so four players of one school all play, or none does.
    void scoreGroupsFirstWithTheLockoutAvoidedPerSection_data()
    {
        // Four players from one school: with a hard lockout nobody has a legal opponent, so the
        // check names all four; avoided when possible, they pair and the check reports all well.
        QTest::addColumn<bool>("avoid");
        QTest::addColumn<QString>("check");
        QTest::newRow("hard lockout")
            << false
            << "Pairing check: P01, Pat (1) without a game: no legal opponent remains for him; "
               "P02, Pat (2) without a game: no legal opponent remains for him; P03, Pat (3) "
               "without a game: no legal opponent remains for him; P04, Pat (4) without a game: "
               "no legal opponent remains for him";
        QTest::newRow("avoided when possible") << true << pairingcheck::allWell();
    }
    void scoreGroupsFirstWithTheLockoutAvoidedPerSection()
    {
        QFETCH(bool, avoid);
        Tournament t;
        t.add({{"P01", "Pat", 2000, 6, "LH - Lincoln High", true},
               {"P02", "Pat", 1990, 6, "LH - Lincoln High", true},
               {"P03", "Pat", 1980, 6, "LH - Lincoln High", true},
               {"P04", "Pat", 1970, 6, "LH - Lincoln High", true}});
        t.write({{"Pairing Method", "Swiss (score groups first)"},
                 {"School Lockout", "True"},
                 {"Section1 Rating Comparator", ">"},
                 {"Section1 Rating Value", "0"}});
        ModalScript script;
        t.onModal = [&script](QDialog& d) { script(d); };
        SecDefs* s = t.open();
        auto* combo = control<QComboBox>(s, "Combo1");
        // Three methods are offered, each with a tooltip from methodExplained and the whole list
        // described in What's This.
        QCOMPARE(combo->count(), 3);
        for (int m = 0; m < combo->count(); ++m)
            QCOMPARE(combo->itemData(m, Qt::ToolTipRole).toString(),
                     sectionpairing::methodExplained(combo->itemText(m)));
        QCOMPARE(combo->whatsThis(), sectionpairing::methodsExplained());
        QCOMPARE(combo->itemText(0), QStringLiteral("Swiss"));
        QCOMPARE(combo->itemText(1), QStringLiteral("Round Robin"));
        QCOMPARE(combo->currentText(), QStringLiteral("Swiss (score groups first)"));
        button(s, "Command3D5")->click();

        auto* menu = s->findChild<QMenu*>(QStringLiteral("mnuLockoutAvoid"));
        QVERIFY(menu);
        // aboutToShow is emitted first, as opening the menu would, before the item for section 1
        // is looked up.
        Q_EMIT menu->aboutToShow();
        auto* item = s->findChild<QAction*>(QStringLiteral("mnuLockoutAvoid_1"));
        QVERIFY(item);
        QVERIFY(!item->isChecked());
        item->setChecked(avoid);
        // Checking the item saves "True"; leaving it unchecked leaves the setting unwritten, which
        // reads as empty.
        QCOMPARE(t.setting("Section1 Lockout Avoid When Possible"),
                 avoid ? QStringLiteral("True") : QString());
        button(s, el("Command3D2", 1))->click();
        // Compares the pairing check under the grid with the row's "check" column.
        QTEST(script.lastCheck, "check");
    }

    void roundRobinRefusesMoreThan24Players()
    {
        Tournament t;
        // 25 players, one more than a round robin allows.
        t.addNumbered(25);
        t.write({{"Section1 Rating Comparator", ">"}, {"Section1 Rating Value", "0"}});
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        auto* combo = control<QComboBox>(s, "Combo1");
        combo->setCurrentIndex(1);
        combo->activated(1);
        t.p.prompter().clear();
        button(s, el("Command3D2", 1))->click();
        QCOMPARE(t.p.prompter().lastMessage().text,
                 QStringLiteral("Round Robin Tournaments DO NOT Support More than 24 Players in "
                                "a Section"));
        // The refusal comes before any pairing window opens and leaves the buttons as before.
        QVERIFY(t.modals.isEmpty());
        QVERIFY(button(s, el("Command3D2", 1))->isEnabled());
        QVERIFY(!button(s, el("Command3D6", 1))->isEnabled());
        QVERIFY(button(s, "Command3D5")->isEnabled());
        // No override cursor is left behind after the refusal.
        QVERIFY(!QApplication::overrideCursor());
    }

    void roundPlayInOneSection()
    {
        Tournament t;
        // Nine players rated 2000 to 1920 clear the 1000 bound; Zeta at 100 does not, so exactly
        // one player is non-placed.
        t.addNumbered(9);
        t.add({{"Zeta", "Zoe", 100, 2, "", true}});
        t.write({{"Section1 Title", "Open"},
                 {"Section1 Rating Comparator", ">"},
                 {"Section1 Rating Value", "1000"}});
        ModalScript script;
        t.onModal = [&script](QDialog& d) { script(d); };
        // Round 1's first colour is White.
        t.p.ctx.random = std::make_unique<ScriptedRandom>(QList<double>{0.1});
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        QCOMPARE(control<QLabel>(s, el("Label7", 1))->text(), QStringLiteral("9"));
        QCOMPARE(control<QLabel>(s, "NonPlaced")->text(), QStringLiteral("1"));
        QCOMPARE(texts(s, "List2"), QStringList({"R= 100 G= 2"}));

        button(s, el("Command3D2", 1))->click();
        QCOMPARE(t.modals, QStringList({"Pair"}));
        // The pairing title is the section title, two spaces, then "- Round 1".
        QCOMPARE(script.lastTitle, QStringLiteral("Open  - Round 1"));
        QCOMPARE(script.lastCheck, pairingcheck::allWell());
        // Shown: every player by starting rank with his opponent and colours.
        QVERIFY(!script.boardsShown);
        QCOMPARE(script.lastHeadings, QStringList({"PLAYER", "RANK", "RATING", "COLOR", "OPPONENT",
                                                   "RANK", "RATING", "COLOR"}));
        QCOMPARE(static_cast<int>(script.lastByPlayer.size()), 9);
        // Rank 9 gets the bye and the other eight pair 1-5, 6-2, 3-7, 8-4, with the first name on
        // each board playing White.
        QCOMPARE(script.lastByPlayer[0],
                 QStringList({"P01, Pat", "1", "2000", "White", "P05, Pat", "5", "1960", "Black"}));
        QCOMPARE(script.lastByPlayer[4],
                 QStringList({"P05, Pat", "5", "1960", "Black", "P01, Pat", "1", "2000", "White"}));
        QCOMPARE(script.lastByPlayer[8],
                 QStringList({"P09, Pat", "9", "1920", "Bye", "", "", "", ""}));
        // By board (not shown): each game once, by board, then the bye.
        QCOMPARE(static_cast<int>(script.lastGrid.size()), 5);
        // A board row holds board, White's name, rank and score, then Black's name, rank and
        // score.
        QCOMPARE(script.lastGrid[0],
                 QStringList({"1", "P01, Pat", "1", "0.0", "P05, Pat", "5", "0.0"}));
        // The bye row has no board, and "Bye" stands where the opponent's name would be.
        QCOMPARE(script.lastGrid[4].mid(0, 2), QStringList({"", "P09, Pat"}));
        QCOMPARE(script.lastGrid[4][4], QStringLiteral("Bye"));
        QVERIFY(button(s, el("Command3D6", 1))->isEnabled());
        QCOMPARE(t.setting("Section1 Start"), QStringLiteral("True"));

        // The non-placed question, then the confirmation of round 1; a No changes nothing.
        const QString nonPlaced =
            QStringLiteral("Not All Players Have Been Assigned to a Section. Continue Anyway?\"");
        const QString confirm = QStringLiteral(
            " Are you sure?  Once you start a Round, you will not be able to changed the number "
            "of Sections or Player Alignment within Sections");
        t.p.prompter().clear();
        // A No to the non-placed question ends it there, so the start confirmation is never asked.
        t.p.prompter().queueAnswer(Prompter::Answer::No);
        button(s, el("Command3D6", 1))->click();
        QCOMPARE(t.p.prompter().texts(), QStringList({nonPlaced}));
        QCOMPARE(t.p.prompter().lastMessage().title,
                 QStringLiteral("Non-Placed Player Confirmation"));
        t.p.prompter().clear();
        t.p.prompter().queueAnswer(Prompter::Answer::Yes);
        // Yes to the non-placed question, then No to Confirm Start: still nothing starts.
        t.p.prompter().queueAnswer(Prompter::Answer::No);
        button(s, el("Command3D6", 1))->click();
        QCOMPARE(t.p.prompter().texts(), QStringList({nonPlaced, confirm}));
        QCOMPARE(t.p.prompter().lastMessage().title, QStringLiteral("Confirm Start"));
        QVERIFY(button(s, el("Command3D6", 1))->isEnabled());
        QVERIFY(button(s, el("Command3D2", 1))->isEnabled());
        QVERIFY(button(s, "Command3D1")->isEnabled());
        QVERIFY(control<QListWidget>(s, el("List1", 1))->isVisible());

        t.p.prompter().clear();
        t.p.prompter().queueAnswer(Prompter::Answer::Yes);
        t.p.prompter().queueAnswer(Prompter::Answer::Yes);
        button(s, el("Command3D6", 1))->click();
        // Nine players: boards in three digits.
        QCOMPARE(texts(s, el("List3", 1)),
                 QStringList({"B001 1/5", "B002 6/2", "B003 3/7", "B004 8/4"}));
        QVERIFY(!control<QListWidget>(s, el("List1", 1))->isVisible());
        QVERIFY(control<QLabel>(s, el("Label8", 1))->isVisible());
        QVERIFY(control<QListWidget>(s, el("List4", 1))->isVisible());
        QVERIFY(!button(s, el("Command3D6", 1))->isEnabled());
        QVERIFY(!button(s, "Command3D5")->isEnabled());
        QVERIFY(!control<SpinButton>(s, "Spin1")->isEnabled());
        QVERIFY(!control<QComboBox>(s, "Combo1")->isEnabled());
        QVERIFY(button(s, "Command3D1")->isEnabled());
        shoot(s, "SecDefs-round-in-play");

        // "Exit" leaves the game active.
        auto* active = control<QListWidget>(s, el("List3", 1));
        // Clicks the centre of the row's rectangle in the viewport, which opens the result window
        // for that game.
        auto clickGame = [&active](int row) {
            QListWidgetItem* item = active->item(row);
            QTest::mouseClick(active->viewport(), Qt::LeftButton, {},
                              active->visualItemRect(item).center());
        };
        // With no buttons queued, the result window is left with Command3D4, so board 1 stays
        // active and nothing is finished.
        clickGame(0);
        QCOMPARE(script.boards, QStringList({"Board # 1"}));
        QCOMPARE(texts(s, el("List3", 1)).size(), 4);
        QVERIFY(texts(s, el("List4", 1)).isEmpty());

        // Closing and reopening keeps the round in play.
        s->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s = t.open();
        QCOMPARE(texts(s, el("List3", 1)),
                 QStringList({"B001 1/5", "B002 6/2", "B003 3/7", "B004 8/4"}));
        QVERIFY(!control<QListWidget>(s, el("List1", 1))->isVisible());
        active = control<QListWidget>(s, el("List3", 1));

        script.postButtons = {"Command3D1", "Command3D2", "Command3D3"};
        clickGame(1);
        QCOMPARE(script.boards.last(), QStringLiteral("Board # 2"));
        QCOMPARE(script.names.last(), QStringLiteral("P06, Pat|P02, Pat"));
        // After board 2 is posted, row 0 is board 1, then board 3: Command3D2 gives board 1
        // 0.5/0.5 and Command3D3 gives board 3 0.0/1.0.
        clickGame(0);
        clickGame(0);
        // Finished games are listed by board with two-digit numbers, whatever order they were
        // posted in; board 2 got Command3D1, so White's P06 scored 1.0.
        QCOMPARE(texts(s, el("List4", 1)),
                 QStringList({"B01 0.5/0.5", "B02 1.0/0.0", "B03 0.0/1.0"}));
        QCOMPARE(texts(s, el("List3", 1)), QStringList({"B004 8/4"}));

        // The last game finishes the round; reopening shows it finished.
        script.postButtons = {"Command3D1"};
        clickGame(0);
        QVERIFY(control<QListWidget>(s, el("List1", 1))->isVisible());
        QVERIFY(!control<QListWidget>(s, el("List3", 1))->isVisible());
        QVERIFY(button(s, el("Command3D7", 1))->isVisible());
        QVERIFY(button(s, el("Command3D8", 1))->isEnabled());
        QVERIFY(!button(s, el("Command3D2", 1))->isVisible());
        QVERIFY(!button(s, el("Command3D6", 1))->isVisible());
        // The winners lead: P06 (1950), P07 (1940) and P08 (1930) each have one point, while the
        // draw gave P01 and P05 a half.
        QCOMPARE(texts(s, el("List1", 1)).mid(0, 2), QStringList({"R= 1950 G= 6", "R= 1940 G= 6"}));
        shoot(s, "SecDefs-round-finished");
        s->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s = t.open();
        QVERIFY(button(s, el("Command3D7", 1))->isVisible());
        QVERIFY(button(s, el("Command3D7", 1))->isEnabled());
        QVERIFY(!button(s, "Command3D5")->isEnabled());
        // The standings: the winners first.
        QCOMPARE(texts(s, el("List1", 1)).mid(0, 2), QStringList({"R= 1950 G= 6", "R= 1940 G= 6"}));
        Database db = t.db();
        // Every game hands out one point in total, so four games give totals summing to 4.0.
        const auto [games, points] = checkRoundPosted(db, 1, 1, 9);
        QCOMPARE(games, 4);
        QCOMPARE(points, 4.0);

        // Next Round moves the section to round 2 and stores the new count in both "Rounds" and
        // "Section1 Current Round".
        button(s, el("Command3D7", 1))->click();
        QCOMPARE(button(s, el("Command3D6", 1))->text(), QStringLiteral("Start Round 2"));
        QVERIFY(button(s, el("Command3D2", 1))->isEnabled());
        QVERIFY(!button(s, el("Command3D6", 1))->isEnabled());
        QVERIFY(!button(s, el("Command3D7", 1))->isVisible());
        QCOMPARE(t.setting("Rounds"), QStringLiteral("2"));
        QCOMPARE(t.setting("Section1 Current Round"), QStringLiteral("2"));

        // Pairing round 2 leaves "Position Players" off: positioning would wipe the scores.
        button(s, el("Command3D2", 1))->click();
        QCOMPARE(script.lastTitle, QStringLiteral("Open  - Round 2"));
        QCOMPARE(script.lastCheck, pairingcheck::allWell());
        QVERIFY(button(s, el("Command3D6", 1))->isEnabled());
        QVERIFY(!button(s, "Command3D5")->isEnabled());
        QVERIFY(button(s, "Command3D1")->isEnabled());
    }

    // "Standings" prints section 1's players under the section's title.
    void standingsMenuPrints()
    {
        Tournament t;
        t.addNumbered(4);
        t.write({{"Section1 Title", "Open"},
                 {"Section1 Rating Comparator", ">"},
                 {"Section1 Rating Value", "0"}});
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        action(s, "mnuStandings")->trigger();
        // One document is printed, titled with the section's title.
        QCOMPARE(t.p.printing().titles, QList<QString>{QStringLiteral("Standings - Open")});
        QStringList rows;
        bool titled = false;
        for (const auto& item : t.p.printing().documents.first()->texts()) {
            titled = titled || item.text == QLatin1String("Standings - Open");
            if (item.text.contains(QLatin1String("P0")))
                rows << item.text.left(10);
        }
        QVERIFY(titled);
        QCOMPARE(rows, (QStringList{"    1    1", "    2    2", "    3    3", "    4    4"}));
    }

    // With several sections the operator names one; a wrong number or Cancel prints nothing.
    void standingsAskForTheSection_data()
    {
        QTest::addColumn<QVariant>("answer"); // a null variant stands for Cancel
        QTest::addColumn<QString>("printedTitle");
        QTest::addColumn<QString>("message");
        // " 2 " with spaces is accepted as section 2; "3" is out of range and "two" is not a
        // number, so each adds a message and prints nothing.
        QTest::newRow("second") << QVariant(QStringLiteral(" 2 ")) << "Standings - Second"
                                << "";
        QTest::newRow("first") << QVariant(QStringLiteral("1")) << "Standings - First"
                               << "";
        QTest::newRow("cancel") << QVariant() << ""
                                << "";
        QTest::newRow("too high") << QVariant(QStringLiteral("3")) << ""
                                  << "Enter a section number from 1 to 2.";
        QTest::newRow("not a number") << QVariant(QStringLiteral("two")) << ""
                                      << "Enter a section number from 1 to 2.";
    }
    void standingsAskForTheSection()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, printedTitle);
        QFETCH(QString, message);
        Tournament t;
        t.addNumbered(4);
        t.write({{"Sections", "2"}, {"Section1 Title", "First"}, {"Section2 Title", "Second"}});
        // Spreads rows 1 to 4 over two sections: TSection = 2 - rowid % 2 gives 1, 2, 1, 2, and
        // (rowid + 1) / 2 gives ranks 1, 1, 2, 2.
        t.db().exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 2 - rowid % 2, "
                                   "TStartingRank = (rowid + 1) / 2"));
        SecDefs* s = t.open();
        QCOMPARE(s->sectionCount(), 2);
        // A null answer queues no text, which the prompter treats as Cancel.
        t.p.prompter().queueText(answer.isNull() ? std::nullopt
                                                 : std::optional<QString>(answer.toString()));
        action(s, "mnuStandings")->trigger();
        // The question always comes first; a bad answer adds exactly one more message.
        QCOMPARE(t.p.prompter().texts().value(0),
                 QStringLiteral("Print the standings of which section (1 to 2)?"));
        QCOMPARE(t.p.prompter().texts().size(), message.isEmpty() ? 1 : 2);
        if (printedTitle.isEmpty()) {
            QVERIFY(t.p.printing().documents.isEmpty());
        } else {
            QCOMPARE(t.p.printing().documents.size(), 1);
            QStringList rows;
            bool titled = false;
            for (const auto& item : t.p.printing().documents.first()->texts()) {
                titled = titled || item.text == printedTitle;
                if (item.text.contains(QLatin1String("P0")))
                    rows << item.text;
            }
            QVERIFY(titled);
            // Each section holds two of the four players.
            QCOMPARE(rows.size(), 2);
        }
        if (!message.isEmpty())
            QCOMPARE(t.p.prompter().lastMessage().text, message);
    }

    void endTournamentAsksAndClosesTheSection()
    {
        Tournament t;
        t.addNumbered(4);
        t.write({{"Section1 Next Round Visible", "True"},
                 {"Section1 Next Round Enabled", "True"},
                 {"Section1 End Tournament Visible", "True"},
                 {"Section1 End Tournament Enabled", "True"},
                 {"Section1 Rating Comparator", ">"},
                 {"Section1 Rating Value", "0"}});
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        // Positioning does not reopen a section for pairing; only the buttons' places count.
        t.write({{"Section1 End Tournament Enabled", "True"}});
        button(s, el("Command3D8", 1))->setEnabled(true);

        t.p.prompter().clear();
        // Cancel on "Print Tournament Results?" changes nothing: End Tournament stays enabled.
        t.p.prompter().queueAnswer(Prompter::Answer::Cancel);
        button(s, el("Command3D8", 1))->click();
        QCOMPARE(t.p.prompter().lastMessage().text, QStringLiteral("Print Tournament Results?"));
        QCOMPARE(t.p.prompter().lastMessage().title, QStringLiteral("Tournament Complete"));
        QVERIFY(button(s, el("Command3D8", 1))->isEnabled());

        // No ends the section without printing, turning off both Next Round and End Tournament and
        // their stored flags.
        t.p.prompter().queueAnswer(Prompter::Answer::No);
        button(s, el("Command3D8", 1))->click();
        QVERIFY(t.p.printing().documents.isEmpty());
        QVERIFY(!button(s, el("Command3D8", 1))->isEnabled());
        QVERIFY(!button(s, el("Command3D7", 1))->isEnabled());
        QVERIFY(button(s, el("Command3D8", 1))->isVisible());
        QCOMPARE(t.setting("Section1 End Tournament Enabled"), QStringLiteral("False"));
        QCOMPARE(t.setting("Section1 Next Round Enabled"), QStringLiteral("False"));
    }

    // Seven players in a round robin, every round paired, started and posted in the windows:
    // everyone meets everyone once and sits out once; after the seventh round only "End
    // Tournament" is offered, and the summary can be printed again once the section has ended.
    void roundRobinPlayedThroughAllRounds()
    {
        Tournament t;
        // Writes the round-robin schedule file into the program directory before the section is
        // paired by that method.
        rrschedule::write(roundrobin::scheduleFile(t.p.state().programDirectory));
        t.addNumbered(7);
        t.write({{"Pairing Method", "Round Robin"},
                 {"Section1 Rating Comparator", ">"},
                 {"Section1 Rating Value", "0"}});
        ModalScript script;
        // Results cycle through White won, draw and Black won, so every round has a mix of
        // results.
        script.cycleResults = true;
        t.onModal = [&script](QDialog& d) { script(d); };
        SecDefs* s = t.open();
        QCOMPARE(control<QComboBox>(s, "Combo1")->currentText(), QStringLiteral("Round Robin"));
        button(s, "Command3D5")->click();
        QCOMPARE(control<QLabel>(s, el("Label7", 1))->text(), QStringLiteral("7"));

        auto* active = control<QListWidget>(s, el("List3", 1));
        for (int round = 1; round <= 7; ++round) {
            button(s, el("Command3D2", 1))->click();
            QCOMPARE(script.lastTitle, QStringLiteral("Section 1  - Round %1").arg(round));
            // With seven players, each round has exactly one bye row.
            QCOMPARE(std::count_if(script.lastGrid.begin(), script.lastGrid.end(),
                                   [](const QStringList& row) { return row[4] == "Bye"; }),
                     1);
            t.p.prompter().queueAnswer(Prompter::Answer::Yes);
            button(s, el("Command3D6", 1))->click();
            QCOMPARE(active->count(), 3);
            // Clicks the first active game until the list is empty; each posted game leaves the
            // list.
            while (active->count() > 0) {
                QTest::mouseClick(active->viewport(), Qt::LeftButton, {},
                                  active->visualItemRect(active->item(0)).center());
            }
            // Next Round is offered after each of the first six rounds only.
            QCOMPARE(button(s, el("Command3D7", 1))->isEnabled(), round < 7);
            QVERIFY(button(s, el("Command3D8", 1))->isEnabled());
            Database db = t.db();
            const auto [games, points] = checkRoundPosted(db, 1, round, 7);
            QCOMPARE(games, 3);
            // Three games a round hand out 3 points, so after round r the totals sum to 3r, e.g.
            // 21 after round 7.
            QCOMPARE(points, 3.0 * round);
            if (round < 7)
                button(s, el("Command3D7", 1))->click();
        }

        // Every pair met once, every player had one bye.
        Database db = t.db();
        // Pairs are stored with the lower rank first, so a meeting counts once whichever side
        // reports it.
        QSet<QPair<int, int>> met;
        // Indexed by starting rank, so slot 0 is unused and mid(1) drops it.
        QList<int> byes(8, 0);
        for (int round = 1; round <= 7; ++round) {
            for (const RoundRow& row : roundRows(db, 1, round)) {
                if (row.colour == QLatin1String("-"))
                    ++byes[row.rank];
                else
                    met.insert(
                        {std::min(row.rank, row.opponent), std::max(row.rank, row.opponent)});
            }
        }
        // Seven players make 7 × 6 / 2 = 21 distinct pairs.
        QCOMPARE(met.size(), 21);
        QCOMPARE(byes.mid(1), QList<int>(7, 1));

        // The schedule has seven rounds: no eighth is added, the section ends with its summary,
        // and the summary prints again from the File menu.
        QVERIFY(!tournamentdatabase::hasRound(db, 8));
        QCOMPARE(t.setting("Section1 Next Round Enabled"), QStringLiteral("False"));
        QVERIFY(button(s, el("Command3D7", 1))->isVisible());
        t.p.prompter().queueAnswer(Prompter::Answer::Yes);
        button(s, el("Command3D8", 1))->click();
        QCOMPARE(t.p.printing().documents.size(), 1);
        QVERIFY(!button(s, el("Command3D8", 1))->isEnabled());
        action(s, "mnuPrintSummary")->trigger();
        QCOMPARE(t.p.printing().documents.size(), 2);
        // The reprinted summary has as many text items as the first print.
        QCOMPARE(t.p.printing().documents[1]->texts().size(),
                 t.p.printing().documents[0]->texts().size());
    }

    // A section whose paired round holds no game is not started: it is said why, and only "End
    // Tournament" is offered.
    void aRoundWithoutGamesOffersTheEnd()
    {
        Tournament t;
        // Two players from one school under the lockout cannot meet, so the round has no games.
        t.add({{"Abel", "Amy", 1500, 6, "L - Lincoln", true},
               {"Bell", "Ben", 1400, 6, "L - Lincoln", true}});
        t.write({{"School Lockout", "True"},
                 {"Section1 Rating Comparator", ">"},
                 {"Section1 Rating Value", "0"}});
        ModalScript script;
        t.onModal = [&script](QDialog& d) { script(d); };
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        button(s, el("Command3D2", 1))->click();
        t.p.prompter().clear();
        t.p.prompter().queueAnswer(Prompter::Answer::Yes); // "Confirm Start"
        // Starting finds no game, so the round is not started; the message says why and the
        // section offers only End Tournament.
        button(s, el("Command3D6", 1))->click();
        QCOMPARE(t.p.prompter().lastMessage().text,
                 QStringLiteral("Section 1 has no games to play in round 1: every remaining pair "
                                "has met or is locked out by school"));
        QVERIFY(button(s, el("Command3D8", 1))->isVisible());
        QVERIFY(button(s, el("Command3D8", 1))->isEnabled());
        QVERIFY(!button(s, el("Command3D7", 1))->isEnabled());
        QVERIFY(!button(s, el("Command3D6", 1))->isVisible());
        QCOMPARE(t.setting("Section1 End Tournament Enabled"), QStringLiteral("True"));
    }

    // With several sections "Print Summary Report" asks which, like the standings.
    void summaryAsksForTheSection()
    {
        Tournament t;
        t.addNumbered(4);
        t.write({{"Sections", "2"}, {"Section1 Title", "First"}, {"Section2 Title", "Second"}});
        t.db().exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 2 - rowid % 2, "
                                   "TStartingRank = (rowid + 1) / 2"));
        SecDefs* s = t.open();
        // "2" picks the second section's summary.
        t.p.prompter().queueText(QStringLiteral("2"));
        action(s, "mnuPrintSummary")->trigger();
        QCOMPARE(t.p.prompter().texts().value(0),
                 QStringLiteral("Print the summary of which section (1 to 2)?"));
        QCOMPARE(t.p.printing().documents.size(), 1);
        QStringList names;
        for (const auto& item : t.p.printing().documents.first()->texts()) {
            if (item.text.contains(QLatin1String("P0")))
                names << item.text;
        }
        QCOMPARE(names.size(), 2);
        // Section 2 holds P02 and P04.
        QVERIFY(names.join(u' ').contains(QLatin1String("P02")));
    }

    void wholeTournamentInTwoSections()
    {
        TestProgram p;
        p.startUp();
        p.state().eventKinds = QStringLiteral("NNNNNNNN");
        // A fixed seed keeps the pairings and colour draws the same on every run.
        p.ctx.random = std::make_unique<SeededRandom>(7);
        TournamentRecord record;
        record.name = QStringLiteral("Spring Open");
        record.date = QStringLiteral("06/20/2026");
        TournamentStore(p.state().mainDatabasePath).add(record, p.clock().now());
        {
            Database db = maindatabase::open(p.state().mainDatabasePath);
            // Sixteen members M01 to M16, rated 2100 down by 60 (M16 at 1200), with grades cycling
            // 3 to 8 and schools alternating between two.
            for (int i = 0; i < 16; ++i) {
                db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", "
                                       "Rating, Grade, School) VALUES (?, ?, ?, ?, ?)"),
                        {QStringLiteral("M%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Max"), 2100 - 60 * i, QString::number(3 + i % 6),
                         i % 2 ? QStringLiteral("Lincoln High") : QStringLiteral("Westview")});
            }
        }
        ModalScript script;
        script.cycleResults = true;
        // The script answers each modal window, and the dialog's own result is returned to the
        // screen.
        p.state().sectionScreen.runModal = [&script](QDialog& d) {
            script(d);
            return d.result();
        };
        CentralOffice office(p.ctx);
        office.show();
        // Command3D2 on the Central Office opens the Schedule window, found by name on the next
        // line.
        button(&office, QStringLiteral("Command3D2"))->click();
        auto* schedule = qobject_cast<Schedule*>(window("Schedule"));
        QVERIFY(schedule);
        // Selects the tournament just added, which pre-registration and check-in then act on.
        schedule->selectRow(1);

        // Pre-registration: every member, paid.
        p.state().feeFlag = true;
        schedule->findChild<QAction*>(QStringLiteral("mnuPreReg"))->trigger();
        QWidget* preReg = window("PreReg");
        QVERIFY(preReg);
        list(preReg, 1)->selectAll();
        button(preReg, QStringLiteral("Command3D2"))->click();
        QVERIFY(texts(preReg, 1).isEmpty());
        preReg->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Check-in: all but the last member are present; everybody paid, so nobody is asked.
        schedule->findChild<QAction*>(QStringLiteral("mnuCheckIn"))->trigger();
        QWidget* checkIn = window("CheckIn");
        QVERIFY(checkIn);
        QAbstractItemView* present = list(checkIn, 1);
        QCOMPARE(texts(checkIn, 1).size(), 16);
        present->selectAll();
        // Everyone is selected, then row 15 (M16) is deselected, so M16 is the one who stays
        // unchecked-in.
        present->selectionModel()->select(present->model()->index(15, 0),
                                          QItemSelectionModel::Deselect);
        QVERIFY(texts(checkIn, 1)[15].startsWith(QStringLiteral("M16")));
        p.prompter().clear();
        button(checkIn, QStringLiteral("Command3D2"))->click();
        QVERIFY(p.prompter().messages().isEmpty());
        // Only M16 is left in the list.
        QCOMPARE(texts(checkIn, 1).size(), 1);
        checkIn->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString path = p.state().tournament.databasePath;

        schedule->findChild<QAction*>(QStringLiteral("mnuPairing"))->trigger();
        auto* s = qobject_cast<SecDefs*>(window("SecDefs"));
        QVERIFY(s);
        spin(s, true);
        // One click sets section 1's rating comparator to ">" (the first step in the comparator
        // test), so it takes ratings above 1600; section 2 gets 1601 with its default comparator.
        button(s, el("Command3D3", 1))->click();
        QTest::keyClicks(control<QLineEdit>(s, el("Text2", 1)), QStringLiteral("1600"));
        QTest::keyClicks(control<QLineEdit>(s, el("Text2", 2)), QStringLiteral("1601"));
        QTest::keyClicks(control<QLineEdit>(s, el("Text1", 1)), QStringLiteral(" Masters"));
        button(s, "Command3D5")->click();
        // M01 to M09 rate 2100 to 1620, M10 to M15 1560 to 1260; M16 did not check in.
        const int players[] = {0, 9, 6};
        QCOMPARE(control<QLabel>(s, el("Label7", 1))->text(), QStringLiteral("9"));
        QCOMPARE(control<QLabel>(s, el("Label7", 2))->text(), QStringLiteral("6"));
        QCOMPARE(control<QLabel>(s, "NonPlaced")->text(), QStringLiteral("1"));
        shoot(s, "SecDefs-setting-up");

        double points[3] = {};
        for (int round = 1; round <= 4; ++round) {
            for (int i = 1; i <= 2; ++i) {
                button(s, el("Command3D2", i))->click();
                // Each game once (two players), each player without a game once.
                int seated = 0;
                // A board row seats two players and a row without a board seats one: nine players
                // give four games and a bye, 4 × 2 + 1 = 9.
                for (const QStringList& row : script.lastGrid)
                    seated += row[0].isEmpty() ? 1 : 2;
                QCOMPARE(seated, players[i]);
                QVERIFY(script.lastTitle.endsWith(QStringLiteral(" - Round ") +
                                                  QString::number(round)));
                checkUnderGrid(script);
                p.prompter().clear();
                // Two Yes answers are queued because round 1 also asks Confirm Start; in later
                // rounds the spare Yes is cleared below.
                for (int answer = 0; answer < 2; ++answer)
                    p.prompter().queueAnswer(Prompter::Answer::Yes);
                button(s, el("Command3D6", i))->click();
                // M16, who never checked in, is non-placed: that question every round, and round
                // 1's confirmation.
                QCOMPARE(p.prompter().messages().size(), round == 1 ? 2 : 1);
                QCOMPARE(p.prompter().messages().first().title,
                         QStringLiteral("Non-Placed Player Confirmation"));
                p.prompter().clear();
                auto* active = control<QListWidget>(s, el("List3", i));
                QVERIFY(active->count() > 0);
                // Also checks visibility, because finishing the last game hides List3 even if rows
                // would remain.
                while (active->isVisible() && active->count() > 0) {
                    QTest::mouseClick(active->viewport(), Qt::LeftButton, {},
                                      active->visualItemRect(active->item(0)).center());
                }
                QVERIFY(p.prompter().messages().isEmpty());
                QVERIFY(button(s, el("Command3D7", i))->isVisible());

                Database db = tournamentdatabase::open(path);
                const auto [games, total] = checkRoundPosted(db, i, round, players[i]);
                // Every game hands out one point in total, so the running count of games equals
                // the section's points.
                points[i] += games;
                QCOMPARE(total, points[i]);
                if (round < 4) {
                    button(s, el("Command3D7", i))->click();
                    // Checks that after Next Round every player of the section has the same
                    // TCurrentRound, equal to the round just played.
                    QCOMPARE(db.scalar(QStringLiteral("SELECT MIN(TCurrentRound) = MAX("
                                                      "TCurrentRound) AND MIN(TCurrentRound) "
                                                      "= ? FROM \"Player Records\" WHERE "
                                                      "TSection = ?"),
                                       {round, i})
                                 .toInt(),
                             1);
                }
            }
        }
        // Both sections played four rounds; the earlier rounds' games kept their results.
        Database db = tournamentdatabase::open(path);
        // Both sections played four rounds, and the stored round count agrees.
        QCOMPARE(SectionSettings(db).read(QStringLiteral("Rounds")), QStringLiteral("4"));
        for (int i = 1; i <= 2; ++i) {
            for (int round = 1; round <= 4; ++round)
                checkRoundPosted(db, i, round, players[i], round == 4);
        }
        QCOMPARE(texts(s, el("List1", 1)).size(), 9);

        // Ends each section with Yes to printing, so two summaries are printed and both sections'
        // buttons turn off.
        for (int i = 1; i <= 2; ++i) {
            p.prompter().queueAnswer(Prompter::Answer::Yes);
            button(s, el("Command3D8", i))->click();
            QVERIFY(!button(s, el("Command3D8", i))->isEnabled());
            QVERIFY(!button(s, el("Command3D7", i))->isEnabled());
        }
        QCOMPARE(p.printing().documents.size(), 2);
        // Command3D1 closes the section screen; the Schedule window is still open afterwards.
        button(s, "Command3D1")->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window("Schedule"));
        schedule->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestSectionWindows)
#include "test_sectionwindows.moc"
