/*
 * Splits a help guide's HTML into pages and finds the pages that hold every word of a query.
 * pagesOf parses the HTML with QTextDocument and starts a page at each heading that carries an
 * anchor. The blocks after it add to that page's text until the next such heading. matching
 * filters a page list that pagesOf built.
 */
#include "platform/helpguide.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace helpguide {

namespace {

// Returns the first anchor name found among the block's fragments, or an empty string when it has
// none.
QString firstAnchorOf(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QStringList names = it.fragment().charFormat().anchorNames();
        if (!names.isEmpty())
            return names.first();
    }
    return QString();
}

} // namespace

QList<Page> pagesOf(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QList<Page> pages;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // A heading without an anchor does not start a page; its text joins the current page.
        const QString anchor = level > 0 ? firstAnchorOf(block) : QString();
        if (!anchor.isEmpty()) {
            pages.append({anchor, block.text().trimmed(), level, block.text()});
            continue;
        }
        // Blocks before the first anchored heading belong to no page and are dropped.
        if (!pages.isEmpty())
            pages.last().text += u'\n' + block.text();
    }
    return pages;
}

QList<Page> matching(const QList<Page>& pages, const QString& query)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // An empty or blank query gives no words, and all_of over no words is true, so every page
    // matches.
    const QStringList words = query.split(space, Qt::SkipEmptyParts);
    QList<Page> found;
    for (const Page& page : pages) {
        const bool all = std::all_of(words.begin(), words.end(), [&page](const QString& word) {
            // Each word is matched as a case-insensitive substring, so "rop" matches "Team
            // Roping".
            return page.text.contains(word, Qt::CaseInsensitive);
        });
        if (all)
            found.append(page);
    }
    return found;
}

} // namespace helpguide
