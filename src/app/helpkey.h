#pragma once

#include <QObject>

class HelpViewer;

// F1 over any window of the program opens the guide at that window's page (a window's own F1,
// such as the jackpot's, is a shortcut and comes first). Installed on the application.
class HelpKey : public QObject {
public:
    explicit HelpKey(HelpViewer& help, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpViewer& help_;
};
