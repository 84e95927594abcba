#pragma once

#include <QRect>

class QFont;
class QWidget;

// Window geometry is designed in twips (1440 to the inch) and shown at the screen's logical DPI.
namespace twips {

double pixelsPerTwip();
int toPixels(double twips);
int fromPixels(double pixels);
QRect toPixels(int left, int top, int width, int height);
// Puts a control at its design place, in twips within its container.
void place(QWidget* control, int left, int top, int width, int height);
// Sets a window's size from twips (height first, as the size entries store it).
void resizeWindow(QWidget* window, int heightTw, int widthTw);
void centreOnScreen(QWidget* window);
// The font the windows are designed in, at a size in points.
QFont designFont(double points, bool bold = true);

} // namespace twips
