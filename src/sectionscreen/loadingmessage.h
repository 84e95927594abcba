#pragma once

#include <QWidget>

class QLabel;

// The wait box of positioning: "Positioning Players", "Please Be Patient" and the current step.
class LoadMsg : public QWidget {
    Q_OBJECT
public:
    explicit LoadMsg(QWidget* parent = nullptr);

    // Shows the box centred on the screen, painted at once.
    void showCentred();
    // Shows the step and paints it before the work goes on.
    void setStep(const QString& step);
    QString step() const;

private:
    QLabel* step_;
};
