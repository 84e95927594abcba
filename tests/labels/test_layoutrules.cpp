/*
 * Checks the layout rules on their own, without windows: set applies a typed value to one field,
 * clamps it and re-fits label width or height so the sheet stays filled. Spin steps a field up or
 * down within its limits, format shows a value as the field does, and parse reads typed text back.
 * Every case starts from Avery 5161 and compares whole stocks, so a change that wrongly moves
 * another field also fails.
 */
#include "labels/layoutrules.h"

#include <QTest>

using layoutrules::Field;

namespace {

// Avery 5161: two columns of 4" x 1" labels on a letter sheet, filling it exactly.
LabelStock avery5161()
{
    // The sheet is filled exactly: across, 2 labels x 4 + one 0.1875 gap + two 0.15625 edges =
    // 8.5; down, 10 x 1 + two 0.5 edges = 11.
    return {QStringLiteral("Avery - 5161"),
            8.5f,
            11,
            4,
            1,
            2,
            10,
            0.5f,
            0.15625f,
            0.1875f,
            0,
            0.1f,
            0.1f,
            0.05f,
            0.05f,
            QStringLiteral("LF")};
}

// What a change is expected to leave: the named field values, the rest as they were.
struct Change {
    // The field given to set, and the value typed into it.
    Field field;
    double typed;
};

} // namespace

// Both types are used as QTest data columns, which needs them registered as metatypes.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(LabelStock)

class TestLayoutRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldRules_data();
    void fieldRules();
    void spinArrows_data();
    void spinArrows();
    void formats_data();
    void formats();
    void parseReadsUpToTheInchMark_data();
    void parseReadsUpToTheInchMark();
    void shrunkWidthFillsTheSheetExactly();
    void zeroColumnsOrRowsKeepTheSize();
};

