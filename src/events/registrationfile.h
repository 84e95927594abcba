#pragma once

#include "shell/state/currentevent.h"

#include <QString>
#include <QStringList>

// One roper record of a registration file:
//   FIRST;MIDDLE;LAST;rating;POSITION;entries; IDTYPE; IDNUMBER[; n= t]
// where the optional last field is the pair tag of a buddy pair (pair number "=" pair times,
// both in signed form).
struct RoperRecord {
    QString firstName;
    QString middleName;
    QString lastName;
    QString rating;   // as typed
    QString position; // "HEADER" or "HEELER"
    QString entries;  // as typed
    QString idType;
    QString idNumber; // as typed, may be empty
    QString pairTag;  // e.g. " 1= 2"; empty for a single roper

    bool isBuddy() const { return !pairTag.isEmpty(); }
    double ratingValue() const;
    int entriesValue() const;
    double pairNumber() const; // from the pair tag; 0 for a single roper
    double pairTimes() const;

    // First, middle and last name joined by single blanks, as the lists show them.
    QString displayName() const;

    static RoperRecord parse(const QString& line);
    QString format() const;

    static QString makePairTag(double pairNumber, double pairTimes);
    // Pair tags compare without the blanks around them.
    static bool samePair(const QString& tagA, const QString& tagB);
};

namespace registrationfile {

// The header line of the event's numbers, each in signed form: "TR#= 11; 4; 9; 10".
QString headerLine(const CurrentEvent& event);
// The single line of a newly created event's file.
inline QString newEventLine()
{
    return QStringLiteral("TR#=3;1;1;3");
}

// Sets the header fields from a "TR#=" line holding one, two or four numbers.
void applyHeader(const QString& line, CurrentEvent& event);

// Reads the file into the event's records (and header fields when the first line is a header).
// False when the file cannot be read; the event is then left as it was.
bool read(const QString& path, CurrentEvent& event);

// Writes the header and every record, whole and atomically.
bool write(const QString& path, const CurrentEvent& event, QString* error = nullptr);

// The registration file of the current event, or empty text when the event names no usable
// registration file.
QString pathOf(const QString& programDirectory, const CurrentEvent& event);

} // namespace registrationfile
