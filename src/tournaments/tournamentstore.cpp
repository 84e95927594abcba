/*
 * Reads and writes the Tournaments table of the main database through the Database and Statement
 * wrappers. Every full-record query is built from one column list, kColumns, paired position by
 * position with the TournamentRecord members from members(), so both lists must keep the same
 * length and order. Rows are identified by rowid, and writes add a separate Time Stamp column
 * after the record's own values. The constructor refuses a database without the table, so each
 * method can assume the table is there.
 */
#include "tournaments/tournamentstore.h"

#include "shell/maindatabase.h"

namespace {

// The record's fields in the order of the column list below.
const char* const kColumns[] = {
    "Tournament Name",  "Tournament Type", "Location",     "Date",        "Time",
    "Address 1",        "Address 2",       "City",         "State",       "Zip Code",
    "Registration Fee", "First Prize",     "Second Prize", "Third Prize", "Directions",
    "Comments",         "Official 1",      "Official 2",   "Official 3",  "Database Name",
};

// Index i here names the same field as kColumns[i]. databaseName must stay last, because update
// drops the final value to leave that column alone.
QList<QString TournamentRecord::*> members()
{
    using R = TournamentRecord;
    return {&R::name,        &R::type,       &R::location,        &R::date,
            &R::time,        &R::address1,   &R::address2,        &R::city,
            &R::state,       &R::zipCode,    &R::registrationFee, &R::firstPrize,
            &R::secondPrize, &R::thirdPrize, &R::directions,      &R::comments,
            &R::official1,   &R::official2,  &R::official3,       &R::databaseName};
}

// Builds the column list shared by SELECT and INSERT, each name passed through Database::quoted
// and joined by a comma and a space.
QString columnList()
{
    QStringList names;
    for (const char* c : kColumns)
        names.append(Database::quoted(QLatin1String(c)));
    return names.join(QStringLiteral(", "));
}

// Values come out in members() order, which is the column order of columnList().
QVariantList valuesOf(const TournamentRecord& r)
{
    QVariantList values;
    for (QString TournamentRecord::*m : members())
        values.append(r.*m);
    return values;
}

QString table()
{
    return Database::quoted(QStringLiteral("Tournaments"));
}

} // namespace

TournamentStore::TournamentStore(const QString& mainDatabasePath)
    : db_(maindatabase::open(mainDatabasePath))
{
    if (!db_.hasTable(QStringLiteral("Tournaments")))
        throw DatabaseError(
            QStringLiteral("The database \"%1\" holds no tournament schedule.").arg(db_.path()));
}

QList<TournamentStore::Row> TournamentStore::rows()
{
    QList<Row> out;
    // rowid comes back at index 0 as the id; the five listed columns follow at indexes 1 to 5 in
    // the order Row declares them.
    Statement st = db_.prepare(QStringLiteral("SELECT rowid, \"Date\", \"Time\", \"Tournament "
                                              "Name\", \"Tournament Type\", \"Location\" FROM ") +
                               table() + QStringLiteral(" ORDER BY rowid"));
    while (st.step())
        out.append({st.integer(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5)});
    return out;
}

std::optional<TournamentRecord> TournamentStore::record(qint64 id)
{
    Statement st = db_.prepare(QStringLiteral("SELECT ") + columnList() + QStringLiteral(" FROM ") +
                               table() + QStringLiteral(" WHERE rowid = ?1"));
    st.bind(1, id);
    // No row for the id gives nullopt rather than an empty record.
    if (!st.step())
        return std::nullopt;
    TournamentRecord r;
    const auto fields = members();
    // Column i of the select fills the i-th member, so this loop relies on columnList and members
    // matching.
    for (int i = 0; i < fields.size(); ++i)
        r.*fields[i] = st.text(i).trimmed();
    return r;
}

std::optional<qint64> TournamentStore::findByName(const QString& name)
{
    // Matches the name exactly as given, without trimming; when several tournaments share the
    // name, the lowest rowid wins.
    const QVariant id =
        db_.scalar(QStringLiteral("SELECT rowid FROM ") + table() +
                       QStringLiteral(" WHERE \"Tournament Name\" = ?1 ORDER BY rowid LIMIT 1"),
                   {name});
    // A query that finds no row yields a null QVariant, which becomes nullopt.
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

qint64 TournamentStore::add(const TournamentRecord& record, const QDateTime& stamp)
{
    QStringList params;
    // One placeholder per record member plus one for the time stamp: with 20 members this makes ?1
    // to ?21.
    for (int i = 1; i <= members().size() + 1; ++i)
        params.append(QStringLiteral("?%1").arg(i));
    QVariantList values = valuesOf(record);
    values.append(stamp);
    db_.exec(QStringLiteral("INSERT INTO ") + table() + QStringLiteral(" (") + columnList() +
                 QStringLiteral(", \"Time Stamp\") VALUES (") + params.join(u',') + u')',
             values);
    // The new row's rowid, usable with record(), update() and remove().
    return db_.lastInsertRowId();
}

void TournamentStore::update(qint64 id, const TournamentRecord& record, const QDateTime& stamp)
{
    // The database name is left alone: it is set only when the database is created, which may
    // happen while the details window holds the record.
    QStringList sets;
    QVariantList values = valuesOf(record);
    // Drops databaseName, the last value, so the SET list below covers only the first 19 columns
    // of kColumns.
    values.removeLast();
    int i = 1;
    for (qsizetype c = 0; c < values.size(); ++c)
        sets.append(Database::quoted(QLatin1String(kColumns[c])) +
                    QStringLiteral(" = ?%1").arg(i++));
    // With 19 record values the stamp binds to ?20 and the rowid in WHERE to ?21, matching the
    // order the values are appended.
    sets.append(QStringLiteral("\"Time Stamp\" = ?%1").arg(i++));
    values.append(stamp);
    values.append(id);
    db_.exec(QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET ") + sets.join(u',') +
                 QStringLiteral(" WHERE rowid = ?%1").arg(i),
             values);
}

void TournamentStore::setDatabaseName(qint64 id, const QString& name)
{
    db_.exec(QStringLiteral("UPDATE ") + table() +
                 QStringLiteral(" SET \"Database Name\" = ?1 WHERE rowid = ?2"),
             {name, id});
}

bool TournamentStore::namesDatabase(const QString& name)
{
    // count(*) over an exact match, so one or many records naming the file give the same true
    // result.
    return db_.scalar(QStringLiteral("SELECT count(*) FROM ") + table() +
                          QStringLiteral(" WHERE \"Database Name\" = ?1"),
                      {name})
               .toLongLong() > 0;
}

void TournamentStore::remove(qint64 id)
{
    // Deleting an id that has no row changes nothing and is not an SQL error.
    db_.exec(QStringLiteral("DELETE FROM ") + table() + QStringLiteral(" WHERE rowid = ?1"), {id});
}
