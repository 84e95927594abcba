#pragma once

#include "tournamentdata/boardtables.h"
#include "tournamentdata/sectionstate.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Database;

// Placing the checked-in players into sections, their starting ranks, and the section lists.
namespace placement {

// The first section (1 to n) whose criteria a player meets, else the first open section, 0 for
// none. A player without a grade (nullopt) fails every grade test; comparisons are strict.
int sectionFor(const std::vector<SectionCriteria>& sections, int rating, std::optional<int> grade);

// A player's entry in the players and non-placed lists: "Last, First" by name, "R= 1450 G= 8"
// by rating and grade (an empty rating or grade is 0), "2.5  Last, First" by score.
QString playerEntry(DisplayFormat format, const QString& lastName, const QString& firstName,
                    const QVariant& rating, const QVariant& grade, double score = 0);

// Added to the players-list entry of a player withdrawn from the round his section plays next.
inline QString withdrawnMark()
{
    return QStringLiteral(" (wd)");
}

// The half of a game text the display format shows: the short half before the first ";" by
// rating and grade, the name half after it by name (a text without ";" is all short half).
QString gameHalf(DisplayFormat format, const QString& gameText);

// The board number of a game entry or game text: the number from its second character up to the
// first blank.
int boardOf(const QString& entry);

struct SectionList {
    QStringList players;            // by standings: score, rating, name
    std::vector<qint64> playerRows; // the record of each entry of players
    QStringList activeGames;        // sorted as text
    QStringList completedGames;     // sorted as text
    int count = 0;
};

struct SectionLists {
    std::array<SectionList, sectionstate::kMaxSections + 1> sections; // 1 to 7 used
    QStringList nonPlaced;
    std::vector<qint64> nonPlacedRows;
    int nonPlacedCount = 0;
    int records = 0;
    int checkedIn = 0;

    // The screen then shows noPlayersCheckedInMessage(); the lists stay empty.
    bool noPlayersCheckedIn() const { return checkedIn == 0; }
};

// Whether any section is open or has a rating or a grade bound; without one nobody is placed.
bool anyBound(const std::vector<SectionCriteria>& sections);

inline QString noSectionBoundMessage()
{
    return QStringLiteral("No section has a rating or grade bound, so no player was placed. "
                          "Specify Rating and/or Grade selection for the section(s), then press "
                          "<Position Players> again.");
}

inline QString noPlayersCheckedInMessage()
{
    return QStringLiteral("No Players Have Checked-In For Tournament Play");
}

enum class Mode {
    Complete, // place and rank every player, then load the lists
    ListOnly, // only load the lists
};

// Called with the text of each step for the wait box: "Updating Section Info" (Complete only),
// "Clearing List Boxes", "Loading List Boxes".
using Progress = std::function<void(const QString& step)>;

// PositionPlayers. `sections` holds the criteria of sections 1 to n (n = its size). The board
// tables are filled from the active games (growing when a board lies beyond them). Complete
// writes every player record in one transaction; throws DatabaseError when the file cannot be
// read or written (nothing is written then).
SectionLists positionPlayers(Database& db, Mode mode, const std::vector<SectionCriteria>& sections,
                             DisplayFormat format, BoardTables& boards,
                             const Progress& progress = {});

// The lists of one section alone, as positionPlayers (ListOnly) gives them: what the screen
// reloads when only that section changed.
SectionList sectionList(Database& db, int section, DisplayFormat format, BoardTables& boards);

} // namespace placement
