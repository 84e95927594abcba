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

// Creates the file with all three tables, whole or not at all (over an empty file when `replace`
// is set). Throws DatabaseError when it cannot.
void create(const QString& path, bool replace = false);

// Start-up: creates the database when no file of that name (in any case) exists, or when the file
// is empty (a first start cut short); otherwise checks that the existing file is ours and adds
// the tables an older file lacks. Returns an error text for the operator, or empty text when all
// is well; with an error the program cannot work.
QString ensure(const QString& path);

// The refusal of a database of that name that holds none of the main database's tables.
QString notOursMessage(const QString& path);

// Opens the main database, whatever the case of its file name.
Database open(const QString& path);

} // namespace maindatabase
