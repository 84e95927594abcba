// The settings file "Corravin.settings", loaded into the program state.
#include "fuzzinput.h"
#include "platform/settingsstore.h"
#include "shell/programstate.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzinput::write(data, size, SettingsStore::fileName());
    const SettingsStore store(path);
    ProgramState state;
    settings::load(store, state);
    settings::isFirstStart(store);
    return 0;
}
