/*
 * Checks how the section screen's layout answers a bigger window, and how an open section gathers
 * the remaining players. ClubEvent writes players and settings into the program's database before
 * the screen opens. Its helpers read or change settings directly in the file, so each test can set
 * the starting state and then check what the screen wrote back. Geometry and font sizes taken at
 * the design size are the baseline for the checks after a resize, and state is checked again after
 * closing and reopening the screen.
 */
#include "sectionscreen/sectionscreen.h"
#include "sectionscreenfixture.h"
#include "support/windowtest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Players of a club event: one long name, ratings 1000 to 1900, and one who has not come.
struct ClubEvent : SectionScreenProgram {
    // Six checked-in players are rated 1900 down to 1400 in steps of 100, the first with the long
    // name "Underwood, Norman". One player at 1000 is not checked in, so a placement that takes
    // every checked-in player leaves exactly one unplaced.
    ClubEvent()
    {
        Database d = db();
        const QStringList names{"Underwood", "Abel", "Baker", "Cole", "Dunn", "Evans"};
        for (int i = 0; i < names.size(); ++i)
            add(d, names[i], i == 0 ? QStringLiteral("Norman") : QStringLiteral("Pat"),
                1900 - 100 * i, true);
        add(d, QStringLiteral("Absent"), QStringLiteral("Al"), 1000, false);
    }
    // Inserts a player with no section and no starting rank, at grade 9 and with the fee paid;
    // only the checked-in flag varies, written as Y or N.
    static void add(Database& d, const QString& last, const QString& first, int rating,
                    bool checkedIn)
    {
        d.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                              "TPlayerFirstName, TPlayerRating, TGrade, TCheckedIn, TFeePaid, "
                              "TSection, TStartingRank, TCurrentRound, TTotalScore) VALUES (?, ?, "
                              "?, 9, ?, 'Y', 0, 0, 0, 0)"),
               {last, first, rating, checkedIn ? QStringLiteral("Y") : QStringLiteral("N")});
    }
    // Each helper opens its own Database for one read or write, so no connection is held between
    // the steps of a test.
    void write(const QString& name, const QString& value)
    {
        Database d = db();
        SectionSettings(d).write(name, value);
    }
    QString setting(const QString& name)
    {
        Database d = db();
        return SectionSettings(d).read(name);
    }
};

// Whether the whole text shows in the control at its font.
bool fits(const QString& text, QWidget* w, int width)
{
    // The comparison is strictly less than: text whose advance equals the width counts as cut.
    return w->fontMetrics().horizontalAdvance(text) < width;
}

// Emits aboutToShow, as opening the menu would, before looking up the item named for the section,
// so any work tied to that signal has run first; the menu itself is never shown.
QAction* openItem(QWidget* s, int section)
{
    auto* menu = control<QMenu>(s, QStringLiteral("mnuOpenSection"));
    Q_EMIT menu->aboutToShow();
    return control<QAction>(s, el("mnuOpenSection", section));
}

} // namespace

class TestSectionLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { closeAllWindows(); }

    // Both rows run the same setup; with resizing off, the test stops after checking that nothing
    // moved or grew.
    void theColumnsFollowTheWindow_data()
    {
        QTest::addColumn<bool>("resizing");
        QTest::newRow("resizing on") << true;
        QTest::newRow("resizing off: the design places") << false;
    }
    void theColumnsFollowTheWindow()
    {
        QFETCH(bool, resizing);
        ClubEvent t;
        t.p.state().allowResize = resizing;
        const QString title = QStringLiteral("2 Junior High/High School");
        // These settings go into the file before open(), so the screen starts from them.
        t.write(QStringLiteral("ShowNames"), QStringLiteral("-1"));
        t.write(QStringLiteral("Section1 Title"), title);
        t.write(QStringLiteral("Section1 Rating Value"), QStringLiteral("3000"));
        SecDefs* s = t.open();
        QVERIFY(s);
        button(s, QStringLiteral("Command3D5"))->click();
        auto* players = control<QListWidget>(s, el("List1", 1));
        auto* active = control<QListWidget>(s, el("List3", 1));
        auto* titleBox = control<QLineEdit>(s, el("Text1", 1));
        auto* pair = button(s, el("Command3D2", 1));
        // Design-size geometry and point size, taken after the players are positioned and before
        // any resize, are the baseline for every later comparison.
        const QRect designPlayers = players->geometry();
        const QRect designActive = active->geometry();
        const double designPoints = pair->font().pointSizeF();
        // Counts whole rows only: integer division drops a partly shown row, so a 190-pixel
        // viewport with 18-pixel rows counts 10.
        const auto rowsShown = [](QListWidget* l) {
            return l->viewport()->height() / l->sizeHintForRow(0);
        };
        const int designRows = rowsShown(players);
        // The title must be cut at the design size, or the later check that it fits would prove
        // nothing.
        QVERIFY(!fits(title, titleBox, titleBox->width()));

        s->resize(1200, 900);
        // Lets the resize's events run, so the widgets have their new geometry and fonts before
        // they are measured.
        QApplication::processEvents();
        shoot(s, resizing ? "SecDefs-1200x900" : "SecDefs-1200x900-fixed");
        if (!resizing) {
            QCOMPARE(players->geometry(), designPlayers);
            QCOMPARE(pair->font().pointSizeF(), designPoints);
            return;
        }
        QWidget* canvas = s->centralWidget();
        // Growth bounds use integer arithmetic: a design height of 205 needs at least 18 * 205 /
        // 10 = 369 pixels.
        QVERIFY(players->width() >= 2 * designPlayers.width());
        QVERIFY(players->height() >= 18 * designPlayers.height() / 10);
        QVERIFY(active->height() >= 18 * designActive.height() / 10);
        QCOMPARE(active->width(), players->width());
        // What was cut at the design size shows whole.
        QVERIFY(fits(title, titleBox, titleBox->width() - 8));
        QVERIFY(fits(QStringLiteral("Underwood, Norman"), players, players->viewport()->width()));
        // Captions and buttons grow with the window; the lists' text grows less, so more shows.
        QVERIFY(pair->font().pointSizeF() > designPoints * 1.5);
        QVERIFY(players->font().pointSizeF() > designPoints);
        // Must be strictly more than 130 percent of the design count: 10 design rows need at least
        // 14 after the resize.
        QVERIFY(rowsShown(players) > designRows * 13 / 10);
        // The bottom button must reach into the lowest tenth of the central widget, so the
        // controls are spread over the enlarged canvas.
        QVERIFY(button(s, QStringLiteral("Command3D5"))->geometry().bottom() >
                canvas->height() * 9 / 10);

        // A section added to the enlarged window comes at the same scale.
        const int before = s->width();
        control<QToolButton>(s, QStringLiteral("Spin1Up"))->click();
        QApplication::processEvents();
        auto* second = control<QListWidget>(s, el("List1", 2));
        // Passes if the window kept its width, or else if the second list still ends inside the
        // canvas.
        QVERIFY(s->width() == before || second->geometry().right() < canvas->width());
        // One pixel of rounding is allowed between the two scaled widths.
        QVERIFY(qAbs(second->width() - players->width()) <= 1);
        QVERIFY(second->x() > players->geometry().right());
        shoot(s, "SecDefs-1200x900-two-sections");
    }

    // Section 1 takes ratings above 1700, which are Underwood and Abel. Opening section 2 should
    // give it the other four checked-in players and leave only the absent one unplaced.
    void anOpenSectionTakesEveryoneLeft()
    {
        ClubEvent t;
        t.write(QStringLiteral("Sections"), QStringLiteral("2"));
        t.write(QStringLiteral("Section1 Rating Comparator"), QStringLiteral(">"));
        t.write(QStringLiteral("Section1 Rating Value"), QStringLiteral("1700"));
        SecDefs* s = t.open();
        QVERIFY(s);
        QAction* open2 = openItem(s, 2);
        QVERIFY(!open2->isChecked());
        QVERIFY(control<QLineEdit>(s, el("Text2", 2))->isEnabled());
        // Triggering the item writes the open state to the file at once and disables section 2's
        // Text2 and Text3 boxes, before any placement runs.
        open2->trigger();
        QCOMPARE(t.setting(QStringLiteral("Section2 Open")), QStringLiteral("True"));
        QVERIFY(!control<QLineEdit>(s, el("Text2", 2))->isEnabled());
        QVERIFY(!control<QLineEdit>(s, el("Text3", 2))->isEnabled());

        t.p.prompter().clear();
        button(s, QStringLiteral("Command3D5"))->click();
        // No invented bound: nothing to tell, and every checked-in player has a section.
        QVERIFY(t.p.prompter().messages().isEmpty());
        QCOMPARE(control<QLabel>(s, el("Label7", 1))->text(), QStringLiteral("2"));
        QCOMPARE(control<QLabel>(s, el("Label7", 2))->text(), QStringLiteral("4"));
        QCOMPARE(control<QLabel>(s, QStringLiteral("NonPlaced"))->text(), QStringLiteral("1"));
        s->close();
        // Delivers pending deferred deletions, so the state checked below comes from a newly
        // opened window and not the closed one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The screen opens on the section as it was left.
        s = t.open();
        QVERIFY(s);
        QVERIFY(!control<QLineEdit>(s, el("Text2", 2))->isEnabled());
        QVERIFY(openItem(s, 2)->isChecked());
        // Triggering the checked item turns section 2 back to a closed one: the setting becomes
        // False and Text2 is enabled again.
        openItem(s, 2)->trigger();
        QCOMPARE(t.setting(QStringLiteral("Section2 Open")), QStringLiteral("False"));
        QVERIFY(control<QLineEdit>(s, el("Text2", 2))->isEnabled());
    }
};

QTEST_MAIN(TestSectionLayout)
#include "test_sectionlayout.moc"
