#pragma once

// What every harness shares: the readers take file paths, so each input is written to a file of
// a program directory of its own first.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzinput {

// A folder of its own for the run. Saves in it are not synced to the disk: a fuzz run needs no
// durability, and a sync for every input would leave little time for the inputs.
QString programDirectory();

// Writes the input under the file name in the program directory and returns its path.
QString write(const std::uint8_t* data, std::size_t size, const QString& fileName);

} // namespace fuzzinput
