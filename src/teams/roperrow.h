#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One registered roper as the team builder lists him and the drawing takes him.
struct RoperRow {
    QString name;     // first, middle and last name joined by one blank each
    QString rating;   // as registered ("3", "3.5")
    QString position; // "HEADER" or "HEELER"; anything but "HEADER" heels
    QString entries;  // how many teams he enters
    QString buddy;    // "Y" for a member of a buddy pair, else "N"
    QString pairTag;  // the pair tag as stored (" 1= 2") for a buddy, else empty
    bool operator==(const RoperRow&) const = default;

    bool isHeader() const { return position == QLatin1String("HEADER"); }
    bool isBuddy() const { return buddy == QLatin1String("Y"); }
    // The roper as he stands in every pool and in the team list.
    QString entryText() const;
    int wholeEntries() const;
    // The number after "=" in the pair tag; 0 for a single roper.
    int pairTimes() const;
};

// Registration records as roper rows, read by the registration file's own record reader.
namespace roperrows {

RoperRow fromRecord(const QString& record);
QList<RoperRow> fromRecords(const QStringList& records);

} // namespace roperrows