void TestLayoutRules::fieldRules_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<LabelStock>("expected");
    const LabelStock s = avery5161();
    // Copies the base stock and applies one edit, so each row states only what differs from 5161.
    auto with = [&](auto edit) {
        LabelStock e = s;
        edit(e);
        return e;
    };

    // Two gaps and two edges now: (8.5 - 0.6875) / 3 = 2.6041...
    QTest::newRow("2 to 3 columns shrinks the width")
        << Change{Field::Columns, 3} << with([](LabelStock& e) {
               e.columns = 3;
               e.labelWidth = float((8.5 - (2 * 0.1875 + 2 * 0.15625)) / 3);
           });
    // The width is fitted for 15 columns first: (8.5 - (14 x 0.1875 + 0.3125)) / 15 = 0.3708...,
    // and only then is the count cut to 9.
    QTest::newRow("15 columns fit for 15, then stop at 9")
        << Change{Field::Columns, 15} << with([](LabelStock& e) {
               e.columns = 9;
               e.labelWidth = float((8.5 - (14 * 0.1875 + 2 * 0.15625)) / 15);
           });
    QTest::newRow("one column leaves a fitting width")
        << Change{Field::Columns, 1} << with([](LabelStock& e) { e.columns = 1; });
    // Height fitted for 30 rows, (11 - 1.0) / 30 = 0.333..., then rows cut to 25.
    QTest::newRow("30 rows fit for 30, then stop at 25")
        << Change{Field::Rows, 30} << with([](LabelStock& e) {
               e.rows = 25;
               e.labelHeight = float((11 - 1.0) / 30);
           });
    QTest::newRow("sheet width 15 stops at 12")
        << Change{Field::PageWidth, 15} << with([](LabelStock& e) { e.pageWidth = 12; });
    QTest::newRow("narrower sheet shrinks the labels")
        << Change{Field::PageWidth, 8} << with([](LabelStock& e) {
               e.pageWidth = 8;
               e.labelWidth = float((8 - 0.5) / 2);
           });
    QTest::newRow("sheet height 20 stops at 13")
        << Change{Field::PageHeight, 20} << with([](LabelStock& e) { e.pageHeight = 13; });
    // The sheet width is clamped to 0, which leaves no room, so the label width is 0 too.
    QTest::newRow("negative sheet width is 0, labels as narrow as can be")
        << Change{Field::PageWidth, -3} << with([](LabelStock& e) {
               e.pageWidth = 0;
               e.labelWidth = 0;
           });
    // A width of 6 is cut back to 4, the widest that fits two columns, so the expected stock is
    // the base one.
    QTest::newRow("label too wide is cut to the largest that fits")
        << Change{Field::LabelWidth, 6} << s;
    QTest::newRow("smaller label stays")
        << Change{Field::LabelWidth, 3.5} << with([](LabelStock& e) { e.labelWidth = 3.5f; });
    QTest::newRow("negative label width is 0")
        << Change{Field::LabelWidth, -1} << with([](LabelStock& e) { e.labelWidth = 0; });
    QTest::newRow("label too tall is cut") << Change{Field::LabelHeight, 1.5} << s;
    QTest::newRow("wider left edge narrows the labels")
        << Change{Field::MarginL, 0.5} << with([](LabelStock& e) {
               e.marginL = 0.5f;
               e.labelWidth = float((8.5 - (0.1875 + 1.0)) / 2);
           });
    QTest::newRow("negative left edge is 0")
        << Change{Field::MarginL, -0.2} << with([](LabelStock& e) { e.marginL = 0; });
    QTest::newRow("lower top edge shortens the labels")
        << Change{Field::MarginT, 1} << with([](LabelStock& e) {
               e.marginT = 1;
               e.labelHeight = 0.9f;
           });
    QTest::newRow("negative top edge is 0")
        << Change{Field::MarginT, -1} << with([](LabelStock& e) { e.marginT = 0; });
    QTest::newRow("wider column distance narrows the labels")
        << Change{Field::ColumnSpacing, 0.5} << with([](LabelStock& e) {
               e.columnSpacing = 0.5f;
               e.labelWidth = float((8.5 - (0.5 + 0.3125)) / 2);
           });
    // A negative row distance becomes 0, which is already 5161's value, so nothing changes.
    QTest::newRow("negative row distance is 0") << Change{Field::RowSpacing, -0.1} << s;
    QTest::newRow("row distance shortens the labels")
        << Change{Field::RowSpacing, 0.1} << with([](LabelStock& e) {
               e.rowSpacing = 0.1f;
               e.labelHeight = float((11 - (0.9 + 1.0)) / 10);
           });
    // The left label margin is capped at width 4 less the right margin 0.1 = 3.9; the other three
    // rows follow the same rule.
    QTest::newRow("label margin left cut back to width less right")
        << Change{Field::OffSetL, 5} << with([](LabelStock& e) { e.offSetL = 3.9f; });
    QTest::newRow("label margin right cut back to width less left")
        << Change{Field::OffSetR, 4} << with([](LabelStock& e) { e.offSetR = 3.9f; });
    QTest::newRow("label margin top cut back to height less bottom")
        << Change{Field::OffSetT, 2} << with([](LabelStock& e) { e.offSetT = 0.95f; });
    QTest::newRow("label margin bottom cut back to height less top")
        << Change{Field::OffSetB, 1} << with([](LabelStock& e) { e.offSetB = 0.95f; });
    QTest::newRow("negative label margin is 0")
        << Change{Field::OffSetL, -1} << with([](LabelStock& e) { e.offSetL = 0; });
}

void TestLayoutRules::fieldRules()
{
    QFETCH(Change, change);
    QFETCH(LabelStock, expected);
    LabelStock stock = avery5161();
    layoutrules::set(stock, change.field, change.typed);
    // Each value is offset by 1 before qFuzzyCompare, which cannot compare against 0, and a
    // failure names the field number with 9 significant digits.
    for (Field f : layoutrules::kFields)
        QVERIFY2(
            qFuzzyCompare(1 + layoutrules::value(stock, f), 1 + layoutrules::value(expected, f)),
            qPrintable(QStringLiteral("field %1: %2, expected %3")
                           .arg(int(f))
                           .arg(layoutrules::value(stock, f), 0, 'g', 9)
                           .arg(layoutrules::value(expected, f), 0, 'g', 9)));
}

void TestLayoutRules::spinArrows_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<double>("result");
    QTest::newRow("columns at 9 stay on up") << Field::Columns << 9.0 << true << 9.0;
    QTest::newRow("columns 1 to 2 on up") << Field::Columns << 1.0 << true << 2.0;
    QTest::newRow("columns at 1 stay on down") << Field::Columns << 1.0 << false << 1.0;
    QTest::newRow("rows at 1 stay on down") << Field::Rows << 1.0 << false << 1.0;
    QTest::newRow("rows at 25 stay on up") << Field::Rows << 25.0 << true << 25.0;
    QTest::newRow("label width steps a tenth") << Field::LabelWidth << 3.0 << false << 2.9;
    QTest::newRow("label width stops at 0") << Field::LabelWidth << 0.05 << false << 0.0;
    QTest::newRow("top edge stops at 0") << Field::MarginT << 0.0 << false << 0.0;
    QTest::newRow("label margin steps up") << Field::OffSetL << 0.1 << true << 0.2;
    QTest::newRow("sheet width stops at 12") << Field::PageWidth << 12.0 << true << 12.0;
    QTest::newRow("sheet width steps down") << Field::PageWidth << 8.5 << false << 8.4;
}

