#pragma once

#include "shell/state/tournamentrecord.h"

#include <QString>

// The tournament last clicked in the schedule, read by every window of tournament work.
struct SelectedTournament {
    int row = 0;             // its grid row (1 = first record)
    qint64 recordId = 0;     // its record in the Tournaments table
    TournamentRecord record; // copied trimmed, a missing value as empty text
    // The full path of its database, set just before a window that works on it opens.
    QString databasePath;

    // A tournament counts as selected while its name is shown.
    bool isSelected() const { return !record.name.isEmpty(); }
    void clear() { *this = SelectedTournament{}; }
};
