#include "platform/helpwindow.h"

#include "platform/textfile.h"

#include <QTextBrowser>
#include <QUrl>

HelpWindowViewer::HelpWindowViewer(QString helpFile) : helpFile_(std::move(helpFile))
{
}

HelpWindowViewer::~HelpWindowViewer()
{
    delete browser_;
}

void HelpWindowViewer::showContents()
{
    showAt(QString());
}

void HelpWindowViewer::showContext(int context)
{
    showAt(QString::number(context));
}

void HelpWindowViewer::showAt(const QString& anchor)
{
    if (!browser_) {
        browser_ = new QTextBrowser;
        browser_->setObjectName(QStringLiteral("Help"));
        browser_->setAttribute(Qt::WA_DeleteOnClose);
        browser_->resize(640, 520);
    }
    const QString path = textfile::resolveCase(helpFile_);
    const auto lines = textfile::readLines(path);
    if (lines) {
        browser_->setHtml(lines->join(u'\n'));
        browser_->setWindowTitle(QStringLiteral("Corravin Help"));
    } else {
        browser_->setHtml(
            QStringLiteral("<p>The help file %1 is missing.</p>").arg(path.toHtmlEscaped()));
    }
    if (!anchor.isEmpty())
        browser_->scrollToAnchor(anchor);
    browser_->show();
    browser_->raise();
}
