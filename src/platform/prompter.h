#pragma once

#include <QString>
#include <optional>

// Every message box and question of the program goes through one Prompter, so the rules that ask
// the operator can run with scripted answers in tests.
class Prompter {
public:
    enum class Icon { None, Information, Warning, Stop, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
    enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

    struct Message {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        // Index of the default button among the buttons shown (0 = first).
        int defaultButton = 0;
    };

    virtual ~Prompter() = default;

    virtual Answer ask(const Message& message) = 0;
    // A one-line text question; nothing when the operator cancels.
    virtual std::optional<QString> askText(const QString& prompt, const QString& title,
                                           const QString& initial) = 0;
    // The beep of a refused key.
    virtual void beep() = 0;

    // An OK box.
    void tell(const QString& text, const QString& title, Icon icon = Icon::None)
    {
        ask({text, title, icon, Buttons::Ok, 0});
    }
    bool confirmYes(const QString& text, const QString& title, Icon icon = Icon::Question)
    {
        return ask({text, title, icon, Buttons::YesNo, 0}) == Answer::Yes;
    }

    // The answer a button at the given index of the given set stands for.
    static Answer answerAt(Buttons buttons, int index);
};
