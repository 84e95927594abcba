#pragma once

#include "platform/printer.h"

#include <QFont>

// A printer font as Qt draws it, and back.
QFont qtFont(const Printer::Font& font);
// A font without a point size (one set in pixels) is taken at 10 points.
Printer::Font printerFont(const QFont& font);
