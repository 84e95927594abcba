/*
 * Reads the current event's registration file into the event's records, taking the roping number,
 * next pair number and minimums from an optional leading "TR#=" line. It also decides which
 * numbered ropings those minimums allow.
 */
#include "teams/teamevent.h"

#include "events/currentevent.h"
#include "platform/numbertext.h"
#include "platform/textfile.h"
#include "shell/programstate.h"

namespace teamevent {

void readHeader(const QString& line, CurrentEvent& event)
{
    // mid(4) skips "TR#=".
    const QStringList numbers = line.mid(4).split(u';');
    event.ropingNumber = numbertext::decimalValue(numbers.value(0));
    event.nextPairNumber = numbers.size() >= 2 ? numbertext::decimalValue(numbers[1]) : 1;
    // With two or three numbers, both minimums keep their defaults of 1 and 3.
    event.minimumByRatings = numbers.size() >= 4 ? numbertext::decimalValue(numbers[2]) : 1;
    event.minimumByPairs = numbers.size() >= 4 ? numbertext::decimalValue(numbers[3]) : 3;
}

bool load(ProgramState& state)
{
    CurrentEvent& event = state.event;
    if (event.file.isEmpty())
        return false;
    const auto lines = textfile::readLines(textfile::resolveCase(state.pathOf(event.file)));
    if (!lines)
        return false;
    QStringList records;
    for (const QString& line : *lines)
        records.append(line.trimmed());
    if (!records.isEmpty() && records.first().startsWith(QLatin1String("TR#="))) {
        readHeader(records.first(), event);
        records.removeFirst();
    }
    // Only trailing blank records are dropped; blank records between others stay.
    while (!records.isEmpty() && records.last().isEmpty())
        records.removeLast();
    event.records = records;
    return true;
}

bool ropingItemEnabled(const CurrentEvent& event, int ropingNumber)
{
    // Minimums of 5 and 4 disable roping numbers 3 and 4 and enable 5 and up.
    return ropingNumber >= event.minimumByRatings && ropingNumber >= event.minimumByPairs;
}

} // namespace teamevent
