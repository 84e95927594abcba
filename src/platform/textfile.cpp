/*
 * Saves text files atomically and reads them back line by line. A save writes the bytes to a
 * temporary file beside the target, syncs it, closes it and renames it over the target, then syncs
 * the folder so the rename lasts. Every system call of a save goes through the SaveCalls table
 * that saveCalls() returns, which starts as the real durablefile calls and can be replaced through
 * that reference. Reading splits raw bytes on CR LF, LF or a lone CR and decodes each line as
 * UTF-8, falling back to Windows-1252 for that line alone. Names are matched without regard to
 * case through resolveCase.
 */
#include "platform/textfile.h"

#include "platform/savecalls.h"
#include "platform/systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>

namespace textfile {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Maps each byte to one UTF-16 unit, so the text has as many characters as there are bytes. Bytes
// 0x80..0x9F look up the table by their offset from 0x80, so byte 0x85 takes entry 5. Every other
// byte becomes the code point of the same value.
QString decodeCp1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(cp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

// temporaryNameFor, leftoverPattern and removeLeftovers must all use this same marker.
constexpr QLatin1String kSavingMark(".~saving-");

const QRegularExpression& leftoverPattern()
{
    // Matches only names of the form temporaryNameFor makes: a saved name of at least one
    // character, then the marker, then exactly six letters or digits. The capture is the saved
    // name.
    static const QRegularExpression re(QStringLiteral("^(.+)\\.~saving-[A-Za-z0-9]{6}$"));
    return re;
}

} // namespace

// Appends the marker and six characters. bounded(62) gives an index from 0 to 61, which covers the
// alphabet and never reaches its terminating zero. Nothing here checks whether the name is free;
// openTemporary tries again when it is taken.
QString temporaryNameFor(const QString& path)
{
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = path + kSavingMark;
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    return name;
}

namespace {

// A failed step of a save: the reason for the operator, with the system's own words.
QString failure(const QString& path, const char* step, int error)
{
    // The path is shown with native separators, so a path a/b.txt failing at "rename" reads
    // "a\b.txt could not be saved (rename: ...)." on Windows.
    return QStringLiteral("%1 could not be saved (%2: %3).")
        .arg(QDir::toNativeSeparators(path), QLatin1String(step), systemerror::text(error));
}

// Creates a temporary file beside the file, under a name no other file has; the error, or 0.
int openTemporary(const SaveCalls& calls, const QString& path, QString* temporary, FileHandle* file)
{
    int error = 0;
    // Up to 100 fresh names are tried. Only a name-taken error leads to another try, so success
    // (0) or any other error ends the loop at once. When all 100 names are taken, the last
    // name-taken error is returned.
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = temporaryNameFor(path);
        error = calls.open(*temporary, path, file);
        if (!durablefile::nameTaken(error))
            break;
    }
    return error;
}

// Writes every byte, going on after a short write; the error of the call that failed, or 0.
int writeAll(const SaveCalls& calls, FileHandle file, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    std::int64_t left = bytes.size();
    while (left > 0) {
        std::int64_t written = 0;
        if (const int error = calls.write(file, data, left, &written))
            return error;
        // A call that reports no error but writes nothing would loop forever, so it counts as a
        // full disk.
        if (written <= 0)
            return durablefile::diskFull();
        // Example: with 10 bytes, if the first call writes 4, the next call starts at data+4 with
        // 6 left.
        data += written;
        left -= written;
    }
    return 0;
}

// The rename is on disk once the folder is.
void syncFolder(const SaveCalls& calls, const QString& path)
{
    // Syncs the directory that holds the file, found through its absolute path, with the same sync
    // call the save uses.
    durablefile::syncFolder(QFileInfo(path).absolutePath(), calls.sync);
}

} // namespace

SaveCalls realSaveCalls()
{
    // The entries are in the field order of SaveCalls: open, write, sync, close, rename.
    return {&durablefile::open, &durablefile::write, &durablefile::sync, &durablefile::close,
            &durablefile::rename};
}

SaveCalls& saveCalls()
{
    // Built once, on first use. Every later save reads through this one object, so an entry
    // replaced through the returned reference applies to all saves that follow.
    static SaveCalls calls = realSaveCalls();
    return calls;
}

