/*
 * Edits a stock one field at a time and keeps its labels on the sheet. value, set and spin reach
 * the twelve lengths through lengthOf and the two counts directly. set bounds the typed number,
 * then runs the fit rule of the field's direction, shrinking the label width or height when the
 * columns or rows overrun the sheet. format and parse turn values into a field's text with its
 * inch mark and back.
 */
#include "labels/layoutrules.h"

#include "platform/numbertext.h"

#include <algorithm>
#include <cmath>

namespace layoutrules {
namespace {

// Returns a reference, so set writes into the stock in place; the counts have no length, and
// asking for one never returns.
float& lengthOf(LabelStock& s, Field field)
{
    switch (field) {
    case Field::PageWidth:
        return s.pageWidth;
    case Field::PageHeight:
        return s.pageHeight;
    case Field::LabelWidth:
        return s.labelWidth;
    case Field::LabelHeight:
        return s.labelHeight;
    case Field::MarginT:
        return s.marginT;
    case Field::MarginL:
        return s.marginL;
    case Field::ColumnSpacing:
        return s.columnSpacing;
    case Field::RowSpacing:
        return s.rowSpacing;
    case Field::OffSetL:
        return s.offSetL;
    case Field::OffSetT:
        return s.offSetT;
    case Field::OffSetR:
        return s.offSetR;
    case Field::OffSetB:
        return s.offSetB;
    case Field::Columns:
    case Field::Rows:
        break;
    }
    Q_UNREACHABLE();
}

bool isCount(Field field)
{
    return field == Field::Columns || field == Field::Rows;
}

// Clamping to ±1e6 before the cast keeps it within int; NaN and infinity read as 0.
int countOf(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(value, -1e6, 1e6));
}

float limited(double value, double low, double high)
{
    return static_cast<float>(std::max(low, std::min(value, high)));
}

void notNegative(float& value)
{
    if (value < 0)
        value = 0;
}

} // namespace

// For example, 3 columns 2.625 wide, 0.125 apart, with 0.1875 margins: 0.25 + 7.875 + 0.375 = 8.5,
// which fits an 8.5 sheet.
double acrossSum(const LabelStock& s)
{
    return (s.columns - 1) * double(s.columnSpacing) + s.columns * double(s.labelWidth) +
           2 * double(s.marginL);
}

double downSum(const LabelStock& s)
{
    return (s.rows - 1) * double(s.rowSpacing) + s.rows * double(s.labelHeight) +
           2 * double(s.marginT);
}

bool fitsAcross(const LabelStock& s)
{
    return acrossSum(s) <= s.pageWidth + kTolerance;
}

bool fitsDown(const LabelStock& s)
{
    return downSum(s) <= s.pageHeight + kTolerance;
}

void fitAcross(LabelStock& s)
{
    if (fitsAcross(s) || s.columns == 0)
        return;
    // With an 8.5 sheet, 3 columns, 0.125 spacing and 0.1875 margins, rest is 8.5 - 0.625 = 7.875
    // and each label becomes 2.625 wide; a negative rest gives width 0.
    const double rest =
        double(s.pageWidth) - ((s.columns - 1) * double(s.columnSpacing) + 2 * double(s.marginL));
    s.labelWidth = static_cast<float>(rest / s.columns);
    notNegative(s.labelWidth); // a label cannot be narrower than nothing
}

void fitDown(LabelStock& s)
{
    if (fitsDown(s) || s.rows == 0)
        return;
    const double rest =
        double(s.pageHeight) - ((s.rows - 1) * double(s.rowSpacing) + 2 * double(s.marginT));
    s.labelHeight = static_cast<float>(rest / s.rows);
    notNegative(s.labelHeight);
}

double value(const LabelStock& s, Field field)
{
    if (field == Field::Columns)
        return s.columns;
    if (field == Field::Rows)
        return s.rows;
    return lengthOf(const_cast<LabelStock&>(s), field);
}

