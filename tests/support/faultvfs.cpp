/*
 * Puts a fault-injecting SQLite VFS in front of the default one. Each file it opens is a FaultFile
 * header followed, in the same allocation, by the real layer's file, and every io method forwards
 * to that inner file. Open, write, truncate, sync, delete and close first ask the installed rules
 * for a failure code, and report to `after` once the real call returns. Reads, locks, sizes and
 * file controls pass straight through. The rules and the captured real VFS are static, so every
 * connection shares them.
 */
#include "support/faultvfs.h"

#include <sqlite3.h>

namespace faultvfs {
namespace {

// `base` must stay the first member: SQLite hands back the block it allocated as a sqlite3_file*,
// and every cast to FaultFile* relies on the two addresses being the same.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real; // the real layer's file, kept right behind this one
    bool mainDatabase;
};

// Read on every call, so install can swap the rules between test steps without reopening any file.
Rules rules;
sqlite3_vfs* realVfs = nullptr;
sqlite3_io_methods faultMethods{};

sqlite3_file* realOf(sqlite3_file* f)
{
    return reinterpret_cast<FaultFile*>(f)->real;
}

int failure(Call call, bool mainDatabase)
{
    return rules.failure ? rules.failure(call, mainDatabase) : SQLITE_OK;
}

void after(Call call)
{
    if (rules.after)
        rules.after(call);
}

int failure(Call call, sqlite3_file* f)
{
    return failure(call, reinterpret_cast<FaultFile*>(f)->mainDatabase);
}

// The inner file is closed even when the rules fail the close. The injected code then wins over
// the real result: a rule returning SQLITE_IOERR_CLOSE gives that code even though the inner close
// returned SQLITE_OK.
int fileClose(sqlite3_file* f)
{
    const int fails = failure(Call::Close, f);
    const int rc = realOf(f)->pMethods->xClose(realOf(f));
    after(Call::Close);
    return fails != SQLITE_OK ? fails : rc;
}
int fileRead(sqlite3_file* f, void* data, int size, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xRead(realOf(f), data, size, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int size, sqlite3_int64 offset)
{
    if (const int fails = failure(Call::Write, f); fails != SQLITE_OK)
        return fails;
    const int rc = realOf(f)->pMethods->xWrite(realOf(f), data, size, offset);
    after(Call::Write);
    return rc;
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (const int fails = failure(Call::Truncate, f); fails != SQLITE_OK)
        return fails;
    const int rc = realOf(f)->pMethods->xTruncate(realOf(f), size);
    after(Call::Truncate);
    return rc;
}
int fileSync(sqlite3_file* f, int)
{
    if (const int fails = failure(Call::Sync, f); fails != SQLITE_OK)
        return fails;
    after(Call::Sync);
    return SQLITE_OK;
}
int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int fileLock(sqlite3_file* f, int level)
{
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int fileUnlock(sqlite3_file* f, int level)
{
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int fileCheckLock(sqlite3_file* f, int* out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int fileSectorSize(sqlite3_file* f)
{
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int fileCharacteristics(sqlite3_file* f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* file = reinterpret_cast<FaultFile*>(f);
    file->base.pMethods = nullptr; // SQLite closes nothing that failed to open
    file->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // A rule failing the open returns before the inner layer is touched, so no real file exists
    // that would need closing.
    if (const int fails = failure(Call::Open, file->mainDatabase); fails != SQLITE_OK)
        return fails;
    // The inner file starts right after the FaultFile, inside the szOsFile bytes SQLite allocated
    // for this handle; see install.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    after(Call::Open);
    // pMethods is set only on success, so a failed inner open leaves SQLite nothing to close
    // through this layer.
    if (rc == SQLITE_OK)
        file->base.pMethods = &faultMethods;
    return rc;
}
int vfsDelete(sqlite3_vfs*, const char* name, int syncFolder)
{
    // A delete carries only a name and no handle, so the flag passed to the rules is fixed at
    // false.
    if (const int fails = failure(Call::Delete, false); fails != SQLITE_OK)
        return fails;
    const int rc = realVfs->xDelete(realVfs, name, syncFolder);
    after(Call::Delete);
    return rc;
}

} // namespace

void install(Rules newRules)
{
    rules = std::move(newRules);
    // The static initializer runs once. It captures the real default VFS on the first install,
    // before this one is registered as the default; later calls only replace the rules.
    static sqlite3_vfs vfs = [] {
        realVfs = sqlite3_vfs_find(nullptr);
        // These are version 1 io methods. The trailing null entries are the shared-memory and
        // memory-map calls, which SQLite consults only for version 2 and above.
        faultMethods = {1,
                        &fileClose,
                        &fileRead,
                        &fileWrite,
                        &fileTruncate,
                        &fileSync,
                        &fileSize,
                        &fileLock,
                        &fileUnlock,
                        &fileCheckLock,
                        &fileControl,
                        &fileSectorSize,
                        &fileCharacteristics,
                        nullptr,
                        nullptr,
                        nullptr,
                        nullptr,
                        nullptr,
                        nullptr};
        // Copying the real VFS keeps its path, access, randomness and time calls; only open and
        // delete are replaced.
        sqlite3_vfs v = *realVfs;
        v.iVersion = 1;
        // Each file allocation holds the FaultFile followed by the real layer's file. For example,
        // a 24-byte FaultFile over a real szOsFile of 120 makes SQLite allocate 144 bytes per
        // file.
        v.szOsFile = static_cast<int>(sizeof(FaultFile)) + realVfs->szOsFile;
        v.zName = "corravin-faults";
        v.xOpen = &vfsOpen;
        v.xDelete = &vfsDelete;
        return v;
    }();
    // The second argument 1 makes this the default, so later opens that name no VFS use it.
    // Registering the same struct again on later installs keeps it the default.
    sqlite3_vfs_register(&vfs, 1);
}

} // namespace faultvfs
