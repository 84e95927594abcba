#pragma once

#include "platform/printer.h"
#include "platform/prompter.h"
#include "platform/services.h"
#include "platform/settingsstore.h"
#include "shell/programstate.h"

#include <memory>

// The program state and the stand-ins for the platform, handed to every window and rule.
// main() fills it with the real implementations; tests fill it with scripted ones.
struct AppContext {
    ProgramState state;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Prompter> prompter;
    std::unique_ptr<HelpViewer> help;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<PrintService> printing;
};
