/*
 * Turns a control's rectangle and font size into fractions of its window's inner area, and turns
 * those fractions back into a rectangle and a font size for any new inner area.
 */
#include "shell/layoutratios.h"

#include <cmath>

double ControlRatios::ratio(double part, double whole)
{
    // A zero or negative whole, such as an inner area not yet laid out, gives 0 rather than a
    // division by it.
    if (whole <= 0)
        return 0;
    // Example: part 50 of whole 300 is 0.16667, times 10000 is 1666.67, rounded to 1667, so
    // 0.1667; a part equal to the whole gives 1 and is held at 0.9999.
    const double r = std::round(part / whole * 10000.0) / 10000.0;
    return r > 0.9999 ? 0.9999 : r;
}

ControlRatios ControlRatios::record(const QRectF& geometry, double fontPoints, const QSizeF& inner,
                                    double innerHeightTwips)
{
    ControlRatios r;
    r.left = ratio(geometry.left(), inner.width());
    r.top = ratio(geometry.top(), inner.height());
    r.width = ratio(geometry.width(), inner.width());
    r.height = ratio(geometry.height(), inner.height());
    r.font = fontPoints > 0 ? ratio(fontPoints, innerHeightTwips) : 0.9999;
    return r;
}

QRectF ControlRatios::geometryIn(const QSizeF& inner) const
{
    return {left * inner.width(), top * inner.height(), width * inner.width(),
            height * inner.height()};
}

double ControlRatios::fontPointsFor(double innerHeightTwips) const
{
    return hasFont() ? font * innerHeightTwips : 0;
}
