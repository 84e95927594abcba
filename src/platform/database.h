#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A failure of the database layer, with a text fit to show the operator.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    QString message() const { return message_; }

private:
    QString message_;
};

// Name of the collation every text field uses: case-insensitive, Western European order.
inline constexpr const char* kTextCollation = "WESTERN";

// Compares two texts the way text keys are ordered: letters without regard to case, accented
// letters after their base letter, then by accent. Returns <0, 0 or >0.
int compareText(const QString& a, const QString& b);

struct FieldDef {
    enum class Type { Text, Integer, Single, Double, DateTime };
    QString name;
    Type type = Type::Text;
    int size = 0; // longest text the screens accept (documentation only for Text)
};

struct IndexDef {
    struct Part {
        QString field;
        bool descending = false;
    };
    QString name;
    std::vector<Part> parts;
    bool unique = false;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
};

// One prepared statement; values are always bound, never pasted into the SQL text.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;

    // Binds parameter i (1-based). QString binds as text, numbers as numbers, null as NULL,
    // QDateTime as ISO text.
    Statement& bind(int index, const QVariant& value);
    Statement& bindAll(const QVariantList& values);

    // Advances to the next row; false when done. Throws DatabaseError on failure.
    bool step();
    void reset();
    // Runs the statement to its end (for statements that return no rows).
    void run();

    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    QString text(int column) const;
    // The column's text as SQLite holds it, valid until the next step or reset.
    QByteArrayView utf8(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// One database file. Opening checks that the file is a database this program can use and
// throws DatabaseError naming the file when it is not.
class Database {
public:
    // ReadOnly opens an existing file without ever writing to it (shipped files). CreateNew
    // makes an empty file; createFile is how the program makes one that others will open.
    enum class Mode { OpenExisting, CreateNew, ReadOnly };

    Database(const QString& path, Mode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&& other) noexcept;

    QString path() const { return path_; }

    Statement prepare(const QString& sql);
    void exec(const QString& sql);
    // Runs one statement with bound values.
    void exec(const QString& sql, const QVariantList& values);
    // The first column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    qint64 lastInsertRowId() const;
    int changes() const;

    bool hasTable(const QString& table);
    QStringList fieldNames(const QString& table);
    QStringList indexNames(const QString& table);
    qint64 count(const QString& table);

    void createTable(const TableDef& table);
    void addField(const QString& table, const FieldDef& field);
    void createIndex(const QString& table, const IndexDef& index);

    void begin();
    bool inTransaction() const;
    void commit();
    void rollback();

    sqlite3* handle() const { return db_; }

    // Builds a database under a temporary name beside `path`: the program's stamp and what
    // `build` makes go in one transaction, committed and synced, and only then is the file renamed
    // into place (over an existing one when `replace` is set). A crash leaves no file or the whole
    // one; a failure throws DatabaseError and leaves what was there.
    static void createFile(const QString& path, const std::function<void(Database&)>& build,
                           bool replace = false);

    // SQL identifier quoting for table and field names (names, never values).
    static QString quoted(const QString& identifier);
    // The stored name of an index: index names are per table here, per file in SQLite.
    static QString storedIndexName(const QString& table, const QString& index);

private:
    sqlite3* db_ = nullptr;
    QString path_;
};

// Rolls back unless committed: a failed multi-step change leaves the file as it was. Inside
// another transaction it is a savepoint of it, so an action and the flags it sets commit as one.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db), nested_(db.inTransaction())
    {
        if (nested_)
            db_.exec(QStringLiteral("SAVEPOINT nested"));
        else
            db_.begin();
    }
    ~Transaction()
    {
        if (!done_) {
            try {
                if (nested_)
                    db_.exec(QStringLiteral("ROLLBACK TO nested; RELEASE nested"));
                else
                    db_.rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit()
    {
        if (nested_)
            db_.exec(QStringLiteral("RELEASE nested"));
        else
            db_.commit();
        done_ = true;
    }

private:
    Database& db_;
    bool nested_;
    bool done_ = false;
};
