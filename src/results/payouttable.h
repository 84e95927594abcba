#pragma once

#include "results/jackpot.h"

#include <QList>
#include <QString>
#include <optional>

class SettingsStore;

// The places paid by the number of teams entered: each row pays its percentages (of the purse)
// up to its number of teams; the last row may have no number and pays any number above.
namespace payouttable {

struct Row {
    int upToTeams = 0; // 0: any number of teams
    QList<QString> percents;
    bool operator==(const Row&) const = default;
};

using Table = QList<Row>;

// 1 place up to 5 teams, 2 up to 10, 3 up to 15, then the jackpot screen's presets.
Table defaults();

// The settings text: rows joined by "|", each "teams:p1/p2/...", the open row "*:...".
QString toText(const Table& table);
// Nothing when the text is not a sound table (see check).
std::optional<Table> fromText(const QString& text);

// Empty when the table is sound, else what is wrong, naming the row: teams rising, only the last
// row open, 1 to 30 places a row, each a percentage, the row adding up to 100.
QString check(const Table& table);

// The row that pays a number of teams; nothing when the table ends below it.
std::optional<Row> rowFor(const Table& table, int teams);

// Sets the places of the definition to the row's, in percent; the purse stays.
void apply(JackpotDefinition& definition, const Row& row);

QString settingName();
// The table kept in the settings, or the defaults when none is kept or it cannot be read.
Table load(const SettingsStore& settings);
bool save(SettingsStore& settings, const Table& table);

} // namespace payouttable
