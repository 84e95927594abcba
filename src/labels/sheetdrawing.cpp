/*
 * Computes the rectangles of a stock's scale drawing, in twips. The grey area sits at the given
 * corner. The sheet is centred in it across, and centred down from kSheetTop. Each label's outline
 * and inner rectangle are laid out column by column from the margins and spacing.
 */
#include "labels/sheetdrawing.h"

#include <algorithm>

namespace sheetdrawing {

Drawing draw(const LabelStock& s, double areaLeft, double areaTop)
{
    Drawing d;
    d.area = QRectF(areaLeft, areaTop, kAreaWidth, kAreaHeight);
    const double width = s.pageWidth * kTwipsPerInch;
    const double height = s.pageHeight * kTwipsPerInch;
    // Example: an 8.5 by 11 inch sheet is 2448 by 3168 twips. It sits (3612 - 2448) / 2 = 582
    // twips in from areaLeft, and its top is 1440 + (4092 - 3168) / 2 = 1902, whatever areaTop is.
    d.sheet = QRectF(areaLeft + (kAreaWidth - width) / 2, kSheetTop + (kAreaHeight - height) / 2,
                     width, height);

    const double left = d.sheet.left() + s.marginL * kTwipsPerInch;
    const double top = d.sheet.top() + s.marginT * kTwipsPerInch;
    const double across = (double(s.labelWidth) + s.columnSpacing) * kTwipsPerInch;
    const double down = (double(s.labelHeight) + s.rowSpacing) * kTwipsPerInch;
    const double labelWidth = s.labelWidth * kTwipsPerInch;
    const double labelHeight = s.labelHeight * kTwipsPerInch;
    // Negative counts draw no labels; counts above kMostLabels are cut down to it.
    const int columns = std::clamp(s.columns, 0, kMostLabels);
    const int rows = std::clamp(s.rows, 0, kMostLabels);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const double x = left + c * across;
            const double y = top + r * down;
            Label label;
            // The inner rectangle is the outline shrunk by the four offsets.
            label.inner = QRectF(x + s.offSetL * kTwipsPerInch, y + s.offSetT * kTwipsPerInch,
                                 (double(s.labelWidth) - s.offSetL - s.offSetR) * kTwipsPerInch,
                                 (double(s.labelHeight) - s.offSetT - s.offSetB) * kTwipsPerInch);
            label.outline = QRectF(x, y, labelWidth, labelHeight);
            d.labels.append(label);
        }
    }
    return d;
}

} // namespace sheetdrawing
