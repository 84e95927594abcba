#pragma once

#include "shell/state/labelstate.h"

#include <QList>
#include <QString>

class SettingsStore;

// LABELS.INI: the "[Labels]" list of stocks and one section of fifteen keys per stock.
namespace labelstore {

inline QString fileName()
{
    return QStringLiteral("LABELS.INI");
}

// One line of the "[Labels]" list: the stock name before the first "=", the description after.
struct ListEntry {
    QString line;
    QString stockName() const;   // trailing spaces removed
    QString description() const; // surrounding spaces removed
    bool operator==(const ListEntry&) const = default;
};

// The "[Labels]" list, read line by line: from the line whose first eight characters are
// "[Labels]" to the next line beginning with "[" or a space, or the end of the file.
QList<ListEntry> readList(const QString& iniPath);

// Fills the fifteen values of the stock named stock.name from its section; a missing section or
// key reads as 0 (empty feed type).
void readStock(const QString& iniPath, LabelStock& stock);

// Makes the stock the current one (`Label Description`) and writes its fifteen keys in their
// fixed order. Returns false when LABELS.INI cannot be written.
bool writeStock(const QString& iniPath, SettingsStore& settings, const LabelStock& stock);

// Lists a stock under its name at the end of the "[Labels]" list, so a stock written under a
// new name can be found again; a stock already listed, and every other line, stay as they are.
// Returns false when LABELS.INI cannot be written.
bool addToList(const QString& iniPath, const QString& stockName);

// Why a stock name cannot name a section of its own, or empty text when it can.
QString nameProblem(const QString& name);

// The stock name as the selection window shows and matches it: first "-" replaced by a space.
QString shownName(const QString& name);

// The LABELS.INI that comes with the program.
QByteArray shippedFile();

// Puts the shipped LABELS.INI into the program directory when none is there; never overwrites.
// Returns true when it had to be recreated.
enum class Ensure { Present, Recreated, Failed };
Ensure ensureFile(const QString& programDirectory);

} // namespace labelstore
