/*
 * A widget of two stacked arrow buttons with no margins or gap, each stretched to fill half of it;
 * clicking the upper one emits up and the lower one emits down.
 */
#include "registration/spinbutton.h"

#include <QToolButton>
#include <QVBoxLayout>

SpinButton::SpinButton(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* upButton = new QToolButton(this);
    upButton->setArrowType(Qt::UpArrow);
    upButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The arrows never take the keyboard focus, so clicking them leaves the focus where it was.
    upButton->setFocusPolicy(Qt::NoFocus);
    auto* downButton = new QToolButton(this);
    downButton->setArrowType(Qt::DownArrow);
    downButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    downButton->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(upButton);
    layout->addWidget(downButton);
    connect(upButton, &QToolButton::clicked, this, &SpinButton::up);
    connect(downButton, &QToolButton::clicked, this, &SpinButton::down);
}
