#pragma once

class QMainWindow;

// A main window's first size: the window at its design size in twips and its central widget at
// the area its controls were designed in, so that FormGeometry records them in proportion.
namespace designsize {

// How a window's design height counts its menu bar.
enum class MenuBar {
    Ignored, // the controls are recorded over the whole design height
    Inside,  // the design height holds the menu bar; the controls get what is left below it
    Added,   // the design height is the controls' own; the window grows by the menu bar
};

void apply(QMainWindow* window, int heightTw, int widthTw, MenuBar menuBar);
// The controls' height given apart from the window's.
void apply(QMainWindow* window, int heightTw, int widthTw, int controlsHeightTw);

} // namespace designsize
