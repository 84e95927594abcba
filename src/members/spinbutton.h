/*
 * Declares the two-arrow stepping widget; the constructor creates its buttons, and upButton and
 * downButton hand them to callers that need to reach them directly.
 */
#pragma once

#include <QWidget>

class QToolButton;

// Two arrow buttons stacked, for stepping through records.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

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
