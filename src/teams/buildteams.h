#pragma once

#include "teams/roperrow.h"
#include "teams/teamlist.h"

struct AppContext;
struct ProgramState;

// "Build Roping Teams": the overwrite question, the drawing, and the files it leaves.
namespace buildteams {

struct Result {
    bool built = false;          // false when the operator kept the old teams or a file failed
    TeamList teams;              // the new team list (empty when not built)
    bool showExceptions = false; // the exception file has at least one section
};

Result build(AppContext& ctx, const QString& eventFile, const QList<RoperRow>& rows,
             double ropingNumber);

// Writes the team list to the event's team file, replacing it. Tells the operator and returns
// false when the file cannot be written.
bool writeTeamFile(AppContext& ctx, const QString& eventFile, const TeamList& teams);

// The paths of the event's files in the program directory (empty when the event file name
// carries no number).
QString teamFilePath(const ProgramState& state, const QString& eventFile);
QString exceptionFilePath(const ProgramState& state, const QString& eventFile);
QString handicapFilePath(const ProgramState& state, const QString& eventFile);
QString firstResultFilePath(const ProgramState& state, const QString& eventFile);

} // namespace buildteams
