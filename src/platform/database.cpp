/*
 * Wraps SQLite for the program, and every failure becomes a DatabaseError worded for the user.
 * Statement owns one prepared statement, binds QVariants to it, steps through rows and reads
 * columns. Database opens a file under a mode, registers the text collation and checks the file's
 * application id. It then runs SQL and builds tables and indexes from their definitions.
 * createFile builds a new database in a temporary file within one transaction and then moves it
 * into place. Text is ordered by base letters first, then accents, ignoring case.
 */
#include "platform/database.h"

#include "platform/systemerror.h"
#include "platform/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

// Stamped into every file this program creates, so a stranger's database is told apart.
constexpr int kApplicationId = 0x436f7276; // "Corv"

// A byte at or above 0x80 belongs to a multi-byte UTF-8 sequence, so the byte-wise path in collate
// cannot be used.
bool isAscii(const char* text, int size)
{
    for (int i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

// Reduces text to base letters. Sharp s and the ligatures expand, slashed o becomes o, and any
// other character keeps the first character of its decomposition, all case folded. Example:
// "Straße" gives "strasse" and "É" gives "e".
QString primaryKey(const QString& text)
{
    QString key;
    key.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x00DF) { // sharp s
            key += QStringLiteral("ss");
            continue;
        }
        if (u == 0x00C6 || u == 0x00E6) {
            key += QStringLiteral("ae");
            continue;
        }
        if (u == 0x0152 || u == 0x0153) {
            key += QStringLiteral("oe");
            continue;
        }
        if (u == 0x00D8 || u == 0x00F8) {
            key += u'o';
            continue;
        }
        const QString decomposed = c.decomposition();
        const QChar base = decomposed.isEmpty() ? c : decomposed.front();
        key += base.toCaseFolded();
    }
    return key;
}

int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// When both sides are pure ASCII, compares bytes ignoring case and returns their difference (only
// the sign matters). When one text is a prefix of the other, the shorter comes first. Anything
// else goes through compareText. Sizes are byte counts.
int collate(void*, int sizeA, const void* a, int sizeB, const void* b)
{
    const auto* ta = static_cast<const char*>(a);
    const auto* tb = static_cast<const char*>(b);
    if (isAscii(ta, sizeA) && isAscii(tb, sizeB)) {
        const int n = std::min(sizeA, sizeB);
        for (int i = 0; i < n; ++i) {
            const int ca = std::tolower(static_cast<unsigned char>(ta[i]));
            const int cb = std::tolower(static_cast<unsigned char>(tb[i]));
            if (ca != cb)
                return ca - cb;
        }
        return sizeA - sizeB;
    }
    return compareText(QString::fromUtf8(ta, sizeA), QString::fromUtf8(tb, sizeB));
}

