/*
 * Drives the SecDefs section window through its named controls and checks what it shows and what
 * it writes to the tournament's section settings. The Tournament fixture starts a test program,
 * creates a tournament database, gives the window an opener named "Schedule", and replaces the
 * modal-dialog runner so dialogs are recorded instead of blocking. Tests write settings and Player
 * Records rows before opening, then click buttons, spin the section count or trigger menu actions,
 * and compare control texts, visibility and the stored settings. Small helpers find windows and
 * controls by object name, abort the run when a control is missing, and save screenshots when a
 * folder is given.
 */
#include "app/centraloffice.h"
#include "pairing/pair.h"
#include "pairing/post.h"
#include "pairing/secdefs.h"
#include "pairing/tournamentdatabase.h"
#include "shell/maindatabase.h"
#include "shell/spinbutton.h"
#include "shell/twips.h"
#include "support/testdir.h"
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

// Only a visible top-level widget counts, so a window that was closed or never shown reads as
// absent.
QWidget* window(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    }
    return nullptr;
}

// qFatal ends the whole run, so a renamed control fails loudly at the lookup instead of as a null
// dereference later.
template <typename T = QWidget> T* control(QWidget* w, const QString& name)
{
    auto* c = w->findChild<T*>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

QPushButton* button(QWidget* w, const QString& name)
{
    return control<QPushButton>(w, name);
}

// Returns the item texts of the named QListWidget in display order.
QStringList texts(QWidget* w, const QString& name)
{
    auto* list = control<QListWidget>(w, name);
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Builds a per-section element name, e.g. el("Text1", 2) gives "Text1_2"; element 0 is the hidden
// template.
QString el(const char* name, int i)
{
    return QLatin1String(name) + QLatin1Char('_') + QString::number(i);
}

// Does nothing unless CORRAVIN_SCREENSHOTS names a folder; otherwise saves the window as
// <folder>/<name>.png.
void shoot(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("CORRAVIN_SCREENSHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// One Player Records row to insert; grade is a QVariant so a test can store a null grade.
struct Player {
    const char* last;
    const char* first;
    int rating;
    QVariant grade;
    const char* school;
    bool checkedIn;
};

// A tournament database of its own with players, and the opener the screen expects.
struct Tournament {
    TestProgram p;
    // The object name set in the constructor is what SecDefs checks; the refusals test renames it
    // to test another opener.
    QWidget opener;
    // What the modal windows met, and what a test does with each when it opens.
    QStringList modals;
    // Run for each modal dialog after its name is recorded; it can set the dialog's result before
    // runModal returns it.
    std::function<void(QDialog&)> onModal;

    // startUp must run before the state is changed; the tournament path is then set and its
    // database created. runModal is replaced so no dialog ever blocks the test.
    Tournament()
    {
        p.startUp();
        opener.setObjectName(QStringLiteral("Schedule"));
        p.state().tournament.databasePath = p.path(QStringLiteral("T062026.MDB"));
        tournamentdatabase::create(p.state().tournament.databasePath);
        p.state().sectionScreen.runModal = [this](QDialog& d) {
            modals << d.objectName();
            if (onModal)
                onModal(d);
            return d.result();
        };
    }
    // Closes any SecDefs left open and flushes deferred deletes so a window from one test is not
    // found by the next.
    ~Tournament()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("SecDefs"))
                w->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Database db() { return tournamentdatabase::open(p.state().tournament.databasePath); }
    // Every row is fee-paid, in section 0 (not placed) with rank, round and score 0; checkedIn
    // becomes "Y" or "N".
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
        // Player keeps raw char pointers, so the names must outlive the list handed to add; the
        // static list keeps them alive and is cleared on each call. With 25 players: P01 to P25,
        // rated 2000 down to 1760, grade 6.
        static QList<QByteArray> names;
        names.clear();
        for (int i = 1; i <= count; ++i)
            names << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        for (int i = 0; i < count; ++i)
            players.append({names[i].constData(), "Pat", 2000 - 10 * i, 6, "", true});
        add(players);
    }
    // Reads through a fresh connection, so a check sees only what the window has already written.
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
    // Clears the prompter so lastMessage reports this opening; SecDefs::open returns null when it
    // refuses.
    SecDefs* open()
    {
        p.prompter().clear();
        return SecDefs::open(p.ctx, &opener);
    }
};

// Clicks the up or down arrow inside the Spin1 control, changing the section count by one.
void spin(QWidget* w, bool up)
{
    control<QToolButton>(w, up ? QStringLiteral("Spin1Up") : QStringLiteral("Spin1Down"))->click();
}

QAction* action(QWidget* w, const char* name)
{
    return control<QAction>(w, QLatin1String(name));
}

} // namespace

class TestSectionWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every section setting is written before opening, so this checks that opening restores them:
    // section count, pairing method, disabled combo and spinner, names shown, and each section's
    // title, bounds, round and buttons.
    void openingRestoresEverySection()
    {
        Tournament t;
        t.add({{"Abel", "Amy", 1500, 5, "", true}});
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
        QVERIFY(!button(s, "Command3D5")->isEnabled());
        QVERIFY(button(s, "Command3D1")->isEnabled());
        QVERIFY(!window("LoadMsg"));

        // The templates stay hidden; elements 1 to 3 exist, 4 does not.
        QVERIFY(control<QLineEdit>(s, el("Text1", 0))->isHidden());
        // Three sections were set, so elements 1 to 3 exist and no element 4 is created.
        QVERIFY(!s->findChild<QWidget*>(el("Text1", 4)));
        QCOMPARE(control<QLineEdit>(s, el("Text1", 2))->text(), QStringLiteral("Juniors"));
        QCOMPARE(button(s, el("Command3D3", 2))->text(), QStringLiteral(">"));
        QCOMPARE(control<QLineEdit>(s, el("Text2", 2))->text(), QStringLiteral("1200"));
        QCOMPARE(button(s, el("Command3D4", 2))->text(), QStringLiteral("="));
        QCOMPARE(control<QLineEdit>(s, el("Text3", 2))->text(), QStringLiteral("5"));
        QCOMPARE(button(s, el("Command3D6", 2))->text(), QStringLiteral("Start Round 3"));
        QVERIFY(button(s, el("Command3D2", 2))->isEnabled());
        QVERIFY(button(s, el("Command3D6", 2))->isEnabled());
        // Section 1 has no Pair flag written, so its pair button stays disabled, unlike section
        // 2's.
        QVERIFY(!button(s, el("Command3D2", 1))->isEnabled());

        // Section 3's round finished: "Next Round" and "End Tournament" in place of the others.
        QVERIFY(button(s, el("Command3D7", 3))->isVisible());
        QVERIFY(button(s, el("Command3D7", 3))->isEnabled());
        QVERIFY(!button(s, el("Command3D2", 3))->isVisible());
        QVERIFY(button(s, el("Command3D8", 3))->isVisible());
        QVERIFY(!button(s, el("Command3D8", 3))->isEnabled());
        QVERIFY(!button(s, el("Command3D6", 3))->isVisible());
        // Section 2's list flags were never written: its lists are hidden.
        QVERIFY(!control<QListWidget>(s, el("List1", 2))->isVisible());
        QVERIFY(control<QListWidget>(s, el("List1", 1))->isVisible());

        // Columns every 1695 twips; a later column is placed like the first.
        const int step =
            control<QWidget>(s, el("List1", 2))->x() - control<QWidget>(s, el("List1", 1))->x();
        // Columns are 1695 twips apart, converted to pixels; section 3's start button sits at the
        // same height as section 1's.
        QCOMPARE(step, twips::toPixels(1695));
        QCOMPARE(control<QWidget>(s, el("Command3D6", 3))->y(),
                 control<QWidget>(s, el("Command3D6", 1))->y());
        shoot(s, "SecDefs-restored");
    }

    // Positions both players into section 1 (rating above 0) first, then records the window width
    // before spinning.
    void spinAddsAndRemovesSections()
    {
        Tournament t;
        t.add({{"Abel", "Amy", 1500, 5, "", true}, {"Cole", "Dan", 900, 3, "", true}});
        t.write({{"Section1 Rating Comparator", ">"}, {"Section1 Rating Value", "0"}});
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        const int fourColumns = s->width();
        for (int i = 0; i < 7; ++i)
            spin(s, true);
        // Each new section writes the count at once and widens the window; a new section gets the
        // title "Section 7", a disabled pair button, and "Start Round 1".
        QCOMPARE(s->sectionCount(), 7);
        QCOMPARE(control<QLabel>(s, "EF_SECTIONS")->text(), QStringLiteral("7"));
        QCOMPARE(t.setting("Sections"), QStringLiteral("7"));
        QVERIFY(s->width() > fourColumns);
        QCOMPARE(control<QLineEdit>(s, el("Text1", 7))->text(), QStringLiteral("Section 7"));
        QVERIFY(control<QLineEdit>(s, el("Text1", 7))->isVisible());
        QVERIFY(!button(s, el("Command3D2", 7))->isEnabled());
        QVERIFY(button(s, el("Command3D6", 7))->isVisible());
        QCOMPARE(button(s, el("Command3D6", 7))->text(), QStringLiteral("Start Round 1"));
        QVERIFY(!control<QListWidget>(s, el("List3", 7))->isVisible());

        // Down to one section: section 1's players stay where they are.
        for (int i = 0; i < 8; ++i)
            spin(s, false);
        // Eight downs from seven stop at one, so the count does not go below one; the columns
        // beyond it are removed, the width returns to its first value, and section 1's players
        // stay placed.
        QCOMPARE(s->sectionCount(), 1);
        QVERIFY(!s->findChild<QWidget*>(el("Text1", 2)));
        QCOMPARE(t.setting("Sections"), QStringLiteral("1"));
        QCOMPARE(control<QLabel>(s, "NonPlaced")->text(), QStringLiteral("0"));
        QCOMPARE(s->width(), fourColumns);
    }

    // Section 1 takes ratings above 1000 (Amy); the two added sections start empty, and typing
    // 1000 into section 3 writes its bound at once.
    void removingASectionMakesItsPlayersNonPlaced()
    {
        Tournament t;
        t.add({{"Abel", "Amy", 1500, 5, "", true},
               {"Cole", "Dan", 900, 3, "", true},
               {"Dunn", "Eve", 800, 3, "", true}});
        t.write({{"Section1 Rating Comparator", ">"}, {"Section1 Rating Value", "1000"}});
        SecDefs* s = t.open();
        spin(s, true);
        spin(s, true);
        QTest::keyClicks(control<QLineEdit>(s, el("Text2", 3)), QStringLiteral("1000"));
        QCOMPARE(t.setting("Section3 Rating Value"), QStringLiteral("1000"));
        button(s, "Command3D5")->click();
        // After positioning, section 3 lists Dan and Eve by rating and grade, and nobody is left
        // unplaced.
        QCOMPARE(texts(s, el("List1", 3)), QStringList({"R= 900 G= 3", "R= 800 G= 3"}));
        QCOMPARE(control<QLabel>(s, "NonPlaced")->text(), QStringLiteral("0"));

        // Removing section 3 returns both its players to section 0, which the label and the
        // database count show as 2.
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
        QCOMPARE(t.setting("Section3 Rating Value"), QString());
    }

    // Each click writes the comparator and shows it on the button; the rating comparator goes >,
    // <, >, and the grade comparator goes =, >, <.
    void comparatorsAndBoundsAreWrittenAndRestored()
    {
        Tournament t;
        t.write({{"Sections", "2"}, {"Section2 Title", "Section 2"}});
        {
            SecDefs* s = t.open();
            QPushButton* rating = button(s, el("Command3D3", 2));
            QPushButton* grade = button(s, el("Command3D4", 2));
            QStringList ratings;
            QStringList grades;
            for (int i = 0; i < 3; ++i) {
                rating->click();
                ratings << t.setting("Section2 Rating Comparator") + rating->text();
                grade->click();
                grades << t.setting("Section2 Grade Comparator") + grade->text();
            }
            QCOMPARE(ratings, QStringList({">>", "<<", ">>"}));
            QCOMPARE(grades, QStringList({"==", ">>", "<<"}));
            QTest::keyClicks(control<QLineEdit>(s, el("Text3", 2)), QStringLiteral("8"));
            QTest::keyClicks(control<QLineEdit>(s, el("Text1", 2)), QStringLiteral(" B"));
            // Typing into section 2's grade writes only section 2's setting.
            QCOMPARE(t.setting("Section1 Grade Value"), QString());
            s->close();
            // The closed window is deleted before reopening, so the second open builds a new
            // window from the stored settings.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        SecDefs* s = t.open();
        QCOMPARE(control<QLineEdit>(s, el("Text3", 2))->text(), QStringLiteral("8"));
        QVERIFY(control<QLineEdit>(s, el("Text3", 1))->text().isEmpty());
        QCOMPARE(control<QLineEdit>(s, el("Text1", 2))->text(), QStringLiteral("Section 2 B"));
        QCOMPARE(button(s, el("Command3D3", 2))->text(), QStringLiteral(">"));
        QCOMPARE(button(s, el("Command3D4", 2))->text(), QStringLiteral("<"));
    }

    // A null grade shows as "G= 0" in the rating display; the Start flag written for section 1 is
    // kept.
    void pairingMethodLockoutFormatAndTrace()
    {
        Tournament t;
        t.add({{"Abel", "Amy", 1500, 5, "", true}, {"Cole", "Dan", 900, QVariant(), "", true}});
        t.write({{"Section1 Rating Comparator", ">"},
                 {"Section1 Rating Value", "0"},
                 {"Section1 Start", "True"}});
        SecDefs* s = t.open();
        button(s, "Command3D5")->click();
        QCOMPARE(texts(s, el("List1", 1)), QStringList({"R= 1500 G= 5", "R= 900 G= 0"}));
        auto* combo = control<QComboBox>(s, "Combo1");
        auto* lockout = control<QCheckBox>(s, "Check3D1");

        // Swiss again changes nothing.
        button(s, el("Command3D2", 1))->setEnabled(false);
        // Emitting activated for index 0 while that method is already current must leave the
        // disabled pair button as it is.
        combo->activated(0);
        QVERIFY(!button(s, el("Command3D2", 1))->isEnabled());

        lockout->click();
        QCOMPARE(t.setting("School Lockout"), QStringLiteral("True"));
        combo->setCurrentIndex(1);
        // Choosing Round Robin unchecks the school lockout and writes False, enables pairing,
        // disables Start and writes Section1 Pair as True.
        combo->activated(1);
        QCOMPARE(t.setting("Pairing Method"), QStringLiteral("Round Robin"));
        QVERIFY(!lockout->isChecked());
        QCOMPARE(t.setting("School Lockout"), QStringLiteral("False"));
        QVERIFY(button(s, el("Command3D2", 1))->isEnabled());
        QVERIFY(!button(s, el("Command3D6", 1))->isEnabled());
        QCOMPARE(t.setting("Section1 Pair"), QStringLiteral("True"));

        t.p.prompter().clear();
        // Under Round Robin the lockout cannot be checked: the click is undone with a message and
        // the setting stays False.
        lockout->click();
        QVERIFY(!lockout->isChecked());
        QCOMPARE(t.p.prompter().lastMessage().text,
                 QStringLiteral("In a Round Robin Tournament, All Players Must Play One Another"));
        QCOMPARE(t.setting("School Lockout"), QStringLiteral("False"));

        action(s, "mnuByRating")->trigger();
        QVERIFY(action(s, "mnuByName")->isChecked());
        QVERIFY(!action(s, "mnuByRating")->isChecked());
        QCOMPARE(t.setting("ShowNames"), QStringLiteral("-1"));
        QCOMPARE(texts(s, el("List1", 1)), QStringList({"Abel, Amy", "Cole, Dan"}));
        action(s, "mnuByName")->trigger();
        QCOMPARE(t.setting("ShowNames"), QStringLiteral("0"));
        QVERIFY(action(s, "mnuByRating")->isChecked());

        // The trace item toggles the program's pairing-logic flag and writes "-1" for on or "0"
        // for off to the program settings.
        const bool traced = t.p.state().printPairingLogic;
        action(s, "mnuTracePairing")->trigger();
        QCOMPARE(action(s, "mnuTracePairing")->isChecked(), !traced);
        QCOMPARE(t.p.ctx.settings->read(QStringLiteral("Print Pairing Logic")),
                 traced ? QStringLiteral("0") : QStringLiteral("-1"));
    }

    // With hideParent on, an opener other than "Schedule" gets a message and no window; "Advanced"
    // is then used as the opener for the rest of the test.
    void refusals()
    {
        Tournament t;
        // Opened by any other window while HideParent is on: told, not opened, nothing written.
        t.p.state().hideParent = true;
        t.opener.setObjectName(QStringLiteral("PreReg"));
        QVERIFY(!t.open());
        QCOMPARE(t.p.prompter().lastMessage().text, QStringLiteral("SecDefParent not Specified"));
        QVERIFY(!window("SecDefs"));
        t.opener.setObjectName(QStringLiteral("Advanced"));

        // A missing database is told.
        const QString path = t.p.state().tournament.databasePath;
        // Opening a tournament database that does not exist gives a message and does not create
        // the file.
        t.p.state().tournament.databasePath = t.p.path(QStringLiteral("T010199.MDB"));
        QVERIFY(!t.open());
        QVERIFY(!t.p.prompter().messages().isEmpty());
        QVERIFY(!QFile::exists(t.p.path(QStringLiteral("T010199.MDB"))));
        t.p.state().tournament.databasePath = path;

        // Nobody checked in.
        t.add({{"Abel", "Amy", 1500, 5, "", false}});
        // With nobody checked in the window still opens, but with a message.
        SecDefs* s = t.open();
        QVERIFY(s);
        QCOMPARE(t.p.prompter().lastMessage().text,
                 QStringLiteral("No Players Have Checked-In For Tournament Play"));

        // Too few players to pair.
        t.p.prompter().clear();
        // Pairing one player is refused with a message before any dialog opens; Command3D1 stays
        // enabled.
        button(s, el("Command3D2", 1))->setEnabled(true);
        button(s, el("Command3D2", 1))->click();
        QCOMPARE(t.p.prompter().lastMessage().text,
                 QStringLiteral("Not Enough Players In Selected Section to Pair. Specify Rating "
                                "and/or Grade selection, then press <Position Players> button "
                                "to assign players to section(s)"));
        QVERIFY(t.modals.isEmpty());
        QVERIFY(button(s, "Command3D1")->isEnabled());
    }

    // Twenty-five players in one Round Robin section are refused at pairing: no dialog opens, the
    // pair and position buttons stay enabled, Start stays disabled, and no override cursor is left
    // set.
    void roundRobinRefusesMoreThan24Players()
    {
        Tournament t;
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
        QVERIFY(t.modals.isEmpty());
        QVERIFY(button(s, el("Command3D2", 1))->isEnabled());
        QVERIFY(!button(s, el("Command3D6", 1))->isEnabled());
        QVERIFY(button(s, "Command3D5")->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestSectionWindows)
#include "test_sectionwindows.moc"
