#pragma once

#include "platform/services.h"

#include <QPointer>
#include <QString>

class QTextBrowser;

// Shows the help file (an HTML page of the program directory) in a window of its own, at its
// contents or at the section of a context number (an anchor of that number).
class HelpWindowViewer : public HelpViewer {
public:
    explicit HelpWindowViewer(QString helpFile);
    ~HelpWindowViewer() override;
    void showContents() override;
    void showContext(int context) override;

private:
    void showAt(const QString& anchor);

    QString helpFile_;
    QPointer<QTextBrowser> browser_;
};
