// The shipped guide read the way the help window reads it (a QTextDocument over the HTML): every
// link must lead somewhere, and every page the windows' Help and F1 open must be there.
#include "app/helpkey.h"
#include "app/startup.h"
#include "platform/helpcontexts.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace {

// Holds what one page yields when read through QTextDocument: every anchor name, every non-empty
// href in document order with duplicates kept, each heading's trimmed text, and the anchors inside
// each heading.
struct GuidePage {
    QSet<QString> anchors;
    QStringList links; // as written in the page
    QStringList headings;
    // If two headings have the same text, their anchors collect in one list under that text.
    QHash<QString, QStringList> headingAnchors; // heading text -> the anchors in it
};

// Walks every block and every text fragment of the parsed HTML. A block counts as a heading when
// its block format carries a heading level above zero, which QTextDocument sets for h1 to h6
// elements. Empty HTML gives a page with no anchors, links or headings.
GuidePage readPage(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    GuidePage page;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const bool heading = block.blockFormat().headingLevel() > 0;
        if (heading)
            page.headings.append(block.text().trimmed());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // One fragment can carry several anchor names, and each one is recorded.
            for (const QString& name : format.anchorNames()) {
                page.anchors.insert(name);
                if (heading)
                    page.headingAnchors[block.text().trimmed()].append(name);
            }
            // A fragment that only names an anchor has no href, so it is not counted as a link.
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                page.links.append(format.anchorHref());
        }
    }
    return page;
}

// A missing or unreadable file gives an empty string, so the page is still recorded, just with no
// links or anchors to check.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The contents page and every page of the program directory it leads to, by absolute path.
class Guide {
public:
    // The crawl starts from the absolute path, so keys in pages match the absolute targets that
    // follow computes for links pointing back to the contents.
    explicit Guide(const QString& contentsPath)
    {
        visit(QFileInfo(contentsPath).absoluteFilePath());
    }

    // Keyed by absolute file path, so each file is parsed at most once.
    QHash<QString, GuidePage> pages;
    QStringList broken; // "page: link - why"

private:
    // The contains check stops the crawl on cycles, such as two pages linking each other. The page
    // is inserted before its links are followed, so a link back to a page still being visited ends
    // at once. The links are copied out before recursing because the recursion inserts into pages.
    void visit(const QString& path)
    {
        if (pages.contains(path))
            return;
        pages.insert(path, readPage(readText(path)));
        const QStringList links = pages.value(path).links;
        for (const QString& link : links)
            follow(path, link);
    }

    // A link with a scheme other than file is skipped. A bare "#x" has an empty path and resolves
    // to the linking page itself. Any other path is resolved against the linking page's folder:
    // "other.html#o" from /d/Corravin.HLP becomes /d/other.html, which is visited and then
    // searched for anchor "o".
    void follow(const QString& from, const QString& link)
    {
        const QUrl url(link);
        if (!url.scheme().isEmpty() && url.scheme() != QLatin1String("file"))
            return; // web addresses are not the guide's own
        const QString fileName = url.path();
        const QString target = fileName.isEmpty() ? from
                                                  : QFileInfo(QFileInfo(from).dir(),
                                                              QDir::fromNativeSeparators(fileName))
                                                        .absoluteFilePath();
        // Each report names the linking page by file name only, followed by the link exactly as
        // written.
        const QString where = QFileInfo(from).fileName() + QStringLiteral(": ") + link;
        if (!QFileInfo(target).isFile()) {
            broken.append(where + QStringLiteral(" - no such file"));
            return;
        }
        // The target has to be read before its anchors can be checked. A self-link finds its page
        // already present, so visit returns at once.
        visit(target);
        if (url.hasFragment() && !pages.value(target).anchors.contains(url.fragment()))
            broken.append(where + QStringLiteral(" - no such anchor"));
    }
};

// CORRAVIN_SOURCE_DIR must expand to a string literal, because it is joined to "/data/" by literal
// concatenation at compile time.
QString contentsPath()
{
    return QStringLiteral(CORRAVIN_SOURCE_DIR "/data/") + startup::helpFileName();
}

} // namespace

