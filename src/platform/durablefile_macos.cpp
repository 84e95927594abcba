#include "platform/durablefile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace durablefile {

// fsync on macOS leaves the data in the drive's cache; F_FULLFSYNC asks the drive to write it
// out. Disks that do not take F_FULLFSYNC (some network and FAT volumes) get fsync.
int sync(FileHandle file)
{
    const int fd = static_cast<int>(file);
    if (::fcntl(fd, F_FULLFSYNC) != -1)
        return 0;
    return ::fsync(fd) == 0 ? 0 : errno;
}

} // namespace durablefile
