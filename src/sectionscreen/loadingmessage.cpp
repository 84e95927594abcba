/*
 * A frameless window with three centred lines; the third line shows the current step. Its show and
 * step calls paint the window right away, without taking user input, so it stays readable while
 * long work blocks the event loop.
 */
#include "sectionscreen/loadingmessage.h"

#include "shell/twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

LoadMsg::LoadMsg(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("LoadMsg"));
    setFont(twips::designFont(12));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    const char* lines[] = {"Positioning Players", "Please Be Patient", ""};
    QLabel* last = nullptr;
    // The third label starts empty and becomes step_, the one line setStep changes.
    for (int i = 0; i < 3; ++i) {
        last = new QLabel(QLatin1String(lines[i]), this);
        last->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        last->setAlignment(Qt::AlignCenter);
        layout->addWidget(last);
    }
    step_ = last;
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    twips::resizeWindow(this, 1800, 4800);
}

void LoadMsg::showCentred()
{
    twips::centreOnScreen(this);
    show();
    raise();
    // Paints the box before the caller's work starts; user input is held back so nothing can act
    // on the screen behind it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LoadMsg::setStep(const QString& step)
{
    step_->setText(step);
    // A hidden box only stores the text; events are processed only while it is visible.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString LoadMsg::step() const
{
    return step_->text();
}