void set(LabelStock& s, Field field, double typed)
{
    if (!std::isfinite(typed))
        typed = 0;
    switch (field) {
    case Field::PageWidth:
        // The page width stays within 0 to 12 inches and the height within 0 to 13.
        s.pageWidth = limited(typed, 0, 12);
        fitAcross(s);
        return;
    case Field::PageHeight:
        s.pageHeight = limited(typed, 0, 13);
        fitDown(s);
        return;
    case Field::Columns:
        s.columns = countOf(typed);
        // The label width is fitted to the count as typed, before the count is clamped to 0 to 9.
        fitAcross(s);
        s.columns = std::clamp(s.columns, 0, 9);
        return;
    case Field::Rows:
        s.rows = countOf(typed);
        fitDown(s);
        s.rows = std::clamp(s.rows, 0, 25);
        return;
    case Field::OffSetL:
        // An offset can take at most what the opposite offset leaves of the label: width 2.625
        // with OffSetR 0.5 caps OffSetL at 2.125; a negative cap gives 0.
        s.offSetL = limited(std::min(typed, double(s.labelWidth) - s.offSetR), 0, 1e6);
        return;
    case Field::OffSetR:
        s.offSetR = limited(std::min(typed, double(s.labelWidth) - s.offSetL), 0, 1e6);
        return;
    case Field::OffSetT:
        s.offSetT = limited(std::min(typed, double(s.labelHeight) - s.offSetB), 0, 1e6);
        return;
    case Field::OffSetB:
        s.offSetB = limited(std::min(typed, double(s.labelHeight) - s.offSetT), 0, 1e6);
        return;
    default:
        break;
    }
    // Sizes, edges and distances: the fit rule of their direction, then nothing below 0.
    float& length = lengthOf(s, field);
    // The value is used by the fit rule first and raised to 0 only afterwards.
    length = static_cast<float>(std::clamp(typed, -1e6, 1e6));
    const bool across =
        field == Field::LabelWidth || field == Field::MarginL || field == Field::ColumnSpacing;
    if (across)
        fitAcross(s);
    else
        fitDown(s);
    notNegative(length);
}

void spin(LabelStock& s, Field field, bool up)
{
    if (isCount(field)) {
        const int high = field == Field::Columns ? 9 : 25;
        const int now = countOf(value(s, field));
        set(s, field, std::clamp(now + (up ? 1 : -1), 1, high));
        return;
    }
    // Each arrow moves a length by 0.1 inch; going down, every length but the sheet's stops at 0.
    double next = value(s, field) + (up ? 0.1 : -0.1);
    const bool sheet = field == Field::PageWidth || field == Field::PageHeight;
    if (!up && !sheet)
        next = std::max(next, 0.0);
    set(s, field, next);
}

QString format(Field field, double value)
{
    if (isCount(field)) {
        const long long whole = std::llround(value);
        return whole == 0 ? QString() : QString::number(whole); // "##" shows 0 as nothing
    }
    if (std::abs(value) < 0.0005)
        value = 0; // no "-0.000"
    QString text = QString::number(value, 'f', 3);
    const bool shortForm = field == Field::PageWidth || field == Field::PageHeight ||
                           field == Field::LabelWidth || field == Field::LabelHeight;
    // Trailing zeros go while two or more decimals remain: 2.500 shows 2.5" and 3.000 shows 3.0",
    // while other lengths keep three decimals, as in 0.125".
    if (shortForm) { // "0.0##": one to three decimals
        while (text.endsWith(u'0') && text.indexOf(u'.') < text.size() - 2)
            text.chop(1);
    }
    return text + u'"';
}

double parse(const QString& text)
{
    // Text after the first inch mark is ignored, so 1.5" reads as 1.5.
    const qsizetype inch = text.indexOf(u'"');
    return numbertext::decimalValue(inch < 0 ? text : text.left(inch));
}

} // namespace layoutrules
