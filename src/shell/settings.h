#pragma once

#include <QString>

class SettingsStore;
struct ProgramState;

namespace settings {

// Flags are kept as "-1" (on) and "0" (off); anything reading as 0 is off.
QString flagText(bool on);
bool flagValue(const QString& text);

// The installation setting that holds the event-kind flags. Its absence marks the first start
// of an installation.
inline QString eventKindsName()
{
    return QStringLiteral("EventKinds");
}
inline QString defaultEventKinds()
{
    return QStringLiteral("YNNNNNNN");
}

bool isFirstStart(const SettingsStore& store);

// Writes the first-run defaults in their fixed order, then the event-kind flags, in one write.
void writeFirstRunDefaults(SettingsStore& store);

// What the operator is told when the settings file exists but could not be read.
QString unreadableMessage(const SettingsStore& store);

// Reads the settings the whole program keeps in memory.
void load(const SettingsStore& store, ProgramState& state);

// Writes the club defaults of the state to the store, in screen order.
void saveClubDefaults(SettingsStore& store, const ProgramState& state);

} // namespace settings
