#pragma once

#include <QString>

// The system's own words for an error code: errno on Linux and macOS, GetLastError() on Windows.
// The code SQLite reports from the system is of the same kind.
namespace systemerror {

QString text(int error);

} // namespace systemerror
