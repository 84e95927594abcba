/*
 * Converts between twips and pixels at the primary screen's logical horizontal DPI, and uses that
 * conversion to place, size and centre widgets.
 */
#include "shell/twips.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace twips {

double pixelsPerTwip()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // Without a screen, or with a DPI that is not positive, 96 is used; 6570 twips is then 6570 ×
    // 96 / 1440 = 438 pixels.
    return (dpi > 0 ? dpi : 96.0) / 1440.0;
}

int toPixels(double twips)
{
    return static_cast<int>(std::lround(twips * pixelsPerTwip()));
}

int fromPixels(double pixels)
{
    // The inverse rounds as well, so at 96 DPI one pixel is 15 twips and any smaller difference is
    // lost.
    return static_cast<int>(std::lround(pixels / pixelsPerTwip()));
}

QRect toPixels(int left, int top, int width, int height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

void place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(toPixels(left, top, width, height));
}

void resizeWindow(QWidget* window, int heightTw, int widthTw)
{
    window->resize(toPixels(widthTw), toPixels(heightTw));
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window is centred on the full geometry of its own screen, or of the primary screen when
    // it has none; with no screen at all it stays where it is.
    const QRect area = screen->geometry();
    window->move(area.left() + (area.width() - window->width()) / 2,
                 area.top() + (area.height() - window->height()) / 2);
}

QFont designFont(double points, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace twips
