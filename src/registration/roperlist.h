#pragma once

#include <QTableWidget>

// "Registered Ropers": one row per record of the event's registration file. The first four
// columns are shown; the hidden ones keep what the row menu needs of the record.
class RoperList : public QTableWidget {
public:
    explicit RoperList(QWidget* parent);

    // At least one row, so that the empty list still shows its grid.
    void showRecords(const QStringList& records);
    void clearRecords();
    // Column widths in the design's proportions of the window's inner width.
    void fitColumns(double designInnerWidth);
};
