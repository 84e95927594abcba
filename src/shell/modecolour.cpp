/*
 * Converts between red, green and blue parts and the single number stored for each mode's colour,
 * and reads and writes that number in the settings.
 */
#include "shell/modecolour.h"

#include "platform/numbertext.h"
#include "platform/settingsstore.h"

namespace modecolour {

QString settingName(Mode mode)
{
    return mode == Mode::Add ? QStringLiteral("AddBackColor") : QStringLiteral("UpdateBackColor");
}

qint64 value(int red, int green, int blue)
{
    // Each part is masked to its low byte first. Example: red 255, green 128, blue 0 gives
    // 0x0080FF, which is 33023.
    return (qint64(blue & 0xFF) << 16) | (qint64(green & 0xFF) << 8) | qint64(red & 0xFF);
}

std::array<int, 3> parts(qint64 value)
{
    return {int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF)};
}

std::optional<qint64> stored(const SettingsStore& settings, Mode mode)
{
    const QString text = settings.read(settingName(mode));
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return static_cast<qint64>(numbertext::decimalValue(text));
}

bool keep(SettingsStore& settings, Mode mode, qint64 colour)
{
    if (colour == 0)
        return false;
    settings.write(settingName(mode), QString::number(colour));
    return true;
}

} // namespace modecolour
