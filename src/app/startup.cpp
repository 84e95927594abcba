/*
 * Runs the start-up steps that need no window, in a fixed order. The paths come first because the
 * help file, the database and the settings file all sit in the program directory. Leftovers are
 * removed, defaults are written on a first start, and the database is checked and synchronised.
 * Only then are the settings loaded and the active event derived. Every problem is gathered into
 * one message.
 */
#include "app/startup.h"

#include "app/officemode.h"
#include "members/playerregister.h"
#include "platform/textfile.h"
#include "shell/appcontext.h"
#include "shell/maindatabase.h"
#include "shell/settings.h"

#include <QStringList>

namespace startup {

QString programDirectory(const QString& executableDirectory)
{
    // "C:/Corravin" becomes "C:/Corravin/"; a directory that already ends in "/" is returned
    // unchanged.
    return executableDirectory.endsWith(u'/') ? executableDirectory : executableDirectory + u'/';
}

QString run(AppContext& ctx, const QString& executableDirectory, bool* canWork)
{
    ProgramState& state = ctx.state;
    state.programDirectory = programDirectory(executableDirectory);
    state.helpFile = state.pathOf(helpFileName());
    state.mainDatabasePath = state.pathOf(maindatabase::fileName());
    // A settings store the caller already set is kept and is not replaced.
    if (!ctx.settings)
        ctx.settings = std::make_unique<SettingsStore>(state.pathOf(SettingsStore::fileName()));

    textfile::removeLeftovers(state.programDirectory);

    QStringList problems;
    // First-run defaults over a file that exists but could not be read would lose the mode,
    // the club defaults and the current event.
    if (ctx.settings->unreadable())
        problems.append(settings::unreadableMessage(*ctx.settings));
    else if (settings::isFirstStart(*ctx.settings))
        settings::writeFirstRunDefaults(*ctx.settings);
    const QString databaseProblem = maindatabase::ensure(state.mainDatabasePath);
    // Only the database decides whether the program can work; an unreadable settings file is
    // reported but does not stop it.
    if (canWork)
        *canWork = databaseProblem.isEmpty();
    // The player register step runs only when the database is usable.
    if (!databaseProblem.isEmpty())
        problems.append(databaseProblem);
    else if (const QString syncProblem = playerregister::bringInStep(state.mainDatabasePath);
             !syncProblem.isEmpty())
        problems.append(syncProblem);
    // The settings are loaded after the first-run defaults are written, so a first start loads
    // those defaults.
    settings::load(*ctx.settings, state);
    // activeEvent is "Team Roping" only when team roping is the single enabled kind, and empty
    // otherwise.
    state.activeEvent = OfficeMode::fromFlags(state.eventKinds).activeEvent;
    // Messages are separated by a blank line; the result is empty when nothing went wrong.
    return problems.join(QStringLiteral("\n\n"));
}

} // namespace startup
