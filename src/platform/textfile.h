#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Text files of the program: one record a line, each line ended by CR LF, written whole and
// atomically so that a crash leaves the old file or the new one, never a part.
namespace textfile {

// Writes every line followed by CR LF, as UTF-8, through a temporary file renamed over the old
// one. Returns false (and leaves the old file) when the file cannot be written.
bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// Reads every line without its line end (CR LF or LF alone). A line that is not valid UTF-8 is
// read as Windows-1252, as older installations wrote it. Returns nothing when the file is
// missing or unreadable.
std::optional<QStringList> readLines(const QString& path);

// Decodes one line of bytes by the rule above.
QString decodeLine(const QByteArray& bytes);

// Whether a file of that name exists, comparing the name without regard to case.
bool exists(const QString& path);

// The path of an existing file whose name equals the given one without regard to case, or the
// given path when there is none.
QString resolveCase(const QString& path);

} // namespace textfile
