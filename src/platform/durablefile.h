#pragma once

#include <QString>
#include <cstdint>

// The system's side of a save, in the same words on every system: durablefile_posix.cpp with
// durablefile_linux.cpp or durablefile_macos.cpp, or durablefile_windows.cpp. The calls return 0
// or the system's error code (errno, or GetLastError() on Windows), which systemerror::text puts
// into words.
namespace durablefile {

// An open file: a descriptor, or a HANDLE on Windows, carried as a number.
using FileHandle = std::intptr_t;

// Creates the file for writing; it must not exist yet. It takes the permissions of the file it
// is to replace, where the system keeps them and that file exists.
int open(const QString& path, const QString& replacing, FileHandle* file);

// Writes up to size bytes; *written tells how many went out.
int write(FileHandle file, const char* data, std::int64_t size, std::int64_t* written);

// Puts what was written to the file on the disk, as far as the disk lets the system know.
int sync(FileHandle file);

int close(FileHandle file);

// Renames the file, replacing the one of the new name.
int rename(const QString& from, const QString& to);

// Makes the renames in the folder durable through the given sync call. Where a rename is written
// through by itself (Windows), nothing is left to do.
void syncFolder(const QString& folder, int (*syncCall)(FileHandle));

// Gives the existing file a second name; false where the system or its disk cannot.
bool link(const QString& existing, const QString& name);

// Whether the error is the one of creating a file whose name is taken.
bool nameTaken(int error);

// The error of a write that made no progress: the disk is full.
int diskFull();

} // namespace durablefile
