/*
 * Drives the flyer window (MailForm) and its copies window as a user would, through child widgets
 * and actions found by object name, and reads the outcome from the TestProgram's state and its
 * recording printing service. Each test builds an Announcement, which starts the program, fills in
 * a tournament and opens the window over a visible opener. The window deletes itself on close, so
 * tests flush deferred deletes before they check a QPointer or open the window again. The copies
 * count lives in the program state, so it outlives both windows.
 */
#include "labels/copies.h"
#include "labels/flyerpreview.h"
#include "labels/mailform.h"
#include "shell/twips.h"
#include "support/testdir.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// A started program with a tournament selected and the flyer window opened over an opener.
struct Announcement {
    TestProgram program;
    QWidget opener;
    // Tracks the window, so it reads null once the window has deleted itself after closing.
    QPointer<MailForm> window;

    Announcement()
    {
        program.startUp();
        TournamentRecord& t = program.state().tournament.record;
        t.name = QStringLiteral("Spring Open");
        t.type = QStringLiteral("Open");
        t.firstPrize = QStringLiteral("500");
        t.registrationFee = QStringLiteral("25");
        t.date = QStringLiteral("12/05/2026");
        t.time = QStringLiteral("09:00");
        t.location = QStringLiteral("Elko Arena");
        t.city = QStringLiteral("Elko");
        // With hideParent set, opening the window hides the opener, and Exit shows it again.
        program.state().hideParent = true;
        opener.show();
        open();
    }
    ~Announcement()
    {
        // Deleting through the QPointer does nothing if the window has already deleted itself; the
        // flush then runs any deletions still posted.
        delete window;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void open()
    {
        // Each call makes a fresh MailForm parented to the opener; callers close the old one and
        // flush deletions first.
        window = new MailForm(program.ctx, &opener);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QApplication::processEvents(); // the main window lays its canvas out
    }
    template <typename T = QPushButton> T* control(QWidget* in, const char* name) const
    {
        // Finds a child by object name; the result is nullptr when no child of type T has that
        // name.
        return in->findChild<T*>(QLatin1String(name));
    }
    Copies* openCopies() const
    {
        // The copies window opens from the File menu action, and copiesWindow() returns the window
        // that action opened.
        control<QAction>(window, "mnuFileCopies")->trigger();
        return window->copiesWindow();
    }
};

} // namespace

class TestFlyerWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mailFormControls();
    void exitShowsTheOpener();
    void copiesAreKeptForTheRun_data();
    void copiesAreKeptForTheRun();
    void copiesHideTheFlyerWindow();
    void printMakesOnePageACopy();
    void printSetup();
    void previewScalesWithTheWindow();
};

void TestFlyerWindows::mailFormControls()
{
    Announcement a;
    QCOMPARE(a.window->windowTitle(), QStringLiteral("Rodeo Announcement"));
    QCOMPARE(a.control(a.window, "Command1")->text(), QStringLiteral("Print"));
    QCOMPARE(a.control(a.window, "Command2")->text(), QStringLiteral("Exit"));
    QCOMPARE(a.control<QAction>(a.window, "mnuFileSetup")->text().remove(u'&'),
             QStringLiteral("Print Setup"));
    QCOMPARE(a.control<QAction>(a.window, "mnuFileCopies")->text().remove(u'&'),
             QStringLiteral("Set Copies"));
    // The opener is already hidden once the window has opened.
    QVERIFY(!a.opener.isVisible());
}

void TestFlyerWindows::exitShowsTheOpener()
{
    Announcement a;
    // Command2 is Exit: it shows the opener and closes the window, which is gone once deferred
    // deletes have run.
    a.control(a.window, "Command2")->click();
    QVERIFY(a.opener.isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!a.window);
}

void TestFlyerWindows::copiesAreKeptForTheRun_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("announcements");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("three") << "3" << 3 << "3";
    QTest::newRow("two digits") << "12" << 12 << "12";
    // The field keeps at most two characters, shows the number again without its leading zero and
    // refuses letters; an empty field leaves the count at 0.
    QTest::newRow("leading zero") << "07" << 7 << "7";
    QTest::newRow("at most two characters") << "123" << 12 << "12";
    QTest::newRow("letters are not taken") << "4x" << 4 << "4";
    QTest::newRow("empty leaves none set") << "" << 0 << "";
}

