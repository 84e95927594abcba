#pragma once

#include "platform/prompter.h"

#include <QList>
#include <QQueue>

// A prompter for tests: answers from a queue, records every message and beep, never waits.
// With no answer queued it takes the message's default button.
class ScriptedPrompter : public Prompter {
public:
    Answer ask(const Message& message) override;
    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& initial) override;
    void beep() override { ++beeps_; }

    void queueAnswer(Answer answer) { answers_.enqueue(answer); }
    // A text answer; nothing stands for Cancel.
    void queueText(std::optional<QString> text) { texts_.enqueue(std::move(text)); }

    const QList<Message>& messages() const { return messages_; }
    QStringList texts() const;
    Message lastMessage() const { return messages_.isEmpty() ? Message{} : messages_.last(); }
    int beeps() const { return beeps_; }
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    void clear();

private:
    QQueue<Answer> answers_;
    QQueue<std::optional<QString>> texts_;
    QList<Message> messages_;
    int beeps_ = 0;
};
