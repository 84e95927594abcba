#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Prompter;

// A table as the operator sees it on screen or paper, ready to leave the program.
struct ExportTable {
    QString caption;
    QStringList headers;
    QList<QStringList> rows;
};

namespace tableexport {

enum class Format { Html, Csv };

// The format a file name asks for: ".csv" (any case) is CSV, every other name a web page.
Format formatOf(const QString& path);

// CSV as spreadsheets read it: UTF-8 with a byte-order mark (so that accented names survive a
// double click), CR LF, a field quoted when it holds a comma, a quote or a line break, quotes
// doubled. One table is its header row and rows; several are each preceded by their caption and
// separated by an empty line.
QByteArray csv(const QList<ExportTable>& tables);

// One self-contained HTML page (no outside style sheet, script or image), so that a club can put
// the file on its website as it is. Every text is escaped.
QByteArray html(const QString& pageTitle, const QList<ExportTable>& tables);

// A file name for a title (an event or tournament name may hold "/" or ":"), with the suffix.
QString fileNameFor(const QString& title, const QString& suffix);

QByteArray bytesFor(Format format, const QString& pageTitle, const QList<ExportTable>& tables);

// Writes the bytes atomically. An existing file is replaced only when the operator says so; the
// operator is told where the file went, or that nothing was written and why. True when written.
bool save(const QString& path, const QByteArray& bytes, Prompter& prompter, const QString& title);

} // namespace tableexport
