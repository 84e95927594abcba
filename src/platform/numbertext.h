#pragma once

#include <QString>

// The two number texts every file of the program shares.
namespace numbertext {

// Reads a number the forgiving way the files need: leading blanks skipped, reading stops at the
// first character that cannot belong to a number, empty or unreadable text gives 0.
double decimalValue(const QString& text);

// Whole-number value of a text read as above (fraction dropped toward zero).
int wholeValue(const QString& text);

// A number as the event files store it: one leading blank when not negative, no trailing zeros,
// a point as decimal separator (11 -> " 11", 5.5 -> " 5.5", -2 -> "-2").
QString signedForm(double value);

// The same number without the leading blank ("11", "5.5").
QString plainForm(double value);

} // namespace numbertext
