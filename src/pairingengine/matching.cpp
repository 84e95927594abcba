/*
 * Finds a matching with the most pairs in a general graph given as adjacency lists, and counts a
 * matching's pairs. CardinalityRun starts from a given matching (or builds one greedily), then for
 * each free vertex runs a breadth-first search that shrinks odd cycles into their base. When the
 * search reaches another free vertex, it flips the path back to the root. parent_, base_, used_
 * and queue_ are reset for each search; seen_ and inBlossom_ are scratch space for one shrink.
 */
#include "pairingengine/matching.h"

#include <algorithm>
#include <numeric>

namespace matching {
namespace {

// Edmonds' method by breadth-first search from each free vertex, shrinking odd cycles
// (blossoms) into their base.
class CardinalityRun {
public:
    CardinalityRun(const std::vector<std::vector<int>>& adjacency, Mates start)
        : adj_(adjacency), n_(static_cast<int>(adjacency.size())), mate_(std::move(start)),
          parent_(adj_.size()), base_(adj_.size()), used_(adj_.size()), inBlossom_(adj_.size()),
          seen_(adj_.size())
    {
        // A start of the wrong size, an empty one included, is replaced by a greedy matching: each
        // free vertex takes the first free neighbour in its list, and self-loops are skipped.
        if (mate_.size() != adj_.size()) {
            mate_.assign(adj_.size(), -1);
            for (int v = 0; v < n_; ++v) {
                for (int to : adj_[v]) {
                    if (mate_[v] < 0 && mate_[to] < 0 && to != v) {
                        mate_[v] = to;
                        mate_[to] = v;
                    }
                }
            }
        }
    }

    Mates run()
    {
        for (int root = 0; root < n_; ++root) {
            if (mate_[root] >= 0)
                continue;
            // The path alternates: v takes parent_[v], and that vertex's old mate is re-paired
            // next. The loop ends at the root, whose mate is -1.
            for (int v = findPath(root); v >= 0;) {
                const int pv = parent_[v];
                const int next = mate_[pv];
                mate_[v] = pv;
                mate_[pv] = v;
                v = next;
            }
        }
        return std::move(mate_);
    }

private:
    int commonBase(int a, int b)
    {
        // Walks from a up to the root, marking each base, then climbs from b until it meets a
        // mark; that mark is the blossom's base.
        std::fill(seen_.begin(), seen_.end(), 0);
        for (;;) {
            a = base_[a];
            seen_[a] = 1;
            if (mate_[a] < 0)
                break;
            a = parent_[mate_[a]];
        }
        for (;;) {
            b = base_[b];
            if (seen_[b])
                return b;
            b = parent_[mate_[b]];
        }
    }

    void markPath(int v, int b, int child)
    {
        // parent_ is pointed back along the cycle, so a later path through the shrunken blossom
        // can be traced the right way round.
        while (base_[v] != b) {
            inBlossom_[base_[v]] = inBlossom_[base_[mate_[v]]] = 1;
            parent_[v] = child;
            child = mate_[v];
            v = parent_[mate_[v]];
        }
    }

    void shrink(int v, int to)
    {
        const int b = commonBase(v, to);
        std::fill(inBlossom_.begin(), inBlossom_.end(), 0);
        markPath(v, b, to);
        markPath(to, b, v);
        for (int i = 0; i < n_; ++i) {
            // Vertices newly inside the blossom count as outer and are queued to be searched.
            if (inBlossom_[base_[i]]) {
                base_[i] = b;
                if (!used_[i]) {
                    used_[i] = 1;
                    queue_.push_back(i);
                }
            }
        }
    }

    // The free vertex at the end of an augmenting path from `root`, or -1.
    int findPath(int root)
    {
        std::fill(used_.begin(), used_.end(), 0);
        std::fill(parent_.begin(), parent_.end(), -1);
        std::iota(base_.begin(), base_.end(), 0);
        used_[root] = 1;
        queue_.assign(1, root);
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            const int v = queue_[head];
            for (int to : adj_[v]) {
                if (base_[v] == base_[to] || mate_[v] == to)
                    continue;
                // Both ends are outer, so the edge closes an odd cycle; otherwise an unreached
                // `to` becomes inner.
                if (to == root || (mate_[to] >= 0 && parent_[mate_[to]] >= 0)) {
                    shrink(v, to);
                } else if (parent_[to] < 0) {
                    parent_[to] = v;
                    if (mate_[to] < 0)
                        return to;
                    used_[mate_[to]] = 1;
                    queue_.push_back(mate_[to]);
                }
            }
        }
        return -1;
    }

    const std::vector<std::vector<int>>& adj_;
    int n_;
    Mates mate_;
    std::vector<int> parent_, base_;
    std::vector<char> used_, inBlossom_, seen_;
    std::vector<int> queue_;
};

} // namespace

Mates maximumCardinality(const std::vector<std::vector<int>>& adjacency, Mates start)
{
    return CardinalityRun(adjacency, std::move(start)).run();
}

int pairs(const Mates& mates)
{
    // Each pair is counted from both ends; for example {1, 0, -1} gives 2 / 2 = 1.
    return static_cast<int>(
               std::count_if(mates.begin(), mates.end(), [](int m) { return m >= 0; })) /
           2;
}

} // namespace matching
