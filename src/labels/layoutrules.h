#pragma once

#include "shell/state/labelstate.h"

#include <QString>

// The rules that keep a stock's labels on its sheet while it is edited.
namespace layoutrules {

// The fourteen numbers as the customisation window offers them.
enum class Field {
    PageWidth,
    PageHeight,
    LabelWidth,
    LabelHeight,
    MarginT,
    MarginL,
    Columns,
    Rows,
    ColumnSpacing,
    RowSpacing,
    OffSetL,
    OffSetT,
    OffSetR,
    OffSetB,
};
inline constexpr Field kFields[] = {
    Field::PageWidth, Field::PageHeight, Field::LabelWidth, Field::LabelHeight,   Field::MarginT,
    Field::MarginL,   Field::Columns,    Field::Rows,       Field::ColumnSpacing, Field::RowSpacing,
    Field::OffSetL,   Field::OffSetT,    Field::OffSetR,    Field::OffSetB,
};

// Values are single precision, so a sheet that fits exactly may add up a hair over its size;
// far below anything a printer can show.
inline constexpr double kTolerance = 1e-5;

double acrossSum(const LabelStock& stock); // (Columns - 1) x ColumnSpacing + ... + 2 x MarginL
double downSum(const LabelStock& stock);
bool fitsAcross(const LabelStock& stock);
bool fitsDown(const LabelStock& stock);
// When the labels overrun the sheet, the label width (height) shrinks until they fit. With no
// columns (rows) there is nothing to divide among, and the width (height) stays.
void fitAcross(LabelStock& stock);
void fitDown(LabelStock& stock);

double value(const LabelStock& stock, Field field);
// Puts a typed value into the field and applies the field's rule.
void set(LabelStock& stock, Field field, double typed);
// One arrow of the field's spin button, then the field's rule.
void spin(LabelStock& stock, Field field, bool up);

// The field's text: its format followed by an inch mark, or the bare count.
QString format(Field field, double value);
// A field's value: its text up to the first inch mark, read as the longest leading number.
double parse(const QString& text);

} // namespace layoutrules
