#pragma once

#include <QString>

// The key-by-key checks of the entry fields. A text box with a rule takes a key only when the
// rule accepts it at the place it is typed; backspace and delete are always taken.
namespace keyrules {

enum class Rule {
    None,
    Digits, // digits only; a refused key only beeps
    Phone,  // digits, and "-" as fourth character only ("###-####")
    Date,   // the "MM/DD/YYYY" table, by the number of characters already typed
    Time,   // the "HH:MM" table (00:00 to 23:59), likewise
    Money,  // digits and one "."; a refused key only beeps
};

// Whether the rule takes the character typed after the text before it.
bool accepts(Rule rule, const QString& before, QChar key);

// Whether the characters typed into the text from position `from` on, one by one, are all taken
// (a paste is checked as if its characters were typed).
bool acceptsTyped(Rule rule, const QString& text, qsizetype from, qsizetype count);

// Whether typing could have produced the whole text.
bool follows(Rule rule, const QString& text);

// The message shown after the beep of a refused key; empty for rules that only beep.
QString refusalMessage(Rule rule);

} // namespace keyrules