class TestHelpGuide : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyLinkOfTheGuideLeadsToAPage()
    {
        const Guide guide(contentsPath());
        QVERIFY2(guide.pages.size() >= 1, "the contents page cannot be read");
        // Every broken link is printed, one per line, so a single run lists them all.
        QVERIFY2(guide.broken.isEmpty(), qPrintable(guide.broken.join(u'\n')));
    }

    // The check itself: a missing anchor or file is reported, a web address is not followed.
    void aBrokenLinkIsFound_data()
    {
        // In the "anchor present" and "anchor missing" rows the link points into the same page.
        // The "other file" rows rely on the other.html written by the test, which holds only
        // anchor "o". The web address is not followed, so its fragment is never checked.
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("broken");
        QTest::newRow("anchor present") << "<a href=\"#a\">x</a><h2><a name=\"a\"></a>A</h2>" << 0;
        QTest::newRow("anchor missing") << "<a href=\"#b\">x</a><h2><a name=\"a\"></a>A</h2>" << 1;
        QTest::newRow("file missing") << "<a href=\"nothere.html#a\">x</a>" << 1;
        QTest::newRow("other file, anchor missing") << "<a href=\"other.html#z\">x</a>" << 1;
        QTest::newRow("other file, anchor present") << "<a href=\"other.html#o\">x</a>" << 0;
        QTest::newRow("web address") << "<a href=\"https://example.org/#q\">x</a>" << 0;
    }
    void aBrokenLinkIsFound()
    {
        QFETCH(QString, html);
        QFETCH(int, broken);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto write = [&dir](const QString& name, const QString& text) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        };
        write(QStringLiteral("Corravin.HLP"), html);
        // other.html is written for every row, so the "other file" rows always have a target whose
        // anchors can be checked.
        write(QStringLiteral("other.html"), QStringLiteral("<h2><a name=\"o\"></a>O</h2>"));
        const Guide guide(dir.filePath(QStringLiteral("Corravin.HLP")));
        QCOMPARE(guide.broken.size(), broken);
    }

    // Every page a window's Help or F1 opens: an anchor of the contents page heading the page,
    // whose heading names the window's caption (or the topic the team-roping windows have
    // always opened), and the contents or the list of windows leading to it.
    void everyHelpContextHasItsPage_data()
    {
        // The context number, written in decimal, is the anchor name looked for on the contents
        // page.
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("heading");
        using namespace helpcontext;
        const struct {
            int context;
            const char* heading;
        } pages[] = {
            {kRegistration, "Team roping registration"},
            {kTeamBuilder, "Building the roping teams"},
            {kHandicapsAndExceptions, "Team handicaps and exceptions"},
            {kResultPosting, "Posting results and paying the jackpot"},
            {kPairing, "Pairing a tournament section"},
            {kSystemDefaults, "Define System Defaults"},
            {kSelectEvent, "Select Team Roping Event"},
            {kNumberedRoping, "Enter Numbered Roping"},
            {kFileUtilities, "File Utilities"},
            {kPersonalInformation, "Personal Information"},
            {kSchedule, "Rodeo Information"},
            {kTournamentDetails, "Tournament Details"},
            {kAdvancedFunctions, "Advanced Functions"},
            {kPreRegistration, "Pre-Registration"},
            {kCheckIn, "Check-In"},
            {kPostResults, "Post Results"},
            {kRestoreState, "Restore an Earlier State"},
            {kSectionReports, "Standings, Crosstable, Team Standings, Wall Pairings by Name"},
            {kMailingLabels, "Select Mailing Labels"},
            {kLabelCustomization, "Label Customization"},
            {kAnnouncement, "Rodeo Announcement"},
            {kCopies, "Print Copies"},
        };
        // The heading doubles as the row name, so a failure names the missing page.
        for (const auto& page : pages)
            QTest::newRow(page.heading) << page.context << QString::fromLatin1(page.heading);
    }
    void everyHelpContextHasItsPage()
    {
        QFETCH(int, context);
        QFETCH(QString, heading);
        // Only the contents page is examined here, not the pages it links to. For context 7, a
        // heading whose trimmed text equals the row's heading would need an anchor named "7", and
        // some link on the contents page would need to be "#7".
        const GuidePage page = readPage(readText(contentsPath()));
        const QString anchor = QString::number(context);
        QVERIFY2(page.headingAnchors.value(heading).contains(anchor),
                 qPrintable(QStringLiteral("no heading \"%1\" at anchor %2").arg(heading, anchor)));
        QVERIFY2(page.links.contains(u'#' + anchor), "nothing leads to the page");
    }

    // The windows whose Help opens the contents, or which have no Help, have a page as well.
    void everyOtherWindowHasAPageUnderItsCaption_data()
    {
        QTest::addColumn<QString>("heading");
        const char* headings[] = {"Central Office",
                                  "Corravin Information",
                                  "Corravin Help",
                                  "Team Roping Team Builder",
                                  "Set Handicap",
                                  "Exceptions",
                                  "Team Roping Result Posting",
                                  "Define Jackpot",
                                  "Calculate Purse",
                                  "Payout Table",
                                  "# of Progressive Ropings",
                                  "Add Personal Information / Update Personal Information",
                                  "Corravin (the section screen)",
                                  "Pairing"};
        for (const char* heading : headings)
            QTest::newRow(heading) << QString::fromLatin1(heading);
    }
    // Only the first anchor under the heading has to be the target of a link.
    void everyOtherWindowHasAPageUnderItsCaption()
    {
        QFETCH(QString, heading);
        const GuidePage page = readPage(readText(contentsPath()));
        const QStringList anchors = page.headingAnchors.value(heading);
        QVERIFY2(!anchors.isEmpty(), qPrintable(heading + QStringLiteral(": no such page")));
        QVERIFY2(page.links.contains(u'#' + anchors.first()), "nothing leads to the page");
    }

    // F1 over a window opens its page; over a window without one, the contents; over the help
    // window itself, nothing.
    void f1OpensTheWindowsPage_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("requests");
        QTest::newRow("check-in") << "CheckIn" << QList<int>{helpcontext::kCheckIn};
        // The jackpot window opens the handicaps-and-exceptions topic rather than a page of its
        // own.
        QTest::newRow("jackpot") << "JACKPOT" << QList<int>{helpcontext::kHandicapsAndExceptions};
        QTest::newRow("section screen") << "SecDefs" << QList<int>{helpcontext::kContents};
        // An empty list means F1 over the help window asks for nothing.
        QTest::newRow("help window") << "Help" << QList<int>{};
    }
    // HelpKey is installed as an application-wide event filter and records the contexts it
    // requests in RecordingHelpViewer. The window is picked by the object name of the top-level
    // widget around the focused field. After F1, the field's text is checked to be exactly "a",
    // showing that F1 added nothing to it while A reached it. The filter is removed before the
    // comparisons so it stops seeing events once the keys have been sent.
    void f1OpensTheWindowsPage()
    {
        QFETCH(QString, window);
        QFETCH(QList<int>, requests);
        RecordingHelpViewer help;
        HelpKey key(help);
        qApp->installEventFilter(&key);
        QWidget top;
        top.setObjectName(window);
        auto* field = new QLineEdit(&top);
        top.show();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_F1);
        QTest::keyClick(field, Qt::Key_A); // other keys pass
        qApp->removeEventFilter(&key);
        QCOMPARE(help.requests, requests);
        QCOMPARE(field->text(), QStringLiteral("a"));
    }

    // Each task the guide teaches is listed in the contents and reached from there.
    void everyTaskPageIsInTheContents_data()
    {
        QTest::addColumn<QString>("heading");
        const char* tasks[] = {"Run a roping from entry to payout",
                               "Run a Swiss tournament",
                               "A player withdraws, arrives late or asks for a bye",
                               "Correct a result",
                               "Print labels on a sheet you have",
                               "Export for the web, a spreadsheet or the federation",
                               "Move to another computer and back up your files",
                               "When something goes wrong"};
        for (const char* task : tasks)
            QTest::newRow(task) << QString::fromLatin1(task);
    }
    // Unlike the window pages, any one anchor under the task heading may be the linked one.
    void everyTaskPageIsInTheContents()
    {
        QFETCH(QString, heading);
        const GuidePage page = readPage(readText(contentsPath()));
        const QStringList anchors = page.headingAnchors.value(heading);
        QVERIFY2(!anchors.isEmpty(), qPrintable(heading + QStringLiteral(": no such heading")));
        const bool listed = std::any_of(anchors.begin(), anchors.end(), [&page](const QString& a) {
            return page.links.contains(u'#' + a);
        });
        QVERIFY2(listed, qPrintable(heading + QStringLiteral(": not in the contents")));
    }
};

QTEST_MAIN(TestHelpGuide)
#include "test_helpguide.moc"
