#pragma once

#include "platform/database.h"
#include "shell/state/tournamentrecord.h"

#include <QDateTime>
#include <QList>
#include <optional>

// The schedule: the Tournaments table of the main database, in table order (the order the
// tournaments were added). Every look-up binds its values.
class TournamentStore {
public:
    // One grid row: the record and the five values the schedule lists.
    struct Row {
        qint64 id = 0;
        QString date;
        QString time;
        QString name;
        QString type;
        QString location;
    };

    // Opens the main database. Throws DatabaseError when it or its Tournaments table cannot be
    // used.
    explicit TournamentStore(const QString& mainDatabasePath);

    QList<Row> rows();
    // The record, every value trimmed and a missing one empty.
    std::optional<TournamentRecord> record(qint64 id);
    // The first record in table order with this name.
    std::optional<qint64> findByName(const QString& name);

    qint64 add(const TournamentRecord& record, const QDateTime& stamp);
    void update(qint64 id, const TournamentRecord& record, const QDateTime& stamp);
    void setDatabaseName(qint64 id, const QString& name);
    // Whether any tournament's record holds that database name.
    bool namesDatabase(const QString& name);
    void remove(qint64 id);

    Database& database() { return db_; }

private:
    Database db_;
};
