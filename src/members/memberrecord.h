#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// One record of the member table Ropers, field by field in table order.
struct MemberRecord {
    qint64 id = 0; // row of the record; 0 until it is stored

    QString idNumber;
    QString idType;
    QString lastName;
    QString firstName;
    QString middleName;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zipCode;
    QString country;
    QString homeAreaCode;
    QString homePhone;
    QString cellularAreaCode;
    QString cellularPhone;
    QString voiceMailAreaCode;
    QString voiceMailNumber;
    QString pagerAreaCode;
    QString pagerNumber;
    QString emailAddress;
    QString contactMethod;
    QVariant rating; // null when the member has none
    QString dateOfBirth;
    QString emergencyName;
    QString emergencyAreaCode;
    QString emergencyNumber;
    QDateTime timeStamp;
};
