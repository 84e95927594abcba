#include "platform/systemerror.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace systemerror {

QString text(int error)
{
    wchar_t* buffer = nullptr;
    const DWORD size = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    if (size == 0 || !buffer)
        return QStringLiteral("Unknown error %1").arg(error);
    QString words = QString::fromWCharArray(buffer, static_cast<qsizetype>(size)).trimmed();
    LocalFree(buffer);
    // The system's sentences end in a full stop; the messages that quote them put their own.
    if (words.endsWith(u'.'))
        words.chop(1);
    return words;
}

} // namespace systemerror
