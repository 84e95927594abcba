#pragma once

#include <QWidget>

// A spin button: two small arrows, up and down, beside a number field.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent);

Q_SIGNALS:
    void up();
    void down();
};
