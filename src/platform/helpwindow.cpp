/*
 * Builds the help window and its viewer: a bar of Back, Forward, Contents and a search box sits
 * above a splitter that holds the topic list and the text browser. showGuide loads the HTML into
 * the browser, cuts it into pages for the list and then goes to an anchor. go records each new
 * anchor in visited_, and step moves along that history; both end in showAnchor, which scrolls,
 * selects the matching topic and refreshes the buttons. HelpWindowViewer creates the window on
 * first use, rereads the help file on every call and shows it at the anchor asked for.
 */
#include "platform/helpwindow.h"

#include "platform/textfile.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow()
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(QStringLiteral("Corravin Help"));
    // The window deletes itself when closed; the viewer holds it in a QPointer, which then reads
    // null, so the next showAt builds a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(960, 640);

    back_ = new QPushButton(QStringLiteral("Back"), this);
    back_->setObjectName(QStringLiteral("HelpBack"));
    forward_ = new QPushButton(QStringLiteral("Forward"), this);
    forward_->setObjectName(QStringLiteral("HelpForward"));
    auto* contents = new QPushButton(QStringLiteral("Contents"), this);
    contents->setObjectName(QStringLiteral("HelpContents"));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("HelpSearch"));
    search_->setPlaceholderText(QStringLiteral("Search the guide"));
    search_->setClearButtonEnabled(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(contents);
    bar->addWidget(search_, 1);

    auto* split = new QSplitter(this);
    topics_ = new QListWidget(split);
    topics_->setObjectName(QStringLiteral("HelpTopics"));
    browser_ = new QTextBrowser(split);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setOpenLinks(false); // the window keeps its own history of pages
    split->setStretchFactor(1, 3);
    split->setSizes({320, 640});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    connect(back_, &QPushButton::clicked, this, [this] { step(-1); });
    connect(forward_, &QPushButton::clicked, this, [this] { step(1); });
    connect(contents, &QPushButton::clicked, this, [this] { go(QString()); });
    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::search);
    // A click that also activates an item calls go twice, but the second call finds the same
    // anchor at at_ and adds no history entry.
    connect(topics_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { go(item->data(Qt::UserRole).toString()); });
    connect(topics_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { go(item->data(Qt::UserRole).toString()); });
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Only the guide's own pages: it names no other file and no web address.
        if (url.scheme().isEmpty() && url.path().isEmpty())
            go(url.fragment());
    });
    // at_ starts at -1, so both buttons begin disabled.
    updateButtons();
}

void HelpWindow::showGuide(const QString& html, const QString& anchor)
{
    browser_->setHtml(html);
    pages_ = helpguide::pagesOf(html);
    // The list is rebuilt from the new pages with whatever query is still typed in the box.
    search(search_->text());
    go(anchor);
}

void HelpWindow::go(const QString& anchor)
{
    // A new anchor drops the forward history past at_ and is appended, e.g. visited_ ["", "3",
    // "7"] at 1, then go("9") gives ["", "3", "9"] at 2; going to the current anchor adds nothing.
    if (at_ < 0 || visited_[at_] != anchor) {
        visited_ = visited_.mid(0, at_ + 1);
        visited_.append(anchor);
        at_ = int(visited_.size()) - 1;
    }
    showAnchor(anchor);
}

void HelpWindow::step(int by)
{
    const int to = at_ + by;
    // Steps outside the history do nothing, which matches the buttons being disabled there.
    if (to < 0 || to >= visited_.size())
        return;
    at_ = to;
    showAnchor(visited_[at_]);
}

void HelpWindow::showAnchor(const QString& anchor)
{
    if (anchor.isEmpty())
        browser_->verticalScrollBar()->setValue(0);
    else
        browser_->scrollToAnchor(anchor);
    // The first item whose stored anchor matches is selected; when none matches, the current row
    // is left as it was.
    for (int i = 0; i < topics_->count(); ++i) {
        if (topics_->item(i)->data(Qt::UserRole).toString() == anchor) {
            topics_->setCurrentRow(i);
            break;
        }
    }
    updateButtons();
}

void HelpWindow::search(const QString& query)
{
    // Items of level above 1 are indented four spaces, and each keeps its anchor under
    // Qt::UserRole for go to read back.
    topics_->clear();
    for (const helpguide::Page& page : helpguide::matching(pages_, query)) {
        auto* item = new QListWidgetItem(
            page.level > 1 ? QStringLiteral("    ") + page.heading : page.heading, topics_);
        item->setData(Qt::UserRole, page.anchor);
    }
}

void HelpWindow::updateButtons()
{
    back_->setEnabled(at_ > 0);
    // Forward is enabled only when there is an entry after at_.
    forward_->setEnabled(at_ >= 0 && at_ + 1 < visited_.size());
}

HelpWindowViewer::HelpWindowViewer(QString helpFile) : helpFile_(std::move(helpFile))
{
}

HelpWindowViewer::~HelpWindowViewer()
{
    // window_ is null once the user has closed the window, and deleting null does nothing.
    delete window_;
}

void HelpWindowViewer::showContents()
{
    showAt(QString());
}

void HelpWindowViewer::showContext(int context)
{
    // The context number becomes the anchor text, e.g. 12 gives "12".
    showAt(QString::number(context));
}

void HelpWindowViewer::showAt(const QString& anchor)
{
    if (!window_)
        window_ = new HelpWindow;
    const QString path = textfile::resolveCase(helpFile_);
    // The file is read again on every call, so an edited help file shows on the next request.
    const auto lines = textfile::readLines(path);
    if (lines)
        window_->showGuide(lines->join(u'\n'), anchor);
    else
        window_->showGuide(
            QStringLiteral("<p>The help file %1 is missing.</p>").arg(path.toHtmlEscaped()),
            QString());
    // show() followed by raise() also brings an already open window to the front.
    window_->show();
    window_->raise();
}
