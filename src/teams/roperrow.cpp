#include "teams/roperrow.h"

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
    const qsizetype equals = pairTag.indexOf(u'=');
    return equals < 0 ? 0 : numbertext::wholeValue(pairTag.mid(equals + 1));
}

namespace roperrows {

RoperRow fromRecord(const QString& record)
{
    const QStringList fields = record.split(u';');
    RoperRow row;
    row.name = fields.value(0).trimmed() + u' ' + fields.value(1).trimmed() + u' ' +
               fields.value(2).trimmed();
    row.rating = fields.value(3).trimmed();
    row.position = fields.value(4).trimmed();
    row.entries = fields.value(5).trimmed();
    if (fields.size() > 8) {
        row.buddy = QStringLiteral("Y");
        row.pairTag = fields.value(8);
    } else {
        row.buddy = QStringLiteral("N");
    }
    return row;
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
