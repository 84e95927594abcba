#pragma once

#include "platform/prompter.h"

// Message boxes and questions as the operator sees them.
class QtPrompter : public Prompter {
public:
    Answer ask(const Message& message) override;
    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& initial) override;
    void beep() override;
};
