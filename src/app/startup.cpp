#include "app/startup.h"

#include "app/officemode.h"
#include "shell/appcontext.h"
#include "shell/maindatabase.h"
#include "shell/settings.h"

namespace startup {

QString programDirectory(const QString& executableDirectory)
{
    return executableDirectory.endsWith(u'/') ? executableDirectory : executableDirectory + u'/';
}

QString run(AppContext& ctx, const QString& executableDirectory)
{
    ProgramState& state = ctx.state;
    state.programDirectory = programDirectory(executableDirectory);
    state.helpFile = state.pathOf(helpFileName());
    state.mainDatabasePath = state.pathOf(maindatabase::fileName());
    if (!ctx.settings)
        ctx.settings = std::make_unique<SettingsStore>(state.pathOf(SettingsStore::fileName()));

    if (settings::isFirstStart(*ctx.settings))
        settings::writeFirstRunDefaults(*ctx.settings);
    const QString databaseProblem = maindatabase::ensure(state.mainDatabasePath);
    settings::load(*ctx.settings, state);
    state.activeEvent = OfficeMode::fromFlags(state.eventKinds).activeEvent;
    return databaseProblem;
}

} // namespace startup
