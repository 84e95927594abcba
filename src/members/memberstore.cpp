/*
 * Stores, finds and steps through the member rows of the Ropers table in the main database, each
 * identified by its rowid. The constructor checks that the table exists, builds the column list
 * once, registers the SQL function the Record Locator uses and prepares the player register in a
 * transaction. Reads and writes walk the table's field definitions and take text fields in
 * kTextFields order, so the two must keep the same order. Add and update check the full name
 * first, and add, update and remove write the Players row in the same transaction as the member
 * row.
 */
#include "members/memberstore.h"

#include "members/memberrules.h"
#include "shell/maindatabase.h"

#include <QStringList>
#include <array>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace {

using TextField = QString MemberRecord::*;

// The text fields of Ropers in table order; "Rating" stands after "Contact Method" and
// "Time Stamp" last.
constexpr std::array<TextField, 25> kTextFields = {
    &MemberRecord::idNumber,          // ID Number
    &MemberRecord::idType,            // ID Type
    &MemberRecord::lastName,          // Last Name
    &MemberRecord::firstName,         // First Name
    &MemberRecord::middleName,        // Middle Name
    &MemberRecord::address1,          // Address 1
    &MemberRecord::address2,          // Address 2
    &MemberRecord::city,              // City
    &MemberRecord::state,             // State
    &MemberRecord::zipCode,           // Zip Code
    &MemberRecord::country,           // Country
    &MemberRecord::homeAreaCode,      // Home Phone Area Code
    &MemberRecord::homePhone,         // Home Phone
    &MemberRecord::cellularAreaCode,  // Cellular Phone Area Code
    &MemberRecord::cellularPhone,     // Cellular Phone
    &MemberRecord::voiceMailAreaCode, // Voice Mail Area Code
    &MemberRecord::voiceMailNumber,   // Voice Mail Number
    &MemberRecord::pagerAreaCode,     // Pager Area Code
    &MemberRecord::pagerNumber,       // Pager Number
    &MemberRecord::emailAddress,      // Email Address
    &MemberRecord::contactMethod,     // Contact Method
    &MemberRecord::dateOfBirth,       // Date of Birth
    &MemberRecord::emergencyName,     // Emergency Contact Name
    &MemberRecord::emergencyAreaCode, // Emergency Contact Area Code
    &MemberRecord::emergencyNumber,   // Emergency Contact Number
};

// The name memberMatch is registered under in the constructor and called by in findMatch's SQL;
// both take it from here, so they cannot drift apart.
constexpr const char* kMatchFunction = "corravin_member_match";

// Built on the first call and shared by every store; its field order drives the column list, the
// reads in record() and the binds in bindFields().
const TableDef& ropers()
{
    static const TableDef table = maindatabase::ropersTable();
    return table;
}

QString q(const QString& name)
{
    return Database::quoted(name);
}

// Column name at a position of the table definition; at() throws std::out_of_range for a position
// past the last field.
QString fieldName(int index)
{
    return ropers().fields.at(static_cast<size_t>(index)).name;
}

// Field positions of the names the Record Locator and the name checks use.
constexpr int kLastName = 2;
// These positions index ropers().fields, not kTextFields, so they hold only while the table's
// first eight fields stay in this order.
constexpr int kFirstName = 3;
constexpr int kMiddleName = 4;
constexpr int kAddress1 = 5;
constexpr int kAddress2 = 6;
constexpr int kCity = 7;

