// The event directory "R$TRDB.DAT", then an event created from it.
#include "events/eventdirectory.h"
#include "events/eventfilenames.h"
#include "fuzzinput.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input is written as the directory file that read then finds in the program directory.
    fuzzinput::write(data, size, eventfiles::directoryFile());
    const QString dir = fuzzinput::programDirectory();
    CurrentEvent event;
    if (eventdirectory::read(dir, event)) {
        QString problem;
        // A created event's file is removed so the next input starts without it.
        if (eventdirectory::createEvent(dir, event, QStringLiteral("Fuzz"), &problem))
            QFile::remove(dir + event.file);
        // Lines are split whether or not creation succeeded.
        for (const QString& line : event.directory)
            eventdirectory::splitLine(line);
    }
    return 0;
}
