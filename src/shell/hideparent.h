#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
struct ProgramState;

// A window hides the window that opened it while it is open (when HideParent is on) and shows it
// again when it closes, whatever the setting says by then.
class HideParent : public QObject {
    Q_OBJECT
public:
    static HideParent* attach(QWidget* window, QWidget* opener, const ProgramState& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HideParent(QWidget* window, QWidget* opener, const ProgramState& state);
    void showOpener();

    QPointer<QWidget> window_;
    QPointer<QWidget> opener_;
    const ProgramState& state_;
};
