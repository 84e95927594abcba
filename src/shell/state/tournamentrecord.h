#pragma once

#include <QString>

// One tournament of the schedule (a record of the main database's Tournaments table), as the
// windows show and edit it.
struct TournamentRecord {
    QString name;
    QString type;
    QString location;
    QString date; // "MM/DD/YYYY"; older records may hold "MM/DD/YY"
    QString time; // "HH:MM", 24-hour
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zipCode;
    QString registrationFee;
    QString firstPrize;
    QString secondPrize;
    QString thirdPrize;
    QString directions;
    QString comments;
    QString official1; // the director
    QString official2;
    QString official3;
    QString databaseName; // empty until the tournament has its own database

    bool operator==(const TournamentRecord&) const = default;
};
