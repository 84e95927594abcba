/*
 * Builds two auto-repeating arrow buttons that fill the widget, the up arrow over the down arrow,
 * and passes their clicks on as spinUp and spinDown.
 */
#include "members/spinbutton.h"

#include <QToolButton>

SpinButton::SpinButton(QWidget* parent) : QWidget(parent)
{
    // The arrows stay unnamed: they follow this widget, not the window's rescaling.
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    connect(up_, &QToolButton::clicked, this, &SpinButton::spinUp);
    connect(down_, &QToolButton::clicked, this, &SpinButton::spinDown);
}

void SpinButton::resizeEvent(QResizeEvent* event)
{
    // An odd height gives the extra pixel to the down arrow: a height of 21 splits into 10 and 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
    QWidget::resizeEvent(event);
}
