#include "shell/designsize.h"

#include "shell/twips.h"

#include <QMainWindow>
#include <QMenuBar>

namespace designsize {

void apply(QMainWindow* window, int heightTw, int widthTw, MenuBar menuBar)
{
    // Asked only when it counts: asking makes a window without a menu bar one.
    const int menuHeight = menuBar == MenuBar::Ignored ? 0 : window->menuBar()->sizeHint().height();
    const int windowHeightTw =
        menuBar == MenuBar::Added ? heightTw + twips::fromPixels(menuHeight) : heightTw;
    twips::resizeWindow(window, windowHeightTw, widthTw);
    const int controlsHeight = menuBar == MenuBar::Inside ? twips::toPixels(heightTw) - menuHeight
                                                          : twips::toPixels(heightTw);
    window->centralWidget()->resize(twips::toPixels(widthTw), controlsHeight);
}

void apply(QMainWindow* window, int heightTw, int widthTw, int controlsHeightTw)
{
    twips::resizeWindow(window, heightTw, widthTw);
    window->centralWidget()->resize(twips::toPixels(widthTw), twips::toPixels(controlsHeightTw));
}

} // namespace designsize
