#pragma once

#include <QWidget>

class QToolButton;

// Two arrow buttons stacked: step a number or a record up and down.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    // The arrows are named after the spin button: name + "Up" and name + "Down".
    explicit SpinButton(QWidget* parent, const QString& name = QString());

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

Q_SIGNALS:
    void spinUp();
    void spinDown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};
