#pragma once

#include <cstdint>
#include <vector>

// Matchings in general graphs (Edmonds' blossom method). Vertices are 0 to n - 1; a result
// gives each vertex its partner, or -1 when it has none.
namespace matching {

using Mates = std::vector<int>;

// A matching with the most pairs over the edges of `adjacency` (each edge listed from both
// ends), grown from `start` (a matching of the same graph, or empty). Augmenting only ever
// re-pairs vertices along one path at a time, so a vertex matched in `start` stays matched.
Mates maximumCardinality(const std::vector<std::vector<int>>& adjacency, Mates start = {});

// The number of pairs of a matching.
int pairs(const Mates& mates);

struct Edge {
    int u = 0;
    int v = 0;
    std::int64_t weight = 0; // at most about 2^60
};

// A matching of greatest total weight; with `mostPairs`, the greatest weight among the matchings
// with the most pairs. O(n^3).
Mates maximumWeight(int n, const std::vector<Edge>& edges, bool mostPairs);

} // namespace matching
