/*
 * Defines the three tables of the main database and creates or checks the file at start-up. Each
 * table definition is built afresh on every call, and both create and ensure use it: create builds
 * all three inside one createFile callback, and ensure adds only those an existing file lacks.
 * ensure turns any DatabaseError into the text it returns, so start-up gets empty text on success
 * and a message otherwise.
 */
#include "shell/maindatabase.h"

#include "platform/textfile.h"

#include <QDir>

namespace maindatabase {
namespace {

using Type = FieldDef::Type;

// A text field of the given name and size; the name is taken as Latin-1.
FieldDef text(const char* name, int size)
{
    return {QLatin1String(name), Type::Text, size};
}

// Counts every object in sqlite_master, so a file counts as empty only when it holds no table,
// index or other object; opening it may throw DatabaseError, which ensure catches.
bool isEmpty(const QString& path)
{
    Database db(path, Database::Mode::OpenExisting);
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toLongLong() == 0;
}

} // namespace

TableDef ropersTable()
{
    TableDef t;
    t.name = QStringLiteral("Ropers");
    t.fields = {
        text("ID Number", 15),
        text("ID Type", 15),
        text("Last Name", 30),
        text("First Name", 30),
        text("Middle Name", 30),
        text("Address 1", 30),
        text("Address 2", 30),
        text("City", 30),
        text("State", 2),
        text("Zip Code", 5),
        text("Country", 30),
        text("Home Phone Area Code", 3),
        text("Home Phone", 8),
        text("Cellular Phone Area Code", 3),
        text("Cellular Phone", 8),
        text("Voice Mail Area Code", 3),
        text("Voice Mail Number", 8),
        text("Pager Area Code", 3),
        text("Pager Number", 8),
        text("Email Address", 30),
        text("Contact Method", 1),
        {QStringLiteral("Rating"), Type::Single, 0},
        text("Date of Birth", 10),
        text("Emergency Contact Name", 50),
        text("Emergency Contact Area Code", 3),
        text("Emergency Contact Number", 8),
        {QStringLiteral("Time Stamp"), Type::DateTime, 0},
    };
    // The last value marks a unique index, as in playersKeyIndex: no two Ropers rows may share
    // last, first and middle name together, while zip code and ID number may repeat.
    t.indexes = {
        {QStringLiteral("Bulk Mail"), {{QStringLiteral("Zip Code")}}, false},
        {QStringLiteral("Name Index"),
         {{QStringLiteral("Last Name")},
          {QStringLiteral("First Name")},
          {QStringLiteral("Middle Name")}},
         true},
        {QStringLiteral("Registration"), {{QStringLiteral("ID Number")}}, false},
    };
    return t;
}

TableDef tournamentsTable()
{
    TableDef t;
    t.name = QStringLiteral("Tournaments");
    t.fields = {
        text("Tournament Name", 25),
        text("Tournament Type", 25),
        text("Location", 25),
        text("Date", 10),
        text("Time", 5),
        text("Registration Fee", 10),
        text("First Prize", 10),
        text("Second Prize", 10),
        text("Third Prize", 10),
        text("Comments", 200),
        text("Official 1", 30),
        text("Official 2", 30),
        text("Official 3", 30),
        text("Address 1", 30),
        text("Address 2", 30),
        text("City", 30),
        text("State", 2),
        text("Zip Code", 5),
        text("Directions", 100),
        text("Database Name", 8),
        {QStringLiteral("Time Stamp"), Type::DateTime, 0},
    };
    return t;
}

QString playersKeyField()
{
    return QStringLiteral("Member Key");
}

IndexDef playersKeyIndex()
{
    // The index takes the name of the one field it covers.
    return {playersKeyField(), {{playersKeyField()}}, true};
}

TableDef playersTable()
{
    TableDef t;
    t.name = QStringLiteral("Players");
    t.fields = {
        text("First Name", 30),
        text("Last Name", 30),
        {QStringLiteral("Rating"), Type::Integer, 0},
        text("USCFID", 15),
        text("Grade", 5),
        text("Team", 30),
        text("School", 30),
        {QStringLiteral("Fees Due"), Type::Double, 0},
        text("Address 1", 30),
        text("Address 2", 30),
        text("City", 30),
        text("State", 2),
        text("Zip Code", 5),
        // Ours: the Ropers row of the same person, so the two rows stay one member.
        {playersKeyField(), Type::Integer, 0},
    };
    t.indexes = {{QStringLiteral("Bulk Mail"), {{QStringLiteral("Zip Code")}}, false},
                 playersKeyIndex()};
    return t;
}

void create(const QString& path, bool replace)
{
    // The callback fills the new file with the tables in the order Ropers, Tournaments, Players.
    Database::createFile(
        path,
        [](Database& db) {
            db.createTable(ropersTable());
            db.createTable(tournamentsTable());
            db.createTable(playersTable());
        },
        replace);
}

QString ensure(const QString& path)
{
    try {
        // A missing file is created whole, and nothing else is checked.
        if (!textfile::exists(path)) {
            create(path);
            return {};
        }
        // From here on the file's actual name, in whatever case it has, is used for every step.
        const QString existing = textfile::resolveCase(path);
        const std::vector<TableDef> tables{ropersTable(), tournamentsTable(), playersTable()};
        if (isEmpty(existing)) {
            // A first start cut short, or a file emptied by hand.
            create(existing, true);
            return {};
        }
        Database db(existing, Database::Mode::OpenExisting);
        std::vector<TableDef> missing;
        for (const TableDef& t : tables) {
            if (!db.hasTable(t.name))
                missing.push_back(t);
        }
        // None of the three tables present means the file is not this program's; it is left
        // untouched and refused.
        if (missing.size() == tables.size())
            return notOursMessage(existing);
        // Only some tables missing means an older file; the missing ones are created inside one
        // transaction and committed together.
        if (!missing.empty()) {
            Transaction tx(db);
            for (const TableDef& t : missing)
                db.createTable(t);
            tx.commit();
        }
        return {};
    } catch (const DatabaseError& e) {
        return e.message();
    }
}

QString notOursMessage(const QString& path)
{
    return QStringLiteral("%1 is not the program's main database (it holds none of the tables "
                          "Ropers, Tournaments and Players) and cannot be used. Move it out of "
                          "the program folder and start again.")
        .arg(QDir::toNativeSeparators(path));
}

Database open(const QString& path)
{
    return Database(textfile::resolveCase(path), Database::Mode::OpenExisting);
}

} // namespace maindatabase
