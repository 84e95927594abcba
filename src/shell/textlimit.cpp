/*
 * Caps a QPlainTextEdit's length by checking the text after every change and cutting off the
 * surplus.
 */
#include "shell/textlimit.h"

#include "platform/prompter.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

void limitTextLength(QPlainTextEdit* box, int maxLength, Prompter& prompter)
{
    // The prompter is captured by reference, so it must outlive the box.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength, &prompter] {
        const QString text = box->toPlainText();
        if (text.size() <= maxLength)
            return;
        // Signals are blocked so that setPlainText does not re-enter this handler through
        // textChanged.
        const QSignalBlocker block(box);
        box->setPlainText(text.left(maxLength));
        box->moveCursor(QTextCursor::End);
        prompter.beep();
    });
}
