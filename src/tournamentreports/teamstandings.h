#pragma once

#include "platform/database.h"
#include "platform/printer.h"
#include "shell/tableexport.h"
#include "tournamentreports/standings.h"
#include "tournamentreports/tournamentprint.h"

#include <QDate>
#include <QString>
#include <vector>

class SectionSettings;

// School teams: a school's team score is the sum of its best N scores, ties broken by its next
// player's score, then by the Solkoff of the players counted. Players without a school belong to
// no team.
namespace teamstandings {

inline constexpr int kDefaultTeamSize = 4;
inline constexpr int kMaxTeamSize = 99;

// How many scores count: a section's own setting, or (section 0) the one for all sections
// together; 4 until changed.
int teamSize(SectionSettings& settings, int section);
void writeTeamSize(SectionSettings& settings, int section, int size);

// A player as a team counts him: his place in his section's standings and his school.
struct Member {
    QString school; // as stored in the player record: "LHS - Lincoln High School"
    int section = 0;
    QString sectionTitle;
    standings::Entry entry;
};

struct Counted {
    QString lastName;
    QString firstName;
    QString sectionTitle;
    double score = 0;
    double solkoff = 0;
};

struct Team {
    int place = 0;  // equal for teams tied on everything
    QString school; // the school's name: "Lincoln High School"
    int players = 0;
    double score = 0;
    double nextScore = 0; // the best player not counted; 0 when there is none
    double solkoff = 0;   // of the players counted
    std::vector<Counted> counted;
};

// Ordered best first.
std::vector<Team> rank(const std::vector<Member>& members, int teamSize);

// The placed players of the sections, each with his section's standings.
std::vector<Member> members(Database& db, const std::vector<int>& sections);

// The table the window shows and the exports write.
ExportTable table(const std::vector<Team>& teams, const QString& caption, bool showSections);

QString headingLine();
// The team's line and one line under it per player counted.
QStringList teamLines(const Team& team, bool showSections);

// In type small enough that the longest line fits the page.
void print(Printer& printer, const tournamentprint::Heading& heading,
           const std::vector<Team>& teams, bool showSections);

} // namespace teamstandings
