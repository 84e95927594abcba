/*
 * Decides which pairs of a section may play and which player should take the bye. The constructor
 * builds, by player index, a symmetric met-before matrix and a school id per player. adjacency
 * turns allowed into a graph, optionally without one player, and byeFor compares maximum matchings
 * over those graphs.
 */
#include "pairingengine/allowedpairs.h"

#include <QHash>
#include <algorithm>

AllowedPairs::AllowedPairs(const std::vector<SwissPlayer>& players, int round, bool lockout)
    : n_(players.size()), lockout_(lockout), met_(n_ * n_, 0), school_(n_, -1)
{
    // Ranks map to indices because earlier opponents are stored as ranks.
    QHash<int, std::size_t> byRank;
    QHash<QString, int> codes;
    for (std::size_t i = 0; i < n_; ++i) {
        byRank.insert(players[i].rank, i);
        const QString code = players[i].schoolCode();
        if (code.isEmpty())
            continue;
        // Codes get ids in first-seen order; -1 means no code.
        if (!codes.contains(code))
            codes.insert(code, static_cast<int>(codes.size()));
        school_[i] = codes.value(code);
    }
    for (std::size_t i = 0; i < n_; ++i) {
        const auto& earlier = players[i].earlierOpponents;
        // Only round - 1 entries count: round 3 reads two, round 1 reads none.
        const std::size_t rounds =
            std::min<std::size_t>(earlier.size(), static_cast<std::size_t>(std::max(round - 1, 0)));
        for (std::size_t k = 0; k < rounds; ++k) {
            const auto j = byRank.constFind(earlier[k]);
            // Rank 0 and ranks outside the section are skipped.
            if (earlier[k] != 0 && j != byRank.constEnd())
                met_[i * n_ + *j] = met_[*j * n_ + i] = 1;
        }
    }
}

std::vector<std::vector<int>> AllowedPairs::adjacency(std::optional<std::size_t> out) const
{
    std::vector<std::vector<int>> adj(n_);
    for (std::size_t a = 0; a < n_; ++a) {
        // An empty out matches no index, so nobody is left out.
        if (out == a)
            continue;
        for (std::size_t b = a + 1; b < n_; ++b) {
            if (out != b && allowed(a, b)) {
                adj[a].push_back(static_cast<int>(b));
                adj[b].push_back(static_cast<int>(a));
            }
        }
    }
    return adj;
}

matching::Mates AllowedPairs::mostPairs(std::optional<std::size_t> out) const
{
    return matching::maximumCardinality(adjacency(out));
}

std::optional<std::size_t> AllowedPairs::byeFor(const std::vector<std::size_t>& byeOrder,
                                                const std::vector<std::size_t>& standby) const
{
    // With nobody out the allowed pairs are the most they can be, so no bye can seat more.
    if (byeOrder.empty())
        return std::nullopt;
    const std::size_t choice = byeOrder.front();
    // Most pairs with one player out: n = 9 or n = 10 gives 4.
    const int everyone = static_cast<int>(n_ - 1) / 2;
    const int first = matching::pairs(mostPairs(choice));
    // Leaving out another player changes the most pairs by one at most.
    if (first == everyone || first < everyone - 1)
        return choice;
    // Here first is everyone - 1, so the later byeOrder entries and then standby are tried for a
    // full matching.
    for (std::size_t i = 1; i < byeOrder.size(); ++i) {
        if (matching::pairs(mostPairs(byeOrder[i])) == everyone)
            return byeOrder[i];
    }
    for (std::size_t p : standby) {
        if (matching::pairs(mostPairs(p)) == everyone)
            return p;
    }
    return choice;
}
