/*
 * A widget of two auto-repeating arrow buttons that passes their clicks on as spinUp and spinDown
 * and splits its own height between them.
 */
#include "shell/spinbutton.h"

#include <QToolButton>

SpinButton::SpinButton(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    // The arrows take no focus, so clicking them leaves the focus where it was.
    up_->setFocusPolicy(Qt::NoFocus);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    down_->setFocusPolicy(Qt::NoFocus);
    if (!name.isEmpty()) {
        up_->setObjectName(name + QStringLiteral("Up"));
        down_->setObjectName(name + QStringLiteral("Down"));
    }
    connect(up_, &QToolButton::clicked, this, &SpinButton::spinUp);
    connect(down_, &QToolButton::clicked, this, &SpinButton::spinDown);
}

void SpinButton::resizeEvent(QResizeEvent* event)
{
    // The arrows follow this widget, not the window's rescaling.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
    QWidget::resizeEvent(event);
}
