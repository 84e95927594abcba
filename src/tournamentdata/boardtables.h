#pragma once

#include <optional>
#include <vector>

// The starting ranks of the White and the Black player of every board of every section, filled
// when a round starts and when the section lists are loaded; result posting finds the two
// players of a board here. Boards run 0 to maxBoard(), sections 0 to 7.
class BoardTables {
public:
    static constexpr int kSections = 8;

    struct Game {
        int whiteRank = 0;
        int blackRank = 0;
    };

    explicit BoardTables(int maxBoard = 0);

    int maxBoard() const { return maxBoard_; }
    // Boards 0 to maxBoard, keeping what the boards both sizes share hold.
    void resize(int maxBoard);
    // Records a game; the tables grow when the board lies beyond the last one.
    void set(int board, int section, int whiteRank, int blackRank);
    // The game recorded at (board, section); nothing when the place is outside the tables or
    // holds no game.
    std::optional<Game> game(int board, int section) const;
    void clear();

    // The size used when "MaxBoardNum" reads 0: half the player records plus one, rounded.
    static int initialMaxBoard(int playerRecords);
    // The size a round start needs: half the largest section (at least 1), fraction dropped, + 1.
    static int maxBoardForSections(int largestSection);

private:
    int maxBoard_ = 0;
    std::vector<Game> games_; // (maxBoard_ + 1) * kSections, board-major
};
