#pragma once

#include "members/keyrules.h"
#include "shell/state/tournamentrecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The rules of the schedule and the tournament details that need no window.
namespace schedulerules {

// The nine tournament types, in list order.
QStringList tournamentTypes();

// The database name a tournament date gives: "T", month, day and the last two digits of the
// year ("12/05/2026" and "12/05/26" give T120526). Empty when the date is in neither form.
QString derivedDatabaseName(const QString& date);

// The database file of a stored database name: a value holding ".MDB" is already the full path;
// otherwise the program directory, the trimmed name and ".MDB".
QString databasePath(const QString& programDirectory, const QString& storedName);

// A bare database name names a file of the program directory and nothing else.
bool isPlainName(const QString& storedName);

// The day a "MM/DD/YYYY" (or older "MM/DD/YY") date stands for, when it is one.
std::optional<QDate> calendarDate(const QString& date);

// A fee or prize as the details window shows it ("####.00": 12 -> "12.00", 0.5 -> ".50"); empty
// and non-numeric texts are shown as they are.
QString feeText(const QString& stored);

// A one-line value of a tournament record and the name of the control that shows it.
struct RecordField {
    const char* name;
    QString TournamentRecord::*value;
};

// The one-line values the schedule's panel and the details window show, in their order; each
// window shows those it has a control for.
QList<RecordField> recordFields();

// The field a refused save puts the cursor into; Unchanged leaves it where it is.
enum class Field { Name, Date, Time, Location, City, Unchanged };

struct SaveProblem {
    QString text;
    Field field;
};

// The checks of a save, in their order; the first that fails is returned.
std::optional<SaveProblem> checkSave(const TournamentRecord& record, const QDate& today);

// The message after the beep of a key the details window refuses; empty for rules that only
// beep.
QString refusalMessage(keyrules::Rule rule);

} // namespace schedulerules
