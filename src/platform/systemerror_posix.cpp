#include "platform/systemerror.h"

#include <cstring>

namespace systemerror {
namespace {

// glibc's strerror_r returns its text, which need not be in the buffer; the POSIX one fills the
// buffer and returns 0. Only one of the two is in use on a given system.
[[maybe_unused]] const char* textOf(const char* result, const char*)
{
    return result;
}

[[maybe_unused]] const char* textOf(int result, const char* buffer)
{
    return result == 0 ? buffer : nullptr;
}

} // namespace

QString text(int error)
{
    char buffer[256] = {};
    const char* words = textOf(strerror_r(error, buffer, sizeof buffer), buffer);
    return words ? QString::fromLocal8Bit(words) : QStringLiteral("Unknown error %1").arg(error);
}

} // namespace systemerror
