/*
 * Reads and writes the event directory and creates and deletes events on top of it. read fills the
 * event's last number and its directory lines. createEvent picks a free number and writes the new
 * registration file and then the directory. Only after both writes succeed does it replace the
 * caller's event. deleteEventFiles removes the files that match one event's number text. Directory
 * lines are split at the first ";", which is why names refuse ";".
 */
#include "events/eventdirectory.h"

#include "events/eventfilenames.h"
#include "events/registrationfile.h"
#include "platform/numbertext.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace eventdirectory {

Line splitLine(const QString& line)
{
    // "Spring;R$TR001.DAT" gives the name "Spring" and the file "R$TR001.DAT"; any later ";" stays
    // in the file part.
    const qsizetype semi = line.indexOf(u';');
    if (semi < 0)
        return {line, QString()};
    return {line.left(semi), line.mid(semi + 1)};
}

QString joinLine(const QString& name, const QString& file)
{
    return name + u';' + file;
}

bool read(const QString& programDirectory, CurrentEvent& event)
{
    const QString path = programDirectory + eventfiles::directoryFile();
    // An existing file is never rewritten here; a missing one is created with "000" before it is
    // read.
    if (!textfile::exists(path) && !textfile::writeLines(path, {QStringLiteral("000")}))
        return false;
    const std::optional<QStringList> lines = textfile::readLines(path);
    if (!lines)
        return false;
    // An empty file gives last number 0.
    event.lastEventNumber = lines->isEmpty() ? 0 : numbertext::wholeValue(lines->first());
    event.directory.clear();
    // Lines are trimmed and blank ones dropped, so the next write stores the directory without
    // them.
    for (qsizetype i = 1; i < lines->size(); ++i) {
        const QString line = lines->at(i).trimmed();
        if (!line.isEmpty())
            event.directory.append(line);
    }
    return true;
}

bool write(const QString& programDirectory, const CurrentEvent& event)
{
    // numberText pads the number to at least three digits, for example 7 as "007".
    QStringList lines{eventfiles::numberText(event.lastEventNumber)};
    lines.append(event.directory);
    return textfile::writeLines(
        textfile::resolveCase(programDirectory + eventfiles::directoryFile()), lines);
}

bool createEvent(const QString& programDirectory, CurrentEvent& event, const QString& name,
                 QString* problem)
{
    const auto refuse = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return false;
    };
    const QString notWritten =
        QStringLiteral("The new event could not be written to the program folder.");
    // A damaged first line must not hand out the number of an event whose file is still there.
    qint64 number = qint64(event.lastEventNumber) + 1;
    // A number whose registration file already exists is skipped: with last number 4 and
    // R$TR005.DAT present, the new event gets 6.
    while (number >= 1 && number <= kMaxEventNumber &&
           textfile::exists(programDirectory + eventfiles::registrationFile(eventfiles::numberText(
                                                   static_cast<int>(number)))))
        ++number;
    // A damaged first line of -5 yields -4 and is refused, and so is 9999 with every later number
    // used up, which yields 10000.
    if (number < 1 || number > kMaxEventNumber)
        return refuse(
            QStringLiteral("The event directory %1 gives the new event the number %2; "
                           "event numbers run from 1 to %3. No event was created.")
                .arg(QDir::toNativeSeparators(programDirectory + eventfiles::directoryFile()))
                .arg(number)
                .arg(kMaxEventNumber));
    const QString file =
        eventfiles::registrationFile(eventfiles::numberText(static_cast<int>(number)));

    // The work is done on a copy, so any failure leaves the caller's event as it was.
    CurrentEvent next = event;
    next.lastEventNumber = static_cast<int>(number);
    next.directory.append(joinLine(name, file));
    // The registration file is written first; if the directory write then fails, that file is
    // removed so no unlisted event is left behind.
    if (!textfile::writeLines(programDirectory + file, {registrationfile::newEventLine()}))
        return refuse(notWritten);
    if (!write(programDirectory, next)) {
        QFile::remove(programDirectory + file);
        return refuse(notWritten);
    }
    next.name = name;
    next.file = file;
    next.records.clear();
    // The header is taken from the same line just written, so the event in memory matches its
    // file.
    registrationfile::applyHeader(registrationfile::newEventLine(), next);
    event = next;
    return true;
}

QStringList deleteEventFiles(const QString& programDirectory, const QString& registrationFile,
                             const QStringList& directory)
{
    // A number text that is not digits yields empty text, and then nothing is deleted.
    const QString nnn = eventfiles::numberTextOf(registrationFile);
    if (nnn.isEmpty())
        return {};
    const auto patternFor = [](const QString& number) {
        return QRegularExpression(QStringLiteral("^R.tr") + number + QStringLiteral(".*\\.DAT$"),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    const QRegularExpression own = patternFor(nnn);
    QList<QRegularExpression> longer;
    for (const QString& line : directory) {
        const QString other = eventfiles::numberTextOf(splitLine(line).file);
        // While deleting event 100 with event 1000 listed, R#tr1000.DAT matches both patterns and
        // is kept.
        if (other.size() > nnn.size() && other.startsWith(nnn))
            longer.append(patternFor(other));
    }

    QStringList deleted;
    const QDir dir(programDirectory);
    // Hidden files are listed too, so they are matched like any other file.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        // A save cut short leaves a temporary file named after the file it was saving.
        const QString saved = textfile::savedNameOf(name);
        // A leftover temporary file is matched by the name it was saving but removed under its own
        // name.
        const QString file = saved.isEmpty() ? name : saved;
        if (!own.match(file).hasMatch())
            continue;
        bool another = false;
        for (const QRegularExpression& re : longer)
            another = another || re.match(file).hasMatch();
        // A file that cannot be removed is left out of the returned names.
        if (!another && QFile::remove(dir.filePath(name)))
            deleted.append(name);
    }
    return deleted;
}

} // namespace eventdirectory
