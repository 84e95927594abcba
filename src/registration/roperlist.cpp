/*
 * Shows the event's registration records as a read-only table with single-row selection.
 * showRecords parses each record into four visible cells and six hidden ones, fitColumns sizes the
 * visible columns from the table's current width, and clearRecords empties the table back to one
 * blank row.
 */
#include "registration/roperlist.h"

#include "events/registrationfile.h"

#include <QHeaderView>
#include <cmath>

namespace {

constexpr int kColumns = 10;
// Design widths in twips of the four visible columns; together they take 7100 twips.
constexpr int kColumnWidths[4] = {3900, 1000, 1200, 1000};

} // namespace

RoperList::RoperList(QWidget* parent) : QTableWidget(1, kColumns, parent)
{
    setObjectName(QStringLiteral("Grid1"));
    // Only the visible columns get labels; columns 4 to 9 are hidden below.
    setHorizontalHeaderLabels({QStringLiteral("NAME"), QStringLiteral("RATING"),
                               QStringLiteral("POSITION"), QStringLiteral("ENTRIES")});
    verticalHeader()->hide();
    // Each row is one text line plus 6 pixels high.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 4; c < kColumns; ++c)
        setColumnHidden(c, true);
}

void RoperList::showRecords(const QStringList& records)
{
    clearContents();
    // clearContents removed the old items but kept the row count, which is reset here; with no
    // records a single empty row remains.
    setRowCount(std::max<int>(1, static_cast<int>(records.size())));
    for (int row = 0; row < records.size(); ++row) {
        const RoperRecord r = RoperRecord::parse(records[row]);
        const QString cells[kColumns] = {r.displayName(),
                                         r.rating,
                                         r.position,
                                         r.entries,
                                         QString(30, u' '),
                                         records[row],
                                         r.isBuddy() ? QStringLiteral("Y") : QStringLiteral("N"),
                                         r.pairTag,
                                         u' ' + r.idType,
                                         u' ' + r.idNumber};
        for (int c = 0; c < kColumns; ++c)
            setItem(row, c, new QTableWidgetItem(cells[c]));
    }
}

void RoperList::clearRecords()
{
    // Dropping to zero rows first removes every item, so the one row left is blank.
    setRowCount(0);
    setRowCount(1);
}

void RoperList::fitColumns(double designInnerWidth)
{
    const int inner = width();
    for (int c = 0; c < 4; ++c) {
        // Each fraction is rounded to four decimals before scaling: 3900 / 7455 = 0.52314 gives
        // 0.5231, and a table 745 pixels wide then makes column 0 389 pixels.
        const double fraction = std::round(kColumnWidths[c] / designInnerWidth * 10000.0) / 10000.0;
        setColumnWidth(c, static_cast<int>(fraction * inner));
    }
}
