/*
 * Converts between the printer's font description and a QFont field by field: name, point size,
 * bold, italic and underline.
 */
#include "platform/qtfont.h"

QFont qtFont(const Printer::Font& font)
{
    QFont f(font.name);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

Printer::Font printerFont(const QFont& font)
{
    return {font.family(), font.pointSizeF() > 0 ? font.pointSizeF() : 10.0, font.bold(),
            font.italic(), font.underline()};
}
