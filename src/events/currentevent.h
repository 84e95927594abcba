#pragma once

#include <QString>
#include <QStringList>

// The current team-roping event, shared by the registration, team builder and result windows.
struct CurrentEvent {
    QString name;            // TREventName
    QString file;            // TREventFile, e.g. "R$TR001.DAT"
    QStringList records;     // the roper records, in file order
    double ropingNumber = 0; // 99 is an open roping
    double nextPairNumber = 1;
    double minimumByRatings = 1;
    double minimumByPairs = 3;
};