// A failure in the program's words, naming the file; SQLite's own text only where it has none.
QString described(sqlite3* db, int rc)
{
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    const QString file = QDir::toNativeSeparators(QString::fromUtf8(name ? name : ""));
    const QString why = QString::fromUtf8(sqlite3_errmsg(db));
    static const QRegularExpression missing(
        QStringLiteral("^no such (column|table): (?:\\w+\\.)?(.+)$"));
    if (const QRegularExpressionMatch m = missing.match(why); m.hasMatch())
        return QStringLiteral("%1 is damaged: the %2 %3 is missing.")
            .arg(file,
                 m.captured(1) == QLatin1String("column") ? QStringLiteral("field")
                                                          : QStringLiteral("table"),
                 m.captured(2));
    // Extended result codes are on, so the low byte recovers the primary code; SQLITE_IOERR_READ
    // falls under SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("The disk is full.");
    case SQLITE_IOERR:
        return QStringLiteral("%1 could not be read or written (a disk error).").arg(file);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("%1 cannot be written: it is read only.").arg(file);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("%1 is damaged.").arg(file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("%1 is in use by another program.").arg(file);
    case SQLITE_NOMEM:
        return QStringLiteral("There is not enough memory.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("%1 cannot be opened.").arg(file);
    default:
        return QStringLiteral("%1: %2").arg(file, why);
    }
}

[[noreturn]] void fail(sqlite3* db, int rc)
{
    throw DatabaseError(described(db, rc));
}

// Text columns get the collation and an empty-string default, so a column added later reads as ''
// in existing rows. Date-times are plain TEXT.
QString sqlType(FieldDef::Type type)
{
    switch (type) {
    case FieldDef::Type::Text:
        return QStringLiteral("TEXT COLLATE %1 DEFAULT ''").arg(QLatin1String(kTextCollation));
    case FieldDef::Type::Integer:
        return QStringLiteral("INTEGER");
    case FieldDef::Type::Single:
    case FieldDef::Type::Double:
        return QStringLiteral("REAL");
    case FieldDef::Type::DateTime:
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

} // namespace

// Example: "Éva" against "eva" has equal primary keys, then the case-folded "éva" sorts after
// "eva", giving 1. "Eva" against "eva" gives 0.
int compareText(const QString& a, const QString& b)
{
    const int primary = sign(primaryKey(a).compare(primaryKey(b)));
    if (primary != 0)
        return primary;
    // Same letters: accents decide; case never does.
    return sign(a.toCaseFolded().compare(b.toCaseFolded()));
}

// ---- Statement ----------------------------------------------------------------------------

Statement::Statement(sqlite3* db, const QString& sql) : db_(db)
{
    // Only the first statement in `sql` is prepared; any text after it is ignored.
    const QByteArray utf8 = sql.toUtf8();
    const int rc =
        sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK)
        fail(db_, rc);
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

// The moved-from object keeps no handle, so its destructor finalizes nothing.
Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_)
{
    other.stmt_ = nullptr;
}

Statement& Statement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    // Null and invalid variants bind SQL NULL; integral types, bool included, bind as 64-bit
    // integers.
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::QDateTime: {
            // A fixed-width, zero-padded form, so text order matches time order.
            const QByteArray t =
                value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because `t` dies at the end of this
            // block.
            rc = sqlite3_bind_text(stmt_, index, t.constData(), static_cast<int>(t.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, t.constData(), static_cast<int>(t.size()),
                                   SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(db_, rc);
    return *this;
}

// Parameters count from 1, so values[0] binds ?1.
Statement& Statement::bindAll(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message is built before the reset, so it describes the failing step.
    const QString message = described(db_, rc);
    sqlite3_reset(stmt_);
    throw DatabaseError(message);
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Statement::run()
{
    while (step()) {
    }
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

// Integers return as qint64, and any type other than integer, float or null returns as text.
QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    case SQLITE_NULL:
        return {};
    default:
        return text(column);
    }
}

QString Statement::text(int column) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(stmt_, column)) : QString();
}

// The view points into SQLite's buffer and holds only until the statement steps, resets or is
// finalized.
QByteArrayView Statement::utf8(int column) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return t ? QByteArrayView(t, sqlite3_column_bytes(stmt_, column)) : QByteArrayView();
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// ---- Database -----------------------------------------------------------------------------

Database::Database(const QString& path, Mode mode) : path_(path)
{
    // CreateNew refuses an existing file and the other modes refuse a missing one, so opening
    // never creates a file by accident.
    const bool create = mode == Mode::CreateNew;
    if (create && QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("The file \"%1\" already exists.").arg(path));
    if (!create && !QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("The database \"%1\" does not exist.").arg(path));
    const int flags = mode == Mode::ReadOnly
                          ? SQLITE_OPEN_READONLY
                          : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // A failed open may still allocate a handle, so it is closed; a zero system error is reported
    // as lack of memory.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const int error = sqlite3_system_errno(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        const QString why = error ? systemerror::text(error) : QStringLiteral("not enough memory");
        throw DatabaseError(
            QStringLiteral("The database \"%1\" cannot be opened (%2).").arg(path, why));
    }
    // The collation must exist before any statement touches a column declared with it. The busy
    // timeout waits up to two seconds for another connection's lock.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_create_collation(db_, kTextCollation, SQLITE_UTF8, nullptr, collate);
    sqlite3_busy_timeout(db_, 2000);
    try {
        // Reading the schema is what tells a database from any other file.
        const qint64 id = scalar(QStringLiteral("PRAGMA application_id")).toLongLong();
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // An unstamped file (0) is accepted. The empty error only carries control to the handler,
        // which replaces its text.
        if (id != 0 && id != kApplicationId)
            throw DatabaseError(QString());
    } catch (const DatabaseError&) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(
            QStringLiteral("The file \"%1\" is not a Corravin database and cannot be used.")
                .arg(path));
    }
}

