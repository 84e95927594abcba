#pragma once

#include "shell/modecolour.h"

#include <QColor>
#include <functional>
#include <optional>

class FormGeometry;
class QMainWindow;
class QWidget;
class SettingsStore;
struct AppContext;

// What the add and update windows of members and tournaments share: their first place on screen,
// the "Set Color" dialog and the colour each mode keeps.
namespace modewindow {

// Asks for a colour starting at the given one; an invalid colour means cancelled.
using ColourPicker = std::function<QColor(const QColor&)>;

// The "Set Color" dialog over the window.
ColourPicker colourDialog(QWidget* window);

// Once the controls and menus stand: the design size with the menu bar inside it, the size kept
// between runs, and the opener hidden while the window is open.
FormGeometry* place(QMainWindow* window, AppContext& ctx, QWidget* opener, int heightTw,
                    int widthTw);

// The colour the mode keeps; nothing when none is kept.
std::optional<QColor> storedColour(const SettingsStore& settings, modecolour::Mode mode);
// Keeps a picked colour as the mode's; false when the picking was cancelled or the colour is not
// kept.
bool keep(SettingsStore& settings, modecolour::Mode mode, const QColor& picked);

} // namespace modewindow
