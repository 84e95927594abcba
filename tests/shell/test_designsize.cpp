/*
 * Checks that designsize::apply sizes a main window and its central widget from a design height
 * and width in twips, comparing pixel sizes through twips::toPixels. Each case builds a window and
 * applies 4500 by 6000 twips. The menu-bar mode decides whether the bar's height is added to the
 * window, taken from the controls, or ignored. A separate controls height in twips can be passed
 * instead of a mode.
 */
#include "shell/designsize.h"
#include "shell/twips.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <memory>

namespace {

// Design height and width in twips shared by every case; apply takes the height before the width.
constexpr int kHeight = 4500;
constexpr int kWidth = 6000;

// A window as the program builds one: controls in a central widget, then a menu.
QMainWindow* menuWindow()
{
    // menuBar() creates the bar on first call, so this window always has a bar with one menu for
    // the tests to measure.
    auto* window = new QMainWindow;
    window->setCentralWidget(new QWidget(window));
    window->menuBar()->addMenu(QStringLiteral("&File"));
    return window;
}

} // namespace

class TestDesignSize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuBarRoom_data()
    {
        QTest::addColumn<int>("menuBar");
        QTest::addColumn<bool>("windowGrows");
        QTest::addColumn<bool>("controlsShrink");
        // Ignored keeps both the window and the controls at the design height; Inside keeps the
        // window and takes the bar's pixel height off the controls; Added grows the window by the
        // bar and keeps the controls at design height.
        QTest::newRow("ignored") << int(designsize::MenuBar::Ignored) << false << false;
        QTest::newRow("inside") << int(designsize::MenuBar::Inside) << false << true;
        QTest::newRow("added") << int(designsize::MenuBar::Added) << true << false;
    }

    void menuBarRoom()
    {
        QFETCH(int, menuBar);
        QFETCH(bool, windowGrows);
        QFETCH(bool, controlsShrink);
        std::unique_ptr<QMainWindow> window(menuWindow());
        // Measured before apply; a zero hint would make all three rows agree, so it must be
        // positive.
        const int menu = window->menuBar()->sizeHint().height();
        QVERIFY(menu > 0);
        designsize::apply(window.get(), kHeight, kWidth, designsize::MenuBar(menuBar));

        // For Added the menu height is turned into twips and summed with the design height before
        // converting back, rather than adding pixels after conversion.
        const int windowHeight = windowGrows ? twips::toPixels(kHeight + twips::fromPixels(menu))
                                             : twips::toPixels(kHeight);
        QCOMPARE(window->size(), QSize(twips::toPixels(kWidth), windowHeight));
        const int controlsHeight =
            controlsShrink ? twips::toPixels(kHeight) - menu : twips::toPixels(kHeight);
        QCOMPARE(window->centralWidget()->size(), QSize(twips::toPixels(kWidth), controlsHeight));
    }

    void controlsHeightOfTheirOwn()
    {
        std::unique_ptr<QMainWindow> window(menuWindow());
        // The fourth argument is a controls height 600 twips below the window's; the window keeps
        // the design height and only the central widget takes the smaller height.
        designsize::apply(window.get(), kHeight, kWidth, kHeight - 600);
        QCOMPARE(window->size(), QSize(twips::toPixels(kWidth), twips::toPixels(kHeight)));
        QCOMPARE(window->centralWidget()->size(),
                 QSize(twips::toPixels(kWidth), twips::toPixels(kHeight - 600)));
    }

    // Asking a main window for its menu bar makes one: a window designed without a menu must
    // not gain an empty bar over its controls.
    void aWindowWithoutMenusGetsNoMenuBar()
    {
        QMainWindow window;
        window.setCentralWidget(new QWidget(&window));
        designsize::apply(&window, kHeight, kWidth, designsize::MenuBar::Ignored);
        // menuWidget() returns the bar without creating one, unlike menuBar(), so null shows apply
        // never asked for a bar.
        QCOMPARE(window.menuWidget(), nullptr);
        QCOMPARE(window.centralWidget()->size(),
                 QSize(twips::toPixels(kWidth), twips::toPixels(kHeight)));
    }
};

QTEST_MAIN(TestDesignSize)
#include "test_designsize.moc"
