/*
 * An application-wide event filter that answers F1 with the help page mapped from the receiving
 * widget's window name, or with the contents page when no page is mapped.
 */
#include "app/helpkey.h"

#include "platform/helpcontexts.h"
#include "platform/services.h"

#include <QKeyEvent>
#include <QWidget>

HelpKey::HelpKey(HelpViewer& help, QObject* parent) : QObject(parent), help_(help)
{
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    // Anything but an F1 press passes through untouched; F1 is consumed once it reaches a widget.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr)
        return false;
    const QWidget* window = widget->window();
    // The help window itself has no page; F1 there does nothing.
    if (window->objectName() == QLatin1String("Help"))
        return true;
    const int context = helpcontext::ofWindow(window->objectName());
    if (context == helpcontext::kContents)
        help_.showContents();
    else
        help_.showContext(context);
    return true;
}
