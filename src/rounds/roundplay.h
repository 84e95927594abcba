#pragma once

#include "tournamentdata/boardtables.h"
#include "tournamentdata/sectionstate.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Database;
class Prompter;

enum class GameResult { WhiteWon, Draw, BlackWon };

// Playing a section's round: start it, post its results, move on to the next round, end it.
// Each step writes the player records and the section settings it changes in one transaction
// and returns what the section screen must show; on an error nothing is written and the window
// shows the error text. A file that cannot be read or written throws DatabaseError, and the
// transaction leaves the records as they were.
namespace roundplay {

// Digits of the board number in a started game's text: the length of the player count divided
// by two in shortest form (20 -> "10": 2; 9 -> "4.5": 3).
int boardWidth(int playerCount);

// Game text of a started game, cut to 30 characters: B03 5/12;B03 Smith/Jones.
QString gameText(int board, int width, int whiteRank, int blackRank, const QString& whiteLastName,
                 const QString& blackLastName);

// Game text of a posted game, boards in two digits, not cut: B03 1.0/0.0;B03 Smith/Jones.
QString resultText(int board, GameResult result, const QString& whiteLastName,
                   const QString& blackLastName);

inline QString nonPlacedQuestion()
{
    return QStringLiteral("Not All Players Have Been Assigned to a Section. Continue Anyway?\"");
}

inline QString confirmStartQuestion()
{
    return QStringLiteral(" Are you sure?  Once you start a Round, you will not be able to "
                          "changed the number of Sections or Player Alignment within Sections");
}

// "Unable to Locate Section # " + blank + section + " Rank 1".
QString unableToLocateRankOne(int section);

// TCurrentRound of the section's first player by starting rank; nothing when the section has no
// ranked player (the message above).
std::optional<int> sectionRound(Database& db, int section);

struct StartOutcome {
    bool started = false; // false: the operator said No, or error, or no games
    QString error;
    // The paired round holds no game: nothing was started, the section may only end (its
    // settings say so), and this tells the operator why.
    QString nothingToPlay;
    int round = 0;
    QStringList activeGames; // the new active-games list, sorted
    bool roundsLeft = true;  // when every game was settled at the start: whether more may follow
};

// "Section N has no games to play in round R: ...".
QString nothingToPlayMessage(int section, int round);

// Starts the section's paired round. Asks through the prompter, in this order: the non-placed
// question when any player record is not placed ("Non-Placed Player Confirmation"), and the
// confirmation of round 1 ("Confirm Start"); a No changes nothing. A round without games is not
// started (see StartOutcome::nothingToPlay). Otherwise sets each player's due
// colour and Status "A", writes White's game texts, resizes the board tables (and
// "MaxBoardNum") and records the games, and writes the settings of a round in play.
// `beforeChange`, when given, runs once the operator has agreed and before anything is written;
// false from it stops there, as a No does.
StartOutcome startRound(Database& db, int section, Prompter& prompter, BoardTables& boards,
                        DisplayFormat format, const std::function<bool()>& beforeChange = {});

// One active game, as the result window shows it.
struct Game {
    int section = 0;
    int round = 0;
    int board = 0; // as stored in Black's record
    int whiteRank = 0;
    int blackRank = 0;
    QString whiteLastName;
    QString blackLastName;
    QString whiteName;   // "Last, First"
    QString blackName;   // "Last, First"
    QString whiteRating; // "0" when empty
    QString blackRating;
    std::optional<GameResult> posted; // a completed game's result, when it is one
};

struct GameLookup {
    std::optional<Game> game;
    QString error; // a board with no game on record, a player missing
};

// The game of an entry of the active-games list, found through the board tables.
GameLookup findGame(Database& db, int section, const QString& entry, const BoardTables& boards);

struct PostOutcome {
    QString error;
    QString entry;              // the completed game's entry in the display format
    bool roundFinished = false; // the last active game was posted: settings of a finished round
    bool roundsLeft = true;     // and the section may go on to another round
};

// Posts a result: scores, the round's TotalScore, Status "C" and the result text in both
// records; when no active game is left, also the settings of a finished round.
PostOutcome postResult(Database& db, const Game& game, GameResult result, DisplayFormat format);

// The completed game on `board` of the section's round `round`, with its posted result.
GameLookup findCompletedGame(Database& db, int section, int round, int board);

// The round of a completed-games entry of the section: the round its section plays.
int playedRound(Database& db, int section);

// Whether a round after `round` has been paired in the section.
bool laterRoundPaired(Database& db, int section, int round);

inline QString laterRoundPairedWarning(int round)
{
    return QStringLiteral("Round %1 has been paired already. The corrected result changes scores "
                          "and standings, but not the pairings made. Correct it?")
        .arg(round + 1);
}

// Replaces a posted result: both totals, the round's TotalScore of this and every later round,
// and both game texts; the game stays completed.
PostOutcome correctResult(Database& db, const Game& game, GameResult result, DisplayFormat format);

// Whether the section's round r has no active game left.
bool roundFinished(Database& db, int section, int round);

// Whether the section may go on after its round in play or just finished: false once a
// round-robin section has played every round of its schedule.
bool roundsLeft(Database& db, int section);

// Throws DatabaseError saying the file is damaged when a field of the round the section plays
// is missing.
void checkRoundFields(Database& db, int section);

// The settings of a finished round (also the repair when the screen opens on a round in play
// with no active game). Without rounds left "Next Round" is shown disabled: only "End
// Tournament" is offered.
void writeRoundFinished(SectionSettings& settings, int section, bool roundsLeft = true);

struct NextRoundOutcome {
    QString error;
    int round = 0;            // the section's new " Current Round"
    bool fieldsAdded = false; // the round's field set was added and "Rounds" counted
};

// Moves the section on: adds the next round's field set when missing, TCurrentRound + 1 for
// every player of the section, " Current Round" + 1 and the buttons of a round ready to pair.
NextRoundOutcome nextRound(Database& db, int section);

enum class EndChoice { Cancel, Print, DoNotPrint };

// "Print Tournament Results?" ("Tournament Complete", Yes/No/Cancel).
EndChoice askEndTournament(Prompter& prompter);

// Closes the section: "Next Round" and "End Tournament" stay shown, disabled.
void writeEnded(SectionSettings& settings, int section);

} // namespace roundplay
