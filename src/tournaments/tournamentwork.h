#pragma once

struct AppContext;

// The per-tournament work the schedule's menus and the Advanced Functions buttons start, and the
// checks that come before each window opens.
namespace tournamentwork {

enum class Work { Flyers, Labels, PreRegistration, CheckIn, Pairing };

// Checks that the selected tournament is ready for the work, creating its database first for
// pre-registration. Tells the operator why and returns false when the window must not open; for
// the three database works the selected tournament's database path is set on success.
bool prepare(Work work, AppContext& ctx);

} // namespace tournamentwork
