/*
 * Works out the number a moved team takes and moves that team within the running order. `move`
 * asks `numberAfter` for the new number before changing the list, so the "next team" it looks at
 * may be the source row itself.
 */
#include "teams/teammove.h"

#include "platform/numbertext.h"

namespace teammove {

namespace {

// `value` is written even when the text is not a number. Callers only trust it when the result is
// true.
bool isNumber(const QString& text, double* value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && !text.isEmpty();
}

} // namespace

QString rowText(const Team& team)
{
    return team.number + QStringLiteral("  ") + team.header + QStringLiteral("  ") + team.heeler;
}

// Example with target "4": next "7" gives "5" (7 - 4 > 1); next "5" gives "4A". Target "4A" gives
// "4B". Target "12" as the last row gives u = 14, so "13".
QString numberAfter(const TeamList& teams, qsizetype target)
{
    const QString t = teams.value(target).number.trimmed();
    double tValue = 0;
    const bool tIsNumber = isNumber(t, &tValue);
    QString u;
    if (target + 1 < teams.size())
        u = teams[target + 1].number.trimmed();
    else
        u = numbertext::plainForm(numbertext::decimalValue(t) + 2);
    double uValue = 0;
    const bool uIsNumber = isNumber(u, &uValue);

    QString number;
    if (tIsNumber && uIsNumber && uValue - tValue > 1)
        number = numbertext::plainForm(tValue + 1);
    else if (tIsNumber || t.isEmpty() || !t.back().isLetter())
        number = t + u'A';
    else if (t.back() == u'Z' || t.back() == u'z')
        number = t + u'A'; // past Z the letters start over behind it: 4Z, 4ZA
    else
        number = t.left(t.size() - 1) + QChar(t.back().unicode() + 1);
    return u' ' + number;
}

bool move(TeamList& teams, qsizetype source, qsizetype target)
{
    if (source == target || source < 0 || target < 0 || source >= teams.size() ||
        target >= teams.size())
        return false;
    Team moved = teams[source];
    moved.number = numberAfter(teams, target);
    teams.removeAt(source);
    // Removing an earlier source shifts the target down one, so inserting at `target` lands right
    // after it. For example, with source 1 and target 3, the old target is at 2 after the removal
    // and the team goes in at 3. A later source leaves the target index as it was.
    const qsizetype after = source < target ? target : target + 1;
    teams.insert(after, moved);
    return true;
}

} // namespace teammove
