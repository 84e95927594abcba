// The save's calls on Windows: wide-character paths, and a rename that replaces the old file and
// is on the disk when it returns.
#include "platform/durablefile.h"

#include <QDir>
#include <algorithm>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace durablefile {
namespace {

std::wstring nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE handleOf(FileHandle file)
{
    return reinterpret_cast<HANDLE>(file);
}

// The error of a call that returns FALSE on failure, or 0.
int errorOf(BOOL done)
{
    return done ? 0 : static_cast<int>(GetLastError());
}

} // namespace

// Windows keeps no permission bits to carry over: the new file takes the folder's.
int open(const QString& path, const QString&, FileHandle* file)
{
    const HANDLE handle = CreateFileW(nativePath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return static_cast<int>(GetLastError());
    *file = reinterpret_cast<FileHandle>(handle);
    return 0;
}

int write(FileHandle file, const char* data, std::int64_t size, std::int64_t* written)
{
    // WriteFile takes a 32-bit count; the caller goes on after a short write.
    const auto count = static_cast<DWORD>(std::min<std::int64_t>(size, 1 << 30));
    DWORD done = 0;
    if (!WriteFile(handleOf(file), data, count, &done, nullptr))
        return static_cast<int>(GetLastError());
    *written = done;
    return 0;
}

int sync(FileHandle file)
{
    return errorOf(FlushFileBuffers(handleOf(file)));
}

int close(FileHandle file)
{
    return errorOf(CloseHandle(handleOf(file)));
}

int rename(const QString& from, const QString& to)
{
    return errorOf(MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

// MOVEFILE_WRITE_THROUGH has put the rename on the disk already.
void syncFolder(const QString&, int (*)(FileHandle))
{
}

bool link(const QString& existing, const QString& name)
{
    return CreateHardLinkW(nativePath(name).c_str(), nativePath(existing).c_str(), nullptr) != 0;
}

bool nameTaken(int error)
{
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

int diskFull()
{
    return static_cast<int>(ERROR_DISK_FULL);
}

} // namespace durablefile
