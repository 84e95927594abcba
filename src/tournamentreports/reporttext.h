#pragma once

#include "platform/printer.h"

#include <QString>
#include <QStringList>

// The pieces of text every printed or exported tournament table is made of, so that a name, a
// score or a rating reads the same in each of them.
namespace reporttext {

QString blanks(int count);

// Cut or padded to exactly that many characters.
QString exactly(const QString& text, int width);

// "Last, First" as the record holds the two names, blanks and all: fixed-width lines cut it.
QString fullName(const QString& last, const QString& first);
// "Last, First" without the blanks a name was stored with, for files read by other programs.
QString trimmedFullName(const QString& last, const QString& first);

// A score or tie-break with one decimal, "2.0", right-aligned in `width` characters (never cut).
QString oneDecimal(double value, int width = 0);
// A running score as few characters print it: 0, 0.5, 2.
QString scoreText(double score);

// A rating in at least four digits: 0950, 1875, -0005.
QString ratingText(int rating);

// Courier New: every character the same width, so that columns of text line up.
Printer::Font courier(double size, bool bold = false);

// The largest size, from `font`'s own down in half points to `smallest`, at which every line
// fits the width on the printer; `smallest` when none does. Leaves the printer's font as it was.
double fittingSize(Printer& printer, Printer::Font font, const QStringList& lines, double width,
                   double smallest = 6);

} // namespace reporttext
