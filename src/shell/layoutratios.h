#pragma once

#include <QRectF>
#include <QSizeF>

// The five proportions that keep a control's place, size and font in step with its window.
struct ControlRatios {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double font = 0.9999; // 0.9999: the control has no font size of its own

    // A ratio as stored: rounded to four places and never above 0.9999.
    static double ratio(double part, double whole);

    // geometry and inner size in one unit (pixels); font in points against the inner height in
    // twips, the window's own scale. fontPoints <= 0: the control has no font size.
    static ControlRatios record(const QRectF& geometry, double fontPoints, const QSizeF& inner,
                                double innerHeightTwips);

    QRectF geometryIn(const QSizeF& inner) const;
    // Nothing (<= 0) for a control that has no font size.
    double fontPointsFor(double innerHeightTwips) const;
    bool hasFont() const { return font < 0.9999; }
};
