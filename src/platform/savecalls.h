#pragma once

#include "platform/durablefile.h"

// The calls through which every file of the program is saved. The fault-injection test swaps
// them to fail or cut short the real save path one step at a time; nothing else touches them.
// Each returns 0 or the system's error code, as the calls of durablefile.h do.
namespace textfile {

using durablefile::FileHandle;

struct SaveCalls {
    int (*open)(const QString& path, const QString& replacing, FileHandle* file);
    int (*write)(FileHandle file, const char* data, std::int64_t size, std::int64_t* written);
    int (*sync)(FileHandle file);
    int (*close)(FileHandle file);
    int (*rename)(const QString& from, const QString& to);
};

// The calls in use; the real ones unless a test replaced them.
SaveCalls& saveCalls();
SaveCalls realSaveCalls();

} // namespace textfile
