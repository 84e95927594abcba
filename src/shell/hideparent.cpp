#include "shell/hideparent.h"

#include "shell/programstate.h"

#include <QEvent>
#include <QWidget>

HideParent::HideParent(QWidget* window, QWidget* opener, const ProgramState& state)
    : QObject(window), window_(window), opener_(opener), state_(state)
{
    window->installEventFilter(this);
    // A window destroyed without being hidden first still gives its opener back.
    connect(window, &QObject::destroyed, this, [opener = opener_] {
        if (opener)
            opener->show();
    });
}

HideParent* HideParent::attach(QWidget* window, QWidget* opener, const ProgramState& state)
{
    return new HideParent(window, opener, state);
}

void HideParent::showOpener()
{
    if (opener_ && !opener_->isVisible())
        opener_->show();
}

bool HideParent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || !opener_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show && state_.hideParent && !event->spontaneous())
        opener_->hide();
    // A spontaneous hide is the window being minimised; any other hide is it closing.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        showOpener();
    return QObject::eventFilter(watched, event);
}
