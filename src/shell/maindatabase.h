#pragma once

#include "platform/database.h"

#include <QString>

// The main database "Rodeo.MDB": members (Ropers), the tournament schedule (Tournaments) and
// the player register (Players).
namespace maindatabase {

inline QString fileName()
{
    return QStringLiteral("Rodeo.MDB");
}

TableDef ropersTable();
TableDef tournamentsTable();
TableDef playersTable();
// The field of Players that holds the rowid of the person's Ropers row (empty for a player an
// installation brought without one), and its unique index.
QString playersKeyField();
IndexDef playersKeyIndex();

// Creates the file with all three tables. Throws DatabaseError when it cannot.
void create(const QString& path);

// Start-up: creates the database when no file of that name (in any case) exists; otherwise
// checks that the existing file can be used, changing nothing in it. Returns an error text for
// the operator, or empty text when all is well.
QString ensure(const QString& path);

// Opens the main database, whatever the case of its file name.
Database open(const QString& path);

} // namespace maindatabase
