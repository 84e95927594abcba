/*
 * Runs SQLite's integrity check, reading only, on each "*.mdb" file of a folder, in name order
 * ignoring case. It builds one report line per file, with any findings indented beneath.
 */
#include "app/databasecheck.h"

#include "platform/database.h"

#include <QDir>
#include <QStringList>

namespace databasecheck {
namespace {

// SQLite's findings, or an empty list when the file is sound.
QStringList findings(const QString& path)
{
    Database db(path, Database::Mode::ReadOnly);
    QStringList lines;
    Statement st = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    while (st.step())
        lines.append(st.text(0));
    // A single "ok" row means sound; no rows at all is reported as a finding of its own, "no
    // result".
    if (lines == QStringList{QStringLiteral("ok")})
        return {};
    return lines.isEmpty() ? QStringList{QStringLiteral("no result")} : lines;
}

} // namespace

Result run(const QString& programDirectory)
{
    Result result;
    const QDir dir(programDirectory);
    const QStringList names =
        dir.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (names.isEmpty())
        result.report = QStringLiteral("No database in %1.\n")
                            .arg(QDir::toNativeSeparators(dir.absolutePath()));
    for (const QString& name : names) {
        QStringList lines;
        try {
            lines = findings(dir.filePath(name));
        } catch (const DatabaseError& e) {
            lines = {e.message()};
        }
        result.report +=
            name + (lines.isEmpty() ? QStringLiteral(": ok\n") : QStringLiteral(": DAMAGED\n"));
        for (const QString& line : lines)
            result.report += QStringLiteral("    ") + line + u'\n';
        // One damaged file makes allSound false for good; with no files it stays true.
        result.allSound = result.allSound && lines.isEmpty();
    }
    return result;
}

} // namespace databasecheck
