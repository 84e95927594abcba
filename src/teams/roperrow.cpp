/*
 * Turns registration records into RoperRow values and derives from a row the entry text and the
 * whole numbers the drawing needs, reading every number through numbertext.
 */
#include "teams/roperrow.h"

#include "events/registrationfile.h"
#include "platform/numbertext.h"
#include "teams/teamlist.h"

QString RoperRow::entryText() const
{
    return entrytext::make(numbertext::decimalValue(rating), name);
}

int RoperRow::wholeEntries() const
{
    return numbertext::wholeValue(entries);
}

int RoperRow::pairTimes() const
{
    if (!isBuddy())
        return 0;
    // Read like every whole number of the files, so a damaged tag cannot overflow the int.
    const qsizetype eq = pairTag.indexOf(u'=');
    // For the tag " 1= 2" the text after "=" is " 2", read as 2; a tag with no "=" gives 0.
    return eq < 0 ? 0 : numbertext::wholeValue(pairTag.mid(eq + 1));
}

namespace roperrows {

RoperRow fromRecord(const QString& record)
{
    const RoperRecord r = RoperRecord::parse(record);
    // Rating and entries are trimmed, and buddy becomes exactly "Y" or "N", which is the only form
    // isBuddy() compares against.
    return {r.displayName(),
            r.rating.trimmed(),
            r.position,
            r.entries.trimmed(),
            r.isBuddy() ? QStringLiteral("Y") : QStringLiteral("N"),
            r.pairTag};
}

QList<RoperRow> fromRecords(const QStringList& records)
{
    QList<RoperRow> rows;
    rows.reserve(records.size());
    for (const QString& record : records)
        rows.append(fromRecord(record));
    return rows;
}

} // namespace roperrows