QString decodeLine(const QByteArray& bytes)
{
    // Stateless, so no partial sequence carries over from another line. Any invalid sequence sets
    // hasError, and then the whole line is decoded again as Windows-1252; a line is never a mix of
    // the two.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeCp1252(bytes);
    return text;
}

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    const SaveCalls& calls = saveCalls();
    QString temporary;
    FileHandle file = 0;
    // If no temporary file could be made, there is nothing to remove and the old file was never
    // touched.
    if (const int reason = openTemporary(calls, path, &temporary, &file)) {
        if (error)
            *error = failure(path, "open", reason);
        return false;
    }

    // step and reason keep only the first failure. check ignores every result after that, so the
    // message names the step that failed first.
    const char* step = nullptr;
    int reason = 0;
    const auto check = [&](const char* what, int result) {
        if (!step && result != 0) {
            step = what;
            reason = result;
        }
    };
    // Sync is skipped once the write has failed, and rename once anything has failed. Close runs
    // in every case, so the handle is always released.
    check("write", writeAll(calls, file, bytes));
    if (!step)
        check("sync", calls.sync(file));
    // A failed close may be the first news of a failed write, so it fails the save too.
    check("close", calls.close(file));
    if (!step)
        check("rename", calls.rename(temporary, path));
    if (step) {
        // Removed on any failure, a failed rename included, so the old file stays as it was.
        QFile::remove(temporary);
        if (error)
            *error = failure(path, step, reason);
        return false;
    }
    syncFolder(calls, path);
    return true;
}

bool moveIntoPlace(const QString& temporary, const QString& path, QString* error)
{
    const SaveCalls& calls = saveCalls();
    // Nothing is closed or synced here; the caller must already have finished the temporary file.
    if (const int reason = calls.rename(temporary, path)) {
        if (error)
            *error = failure(path, "rename", reason);
        return false;
    }
    syncFolder(calls, path);
    return true;
}

bool writeLines(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    // Every line, the last one included, gets CR LF. An empty list gives an empty file.
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return writeBytes(path, bytes, error);
}

std::optional<QByteArray> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // A read that fails part way returns nothing rather than a cut-off content.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QStringList splitLines(const QByteArray& bytes)
{
    QStringList lines;
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    // Example: "a\r\nb\n\rc" gives a, b, an empty line, then c, because CR LF counts as one line
    // end but LF followed by CR counts as two. A line end at the very end adds no empty line, and
    // empty bytes give an empty list.
    while (start < size) {
        qsizetype end = start;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        lines.append(decodeLine(bytes.mid(start, end - start)));
        if (end + 1 < size && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

std::optional<QStringList> readLines(const QString& path)
{
    // The path is resolved for case first, so a file stored with different letter case is still
    // read.
    const std::optional<QByteArray> bytes = readBytes(resolveCase(path));
    if (!bytes)
        return std::nullopt;
    return splitLines(*bytes);
}

QString savedNameOf(const QString& fileName)
{
    const QRegularExpressionMatch match = leftoverPattern().match(fileName);
    return match.hasMatch() ? match.captured(1) : QString();
}

void removeLeftovers(const QString& directory)
{
    const QDir dir(directory);
    // The wildcard lists every name that contains the marker, hidden and system files included;
    // the regular expression then makes the decision.
    const QStringList names = dir.entryList({QStringLiteral("*%1*").arg(kSavingMark)},
                                            QDir::Files | QDir::Hidden | QDir::System);
    const QLatin1String journal("-journal");
    for (const QString& name : names) {
        // A "-journal" suffix is taken off before matching, so "X.~saving-ab12CD-journal" is
        // removed along with its database. A name made only of the marker and letters, such as
        // ".~saving-ab12CD", does not match, because the saved name must not be empty.
        const QString saved = name.endsWith(journal) ? name.chopped(journal.size()) : name;
        if (!savedNameOf(saved).isEmpty())
            QFile::remove(dir.filePath(name));
    }
}

QString resolveCase(const QString& path)
{
    // The folder is searched only when the exact path does not exist. Only files are listed, and
    // the first name that matches without regard to case is used.
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QDir dir = info.absoluteDir();
    const QString wanted = info.fileName();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return path;
}

bool exists(const QString& path)
{
    return QFileInfo::exists(resolveCase(path));
}

} // namespace textfile
