#include "shell/designsize.h"

#include "shell/twips.h"

#include <QMainWindow>
#include <QMenuBar>

namespace designsize {

void apply(QMainWindow* window, int heightTw, int widthTw, MenuBar menuBar)
{
    // Asked only where it counts: asking gives a window without a menu bar an empty one.
    const auto menuHeight = [window] { return window->menuBar()->sizeHint().height(); };
    const int grownTw = menuBar == MenuBar::Added ? twips::fromPixels(menuHeight()) : 0;
    twips::resizeWindow(window, heightTw + grownTw, widthTw);
    const int shrunk = menuBar == MenuBar::Inside ? menuHeight() : 0;
    window->centralWidget()->resize(twips::toPixels(widthTw), twips::toPixels(heightTw) - shrunk);
}

void apply(QMainWindow* window, int heightTw, int widthTw, int controlsHeightTw)
{
    twips::resizeWindow(window, heightTw, widthTw);
    window->centralWidget()->resize(twips::toPixels(widthTw), twips::toPixels(controlsHeightTw));
}

} // namespace designsize
