#include "shell/hideparent.h"

#include "shell/programstate.h"

#include <QEvent>
#include <QWidget>

namespace {

// Set on a window while a window it opened keeps it hidden: that hide is no closing.
const char* const kHiddenByChild = "corravinHiddenByChild";

} // namespace

HideParent::HideParent(QWidget* window, QWidget* opener, const ProgramState& state)
    : QObject(window), window_(window), opener_(opener), state_(state)
{
    window->installEventFilter(this);
    // A window destroyed without being hidden first still gives its opener back.
    connect(window, &QObject::destroyed, this, [opener = opener_] {
        if (opener) {
            opener->setProperty(kHiddenByChild, false);
            opener->show();
        }
    });
}

HideParent* HideParent::attach(QWidget* window, QWidget* opener, const ProgramState& state)
{
    return new HideParent(window, opener, state);
}

void HideParent::showOpener()
{
    if (!opener_)
        return;
    opener_->setProperty(kHiddenByChild, false);
    if (!opener_->isVisible())
        opener_->show();
}

bool HideParent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || !opener_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show && state_.hideParent && !event->spontaneous()) {
        opener_->setProperty(kHiddenByChild, true);
        opener_->hide();
    }
    // A spontaneous hide is the window being minimised, and a window hidden by a child of its own
    // is still open; any other hide is it closing.
    if (event->type() == QEvent::Hide && !event->spontaneous() &&
        !window_->property(kHiddenByChild).toBool())
        showOpener();
    return QObject::eventFilter(watched, event);
}
