#pragma once

#include "platform/database.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QVariant>

// A tournament database in a test's program directory, with helpers to add players and read
// their fields back.
class TournamentFixture {
public:
    explicit TournamentFixture(const QString& path) : db(create(path)), settings(db)
    {
        // These tests play whole tournaments, one transaction per result; waiting for the disk
        // after each proves nothing here.
        db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }

    qint64 add(const QString& lastName, const QString& firstName, const QVariant& rating,
               const QVariant& grade, bool checkedIn = true, const QString& school = {})
    {
        db.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                               "TPlayerFirstName, TSchool, TGrade, TPlayerRating, TCheckedIn, "
                               "TSection, TStartingRank, TCurrentRound, TTotalScore, TFeePaid, "
                               "TStatus) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, 0, 0, 0, 'Y', ' ')"),
                {lastName, firstName, school, grade, rating,
                 checkedIn ? QStringLiteral("Y") : QStringLiteral("N")});
        return db.lastInsertRowId();
    }

    // n checked-in players named P01, P02 ... rated from 2000 down, so P01 is ranked first.
    void addField(int n, const QString& prefix = QStringLiteral("P"))
    {
        for (int i = 1; i <= n; ++i)
            add(prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("A"),
                2000 - i, 5);
    }

    // A field of the player with the given section and starting rank.
    QVariant value(int section, int rank, const QString& field)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM \"Player Records\" WHERE TSection = ?1 "
                                        "AND TStartingRank = ?2")
                             .arg(Database::quoted(field)),
                         {section, rank});
    }
    QString text(int section, int rank, const QString& field)
    {
        return value(section, rank, field).toString();
    }
    QString round(int section, int rank, int round, const char* suffix)
    {
        return text(section, rank, tournamentdatabase::roundField(round, QLatin1String(suffix)));
    }

    // A field of the player with the given last name.
    QVariant of(const QString& lastName, const QString& field)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM \"Player Records\" WHERE "
                                        "TPlayerLastName = ?1")
                             .arg(Database::quoted(field)),
                         {lastName});
    }

    Database db;
    SectionSettings settings;

private:
    static Database create(const QString& path)
    {
        tournamentdatabase::create(path);
        return tournamentdatabase::open(path);
    }
};
