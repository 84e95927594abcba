#pragma once

#include "shell/state/labelstate.h"

#include <QList>
#include <QRectF>

// The scale drawing of a stock's sheet, one fifth of real size, in window twips.
namespace sheetdrawing {

inline constexpr double kTwipsPerInch = 288;
inline constexpr double kAreaWidth = 3612;
inline constexpr double kAreaHeight = 4092;
// The sheet is centred down from this line whatever the area's own top.
inline constexpr double kSheetTop = 1440;
// A damaged stock may ask for any number of labels; no drawing needs more than this many a way.
inline constexpr int kMostLabels = 100;

struct Label {
    QRectF outline; // solid black
    QRectF inner;   // dotted grey: the label less its inner margins
};

struct Drawing {
    QRectF area;         // filled grey
    QRectF sheet;        // filled white, outlined black
    QList<Label> labels; // column by column
};

Drawing draw(const LabelStock& stock, double areaLeft, double areaTop);

} // namespace sheetdrawing
