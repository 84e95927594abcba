#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Text files of the program: one record a line, each line ended by CR LF, written whole and
// atomically so that a crash leaves the old file or the new one, never a part.
namespace textfile {

// Replaces the file by the bytes: they go to a temporary file beside it ("name.~saving-XXXXXX"),
// which is written whole, synced and closed before it is renamed over the old file. Any failure
// removes the temporary file, keeps the old file byte for byte and returns false with the reason.
bool writeBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Writes every line followed by CR LF, as UTF-8, by writeBytes.
bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// Reads every line without its line end (CR LF, LF or CR alone). A line that is not valid UTF-8
// is read as Windows-1252, as older installations wrote it. Returns nothing when the file is
// missing or unreadable.
std::optional<QStringList> readLines(const QString& path);

// The whole content of a file; nothing when it is missing or cannot be read to the end.
std::optional<QByteArray> readBytes(const QString& path);

// Splits bytes into decoded lines by the rules of readLines.
QStringList splitLines(const QByteArray& bytes);

// The file a temporary name was made for ("R$TR001.DAT.~saving-ab12CD" -> "R$TR001.DAT"), or
// empty text when the name is not one of the program's temporary files.
QString savedNameOf(const QString& fileName);

// A new temporary name beside the file ("name.~saving-XXXXXX"), of the kind removeLeftovers
// clears away.
QString temporaryNameFor(const QString& path);

// Renames a finished temporary file over the file and syncs the folder, through the save calls.
// False with the reason when the rename fails; the temporary file is then still there.
bool moveIntoPlace(const QString& temporary, const QString& path, QString* error = nullptr);

// Removes the temporary files that saves cut short by a crash left in the folder (with the
// journal a database built under such a name may have left).
void removeLeftovers(const QString& directory);

// Decodes one line of bytes by the rule above.
QString decodeLine(const QByteArray& bytes);

// Whether a file of that name exists, comparing the name without regard to case.
bool exists(const QString& path);

// The path of an existing file whose name equals the given one without regard to case, or the
// given path when there is none.
QString resolveCase(const QString& path);

} // namespace textfile