Database::~Database()
{
    sqlite3_close_v2(db_);
}

Database::Database(Database&& other) noexcept : db_(other.db_), path_(std::move(other.path_))
{
    other.db_ = nullptr;
}

Statement Database::prepare(const QString& sql)
{
    return Statement(db_, sql);
}

void Database::exec(const QString& sql)
{
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(db_, rc);
}

void Database::exec(const QString& sql, const QVariantList& values)
{
    prepare(sql).bindAll(values).run();
}

// Returns the first column of the first row, or a null QVariant when there are no rows.
QVariant Database::scalar(const QString& sql, const QVariantList& values)
{
    Statement st = prepare(sql);
    st.bindAll(values);
    return st.step() ? st.value(0) : QVariant();
}

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const
{
    return sqlite3_changes(db_);
}

QString Database::quoted(const QString& identifier)
{
    // Embedded quotes are doubled: a"b becomes "a""b".
    QString q = identifier;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString Database::storedIndexName(const QString& table, const QString& index)
{
    // The table prefix lets two tables each have an index of the same name; indexNames strips it
    // off again.
    return table + u':' + index;
}

bool Database::hasTable(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                 "name = ?1 COLLATE NOCASE"),
                  {table})
               .toLongLong() > 0;
}

QStringList Database::fieldNames(const QString& table)
{
    QStringList names;
    Statement st = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    st.bind(1, table);
    while (st.step())
        names.append(st.text(0));
    return names;
}

QStringList Database::indexNames(const QString& table)
{
    QStringList names;
    // Indexes without SQL text, which SQLite makes itself for UNIQUE and PRIMARY KEY constraints,
    // are left out.
    Statement st = prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE "
        "AND sql IS NOT NULL ORDER BY name"));
    st.bind(1, table);
    const QString prefix = table + u':';
    while (st.step()) {
        const QString name = st.text(0);
        names.append(name.startsWith(prefix, Qt::CaseInsensitive) ? name.mid(prefix.size()) : name);
    }
    return names;
}

qint64 Database::count(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM ") + quoted(table)).toLongLong();
}

void Database::createTable(const TableDef& table)
{
    QStringList columns;
    for (const FieldDef& field : table.fields)
        columns.append(quoted(field.name) + u' ' + sqlType(field.type));
    exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(u", ")));
    for (const IndexDef& index : table.indexes)
        createIndex(table.name, index);
}

void Database::addField(const QString& table, const FieldDef& field)
{
    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
             .arg(quoted(table), quoted(field.name), sqlType(field.type)));
}

void Database::createIndex(const QString& table, const IndexDef& index)
{
    QStringList parts;
    for (const IndexDef::Part& part : index.parts)
        parts.append(quoted(part.field) +
                     (part.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
             .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                  quoted(storedIndexName(table, index.name)), quoted(table), parts.join(u", ")));
}

void Database::createFile(const QString& path, const std::function<void(Database&)>& build,
                          bool replace)
{
    if (!replace && QFileInfo::exists(path))
        throw DatabaseError(QStringLiteral("The file \"%1\" already exists.").arg(path));
    // The file is built under a temporary name and moved to `path` only after commit, so a failed
    // build never appears under `path`.
    const QString temporary = textfile::temporaryNameFor(path);
    const auto removeTemporary = [&temporary] {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
    };
    try {
        // The transaction commits and the connection closes at the end of this block, before the
        // file is moved.
        Database db(temporary, Mode::CreateNew);
        db.exec(QStringLiteral("PRAGMA synchronous = FULL"));
        Transaction tx(db);
        db.exec(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
        build(db);
        tx.commit();
    } catch (const DatabaseError&) {
        removeTemporary();
        throw;
    }
    QString why;
    if (!textfile::moveIntoPlace(temporary, path, &why)) {
        removeTemporary();
        throw DatabaseError(why);
    }
}

void Database::begin()
{
    exec(QStringLiteral("BEGIN"));
}

bool Database::inTransaction() const
{
    // Autocommit is off exactly while a transaction is open; a closed database counts as not in
    // one.
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

void Database::commit()
{
    exec(QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    exec(QStringLiteral("ROLLBACK"));
}