// Used for every text bind, writes and name look-ups alike, so a never-set name matches a row
// whose name was stored as ''.
QVariant textValue(const QString& text)
{
    // Empty text stays empty text, never NULL, so the unique name index sees it.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// corravin_member_match(search, first, last, address1, address2, city): whether the locator
// text of the fields contains the search text. The search text comes in capitals.
void memberMatch(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // The length comes from sqlite3_value_bytes, so the view is exact; a NULL argument gives an
    // empty view, and an empty needle is found in any text.
    const auto* needleText = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string_view needle(needleText ? needleText : "",
                                  static_cast<size_t>(sqlite3_value_bytes(argv[0])));
    // One buffer per thread, reused across rows so no call allocates afresh; it is cleared first
    // because it still holds the previous row.
    thread_local std::string joined;
    joined.clear();
    bool ascii = true;
    // Arguments 1 to 5 are first name, last name, address lines and city; NULL and all-blank ones
    // are skipped, and separators go only between parts kept. Example: "John ", NULL, "1 Main St",
    // "", "Reno" gives "JOHN     1 MAIN ST     RENO".
    for (int i = 1; i < argc; ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
        if (!text)
            continue;
        int size = sqlite3_value_bytes(argv[i]);
        while (size > 0 && text[size - 1] == ' ')
            --size;
        if (size == 0)
            continue;
        if (!joined.empty())
            joined.append(5, ' ');
        for (int k = 0; k < size; ++k) {
            const char c = text[k];
            if (static_cast<unsigned char>(c) >= 0x80)
                ascii = false;
            // ASCII letters are capitalised byte by byte; bytes of 0x80 and above are copied
            // unchanged and only flag the row for the Qt pass below.
            joined.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        }
    }
    if (!ascii) {
        // Letters beyond ASCII take the same capitals as the search text.
        const QByteArray upper =
            QString::fromUtf8(joined.data(), static_cast<qsizetype>(joined.size()))
                .toUpper()
                .toUtf8();
        joined.assign(upper.constData(), static_cast<size_t>(upper.size()));
    }
    // A plain byte substring test, returned as 1 or 0 for the WHERE clause.
    sqlite3_result_int(context, joined.find(needle) != std::string::npos ? 1 : 0);
}

} // namespace

