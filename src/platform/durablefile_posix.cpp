// The save's calls on Linux and macOS; only the sync differs between them
// (durablefile_linux.cpp, durablefile_macos.cpp).
#include "platform/durablefile.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace durablefile {
namespace {

int descriptorOf(FileHandle file)
{
    return static_cast<int>(file);
}

// The error of a call that returns -1 on failure, or 0.
int errorOf(int result)
{
    return result == 0 ? 0 : errno;
}

} // namespace

int open(const QString& path, const QString& replacing, FileHandle* file)
{
    struct stat old {};
    const mode_t mode =
        ::stat(QFile::encodeName(replacing).constData(), &old) == 0 ? (old.st_mode & 07777) : 0666;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return errno;
    *file = fd;
    return 0;
}

int write(FileHandle file, const char* data, std::int64_t size, std::int64_t* written)
{
    ssize_t n = 0;
    do
        n = ::write(descriptorOf(file), data, static_cast<size_t>(size));
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return errno;
    *written = n;
    return 0;
}

int close(FileHandle file)
{
    return errorOf(::close(descriptorOf(file)));
}

int rename(const QString& from, const QString& to)
{
    return errorOf(
        std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()));
}

// A folder that cannot be synced still holds the renamed file, so this reports nothing.
void syncFolder(const QString& folder, int (*syncCall)(FileHandle))
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        syncCall(fd);
        ::close(fd);
    }
}

bool link(const QString& existing, const QString& name)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) ==
           0;
}

bool nameTaken(int error)
{
    return error == EEXIST;
}

int diskFull()
{
    return ENOSPC;
}

} // namespace durablefile
