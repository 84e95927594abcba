/*
 * Holds the White and Black starting ranks per board and section in one flat vector, found at
 * board * kSections + section; set grows it on demand and game treats two zero ranks as empty.
 */
#include "tournamentdata/boardtables.h"

#include <algorithm>
#include <cmath>

BoardTables::BoardTables(int maxBoard)
{
    resize(maxBoard);
}

void BoardTables::resize(int maxBoard)
{
    maxBoard = std::max(0, maxBoard);
    // Board-major storage: growing or shrinking keeps every shared board in place.
    games_.resize((static_cast<std::size_t>(maxBoard) + 1) * kSections);
    maxBoard_ = maxBoard;
}

void BoardTables::set(int board, int section, int whiteRank, int blackRank)
{
    if (board < 0 || section < 0 || section >= kSections)
        return;
    if (board > maxBoard_)
        resize(board);
    // Board 3 of section 2, for instance, lands at 3 * 8 + 2 = 26.
    games_[static_cast<std::size_t>(board) * kSections + section] = {whiteRank, blackRank};
}

std::optional<BoardTables::Game> BoardTables::game(int board, int section) const
{
    if (board < 0 || board > maxBoard_ || section < 0 || section >= kSections)
        return std::nullopt;
    const Game& g = games_[static_cast<std::size_t>(board) * kSections + section];
    if (g.whiteRank == 0 && g.blackRank == 0)
        return std::nullopt;
    return g;
}

void BoardTables::clear()
{
    std::fill(games_.begin(), games_.end(), Game{});
}

int BoardTables::initialMaxBoard(int playerRecords)
{
    // Rounded half to even, as the number conversion of the original screens did.
    return static_cast<int>(std::nearbyint(playerRecords / 2.0 + 1.0));
}

int BoardTables::maxBoardForSections(int largestSection)
{
    // A largest section of 7 gives 7 / 2 + 1 = 4; an empty one still gives 1.
    return std::max(1, largestSection) / 2 + 1;
}
