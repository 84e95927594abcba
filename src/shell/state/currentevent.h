#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

// The current team-roping event, shared by the registration, team builder and result windows.
struct CurrentEvent {
    QString name;            // TREventName
    QString file;            // TREventFile, e.g. "R$TR001.DAT"
    QStringList records;     // the roper records, in file order
    double ropingNumber = 0; // 99 is an open roping
    double nextPairNumber = 1;
    double minimumByRatings = 1;
    double minimumByPairs = 3;

    // The event lines of the directory "R$TRDB.DAT" and the last event number issued.
    QStringList directory;
    int lastEventNumber = 0;

    // What a caller asks of the event window: pick an existing event or create a new one.
    // Kept for the run, so a caller that does not set it gets the last mode asked for.
    enum class Request { Existing, New };
    Request request = Request::Existing;

    // What the event utilities did to the current event; the caller resets it before opening.
    enum class UtilityOutcome { Unchanged, Renamed, Deleted };
    UtilityOutcome utilityOutcome = UtilityOutcome::Unchanged;

    // Runs the team-roping pickers (event window, utilities, numbered roping) modally. Tests put
    // a runner of their own here so that no test waits on a modal window; empty runs the real
    // modal loop.
    std::function<int(QDialog&)> runModal;

    static constexpr double kOpenRoping = 99;
    bool isOpenRoping() const { return ropingNumber == kOpenRoping; }
    // The lowest roping number the registered entries allow.
    double lowestAllowedRopingNumber() const
    {
        return minimumByRatings > minimumByPairs ? minimumByRatings : minimumByPairs;
    }
};
