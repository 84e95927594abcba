#pragma once

#include <QObject>
#include <QString>
#include <functional>

class Prompter;
class QLineEdit;

// Checks a text field key by key: the characters allowed (and backspace) go through; any other
// character is dropped with a beep and a message naming the expected form. Enter either runs the
// field's action or counts as a refused key.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    KeyFilter(QLineEdit* field, Prompter& prompter, QString allowed, QString message,
              QString title);

    void onEnter(std::function<void()> action) { enter_ = std::move(action); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Prompter& prompter_;
    QString allowed_;
    QString message_;
    QString title_;
    std::function<void()> enter_;
};

namespace keys {
inline QString digits()
{
    return QStringLiteral("0123456789");
}
inline QString decimal()
{
    return QStringLiteral("0123456789.");
}
} // namespace keys
