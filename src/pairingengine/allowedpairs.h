#pragma once

#include "pairingengine/matching.h"
#include "pairingengine/swisspairing.h"

#include <optional>
#include <vector>

// Who may meet whom in one round of a section, by place in the players' order: never twice, and
// never two players of one school code while the lockout holds.
class AllowedPairs {
public:
    AllowedPairs(const std::vector<SwissPlayer>& players, int round, bool lockout);

    std::size_t size() const { return n_; }
    bool met(std::size_t a, std::size_t b) const { return met_[a * n_ + b] != 0; }
    bool schoolmates(std::size_t a, std::size_t b) const
    {
        return school_[a] >= 0 && school_[a] == school_[b];
    }
    bool allowed(std::size_t a, std::size_t b) const
    {
        return a != b && !met(a, b) && !(lockout_ && schoolmates(a, b));
    }

    // Each player's allowed partners, leaving out `out` (and nobody else) on both sides.
    std::vector<std::vector<int>> adjacency(std::optional<std::size_t> out) const;
    // A matching with the most pairs of the allowed pairs, leaving out `out`.
    matching::Mates mostPairs(std::optional<std::size_t> out) const;
    // The first player of `byeOrder`, then of `standby`, with whom out all the others can play;
    // the first of the order when there is none such (nobody when the order is empty). The
    // standby players are tried only when the order's choice would leave a pair without a game.
    std::optional<std::size_t> byeFor(const std::vector<std::size_t>& byeOrder,
                                      const std::vector<std::size_t>& standby = {}) const;

private:
    std::size_t n_;
    bool lockout_;
    std::vector<char> met_;   // n x n
    std::vector<int> school_; // school code number, -1 for none
};