void TestLayoutRules::spinArrows()
{
    QFETCH(Field, field);
    QFETCH(double, start);
    QFETCH(bool, up);
    QFETCH(double, result);
    LabelStock stock = avery5161();
    // A narrower, shorter label leaves room, so an Up step is not cut back by the fit rules.
    stock.labelWidth = 3; // room to grow
    stock.labelHeight = 0.9f;
    layoutrules::set(stock, field, start);
    layoutrules::spin(stock, field, up);
    // Compared as floats, since the stock stores floats and 2.9 or 8.4 is not exact in either
    // type.
    QCOMPARE(float(layoutrules::value(stock, field)), float(result));
}

void TestLayoutRules::formats_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Sizes show as 0.0## with at least one decimal, margins and offsets as 0.000, and counts as
    // whole numbers with 0 shown empty; a tiny negative shows 0.000 with no sign.
    QTest::newRow("0.0## whole") << Field::PageHeight << 11.0 << "11.0\"";
    QTest::newRow("0.0## three decimals") << Field::LabelWidth << 2.625 << "2.625\"";
    QTest::newRow("0.0## two decimals") << Field::PageWidth << 8.25 << "8.25\"";
    QTest::newRow("0.0## rounds") << Field::LabelWidth << double(2.7083333f) << "2.708\"";
    QTest::newRow("0.000") << Field::MarginL << 0.15625 << "0.156\"";
    QTest::newRow("0.000 zero") << Field::OffSetB << 0.0 << "0.000\"";
    QTest::newRow("0.000 tiny negative") << Field::RowSpacing << -0.0001 << "0.000\"";
    QTest::newRow("## count") << Field::Columns << 3.0 << "3";
    QTest::newRow("## zero is empty") << Field::Rows << 0.0 << "";
}

void TestLayoutRules::formats()
{
    QFETCH(Field, field);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(layoutrules::format(field, value), text);
}

void TestLayoutRules::parseReadsUpToTheInchMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // The leading number is read and anything after it ignored; text without one gives 0, and a
    // second point ends the number.
    QTest::newRow("with inch mark") << "2.625\"" << 2.625;
    QTest::newRow("typed after the mark") << "4.0\"5" << 4.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("leading number") << " 3.5in" << 3.5;
    QTest::newRow("two points") << "3..0\"" << 3.0;
}

void TestLayoutRules::parseReadsUpToTheInchMark()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(layoutrules::parse(text), value);
}

void TestLayoutRules::shrunkWidthFillsTheSheetExactly()
{
    LabelStock stock = avery5161();
    layoutrules::set(stock, Field::Columns, 3);
    // kTolerance bounds the float error left in the sum across the sheet.
    QVERIFY(std::abs(layoutrules::acrossSum(stock) - 8.5) <= layoutrules::kTolerance);
    // Re-applying the rule to a stock that now fits changes nothing.
    const LabelStock fitted = stock;
    // Setting the fitted width to its own value must leave every field equal.
    layoutrules::set(stock, Field::LabelWidth, stock.labelWidth);
    QCOMPARE(stock, fitted);
}

void TestLayoutRules::zeroColumnsOrRowsKeepTheSize()
{
    LabelStock stock = avery5161();
    // With 0 columns and rows the fit is skipped: width and height stay 4 and 1 and the oversized
    // margin is kept as typed.
    layoutrules::set(stock, Field::Columns, 0);
    layoutrules::set(stock, Field::Rows, 0);
    layoutrules::set(stock, Field::MarginL, 5); // 2 x 5" is wider than the sheet
    layoutrules::set(stock, Field::MarginT, 6);
    QCOMPARE(stock.labelWidth, 4.0f);
    QCOMPARE(stock.labelHeight, 1.0f);
    QCOMPARE(stock.marginL, 5.0f);
}

QTEST_GUILESS_MAIN(TestLayoutRules)
#include "test_layoutrules.moc"
