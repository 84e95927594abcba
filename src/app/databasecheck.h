#pragma once

#include <QString>

// The integrity check of every database in the program directory, run with the program's own
// collation (the stock sqlite3 shell cannot read the text indexes without it).
namespace databasecheck {

struct Result {
    QString report; // one line per file, with SQLite's findings indented below a damaged one
    bool allSound = true;
};

// Checks every "*.MDB" file (any case) of the folder, reading only.
Result run(const QString& programDirectory);

} // namespace databasecheck
