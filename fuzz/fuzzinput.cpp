/*
 * Keeps one temporary folder for the whole run, turning off file syncs on first use, and writes
 * each input into it, truncating whatever the last input left.
 */
#include "fuzzinput.h"

#include "platform/savecalls.h"

#include <QFile>
#include <QTemporaryDir>

namespace fuzzinput {

QString programDirectory()
{
    static const QString path = [] {
        static QTemporaryDir dir;
        textfile::saveCalls().sync = [](textfile::FileHandle) { return 0; };
        return dir.path() + u'/';
    }();
    return path;
}

QString write(const std::uint8_t* data, std::size_t size, const QString& fileName)
{
    const QString path = programDirectory() + fileName;
    QFile file(path);
    // A failed open writes nothing but still returns the path.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

} // namespace fuzzinput
