/*
 * Attaches to one line edit both as its event filter and as the parent of a validator built from
 * the same allowed characters, so typed and pasted text follow one rule. Only key presses are
 * inspected. A refused key is swallowed after a beep and a warning, and Enter is always swallowed,
 * either running the action set with onEnter or counting as a refused key.
 */
#include "events/keyfilter.h"

#include "platform/prompter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

KeyFilter::KeyFilter(QLineEdit* field, Prompter& prompter, QString allowed, QString message,
                     QString title)
    : QObject(field), prompter_(prompter), allowed_(std::move(allowed)),
      message_(std::move(message)), title_(std::move(title))
{
    field->installEventFilter(this);
    // Pasted text obeys the same rule as typed keys.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[%1]*").arg(QRegularExpression::escape(allowed_))),
        field));
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (enter_) {
            enter_();
        } else {
            prompter_.beep();
            prompter_.tell(message_, title_, Prompter::Icon::Warning);
        }
        // Returning true means the field never receives Enter, whichever branch ran.
        return true;
    }
    const QString text = key->text();
    // Keys that type nothing (arrows, Tab, Delete) keep their usual work.
    if (text.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
        key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
        key->key() == Qt::Key_Escape || (key->modifiers() & Qt::ControlModifier))
        return QObject::eventFilter(watched, event);
    // Only single-character text can pass; text of two or more characters from one key press is
    // refused.
    if (text.size() == 1 && allowed_.contains(text[0]))
        return QObject::eventFilter(watched, event);
    prompter_.beep();
    prompter_.tell(message_, title_, Prompter::Icon::Warning);
    return true;
}
