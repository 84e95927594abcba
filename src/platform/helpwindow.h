#pragma once

#include "platform/helpguide.h"
#include "platform/services.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

// The guide's window: the pages listed on the left (narrowed by the search box to the pages
// holding every word typed), the page on the right, Back and Forward over the pages visited.
class HelpWindow : public QWidget {
public:
    HelpWindow();
    // Shows the guide's text; an empty anchor is the top of the contents.
    void showGuide(const QString& html, const QString& anchor);

private:
    void go(const QString& anchor);
    void step(int by);
    void showAnchor(const QString& anchor);
    void search(const QString& query);
    void updateButtons();

    QPushButton* back_;
    QPushButton* forward_;
    QLineEdit* search_;
    QListWidget* topics_;
    QTextBrowser* browser_;
    QList<helpguide::Page> pages_;
    QStringList visited_; // anchors, "" for the top
    int at_ = -1;
};

// Shows the help file (an HTML page of the program directory) in the guide's window, at its
// contents or at the page of a context number (an anchor of that number).
class HelpWindowViewer : public HelpViewer {
public:
    explicit HelpWindowViewer(QString helpFile);
    ~HelpWindowViewer() override;
    void showContents() override;
    void showContext(int context) override;

private:
    void showAt(const QString& anchor);

    QString helpFile_;
    QPointer<HelpWindow> window_;
};
