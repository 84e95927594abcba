/*
 * Decides, key by key, whether an entry field takes a character, given the text typed before it.
 * accepts picks the check for the rule. The date and time checks are tables indexed by the length
 * of the text before the key, so they judge each position rather than the finished value.
 * acceptsTyped and follows replay runs of characters through accepts as if typed one at a time.
 */
#include "members/keyrules.h"

namespace keyrules {
namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Both bounds are included in the range.
bool inRange(QChar c, char16_t low, char16_t high)
{
    return c.unicode() >= low && c.unicode() <= high;
}

// The month is limited to 01 to 12 and the day to 01 to 31 (in any month), and the year must start
// with 19 or 20. For example, after "12/3" only 0 or 1 is taken, and after "0" a second 0 is
// refused.
bool acceptsDateKey(const QString& before, QChar key)
{
    const qsizetype typed = before.size();
    const QChar previous = typed > 0 ? before.back() : QChar();
    switch (typed) {
    case 0:
        return key == u'0' || key == u'1';
    case 1:
        if (previous == u'0')
            return inRange(key, u'1', u'9');
        if (previous == u'1')
            return inRange(key, u'0', u'2');
        return false;
    case 2:
    case 5:
        return key == u'/';
    case 3:
        return inRange(key, u'0', u'3');
    case 4:
        if (previous == u'0')
            return inRange(key, u'1', u'9');
        if (previous == u'1' || previous == u'2')
            return isDigit(key);
        if (previous == u'3')
            return key == u'0' || key == u'1';
        return false;
    case 6:
        return key == u'1' || key == u'2';
    case 7:
        if (previous == u'1')
            return key == u'9';
        if (previous == u'2')
            return key == u'0';
        return false;
    case 8:
    case 9:
        return isDigit(key);
    default:
        return false;
    }
}

// The hour runs from 00 to 23 and the minutes from 00 to 59. For example, after "2" the key 4 is
// refused, while after "1" the key 9 is taken.
bool acceptsTimeKey(const QString& before, QChar key)
{
    switch (before.size()) {
    case 0:
        return inRange(key, u'0', u'2');
    case 1:
        return before.back() == u'2' ? inRange(key, u'0', u'3') : isDigit(key);
    case 2:
        return key == u':';
    case 3:
        return inRange(key, u'0', u'5');
    case 4:
        return isDigit(key);
    default:
        return false;
    }
}

} // namespace

bool accepts(Rule rule, const QString& before, QChar key)
{
    switch (rule) {
    case Rule::None:
        return true;
    case Rule::Digits:
        return isDigit(key);
    case Rule::Phone:
        // A dash is taken only when exactly three characters come before it, as in "555-".
        return isDigit(key) || (key == u'-' && before.size() == 3);
    case Rule::Date:
        return acceptsDateKey(before, key);
    case Rule::Time:
        return acceptsTimeKey(before, key);
    case Rule::Money:
        // Only the text left of the key is seen here, so a point further right is caught by
        // acceptsTyped.
        return isDigit(key) || (key == u'.' && !before.contains(u'.'));
    }
    return false;
}

// Each character is checked against the text to its left, so characters after the run do not
// count, and a run reaching past the end of the text is cut there. For example, typing "." at the
// front of "12.5" passes the left check, but the point count refuses it.
bool acceptsTyped(Rule rule, const QString& text, qsizetype from, qsizetype count)
{
    // A point typed before one already there is a second point all the same.
    if (rule == Rule::Money && text.mid(from, count).contains(u'.') && text.count(u'.') > 1)
        return false;
    for (qsizetype i = from; i < from + count && i < text.size(); ++i) {
        if (!accepts(rule, text.left(i), text.at(i)))
            return false;
    }
    return true;
}

bool follows(Rule rule, const QString& text)
{
    // For example, "12/31/1999" follows Date, while "13/01/2000" fails at its second character.
    return acceptsTyped(rule, text, 0, text.size());
}

QString refusalMessage(Rule rule)
{
    switch (rule) {
    case Rule::Phone:
        return QStringLiteral("Phone Number Must Be In The Format: ###-####");
    case Rule::Date:
        return QStringLiteral("Date of Birth Must Be In The Format: MM/DD/YYYY");
    case Rule::None:
    case Rule::Digits:
    case Rule::Time:
    case Rule::Money:
        break;
    }
    // None, Digits, Time and Money give empty text.
    return {};
}

} // namespace keyrules
