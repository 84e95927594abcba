#pragma once

#include "platform/database.h"
#include "platform/printer.h"
#include "shell/tableexport.h"
#include "tournamentreports/tournamentprint.h"

#include <QDate>
#include <QString>
#include <vector>

// Pairings posted on the wall: every player of the chosen sections in alphabetical order with
// his board, colour and opponent, in print large enough to read from a step away.
namespace wallpairings {

enum class Kind {
    Game,
    Bye,          // the pairing's bye
    RequestedBye, // asked for before the round was paired
    Withdrawn,
    Late,   // a late entry's round before he came
    NoGame, // the pairing left him out, or the round is not paired
};

struct Row {
    QString lastName;
    QString firstName;
    int section = 0;
    QString sectionTitle;
    double score = 0; // before the round
    Kind kind = Kind::NoGame;
    int board = 0;
    QString color; // "W" or "B" for a game
    QString opponentLastName;
    QString opponentFirstName;
    double opponentScore = 0; // before the round
};

// The players of the sections in alphabetical order (last name, then first name) with their
// round `round`.
std::vector<Row> rows(Database& db, const std::vector<int>& sections, int round);

// The latest round any of the sections has paired; 1 when none has.
int latestPairedRound(Database& db, const std::vector<int>& sections);

// What stands in the colour and opponent columns: "White", "Black", "BYE", "Requested bye" ...
QString colorText(const Row& row);
QString opponentText(const Row& row);

ExportTable table(const std::vector<Row>& rows, const QString& caption);

// Large print on letter paper, one column of players per page, each page headed by the
// tournament, the round and its sections, and the first and last name it holds, like a
// dictionary's; the rows in type small enough that the longest fits the page.
void print(Printer& printer, const tournamentprint::Heading& heading, const std::vector<Row>& rows);

} // namespace wallpairings
