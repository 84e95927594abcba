#pragma once

// The database work the fault-injection test fails and kills at every step.
#include "support/registerfixture.h"

#include <QString>
#include <functional>

// A piece of database work, with what must hold after it was cut short or failed, and what must
// work after that.
struct DatabaseWork {
    std::function<void(TestProgram&)> setUp;
    std::function<void(TestProgram&)> run;
    // What a failed or killed run may leave: an explanation when it is wrong, else empty.
    std::function<QString(TestProgram&)> consistent;
    // The same work once more, as after a restart: an explanation when it does not work.
    std::function<QString(TestProgram&)> worksAfter;
};

enum class Work { TournamentDatabase, LostTournamentDatabase, FirstStart, OnAccountCheckIn };

DatabaseWork databaseWork(Work work);
