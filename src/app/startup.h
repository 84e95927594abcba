#pragma once

#include <QString>

struct AppContext;

namespace startup {

// The program directory always ends in "/".
QString programDirectory(const QString& executableDirectory);

inline QString helpFileName()
{
    return QStringLiteral("Corravin.HLP");
}

// The start-up work that needs no window: program directory and its files, first-run defaults,
// the main database, the settings load and the mode. Expects ctx.settings to be set (or creates
// it over the program directory's settings file). Returns a message for the operator when the
// settings file could not be read or the main database cannot be used, else empty text.
// `canWork` turns false when the main database cannot be used: the program must stop.
QString run(AppContext& ctx, const QString& executableDirectory, bool* canWork = nullptr);

} // namespace startup
