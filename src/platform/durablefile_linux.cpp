#include "platform/durablefile.h"

#include <cerrno>
#include <unistd.h>

namespace durablefile {

// The data and what is needed to read it back; the times can wait.
int sync(FileHandle file)
{
    return ::fdatasync(static_cast<int>(file)) == 0 ? 0 : errno;
}

} // namespace durablefile
