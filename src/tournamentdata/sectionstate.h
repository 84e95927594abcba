#pragma once

#include "tournamentdata/tournamentdatabase.h"

#include <QString>
#include <QStringList>
#include <vector>

// How the section lists show players and games: setting "ShowNames" "-1" by name, "0" by rating
// and grade, "1" by score (score and name; games by name).
enum class DisplayFormat { ByRatingAndGrade, ByName, ByScore };

// A section's placement bounds, as typed in its column.
struct SectionCriteria {
    QString ratingComparator = QStringLiteral("<"); // "<" or ">"
    QString ratingValue;                            // empty: no rating test
    QString gradeComparator = QStringLiteral("<");  // "<", "=" or ">"
    QString gradeValue;                             // empty: no grade test
    // " Open": the section takes every checked-in player whom no other section takes, whatever
    // its bounds say.
    bool open = false;
};

// Everything the section settings keep about one section's column.
struct SectionState {
    QString title;
    SectionCriteria criteria;
    int currentRound = 0; // " Current Round": the round the section starts next or plays
    bool pair = false;
    bool start = false;
    bool nextRoundVisible = false;
    bool nextRoundEnabled = false;
    bool endTournamentVisible = false;
    bool endTournamentEnabled = false;
    bool list1Enabled = false;
    bool list3Enabled = false;
    bool list4Enabled = false;
};

// Reads and writes of the section settings that several screens and rules share. Each write
// follows the order in which the section screen writes its values.
namespace sectionstate {

inline constexpr int kMaxSections = 7;

SectionState read(SectionSettings& settings, int section);
// Criteria of sections 1 to n.
std::vector<SectionCriteria> criteria(SectionSettings& settings, int sections);

DisplayFormat displayFormat(SectionSettings& settings);
void writeDisplayFormat(SectionSettings& settings, DisplayFormat format);

// A section added by the spin button: its defaults and the new "Sections".
void writeAdded(SectionSettings& settings, int section);
// The last section removed: its players become non-placed, "Sections" becomes section - 1.
// Returns how many players were moved. Does nothing (returns 0) for section 1.
int removeLast(Database& db, SectionSettings& settings, int section);

// Marks the section open, or not.
void writeOpen(SectionSettings& settings, int section, bool on);

// After "Position Players": every section ready to pair, spin and pairing method enabled.
void writePositioned(SectionSettings& settings, int sections);
// After the pairing screen of a section closed: its start button enabled.
void writePaired(SectionSettings& settings, int section);
// A new pairing method: every section may be paired again, none started. Returns false (and
// writes nothing) when the method is the stored one. "Round Robin" clears the school lockout.
bool writePairingMethod(SectionSettings& settings, const QString& method, int sections);

// The methods of the method list, in its order.
QStringList pairingMethods();
// "Swiss (score groups first)".
QString scoreGroupsFirst();

// Whether the school lockout of a section only avoids schoolmates when something else seats
// everyone (" Lockout Avoid When Possible"; never written: a hard lockout).
bool lockoutAvoidOnly(SectionSettings& settings, int section);
void writeLockoutAvoidOnly(SectionSettings& settings, int section, bool on);

// The points of the pairing's bye (" Pairing Bye Score": 0, 0.5 or 1; 0 unless written), given
// when the round starts and read by the standings, the crosstable and the report file alike.
double pairingByeScore(SectionSettings& settings, int section);
void writePairingByeScore(SectionSettings& settings, int section, double points);

} // namespace sectionstate
