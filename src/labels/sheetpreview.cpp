/*
 * Paints a stock's sheet drawing in a widget placed over its window's preview area. The
 * constructor sizes the widget in twips, from the higher of the area top and kSheetTop down to the
 * area's bottom. Each paint recomputes the drawing from the referenced stock, so calling update()
 * is enough to show a changed stock.
 */
#include "labels/sheetpreview.h"

#include "labels/sheetdrawing.h"
#include "shell/twips.h"

#include <QPainter>
#include <algorithm>

SheetPreview::SheetPreview(QWidget* parent, const LabelStock& stock, int areaLeft, int areaTop)
    : QWidget(parent), stock_(stock), areaLeft_(areaLeft), areaTop_(areaTop)
{
    setObjectName(QStringLiteral("SheetPreview"));
    const int top = std::min<int>(areaTop, sheetdrawing::kSheetTop);
    // Example: areaTop 1620 gives a top of 1440 and a height of 1620 + 4092 - 1440 = 4272 twips.
    twips::place(this, areaLeft, top, sheetdrawing::kAreaWidth,
                 areaTop + sheetdrawing::kAreaHeight - top);
}

void SheetPreview::paintEvent(QPaintEvent*)
{
    const sheetdrawing::Drawing d = sheetdrawing::draw(stock_, areaLeft_, areaTop_);
    QPainter painter(this);
    const double scale = twips::pixelsPerTwip();
    painter.scale(scale, scale);
    // The translation puts the widget's own top left corner at that point of window twips.
    painter.translate(-areaLeft_, -std::min<double>(areaTop_, sheetdrawing::kSheetTop));

    painter.fillRect(d.area, Qt::gray);
    // A pen width of 0 is Qt's cosmetic one-pixel pen, so lines stay thin at any scale.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    painter.drawRect(d.sheet);
    painter.setBrush(Qt::NoBrush);
    const QPen dotted(Qt::darkGray, 0, Qt::DotLine);
    const QPen solid(Qt::black, 0);
    for (const sheetdrawing::Label& label : d.labels) {
        // The dotted inner rectangle is drawn first, so the solid outline covers it where the two
        // meet.
        painter.setPen(dotted);
        painter.drawRect(label.inner);
        painter.setPen(solid);
        painter.drawRect(label.outline);
    }
}
