#pragma once

#include <QStringList>

struct CurrentEvent;
struct ProgramState;

// The team builder's view of the current event. Reading the registration file belongs to the
// events code; until the team builder uses it, this is the one place that reads it here.
namespace teamevent {

// Reads the current event's registration file into the event's records and header fields.
// False (and the event left as it was) when the file does not exist.
bool load(ProgramState& state);

// The header fields of a registration file's first line "TR#=n;n;n;n" (one, two or four numbers).
void readHeader(const QString& line, CurrentEvent& event);

// The roping numbers 3 to 11 the event's minimums allow on the "Numbered Roping" menu.
bool ropingItemEnabled(const CurrentEvent& event, int ropingNumber);

} // namespace teamevent
