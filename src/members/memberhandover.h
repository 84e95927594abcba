#pragma once

#include <QString>

// What the member windows leave for the window that opened them.
struct MemberHandover {
    bool memberAdded = false;
    bool memberUpdated = false;
};
