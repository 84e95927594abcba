#pragma once

#include <algorithm>

// What the announcement flyer keeps for the whole run.
struct FlyerState {
    int announcements = 0; // as set in the copies window; 0 until it is set

    // A print always makes at least one announcement.
    int copiesToPrint() const { return std::max(1, announcements); }
};
