// Line splitting and the UTF-8 / Windows-1252 decoding every text file goes through.
#include "platform/textfile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& line : textfile::splitLines(bytes))
        static_cast<void>(line.toUtf8());
    textfile::decodeLine(bytes);
    return 0;
}
