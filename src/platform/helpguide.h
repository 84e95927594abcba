#pragma once

#include <QList>
#include <QString>

// The guide cut into its pages: each heading that carries an anchor starts one, and its text
// runs to the next such heading. The help window lists them and searches them.
namespace helpguide {

struct Page {
    QString anchor;
    QString heading;
    int level = 0; // 1 for a part of the guide, 2 for a page
    QString text;  // heading and body, as plain text
};

QList<Page> pagesOf(const QString& html);

// The pages holding every word of the query (any case); all pages for an empty query.
QList<Page> matching(const QList<Page>& pages, const QString& query);

} // namespace helpguide
