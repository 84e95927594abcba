#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// Independent readers of exported tables, as a spreadsheet and a browser take them.
namespace exportreader {

// Quoted fields, doubled quotes, CR LF; a leading byte-order mark dropped.
inline QList<QStringList> readCsv(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += c, ++i;
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field, field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field, field.clear(), rows << row, row.clear(), ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

// The page read as XML: the title and every table's cells, header row first.
struct Page {
    QString title;
    QList<QList<QStringList>> tables;
    bool outsideReference = false;
    bool wellFormed = false;
    QString viewport;        // the content of the viewport meta line
    int scrollingTables = 0; // tables in a box of their own that scrolls sideways
};

inline Page readHtml(const QByteArray& bytes)
{
    Page page;
    QXmlStreamReader xml(bytes);
    QStringList open; // the classes of the elements the reader is inside
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && !open.isEmpty())
            open.removeLast();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == u"meta" && xml.attributes().value("name") == u"viewport")
            page.viewport = xml.attributes().value("content").toString();
        if (name == u"table" && !open.isEmpty() && open.last() == u"scroll")
            ++page.scrollingTables;
        open << xml.attributes().value("class").toString();
        page.outsideReference = page.outsideReference || xml.attributes().hasAttribute("src") ||
                                xml.attributes().hasAttribute("href") || name == u"script";
        // Reading an element's text reads its end too.
        if (name == u"title" || name == u"td" || name == u"th")
            open.removeLast();
        if (name == u"title")
            page.title = xml.readElementText();
        else if (name == u"table")
            page.tables.append(QList<QStringList>());
        else if (name == u"tr" && !page.tables.isEmpty())
            page.tables.last().append(QStringList());
        else if ((name == u"td" || name == u"th") && !page.tables.isEmpty() &&
                 !page.tables.last().isEmpty())
            page.tables.last().last() << xml.readElementText();
    }
    page.wellFormed = !xml.hasError();
    return page;
}

} // namespace exportreader
