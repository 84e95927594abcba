#pragma once

#include <functional>

// A SQLite file layer for tests, registered as the default over the real one: before each
// write-class call it asks the test's rules whether the call fails, and with what code. Syncs reach
// no disk: a test's files need not survive a power cut, and a kill is not one.
namespace faultvfs {

enum class Call { Open, Write, Truncate, Sync, Delete, Close };

struct Rules {
    // Asked before each write-class call; `mainDatabase` tells a database file from its journal
    // (false for a delete). SQLITE_OK lets the call through, any other code is what it fails with.
    std::function<int(Call call, bool mainDatabase)> failure;
    // Told after each call that went through, and after a failed close, which still releases the
    // file.
    std::function<void(Call call)> after;
};

// Registers the layer as the default (the first time, which must come before the first database
// is opened) and makes `rules` the ones it asks from now on. Empty rules fail nothing.
void install(Rules rules);

} // namespace faultvfs
