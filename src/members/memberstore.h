#pragma once

#include "members/memberrecord.h"
#include "members/playerregister.h"
#include "platform/database.h"

#include <QString>
#include <optional>

// Adding or changing a member whose first, middle and last name belong to another record.
class DuplicateNameError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The member table Ropers of the main database. Records are kept in table order (the order
// they were added); every look-up binds its values. Each add, change and delete writes the
// member's Players row in the same transaction.
class MemberStore {
public:
    // Opens the main database. Throws DatabaseError when it or its Ropers table cannot be used.
    explicit MemberStore(const QString& databasePath);

    bool isEmpty();
    qint64 count();

    std::optional<MemberRecord> record(qint64 id);
    std::optional<qint64> firstId();
    std::optional<qint64> lastId();
    // The record after (before) the given one; after the last comes the first, before the first
    // the last. The given record need not exist any more.
    std::optional<qint64> nextId(qint64 id);
    std::optional<qint64> previousId(qint64 id);

    // The first record in table order with this last and first name.
    std::optional<qint64> findByName(const QString& lastName, const QString& firstName);

    // The member another window handed over: its row when that record still has the names,
    // otherwise the first record with the names (a row left from an earlier hand-over is never
    // trusted alone).
    std::optional<qint64> findHandedOver(qint64 recordId, const QString& lastName,
                                         const QString& firstName);

    // The Record Locator: the first record after `after` (from the first record when there is
    // none) whose locator text contains the search text, which must already be in capitals.
    std::optional<qint64> findMatch(const QString& searchText, std::optional<qint64> after);

    // Another record with the same last, first and middle name, if any.
    std::optional<MemberRecord> sameName(const MemberRecord& record);

    // Stores a new record and returns its id. Throws DuplicateNameError (nothing written) when
    // the name belongs to another record. The tournament fields are written when given.
    qint64 add(const MemberRecord& record,
               const std::optional<playerregister::TournamentFields>& own = {});
    // Stores the record over the one with its id. Throws DuplicateNameError as add() does. The
    // tournament fields are kept unless given.
    void update(const MemberRecord& record,
                const std::optional<playerregister::TournamentFields>& own = {});
    // Deletes the record, unless it is the only one left: then returns false.
    bool remove(qint64 id);

    // The member's tournament fields (blank when he has no Players row yet).
    playerregister::TournamentFields tournamentFields(qint64 id);

    Database& database() { return db_; }

    // The refusal naming the person.
    static QString duplicateMessage(const MemberRecord& existing);

private:
    std::optional<qint64> singleId(const QString& sql, const QVariantList& values = {});
    void checkName(const MemberRecord& record);
    void bindFields(Statement& st, const MemberRecord& record);

    Database db_;
    QString table_;
    QString columns_; // every field, in table order
};
