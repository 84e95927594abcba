/*
 * Turns tables into bytes for a file and writes them. csv and html each build the whole text in
 * memory from every ExportTable, and bytesFor picks between them by the Format that formatOf reads
 * off the file name. fileNameFor offers a file name built from a title, and save writes the bytes
 * after any overwrite question, telling the operator the outcome through the Prompter. The helpers
 * in the unnamed namespace do the quoting and escaping for each field, so callers pass raw cell
 * text.
 */
#include "shell/tableexport.h"

#include "platform/prompter.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace tableexport {

namespace {

// A field is quoted only when it holds a comma, a double quote, CR or LF, and then its inner
// quotes are doubled: say "hi", me becomes "say ""hi"", me". Leading or trailing blanks alone do
// not cause quoting.
QString csvField(const QString& text)
{
    static const QString kSpecial = QStringLiteral(",\"\r\n");
    bool quoted = false;
    for (const QChar c : text)
        quoted = quoted || kSpecial.contains(c);
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// Every line, the last one included, ends with CR LF, and an empty field list gives a bare CR LF.
QString csvLine(const QStringList& fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString& field : fields)
        out << csvField(field);
    return out.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// On a phone a wide table scrolls sideways in its own box, so the page and its headings keep
// the screen's width and stay readable without zooming.
const char* const kStyle =
    "body{font-family:Arial,Helvetica,sans-serif;margin:1.5em;color:#111}"
    "h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.6em}"
    ".scroll{overflow-x:auto;-webkit-overflow-scrolling:touch;margin-bottom:1em}"
    "table{border-collapse:collapse}"
    "th,td{border:1px solid #999;padding:.25em .6em;text-align:left;white-space:nowrap}"
    "th{background:#e8e8e8}tbody tr:nth-child(even){background:#f6f6f6}"
    "@media (max-width:600px){body{margin:.5em}h1{font-size:1.2em}h2{font-size:1.05em}"
    "th,td{padding:.2em .35em;font-size:.95em}}";

QString htmlTable(const ExportTable& table)
{
    QString out;
    if (!table.caption.isEmpty())
        out += QStringLiteral("<h2>") + escaped(table.caption) + QStringLiteral("</h2>\n");
    out += QStringLiteral("<div class=\"scroll\">\n<table>\n<thead><tr>");
    for (const QString& header : table.headers)
        out += QStringLiteral("<th>") + escaped(header) + QStringLiteral("</th>");
    out += QStringLiteral("</tr></thead>\n<tbody>\n");
    // Each row's cells are written as given, with no padding or cutting to the number of headers.
    for (const QStringList& row : table.rows) {
        out += QStringLiteral("<tr>");
        for (const QString& cell : row)
            out += QStringLiteral("<td>") + escaped(cell) + QStringLiteral("</td>");
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</tbody>\n</table>\n</div>\n");
    return out;
}

} // namespace

Format formatOf(const QString& path)
{
    // Any name not ending in .csv, one with no suffix included, gets HTML.
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? Format::Csv : Format::Html;
}

QByteArray csv(const QList<ExportTable>& tables)
{
    QString out;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const ExportTable& table = tables[i];
        // A lone table gets no caption line. With two or more tables, each is preceded by its
        // caption as a one-field line, and from the second table on by an empty line before that.
        if (tables.size() > 1) {
            if (i > 0)
                out += QStringLiteral("\r\n");
            out += csvLine({table.caption});
        }
        out += csvLine(table.headers);
        for (const QStringList& row : table.rows)
            out += csvLine(row);
    }
    // The mark is written once, before the whole text, not before each table.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

QByteArray html(const QString& pageTitle, const QList<ExportTable>& tables)
{
    // The title is escaped and used twice, as the page title and as the single h1 heading; each
    // table then adds its own h2 caption.
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
                                 "<meta charset=\"utf-8\"/>\n"
                                 "<meta name=\"viewport\" content=\"width=device-width, "
                                 "initial-scale=1\"/>\n<title>") +
                  escaped(pageTitle) + QStringLiteral("</title>\n<style>") +
                  QString::fromLatin1(kStyle) + QStringLiteral("</style>\n</head>\n<body>\n<h1>") +
                  escaped(pageTitle) + QStringLiteral("</h1>\n");
    for (const ExportTable& table : tables)
        out += htmlTable(table);
    out += QStringLiteral("</body>\n</html>\n");
    return out.toUtf8();
}

QString fileNameFor(const QString& title, const QString& suffix)
{
    static const QString kUnsafe = QStringLiteral("/\\:*?\"<>|");
    QString name = title.trimmed();
    // Each character in kUnsafe and each control character becomes "-", so "Open 1/2: Final" gives
    // "Open 1-2- Final". A title that trims to nothing falls back to "Export".
    for (QChar& c : name)
        if (kUnsafe.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    return (name.isEmpty() ? QStringLiteral("Export") : name) + suffix;
}

QByteArray bytesFor(Format format, const QString& pageTitle, const QList<ExportTable>& tables)
{
    return format == Format::Csv ? csv(tables) : html(pageTitle, tables);
}

bool save(const QString& path, const QByteArray& bytes, Prompter& prompter, const QString& title)
{
    // The path is shown absolute and with the platform's separators, both in the question and in
    // the messages.
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (QFileInfo::exists(path) &&
        prompter.ask({shown + QStringLiteral(" already exists.  Replace it?"), title,
                      Prompter::Icon::Question, Prompter::Buttons::YesNo, 1}) !=
            Prompter::Answer::Yes)
        return false;
    QString error;
    if (!textfile::writeBytes(path, bytes, &error)) {
        prompter.tell(shown + QStringLiteral(" could not be written (") + error +
                          QStringLiteral("). Nothing was changed."),
                      title, Prompter::Icon::Stop);
        return false;
    }
    prompter.tell(QStringLiteral("Saved as ") + shown, title, Prompter::Icon::Information);
    return true;
}

} // namespace tableexport