MemberStore::MemberStore(const QString& databasePath)
    : db_(maindatabase::open(databasePath)), table_(q(ropers().name))
{
    // Checked before anything else, so a wrong database gives a message naming its path and the
    // table rather than a later SQL error.
    if (!db_.hasTable(ropers().name))
        throw DatabaseError(QStringLiteral("The database \"%1\" holds no member table \"%2\".")
                                .arg(db_.path(), ropers().name));
    QStringList columns;
    for (const FieldDef& field : ropers().fields)
        columns.append(q(field.name));
    columns_ = columns.join(QStringLiteral(", "));
    // Registered on this connection only, with exactly six arguments, UTF-8 text and no user data;
    // a call with another argument count would not find it.
    if (sqlite3_create_function_v2(db_.handle(), kMatchFunction, 6,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, memberMatch,
                                   nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError(QStringLiteral("The member search cannot be prepared."));
    // Every write below keeps the Players row in step, so its link must be there first.
    Transaction tx(db_);
    playerregister::prepare(db_);
    tx.commit();
}

// First column of the first row, or nullopt when the query returns no row; any further rows are
// ignored.
std::optional<qint64> MemberStore::singleId(const QString& sql, const QVariantList& values)
{
    Statement st = db_.prepare(sql);
    st.bindAll(values);
    if (!st.step())
        return std::nullopt;
    return st.integer(0);
}

// Goes through firstId rather than count() so the query stops at the first row.
bool MemberStore::isEmpty()
{
    return !firstId().has_value();
}

qint64 MemberStore::count()
{
    return db_.count(ropers().name);
}

// Column 0 is the rowid, so field i sits in column i + 1. The text counter moves only on Text
// fields, so the nth text column fills the nth kTextFields member; a DateTime field fills
// timeStamp, and any other type is taken as the rating, NULL becoming an invalid QVariant.
std::optional<MemberRecord> MemberStore::record(qint64 id)
{
    Statement st = db_.prepare(
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid = ?1").arg(columns_, table_));
    st.bind(1, id);
    if (!st.step())
        return std::nullopt;
    MemberRecord r;
    r.id = st.integer(0);
    size_t text = 0;
    for (int i = 0; i < static_cast<int>(ropers().fields.size()); ++i) {
        const int column = i + 1;
        switch (ropers().fields[static_cast<size_t>(i)].type) {
        case FieldDef::Type::Text:
            r.*kTextFields.at(text++) = st.text(column);
            break;
        case FieldDef::Type::DateTime:
            // A stamp that is not ISO text gives an invalid QDateTime rather than an error.
            r.timeStamp = QDateTime::fromString(st.text(column), Qt::ISODate);
            break;
        default:
            r.rating = st.isNull(column) ? QVariant() : QVariant(st.real(column));
        }
    }
    return r;
}

std::optional<qint64> MemberStore::firstId()
{
    return singleId(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(table_));
}

std::optional<qint64> MemberStore::lastId()
{
    return singleId(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid DESC LIMIT 1").arg(table_));
}

// Wraps round: with rowids 3, 7 and 9, nextId(9) finds nothing and falls back to firstId, giving
// 3, while nextId(5) gives 7 although 5 does not exist. On an empty table both queries give
// nullopt.
std::optional<qint64> MemberStore::nextId(qint64 id)
{
    const auto next = singleId(
        QStringLiteral("SELECT rowid FROM %1 WHERE rowid > ?1 ORDER BY rowid LIMIT 1").arg(table_),
        {id});
    return next ? next : firstId();
}

// The mirror of nextId: with rowids 3, 7 and 9, previousId(3) gives 9 and previousId(8) gives 7.
std::optional<qint64> MemberStore::previousId(qint64 id)
{
    const auto previous =
        singleId(QStringLiteral("SELECT rowid FROM %1 WHERE rowid < ?1 ORDER BY rowid DESC LIMIT 1")
                     .arg(table_),
                 {id});
    return previous ? previous : lastId();
}

// Compares with the columns' own collation; the middle name plays no part, so with namesakes the
// lowest rowid wins.
std::optional<qint64> MemberStore::findByName(const QString& lastName, const QString& firstName)
{
    return singleId(
        QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?1 AND %3 = ?2 ORDER BY rowid LIMIT 1")
            .arg(table_, q(fieldName(kLastName)), q(fieldName(kFirstName))),
        {textValue(lastName), textValue(firstName)});
}

// A recordId of 0 skips straight to the name search; otherwise the row is kept only when
// compareText finds both its names equal to the ones handed over.
std::optional<qint64> MemberStore::findHandedOver(qint64 recordId, const QString& lastName,
                                                  const QString& firstName)
{
    if (recordId != 0) {
        if (const auto r = record(recordId); r && compareText(r->lastName, lastName) == 0 &&
                                             compareText(r->firstName, firstName) == 0)
            return recordId;
    }
    return findByName(lastName, firstName);
}

// An empty search runs no query. Without `after` the lowest qint64 is bound, so every rowid
// qualifies; past the last match the result is nullopt, with no wrap. The columns go in
// memberMatch's order, first name before last name.
std::optional<qint64> MemberStore::findMatch(const QString& searchText, std::optional<qint64> after)
{
    if (searchText.isEmpty())
        return std::nullopt;
    return singleId(QStringLiteral("SELECT rowid FROM %1 WHERE rowid > ?1 AND "
                                   "%2(?2, %3, %4, %5, %6, %7) ORDER BY rowid LIMIT 1")
                        .arg(table_, QLatin1String(kMatchFunction), q(fieldName(kFirstName)),
                             q(fieldName(kLastName)), q(fieldName(kAddress1)),
                             q(fieldName(kAddress2)), q(fieldName(kCity))),
                    {after.value_or(std::numeric_limits<qint64>::min()), searchText});
}

// The record's own rowid is excluded, so an update does not clash with itself; add passes id 0.
// Only the middle name takes kTextCollation; last and first name compare with the columns' own
// collation.
std::optional<MemberRecord> MemberStore::sameName(const MemberRecord& r)
{
    // Compared as the unique name index compares them, with a missing middle name as empty.
    const auto id =
        singleId(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?1 AND %3 = ?2 AND "
                                "coalesce(%4, '') = ?3 COLLATE %5 AND rowid <> ?4 LIMIT 1")
                     .arg(table_, q(fieldName(kLastName)), q(fieldName(kFirstName)),
                          q(fieldName(kMiddleName)), QLatin1String(kTextCollation)),
                 {textValue(r.lastName), textValue(r.firstName), textValue(r.middleName), r.id});
    return id ? record(*id) : std::nullopt;
}

QString MemberStore::duplicateMessage(const MemberRecord& existing)
{
    return QStringLiteral("%1 is already a member. Two members cannot have the same first, "
                          "middle and last name: change one of the names.")
        .arg(memberrules::displayName(existing.firstName, existing.middleName, existing.lastName));
}

// Called inside the caller's transaction, before any statement is prepared, so a refusal writes
// nothing.
void MemberStore::checkName(const MemberRecord& record)
{
    if (const auto other = sameName(record))
        throw DuplicateNameError(duplicateMessage(*other));
}

// Parameters run 1..n in table order with the same text counter as record(); an invalid time stamp
// and a null rating are bound as NULL.
void MemberStore::bindFields(Statement& st, const MemberRecord& record)
{
    int parameter = 1;
    size_t text = 0;
    for (const FieldDef& field : ropers().fields) {
        switch (field.type) {
        case FieldDef::Type::Text:
            st.bind(parameter++, textValue(record.*kTextFields.at(text++)));
            break;
        case FieldDef::Type::DateTime:
            st.bind(parameter++,
                    record.timeStamp.isValid() ? QVariant(record.timeStamp) : QVariant());
            break;
        default:
            st.bind(parameter++, record.rating.isNull() ? QVariant() : record.rating);
        }
    }
}

namespace {

// Recognised from the message text, so it depends on SQLite's wording reaching DatabaseError
// unchanged.
bool isUniqueViolation(const DatabaseError& e)
{
    return e.message().contains(QLatin1String("UNIQUE constraint failed"));
}

} // namespace

// The given id is ignored: it is set to 0 so the name check excludes no existing row and the
// insert leaves the rowid to SQLite.
qint64 MemberStore::add(const MemberRecord& record,
                        const std::optional<playerregister::TournamentFields>& own)
{
    Transaction tx(db_);
    MemberRecord fresh = record;
    fresh.id = 0;
    checkName(fresh);
    QStringList parameters;
    for (size_t i = 1; i <= ropers().fields.size(); ++i)
        parameters.append(QStringLiteral("?%1").arg(i));
    Statement st = db_.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table_, columns_, parameters.join(QStringLiteral(", "))));
    bindFields(st, fresh);
    try {
        st.run();
    } catch (const DatabaseError& e) {
        // A unique failure from the insert is reported with the same refusal checkName gives,
        // naming the new record.
        if (isUniqueViolation(e))
            throw DuplicateNameError(duplicateMessage(fresh));
        throw;
    }
    // The rowid of this insert, taken before anything else runs on the connection, keys the
    // Players row.
    const qint64 id = db_.lastInsertRowId();
    playerregister::write(db_, id, own);
    tx.commit();
    return id;
}

// After the loop `parameter` is one past the last field, so that placeholder carries the rowid.
void MemberStore::update(const MemberRecord& record,
                         const std::optional<playerregister::TournamentFields>& own)
{
    Transaction tx(db_);
    checkName(record);
    QStringList assignments;
    int parameter = 1;
    for (const FieldDef& field : ropers().fields)
        assignments.append(QStringLiteral("%1 = ?%2").arg(q(field.name)).arg(parameter++));
    Statement st = db_.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                   .arg(table_, assignments.join(QStringLiteral(", ")))
                                   .arg(parameter));
    bindFields(st, record);
    st.bind(parameter, record.id);
    try {
        st.run();
    } catch (const DatabaseError& e) {
        if (isUniqueViolation(e))
            throw DuplicateNameError(duplicateMessage(record));
        throw;
    }
    // No changed row means no row has this id; this is thrown before the Players row is touched.
    if (db_.changes() == 0)
        throw DatabaseError(QStringLiteral("The member %1 can no longer be found.")
                                .arg(record.firstName + u' ' + record.lastName));
    playerregister::write(db_, record.id, own);
    tx.commit();
}

// The count stops at two rows; with fewer it returns false before deleting, so the last remaining
// record is kept.
bool MemberStore::remove(qint64 id)
{
    Transaction tx(db_);
    const qint64 atMostTwo =
        db_.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT 2)").arg(table_))
            .toLongLong();
    if (atMostTwo < 2)
        return false;
    db_.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(table_), {id});
    playerregister::remove(db_, id);
    tx.commit();
    return true;
}

// A member with no Players row gets default-constructed fields instead of an empty optional.
playerregister::TournamentFields MemberStore::tournamentFields(qint64 id)
{
    return playerregister::tournamentFields(db_, id).value_or(playerregister::TournamentFields{});
}
