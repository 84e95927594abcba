#pragma once

#include <QString>
#include <array>
#include <optional>

class SettingsStore;

// The background colour of the add and update windows (members and tournaments), kept in the
// settings AddBackColor and UpdateBackColor as decimal text of 0x00BBGGRR.
namespace modecolour {

enum class Mode { Add, Update };

QString settingName(Mode mode);

qint64 value(int red, int green, int blue);
std::array<int, 3> parts(qint64 value); // red, green, blue

// The mode's stored colour; nothing when none is stored.
std::optional<qint64> stored(const SettingsStore& settings, Mode mode);

// Makes a chosen colour the mode's colour and stores it. Black (0) changes nothing: false.
bool keep(SettingsStore& settings, Mode mode, qint64 colour);

} // namespace modecolour