void TestFlyerWindows::copiesAreKeptForTheRun()
{
    QFETCH(QString, typed);
    QFETCH(int, announcements);
    QFETCH(QString, shownAgain);
    Announcement a;
    Copies* copies = a.openCopies();
    QVERIFY(copies);
    QCOMPARE(copies->windowTitle(), QStringLiteral("Print Copies"));
    auto* field = a.control<QLineEdit>(copies, "EF_Copies");
    QTest::keyClicks(field, typed);
    // Command3D1 is OK: it stores the count and leaves the window open. Command3D2 then closes the
    // copies window.
    a.control(copies, "Command3D1")->click();
    QCOMPARE(a.program.state().flyer.announcements, announcements);
    QVERIFY(copies->isVisible()); // "OK" leaves the window open
    a.control(copies, "Command3D2")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // copiesWindow() returns null once the copies window has been deleted.
    QVERIFY(!a.window->copiesWindow());

    // Closing the flyer window too keeps the number.
    a.window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    a.open();
    QCOMPARE(a.program.state().flyer.announcements, announcements);
    // A new MailForm reads the stored count back from the state into the field.
    QCOMPARE(a.control<QLineEdit>(a.openCopies(), "EF_Copies")->text(), shownAgain);
}

void TestFlyerWindows::copiesHideTheFlyerWindow()
{
    Announcement a;
    Copies* copies = a.openCopies();
    // The copies window takes the flyer window's place on screen, and closing it brings the flyer
    // back while the opener stays hidden.
    QVERIFY(!a.window->isVisible());
    QCOMPARE(a.openCopies(), copies); // one at a time
    copies->close();
    QVERIFY(a.window->isVisible());
    QVERIFY(!a.opener.isVisible());
}

void TestFlyerWindows::printMakesOnePageACopy()
{
    Announcement a;
    Copies* copies = a.openCopies();
    QTest::keyClicks(a.control<QLineEdit>(copies, "EF_Copies"), QStringLiteral("3"));
    // The count is entered with Return rather than OK, and the copies window is closed before
    // printing; the print still makes three pages.
    QTest::keyClick(a.control<QLineEdit>(copies, "EF_Copies"), Qt::Key_Return);
    copies->close();
    // Command1 is Print: it makes one ended document with the title printed once on each page.
    a.control(a.window, "Command1")->click();
    QCOMPARE(a.program.printing().documents.size(), 1);
    const RecordingPrinter& printed = *a.program.printing().documents.first();
    QVERIFY(printed.ended());
    QCOMPARE(printed.pageCount(), 3);
    int titles = 0;
    for (const RecordingPrinter::Item& item : printed.texts())
        titles += item.text == QLatin1String("Spring Open");
    QCOMPARE(titles, 3);
}

void TestFlyerWindows::printSetup()
{
    Announcement a;
    a.control<QAction>(a.window, "mnuFileSetup")->trigger();
    // Print Setup asks the printing service for setup exactly once.
    QCOMPARE(a.program.printing().setups, 1);
}

void TestFlyerWindows::previewScalesWithTheWindow()
{
    Announcement a;
    const auto centreX = [&a](const QRectF& page) {
        return a.window->preview()->mapTo(a.window, page.center()).x();
    };
    // Held at its fixed size, the window shows the page 3.5 inches high, of letter proportions,
    // centred across the window.
    a.window->close();
    // The setting is changed while the window is closed, and it takes effect at the next open.
    a.program.state().allowResize = false;
    a.open();
    const QRectF fixed = a.window->preview()->pageRect();
    // 3.5 inches is 5040 twips; twips::toPixels turns that into a screen height, with 2 pixels of
    // slack for rounding.
    QVERIFY(qAbs(fixed.height() - twips::toPixels(3.5 * 1440)) <= 2);
    QVERIFY(qAbs(fixed.width() / fixed.height() - 8.5 / 11) < 0.01);
    QVERIFY(qAbs(centreX(fixed) - a.window->width() / 2.0) <= 2);

    // Resizable, the page grows with the window's height and stays above the "Print" button.
    a.window->close();
    a.program.state().allowResize = true;
    a.open();
    const QWidget* canvas = a.window->centralWidget();
    const QRectF before = a.window->preview()->pageRect();
    // The page's share of the canvas height before the resize; it must stay the same afterwards.
    const double ratio = before.height() / canvas->height();
    a.window->resize(a.window->width() * 3 / 2, a.window->height() * 3 / 2);
    QApplication::processEvents();
    const QRectF after = a.window->preview()->pageRect();
    // Growing the window by half must grow the page by more than 40 percent, so the page follows
    // the window instead of keeping a fixed size.
    QVERIFY(after.height() > before.height() * 1.4);
    QVERIFY(qAbs(after.height() / canvas->height() - ratio) < 0.01);
    QVERIFY(qAbs(centreX(after) - a.window->width() / 2.0) <= 2);
    const auto* print = a.control(a.window, "Command1");
    // The page's bottom-left corner, mapped into window coordinates, must lie above the top of the
    // Print button.
    QVERIFY(a.window->preview()->mapTo(a.window, after.bottomLeft()).y() <
            print->mapTo(a.window, QPoint()).y());
}

// A full QApplication main, because these tests show real widgets.
QTEST_MAIN(TestFlyerWindows)
#include "test_flyerwindows.moc"
