/*
 * Checks sheetdrawing::draw, which places a label stock's sheet and its labels in twips at 288 to
 * the inch, one fifth of 1440, inside an area whose left and top the caller passes. The tests
 * cover where the sheet sits, the order, size and inner areas of the labels, stocks with no
 * columns or rows, and counts capped at kMostLabels each way.
 */
#include "labels/sheetdrawing.h"
#include "support/labelfixture.h"

#include <QTest>

namespace {

} // namespace

class TestSheetDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheetCentredAtOneFifthScale();
    void labelsColumnByColumnWithInnerAreas();
    void noColumnsOrRowsDrawOnlyTheSheet_data();
    void noColumnsOrRowsDrawOnlyTheSheet();
    void damagedCountsAreCapped();
};

void TestSheetDrawing::sheetCentredAtOneFifthScale()
{
    const sheetdrawing::Drawing d = sheetdrawing::draw(avery5160(), 4848, 1620);
    // The area is 3612 by 4092 from the passed corner, so an 8.5 by 11 inch sheet (2448 by 3168)
    // leaves 1164 across and 924 down to split evenly.
    QCOMPARE(d.area, QRectF(4848, 1620, 3612, 4092));
    // 8.5" x 11" at 288 twips an inch, centred across the area and down from 1440.
    QCOMPARE(d.sheet, QRectF(4848 + (3612 - 2448) / 2.0, 1440 + (4092 - 3168) / 2.0, 2448, 3168));
    const sheetdrawing::Drawing layout = sheetdrawing::draw(avery5160(), 5760, 1440);
    // The top is centred down from 1440 whatever top is passed, so moving it from 1620 to 1440
    // keeps it at 1440 + 462 = 1902, while the left follows the passed left by 5760 - 4848 = 912.
    QCOMPARE(layout.sheet.top(), d.sheet.top());
    QCOMPARE(layout.sheet.left() - d.sheet.left(), 5760.0 - 4848.0);
}

void TestSheetDrawing::labelsColumnByColumnWithInnerAreas()
{
    const sheetdrawing::Drawing d = sheetdrawing::draw(avery5160(), 4848, 1620);
    // Thirty labels, ten to a column, since index 10 starts the second column.
    QCOMPARE(d.labels.size(), 30);
    // The first label sits 0.1875 inch in from the left edge and 0.5 inch down: 54 and 144 twips.
    const QPointF corner = d.sheet.topLeft() + QPointF(0.1875 * 288, 0.5 * 288);
    QCOMPARE(d.labels[0].outline, QRectF(corner, QSizeF(2.625 * 288, 288)));
    QCOMPARE(d.labels[1].outline.topLeft(), corner + QPointF(0, 288)); // down the first column
    // The next column starts one label width plus a 0.125 inch gap across: 2.75 * 288 = 792 twips.
    QCOMPARE(d.labels[10].outline.topLeft(), corner + QPointF((2.625 + 0.125) * 288, 0));
    const QRectF inner = d.labels[0].inner;
    // The inner area is inset 0.1 inch at the sides and 0.05 inch at top and bottom, 28.8 and 14.4
    // twips; the values are compared as float, to fewer digits than double.
    QCOMPARE(float(inner.left() - corner.x()), float(0.1 * 288));
    QCOMPARE(float(inner.top() - corner.y()), float(0.05 * 288));
    QCOMPARE(float(inner.width()), float((2.625 - 0.2) * 288));
    QCOMPARE(float(inner.height()), float((1 - 0.1) * 288));
}

void TestSheetDrawing::noColumnsOrRowsDrawOnlyTheSheet_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("no columns") << 0 << 10;
    QTest::newRow("no rows") << 3 << 0;
    // Negative counts draw no labels, the same as zero.
    QTest::newRow("negative") << -1 << -1;
}

void TestSheetDrawing::noColumnsOrRowsDrawOnlyTheSheet()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    LabelStock stock = avery5160();
    stock.columns = columns;
    stock.rows = rows;
    const sheetdrawing::Drawing d = sheetdrawing::draw(stock, 4848, 1620);
    QVERIFY(d.labels.isEmpty());
    // The sheet keeps its full size when there are no labels to place.
    QCOMPARE(d.sheet.size(), QSizeF(2448, 3168));
}

void TestSheetDrawing::damagedCountsAreCapped()
{
    LabelStock stock = avery5160();
    // A count near the int limit squared would overflow, so draw caps each count before
    // multiplying.
    stock.columns = 2000000000;
    stock.rows = 2000000000;
    const sheetdrawing::Drawing d = sheetdrawing::draw(stock, 4848, 1620);
    QCOMPARE(d.labels.size(), sheetdrawing::kMostLabels * sheetdrawing::kMostLabels);
}

QTEST_GUILESS_MAIN(TestSheetDrawing)
#include "test_sheetdrawing.moc"
