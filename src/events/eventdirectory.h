#pragma once

#include "shell/state/currentevent.h"

#include <QString>
#include <QStringList>

// The event directory "R$TRDB.DAT": line 1 the last event number issued ("000" when none),
// then one line per event, "name;file", in the order the events were created.
namespace eventdirectory {

struct Line {
    QString name; // up to the first ";"
    QString file; // the rest of the line; empty when the line holds no ";"
};
Line splitLine(const QString& line);
QString joinLine(const QString& name, const QString& file);

// Reads the directory into event.directory and event.lastEventNumber, creating the file with
// "000" first when it is missing. False when it can be neither created nor read.
bool read(const QString& programDirectory, CurrentEvent& event);

// Writes the last event number (at least three digits) and the directory lines.
bool write(const QString& programDirectory, const CurrentEvent& event);

// Creates an event named `name`: the next event number, a directory line and a registration
// file holding "TR#=3;1;1;3". The new event becomes the current one (empty record list, header
// of a new event). Never overwrites the files of an earlier event. False (and nothing changed
// in the event, the reason in `problem`) when the next number would fall outside 1 to
// kMaxEventNumber or the files cannot be written.
constexpr int kMaxEventNumber = 9999;
bool createEvent(const QString& programDirectory, CurrentEvent& event, const QString& name,
                 QString* problem = nullptr);

// Deletes every file of the event whose registration file is `registrationFile`: the files
// "R?tr" + nnn + "*.DAT". Nothing is deleted unless nnn is digits; a file that is just as well a
// file of another listed event with a longer number (event 100 and event 1000) is kept.
// Returns the names deleted.
QStringList deleteEventFiles(const QString& programDirectory, const QString& registrationFile,
                             const QStringList& directory);

} // namespace eventdirectory
