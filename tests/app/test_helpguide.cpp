// The shipped guide read the way the help window reads it (a QTextDocument over the HTML): every
// link must lead somewhere, and every page the windows' Help opens must be there.
#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace {

struct GuidePage {
    QSet<QString> anchors;
    QStringList links; // as written in the page
    QStringList headings;
    QHash<QString, QStringList> headingAnchors; // heading text -> the anchors in it
};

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
            for (const QString& name : format.anchorNames()) {
                page.anchors.insert(name);
                if (heading)
                    page.headingAnchors[block.text().trimmed()].append(name);
            }
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                page.links.append(format.anchorHref());
        }
    }
    return page;
}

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
    explicit Guide(const QString& contentsPath)
    {
        visit(QFileInfo(contentsPath).absoluteFilePath());
    }

    QHash<QString, GuidePage> pages;
    QStringList broken; // "page: link - why"

private:
    void visit(const QString& path)
    {
        if (pages.contains(path))
            return;
        pages.insert(path, readPage(readText(path)));
        const QStringList links = pages.value(path).links;
        for (const QString& link : links)
            follow(path, link);
    }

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
        const QString where = QFileInfo(from).fileName() + QStringLiteral(": ") + link;
        if (!QFileInfo(target).isFile()) {
            broken.append(where + QStringLiteral(" - no such file"));
            return;
        }
        visit(target);
        if (url.hasFragment() && !pages.value(target).anchors.contains(url.fragment()))
            broken.append(where + QStringLiteral(" - no such anchor"));
    }
};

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
        QVERIFY2(guide.broken.isEmpty(), qPrintable(guide.broken.join(u'\n')));
    }

    // The fault this catches: a link written as text the help window does not treat as a link
    // target (an id on a heading, a misspelt name) passes a text search but never scrolls.
    void aBrokenLinkIsFound_data()
    {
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
        write(QStringLiteral("other.html"), QStringLiteral("<h2><a name=\"o\"></a>O</h2>"));
        const Guide guide(dir.filePath(QStringLiteral("Corravin.HLP")));
        QCOMPARE(guide.broken.size(), broken);
    }

    // The context numbers the windows' Help asks for (their own suites check which window asks
    // for which); each must be an anchor of the contents page, followed by its heading.
    void everyHelpContextHasItsPage_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("heading");
        QTest::newRow("registration") << 200000 << "Team roping registration";
        QTest::newRow("team builder") << 300000 << "Building the roping teams";
        QTest::newRow("handicaps, jackpot") << 300100 << "Team handicaps and exceptions";
        QTest::newRow("result posting") << 400000 << "Posting results and paying the jackpot";
        QTest::newRow("pairing") << 800300 << "Pairing a tournament section";
    }
    void everyHelpContextHasItsPage()
    {
        QFETCH(int, context);
        QFETCH(QString, heading);
        const GuidePage page = readPage(readText(contentsPath()));
        QVERIFY2(page.anchors.contains(QString::number(context)),
                 qPrintable(QStringLiteral("no anchor %1").arg(context)));
        QVERIFY2(page.headings.contains(heading), qPrintable(heading));
        QVERIFY2(page.links.contains(QStringLiteral("#%1").arg(context)),
                 "the contents do not list the page");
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
