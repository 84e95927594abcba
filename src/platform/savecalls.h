#pragma once

#include <sys/types.h>

// The system calls through which every file of the program is saved. The fault-injection test
// swaps them to fail or cut short the real save path one step at a time; nothing else touches
// them.
namespace textfile {

struct SaveCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*sync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The calls in use; the real ones unless a test replaced them.
SaveCalls& saveCalls();
SaveCalls realSaveCalls();

} // namespace textfile
