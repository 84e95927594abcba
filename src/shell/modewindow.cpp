/*
 * Joins the colour helpers to QColor and the Qt colour dialog, and sets up a new add or update
 * window in a fixed order.
 */
#include "shell/modewindow.h"

#include "shell/appcontext.h"
#include "shell/designsize.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"

#include <QColorDialog>
#include <QMainWindow>

namespace modewindow {

ColourPicker colourDialog(QWidget* window)
{
    return [window](const QColor& start) {
        return QColorDialog::getColor(start, window, QStringLiteral("Set Color"));
    };
}

FormGeometry* place(QMainWindow* window, AppContext& ctx, QWidget* opener, int heightTw,
                    int widthTw)
{
    // The design size must be in place before FormGeometry is made, since it records the controls
    // against the size the window has at that moment; load then restores or centres.
    designsize::apply(window, heightTw, widthTw, designsize::MenuBar::Inside);
    auto* geometry = new FormGeometry(window, window->centralWidget(), ctx, window->objectName());
    geometry->load();
    HideParent::attach(window, opener, ctx.state);
    return geometry;
}

std::optional<QColor> storedColour(const SettingsStore& settings, modecolour::Mode mode)
{
    const auto stored = modecolour::stored(settings, mode);
    if (!stored)
        return std::nullopt;
    const auto [red, green, blue] = modecolour::parts(*stored);
    return QColor(red, green, blue);
}

bool keep(SettingsStore& settings, modecolour::Mode mode, const QColor& picked)
{
    // An invalid colour (a cancelled dialog) returns false without touching the settings; a picked
    // black is refused by modecolour::keep.
    return picked.isValid() &&
           modecolour::keep(settings, mode,
                            modecolour::value(picked.red(), picked.green(), picked.blue()));
}

} // namespace modewindow
