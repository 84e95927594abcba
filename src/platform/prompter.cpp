/*
 * Maps a button index to the answer it stands for. ScriptedPrompter, used in tests, records each
 * message and returns queued answers or texts first, then falls back to the default button or the
 * initial text.
 */
#include "platform/prompter.h"

#include "platform/scriptedprompter.h"

#include <QStringList>

Prompter::Answer Prompter::answerAt(Buttons buttons, int index)
{
    // Indexes count from 0 in the order the set names its buttons; any other index gives the first
    // button, e.g. YesNoCancel with 5 gives Yes.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        return index == 1 ? Answer::Cancel : Answer::Ok;
    case Buttons::YesNo:
        return index == 1 ? Answer::No : Answer::Yes;
    case Buttons::YesNoCancel:
        return index == 2 ? Answer::Cancel : (index == 1 ? Answer::No : Answer::Yes);
    case Buttons::RetryCancel:
        return index == 1 ? Answer::Cancel : Answer::Retry;
    case Buttons::AbortRetryIgnore:
        return index == 2 ? Answer::Ignore : (index == 1 ? Answer::Retry : Answer::Abort);
    }
    // Reached only by a value outside the enum.
    return Answer::Ok;
}

Prompter::Answer ScriptedPrompter::ask(const Message& message)
{
    messages_.append(message);
    if (!answers_.isEmpty())
        return answers_.dequeue();
    return answerAt(message.buttons, message.defaultButton);
}

std::optional<QString> ScriptedPrompter::askText(const QString& prompt, const QString& title,
                                                 const QString& initial)
{
    // A text question is recorded as an OkCancel message, so texts() lists its prompt too.
    messages_.append({prompt, title, Icon::None, Buttons::OkCancel, 0});
    if (!texts_.isEmpty())
        return texts_.dequeue();
    // With no scripted text, the operator is taken to accept the initial text unchanged.
    return initial;
}

QStringList ScriptedPrompter::texts() const
{
    QStringList all;
    for (const Message& m : messages_)
        all.append(m.text);
    return all;
}

void ScriptedPrompter::clear()
{
    answers_.clear();
    texts_.clear();
    messages_.clear();
    // The beep count is reset along with the queues and the record.
    beeps_ = 0;
}
