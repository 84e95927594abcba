/*
 * Shows the Prompter's questions as Qt message boxes and input dialogs over the active window. ask
 * turns the message's button set and icon into Qt's standard buttons and icon, adds the buttons in
 * order, and maps the pressed button back to an answer. askText reports a cancelled dialog as no
 * value.
 */
#include "platform/qtprompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// The order of each list matters: ask picks the default button by position in it, and passes the
// last position to answerAt when the box closes without one of these buttons.
QList<QMessageBox::StandardButton> buttonsOf(Prompter::Buttons buttons)
{
    using B = QMessageBox::StandardButton;
    switch (buttons) {
    case Prompter::Buttons::Ok:
        return {B::Ok};
    case Prompter::Buttons::OkCancel:
        return {B::Ok, B::Cancel};
    case Prompter::Buttons::YesNo:
        return {B::Yes, B::No};
    case Prompter::Buttons::YesNoCancel:
        return {B::Yes, B::No, B::Cancel};
    case Prompter::Buttons::RetryCancel:
        return {B::Retry, B::Cancel};
    case Prompter::Buttons::AbortRetryIgnore:
        return {B::Abort, B::Retry, B::Ignore};
    }
    // Reached only for a value outside the enumeration; such a set shows a single OK button.
    return {B::Ok};
}

QMessageBox::Icon iconOf(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Stop:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Any button not named here, Ok among them, reads as Ok.
Prompter::Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel:
        return Prompter::Answer::Cancel;
    case QMessageBox::Yes:
        return Prompter::Answer::Yes;
    case QMessageBox::No:
        return Prompter::Answer::No;
    case QMessageBox::Retry:
        return Prompter::Answer::Retry;
    case QMessageBox::Abort:
        return Prompter::Answer::Abort;
    case QMessageBox::Ignore:
        return Prompter::Answer::Ignore;
    default:
        return Prompter::Answer::Ok;
    }
}

} // namespace

Prompter::Answer QtPrompter::ask(const Message& message)
{
    QMessageBox box(iconOf(message.icon), message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<QMessageBox::StandardButton> buttons = buttonsOf(message.buttons);
    for (const QMessageBox::StandardButton b : buttons)
        box.addButton(b);
    // A default outside the list, such as -1, sets no default button.
    if (message.defaultButton >= 0 && message.defaultButton < buttons.size())
        box.setDefaultButton(buttons[message.defaultButton]);
    const int result = box.exec();
    // Closing the box with Escape or its close button counts as its cancelling button.
    if (!buttons.contains(static_cast<QMessageBox::StandardButton>(result)))
        return answerAt(message.buttons, static_cast<int>(buttons.size()) - 1);
    return answerOf(result);
}

std::optional<QString> QtPrompter::askText(const QString& prompt, const QString& title,
                                           const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                               QLineEdit::Normal, initial, &ok);
    // Cancel gives no value, while OK on an empty field gives empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

void QtPrompter::beep()
{
    QApplication::beep();
}
