/*
 * Text box that sends typed keys, clipboard pastes, middle-button selection pastes and the context
 * menu's Paste through typeText. typeText builds the text as it would read after the insertion and
 * asks keyrules::acceptsTyped before inserting anything. A refusal emits refused and leaves the
 * text as it was. Keys that are not printable text, and every key when the rule is None, go to
 * QLineEdit unchanged.
 */
#include "members/ruleedit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

RuleEdit::RuleEdit(QWidget* parent, keyrules::Rule rule) : QLineEdit(parent), rule_(rule)
{
    setAcceptDrops(false); // a drop would bypass the rule
}

bool RuleEdit::typeText(const QString& text)
{
    if (isReadOnly() || text.isEmpty())
        return false;
    const QString current = this->text();
    // With a selection the new text replaces it, so the insertion starts at the selection and
    // removed counts the replaced characters.
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype removed = hasSelectedText() ? selectedText().size() : 0;
    // What does not fit is dropped without a word, as a full text box drops keys.
    const qsizetype room = maxLength() - (current.size() - removed);
    // room goes negative when the text already exceeds the maximum and is clamped to 0. Example:
    // maximum 10, 8 characters with 2 selected, so room is 4 and "abcdef" is cut to "abcd".
    const QString fitting = text.left(qMax<qsizetype>(0, room));
    if (fitting.isEmpty())
        return false;
    QString result = current;
    result.replace(start, removed, fitting);
    // The rule sees the whole resulting text together with where the new part starts and how long
    // it is.
    if (!keyrules::acceptsTyped(rule_, result, start, fitting.size())) {
        Q_EMIT refused(rule_);
        return false;
    }
    insert(fitting);
    return true;
}

void RuleEdit::pasteChecked()
{
    QString text = QGuiApplication::clipboard()->text();
    // Carriage returns vanish and line feeds become blanks, so "a\r\nb" arrives as "a b" in the
    // one-line box.
    text.remove(u'\r');
    text.replace(u'\n', u' ');
    typeText(text);
}

void RuleEdit::keyPressEvent(QKeyEvent* event)
{
    if (rule_ == keyrules::Rule::None || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteChecked();
        event->accept();
        return;
    }
    const QString text = event->text();
    // Keys with Ctrl or Alt are shortcuts rather than typed characters and go to QLineEdit.
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!typed) { // backspace, delete, cursor keys and shortcuts
        QLineEdit::keyPressEvent(event);
        return;
    }
    typeText(text);
    event->accept();
}

void RuleEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The selection paste of the middle button goes through the rule too.
    if (rule_ != keyrules::Rule::None && event->button() == Qt::MiddleButton) {
        if (!isReadOnly())
            typeText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void RuleEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (rule_ != keyrules::Rule::None) {
        for (QAction* action : menu->actions()) {
            // The platform's paste shortcut text, used to spot the Paste item by the tab-separated
            // shortcut at the end of its label.
            const QString shortcut =
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            if (action->objectName() == QLatin1String("edit-paste") ||
                action->text().startsWith(QLatin1String("&Paste")) ||
                (!shortcut.isEmpty() && action->text().endsWith(u'\t' + shortcut))) {
                // Dropping the item's existing connections removes the standard paste, so only
                // pasteChecked runs when it is chosen.
                action->disconnect();
                connect(action, &QAction::triggered, this, &RuleEdit::pasteChecked);
            }
        }
    }
    // popup does not block, so the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
