/*
 * Tests the help guide and the window that shows it. helpguide::pagesOf cuts guide HTML into pages
 * at anchored headings, and helpguide::matching filters those pages by search words.
 * HelpWindowViewer opens a top-level widget named "Help" whose child widgets the tests find by
 * object name and drive as an operator would. cleanup closes every window after each test, so each
 * lookup by name finds only that test's window.
 */
#include "platform/helpguide.h"
#include "platform/helpwindow.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

namespace {

// The sample guide has text before its first anchor, two anchored h2 pages with an unanchored h3
// inside the first, and one anchored h1. The first page links to the bye page.
const char* const kGuide =
    "<h1>Guide</h1><p>Read me first.</p>"
    "<h2><a name=\"late\"></a>Late entries</h2><p>A player arrives late; "
    "see <a href=\"#bye\">byes</a>.</p><h3>Unanchored</h3><p>Missed rounds.</p>"
    "<h2><a name=\"bye\"></a>Byes</h2><p>A requested bye scores half.</p>"
    "<h1><a name=\"windows\"></a>Windows</h1><p>Every window.</p>";

QStringList anchorsOf(const QList<helpguide::Page>& pages)
{
    QStringList out;
    for (const helpguide::Page& page : pages)
        out.append(page.anchor);
    return out;
}

// Each list row keeps its page's anchor under Qt::UserRole. This helper reads those anchors in row
// order.
QStringList rowsOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->data(Qt::UserRole).toString());
    return out;
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QApplication::closeAllWindows(); }

    // A page runs from its anchored heading to the next one; a heading without an anchor is part
    // of the page before it, and what comes before the first page is no page.
    void theGuideIsCutAtItsAnchoredHeadings()
    {
        // The h3 "Unanchored" stays in the "late" page, and "Read me first." under the first h1
        // belongs to no page.
        const QList<helpguide::Page> pages = helpguide::pagesOf(QString::fromLatin1(kGuide));
        QCOMPARE(anchorsOf(pages), QStringList({"late", "bye", "windows"}));
        QCOMPARE(pages[0].heading, QStringLiteral("Late entries"));
        QCOMPARE(pages[0].level, 2);
        QCOMPARE(pages[2].level, 1);
        QVERIFY(pages[0].text.contains(QStringLiteral("Missed rounds.")));
        QVERIFY(!pages[0].text.contains(QStringLiteral("requested")));
    }

    void searchFindsPagesHoldingEveryWord_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        // A query of only blanks matches every page.
        QTest::newRow("nothing typed") << "  " << QStringList{"late", "bye", "windows"};
        // The "late" page matches through its link text "byes", and "bye" through its heading.
        QTest::newRow("one word, any case") << "BYE" << QStringList{"late", "bye"};
        // Only "late" holds both words: "byes" in its link and "Missed rounds." from the
        // unanchored section.
        QTest::newRow("every word") << "bye missed" << QStringList{"late"};
        QTest::newRow("in a heading") << "windows" << QStringList{"windows"};
        QTest::newRow("not in the guide") << "jackpot" << QStringList{};
    }
    void searchFindsPagesHoldingEveryWord()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        const auto pages = helpguide::pagesOf(QString::fromLatin1(kGuide));
        QCOMPARE(anchorsOf(helpguide::matching(pages, query)), found);
    }

    // The window as the operator uses it: opened at a context, a link followed, back and
    // forward, the list narrowed by the search box and a page chosen from it.
    void theWindowFollowsLinksAndGoesBack()
    {
        QTemporaryDir dir;
        // The viewer reads the guide from a file, so the sample is written to one.
        QFile file(dir.filePath(QStringLiteral("Corravin.HLP")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kGuide);
        file.close();
        HelpWindowViewer viewer(file.fileName());
        viewer.showContents();
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Help"))
                window = w;
        // Finds the window by object name among the top-level widgets.
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Corravin Help"));
        auto* topics = window->findChild<QListWidget*>(QStringLiteral("HelpTopics"));
        auto* text = window->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
        auto* back = window->findChild<QPushButton*>(QStringLiteral("HelpBack"));
        auto* forward = window->findChild<QPushButton*>(QStringLiteral("HelpForward"));
        QCOMPARE(rowsOf(topics), QStringList({"late", "bye", "windows"}));
        // Back starts disabled because nothing has been visited before the contents.
        QVERIFY(!back->isEnabled());

        // Emitting the signal acts like clicking the link to the bye page.
        Q_EMIT text->anchorClicked(QUrl(QStringLiteral("#bye")));
        QCOMPARE(topics->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("bye"));
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
        back->click();
        QVERIFY(!back->isEnabled());
        QVERIFY(forward->isEnabled());
        forward->click();
        QCOMPARE(topics->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("bye"));

        // A context opens the same window at its page and adds to the history.
        viewer.showContext(0); // no such page: the window stays usable
        back->click();
        QCOMPARE(topics->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("bye"));

        auto* search = window->findChild<QLineEdit*>(QStringLiteral("HelpSearch"));
        QTest::keyClicks(search, QStringLiteral("missed"));
        // Only "late" contains "missed", so the list narrows to it.
        QCOMPARE(rowsOf(topics), QStringList{"late"});
        topics->setCurrentRow(0);
        // Choosing a page from the narrowed list adds to the history.
        Q_EMIT topics->itemClicked(topics->item(0));
        QVERIFY(back->isEnabled());
        search->clear();
        QCOMPARE(topics->count(), 3);
        // Clearing the search rebuilds all three rows, so nothing is selected.
        QCOMPARE(topics->currentItem(), nullptr); // the list was made again
    }

    void aMissingHelpFileIsNamed()
    {
        QTemporaryDir dir;
        HelpWindowViewer viewer(dir.filePath(QStringLiteral("Corravin.HLP")));
        // The context asked for does not matter: with no file, the window still opens and names
        // the missing file.
        viewer.showContext(200000);
        QTextBrowser* text = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Help"))
                text = w->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
        QVERIFY(text);
        QVERIFY(text->toPlainText().contains(QStringLiteral("Corravin.HLP is missing")));
    }
};

QTEST_MAIN(TestHelpWindow)
#include "test_helpwindow.moc"
