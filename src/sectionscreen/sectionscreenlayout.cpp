#include "sectionscreen/sectionscreenlayout.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kDesignPlace = "designPlace";
constexpr const char* kDesignPoints = "designPoints";

// Lists and text boxes hold the operator's data: their fonts grow more slowly than their boxes,
// so that more of it shows, and whole.
bool holdsData(const QWidget* w)
{
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w);
}

int scaled(int value, double by)
{
    return static_cast<int>(std::lround(value * by));
}

} // namespace

SectionScreenLayout::SectionScreenLayout(QWidget* canvas, const bool& resizing)
    : QObject(canvas), canvas_(canvas), resizing_(resizing)
{
    canvas_->installEventFilter(this);
}

void SectionScreenLayout::recordNew()
{
    for (QObject* child : canvas_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w->property(kDesignPlace).isValid())
            continue;
        w->setProperty(kDesignPlace, w->geometry());
        w->setProperty(kDesignPoints, w->font().pointSizeF());
    }
    apply();
}

void SectionScreenLayout::setDesignSize(const QSize& pixels)
{
    design_ = pixels;
}

void SectionScreenLayout::apply()
{
    // A hidden canvas may not have its size yet: it keeps the scale it had (1 before it was
    // first shown), and its own resize when shown puts everything in place.
    if (!resizing_ || design_.width() <= 0 || design_.height() <= 0) {
        scaleX_ = 1;
        scaleY_ = 1;
    } else if (canvas_->isVisible()) {
        scaleX_ = double(canvas_->width()) / design_.width();
        scaleY_ = double(canvas_->height()) / design_.height();
    }
    const double fontScale = std::min(scaleX_, scaleY_);
    for (QObject* child : canvas_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || !w->property(kDesignPlace).isValid())
            continue;
        const QRect d = w->property(kDesignPlace).toRect();
        const int left = scaled(d.left(), scaleX_);
        const int top = scaled(d.top(), scaleY_);
        w->setGeometry(left, top, scaled(d.left() + d.width(), scaleX_) - left,
                       scaled(d.top() + d.height(), scaleY_) - top);
        const double points = w->property(kDesignPoints).toDouble();
        if (points <= 0)
            continue;
        const double wanted = points * (holdsData(w) ? std::sqrt(fontScale) : fontScale);
        if (wanted >= 1.0 && w->font().pointSizeF() != wanted) {
            QFont font = w->font();
            font.setPointSizeF(wanted);
            w->setFont(font);
        }
    }
}

bool SectionScreenLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == canvas_ && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}
