/*
 * Finds a maximum-weight matching on a general graph whose vertices are numbered 0 to n-1,
 * optionally wanting the most pairs first. maximumWeight builds a WeightRun, which copies the
 * edges and runs stages. Each stage roots alternating trees at the single vertices and grows them
 * from a queue of S-vertices. It shrinks odd cycles into blossoms and changes the duals when no
 * tight edge is left. A stage ends by augmenting along a path or by finding no progress. All state
 * is in vectors indexed by vertex (0 to n-1), blossom slot (n to 2n-1) or edge endpoint (2k and
 * 2k+1 for edge k).
 */
#include "pairingengine/matching.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace matching {
namespace {

// The primal-dual method for maximum-weight matching (Edmonds; Galil's account of it, with the
// bookkeeping of least-slack edges per blossom for O(n^3)). Weights are doubled on entry so
// that every dual value stays a whole number.
class WeightRun {
public:
    using W = std::int64_t;

    // Edge k owns endpoints 2k (its u) and 2k+1 (its v), so p ^ 1 is the other end of the same
    // edge. neighbend_ lists, for each vertex, the far endpoints of its edges. Vertex duals start
    // at the largest doubled weight: with weights 3 and 5 every vertex starts at 10, and the
    // weight-5 edge has slack 10 + 10 - 20 = 0, so it is tight from the start. Blossom slots are
    // pushed in descending order, so slot n is taken first.
    WeightRun(int n, const std::vector<Edge>& edges, bool mostPairs)
        : n_(n), mostPairs_(mostPairs), edges_(edges)
    {
        for (Edge& e : edges_)
            e.weight *= 2;
        const int m = static_cast<int>(edges_.size());
        W most = 0;
        for (const Edge& e : edges_)
            most = std::max(most, e.weight);
        endpoint_.resize(2 * m);
        for (int k = 0; k < m; ++k) {
            endpoint_[2 * k] = edges_[k].u;
            endpoint_[2 * k + 1] = edges_[k].v;
        }
        neighbend_.assign(n, {});
        for (int k = 0; k < m; ++k) {
            neighbend_[edges_[k].u].push_back(2 * k + 1);
            neighbend_[edges_[k].v].push_back(2 * k);
        }
        mate_.assign(n, -1);
        // Labels: 0 free, 1 S, 2 T; bit 4 marks blossoms during scanBlossom.
        label_.assign(2 * n, 0);
        labelEnd_.assign(2 * n, -1);
        inBlossom_.resize(n);
        std::iota(inBlossom_.begin(), inBlossom_.end(), 0);
        blossomParent_.assign(2 * n, -1);
        blossomChilds_.assign(2 * n, {});
        blossomBase_.resize(2 * n);
        std::iota(blossomBase_.begin(), blossomBase_.begin() + n, 0);
        std::fill(blossomBase_.begin() + n, blossomBase_.end(), -1);
        blossomEndps_.assign(2 * n, {});
        bestEdge_.assign(2 * n, -1);
        blossomBestEdges_.assign(2 * n, {});
        for (int b = 2 * n - 1; b >= n; --b)
            unusedBlossoms_.push_back(b);
        dual_.assign(2 * n, 0);
        std::fill(dual_.begin(), dual_.begin() + n, most);
        allowEdge_.assign(m, 0);
    }

    Mates run()
    {
        if (edges_.empty())
            return Mates(n_, -1);
        // Each successful stage adds one pair, so n stages are ample; the first stage that cannot
        // augment ends the run.
        for (int stage = 0; stage < n_; ++stage) {
            if (!stageAugments())
                break;
            // Expand the S-blossoms whose dual reached zero at the end of the stage.
            for (int b = n_; b < 2 * n_; ++b) {
                if (blossomParent_[b] == -1 && blossomBase_[b] >= 0 && label_[b] == 1 &&
                    dual_[b] == 0)
                    expandBlossom(b, true);
            }
        }
        // mate_ holds a remote endpoint, and endpoint_ turns it into the partner vertex; each pair
        // shows up from both sides.
        Mates out(n_, -1);
        for (int v = 0; v < n_; ++v) {
            if (mate_[v] >= 0)
                out[v] = endpoint_[mate_[v]];
        }
        return out;
    }

private:
    W slack(int k) const { return dual_[edges_[k].u] + dual_[edges_[k].v] - 2 * edges_[k].weight; }

    // Visits every vertex inside a blossom through its nested sub-blossoms; a plain vertex is its
    // own only leaf.
    template <typename F> void forLeaves(int b, F&& f) const
    {
        if (b < n_) {
            f(b);
            return;
        }
        for (int t : blossomChilds_[b])
            forLeaves(t, f);
    }

    // Labels the top blossom holding w as S (t == 1) or T (t == 2), with p the endpoint the label
    // came through. An S-blossom queues all its vertices for scanning. A T-blossom's base is
    // expected to be matched, and its mate is labelled S through the mate edge, so every T has an
    // S behind it.
    void assignLabel(int w, int t, int p)
    {
        const int b = inBlossom_[w];
        label_[w] = label_[b] = t;
        labelEnd_[w] = labelEnd_[b] = p;
        bestEdge_[w] = bestEdge_[b] = -1;
        if (t == 1) {
            forLeaves(b, [this](int v) { queue_.push_back(v); });
        } else {
            const int base = blossomBase_[b];
            assignLabel(endpoint_[mate_[base]], 1, mate_[base] ^ 1);
        }
    }

    // The base of a new blossom found from the edge v-w, or -1 when v and w lie on two
    // different trees (an augmenting path).
    int scanBlossom(int v, int w)
    {
        // Climbs both trees at once, alternating sides and marking each S-blossom passed with bit
        // 4. The first blossom found already marked is where the paths meet, and its base becomes
        // the new blossom's base. A side that reaches its root carries on no further.
        std::vector<int> path;
        int base = -1;
        while (v != -1 || w != -1) {
            int b = inBlossom_[v];
            if (label_[b] & 4) {
                base = blossomBase_[b];
                break;
            }
            path.push_back(b);
            label_[b] = 5;
            if (labelEnd_[b] == -1) {
                v = -1;
            } else {
                // Each step climbs from an S-blossom through its T-parent to that parent's
                // S-parent, so only S-blossoms get marked.
                v = endpoint_[labelEnd_[b]];
                b = inBlossom_[v];
                v = endpoint_[labelEnd_[b]];
            }
            if (w != -1)
                std::swap(v, w);
        }
        for (int b : path)
            label_[b] = 1;
        return base;
    }

    // Turns the odd cycle closed by edge k into a new top-level S-blossom. The children run from
    // the base round the v side, across k, and round the w side. blossomEndps_ holds the endpoints
    // joining each child to the next, so children and edges alternate round the cycle.
    void addBlossom(int base, int k)
    {
        int v = edges_[k].u;
        int w = edges_[k].v;
        const int bb = inBlossom_[base];
        int bv = inBlossom_[v];
        int bw = inBlossom_[w];
        const int b = unusedBlossoms_.back();
        unusedBlossoms_.pop_back();
        blossomBase_[b] = base;
        blossomParent_[b] = -1;
        blossomParent_[bb] = b;
        std::vector<int> path;
        std::vector<int> endps;
        while (bv != bb) {
            blossomParent_[bv] = b;
            path.push_back(bv);
            endps.push_back(labelEnd_[bv]);
            v = endpoint_[labelEnd_[bv]];
            bv = inBlossom_[v];
        }
        path.push_back(bb);
        // The walk went from v down to the base; reversing puts the base at index 0, which
        // walkToBase and augmentBlossom rely on.
        std::reverse(path.begin(), path.end());
        std::reverse(endps.begin(), endps.end());
        endps.push_back(2 * k);
        while (bw != bb) {
            blossomParent_[bw] = b;
            path.push_back(bw);
            endps.push_back(labelEnd_[bw] ^ 1);
            w = endpoint_[labelEnd_[bw]];
            bw = inBlossom_[w];
        }
        blossomChilds_[b] = path;
        blossomEndps_[b] = endps;
        label_[b] = 1;
        labelEnd_[b] = labelEnd_[bb];
        dual_[b] = 0;
        // Former T-blossoms become S by joining, so their vertices must now be scanned.
        forLeaves(b, [this, b](int x) {
            if (label_[inBlossom_[x]] == 2)
                queue_.push_back(x);
            inBlossom_[x] = b;
        });
        // The least-slack edges from the new blossom to each other S-blossom.
        std::vector<int> bestEdgeTo(2 * n_, -1);
        // Uses each sub-blossom's stored least-slack list when it has one, else every edge of its
        // vertices. Only the cheapest edge to each other top S-blossom is kept.
        for (int sub : path) {
            std::vector<std::vector<int>> lists;
            if (blossomBestEdges_[sub].empty()) {
                forLeaves(sub, [this, &lists](int x) {
                    std::vector<int> ks;
                    for (int p : neighbend_[x])
                        ks.push_back(p / 2);
                    lists.push_back(std::move(ks));
                });
            } else {
                lists.push_back(blossomBestEdges_[sub]);
            }
            for (const std::vector<int>& ks : lists) {
                for (int kk : ks) {
                    const int j = inBlossom_[edges_[kk].v] == b ? edges_[kk].u : edges_[kk].v;
                    const int bj = inBlossom_[j];
                    if (bj != b && label_[bj] == 1 &&
                        (bestEdgeTo[bj] == -1 || slack(kk) < slack(bestEdgeTo[bj])))
                        bestEdgeTo[bj] = kk;
                }
            }
            blossomBestEdges_[sub].clear();
            bestEdge_[sub] = -1;
        }
        std::vector<int> best;
        for (int kk : bestEdgeTo) {
            if (kk != -1)
                best.push_back(kk);
        }
        blossomBestEdges_[b] = best;
        bestEdge_[b] = -1;
        for (int kk : best) {
            if (bestEdge_[b] == -1 || slack(kk) < slack(bestEdge_[b]))
                bestEdge_[b] = kk;
        }
    }

    int indexOf(int b, int child) const
    {
        const auto& c = blossomChilds_[b];
        return static_cast<int>(std::find(c.begin(), c.end(), child) - c.begin());
    }

    // Python-style index into a cyclic list.
    template <typename T> static const T& at(const std::vector<T>& list, int i)
    {
        // Negative indices count from the end: with five elements, -2 gives element 3.
        const int n = static_cast<int>(list.size());
        return list[static_cast<std::size_t>(((i % n) + n) % n)];
    }

    // The way round blossom `b` from its child at index `i` to the base that crosses an even
    // number of edges: the start index, the step, and which end of each edge comes first.
    struct Walk {
        int j;
        int step;
        int endTrick;
    };
    // An odd index reaches the base going forward and an even one going backward, so an even
    // number of cycle edges is crossed. With five children, index 3 gives j = -2 with step +1 (-2,
    // -1, 0), and index 2 gives j = 2 with step -1 (2, 1, 0). endTrick 1 selects the edge before
    // each child and reverses its endpoints.
    Walk walkToBase(int b, int i) const
    {
        if (i & 1)
            return {i - static_cast<int>(blossomChilds_[b].size()), 1, 0};
        return {i, -1, 1};
    }

    // Dissolves b into its children, which become top-level. At a stage's end, nested children
    // whose dual is also zero go too. Within a stage, b is a T-blossom whose dual just reached
    // zero, and its children must be relabelled to keep the tree alternating.
    void expandBlossom(int b, bool endStage)
    {
        for (int s : blossomChilds_[b]) {
            blossomParent_[s] = -1;
            if (s < n_)
                inBlossom_[s] = s;
            else if (endStage && dual_[s] == 0)
                expandBlossom(s, endStage);
            else
                forLeaves(s, [this, s](int x) { inBlossom_[x] = s; });
        }
        // Only the even path from the entry child to the base stays in the tree, labelled
        // alternately and with its edges allowed. Children off that path are relabelled T only if
        // one of their vertices was already reached from an outside S-vertex.
        if (!endStage && label_[b] == 2) {
            // Relabel the sub-blossoms on the path from where the T-label entered to the base.
            const int entryChild = inBlossom_[endpoint_[labelEnd_[b] ^ 1]];
            auto [j, jstep, endptrick] = walkToBase(b, indexOf(b, entryChild));
            int p = labelEnd_[b];
            while (j != 0) {
                label_[endpoint_[p ^ 1]] = 0;
                label_[endpoint_[at(blossomEndps_[b], j - endptrick) ^ endptrick ^ 1]] = 0;
                assignLabel(endpoint_[p ^ 1], 2, p);
                allowEdge_[at(blossomEndps_[b], j - endptrick) / 2] = 1;
                j += jstep;
                p = at(blossomEndps_[b], j - endptrick) ^ endptrick;
                allowEdge_[p / 2] = 1;
                j += jstep;
            }
            const int bv = at(blossomChilds_[b], j);
            label_[endpoint_[p ^ 1]] = label_[bv] = 2;
            labelEnd_[endpoint_[p ^ 1]] = labelEnd_[bv] = p;
            bestEdge_[bv] = -1;
            j += jstep;
            while (at(blossomChilds_[b], j) != entryChild) {
                const int bw = at(blossomChilds_[b], j);
                if (label_[bw] == 1) {
                    j += jstep;
                    continue;
                }
                int reached = -1;
                forLeaves(bw, [this, &reached](int v) {
                    if (reached == -1 && label_[v] != 0)
                        reached = v;
                });
                if (reached != -1) {
                    label_[reached] = 0;
                    label_[endpoint_[mate_[blossomBase_[bw]]]] = 0;
                    assignLabel(reached, 2, labelEnd_[reached]);
                }
                j += jstep;
            }
        }
        // The slot goes back to unusedBlossoms_; blossomBase_ -1 keeps it out of the loops over
        // live blossoms.
        label_[b] = -1;
        labelEnd_[b] = -1;
        blossomChilds_[b].clear();
        blossomEndps_[b].clear();
        blossomBase_[b] = -1;
        blossomBestEdges_[b].clear();
        bestEdge_[b] = -1;
        unusedBlossoms_.push_back(b);
    }

    // Flips matched and unmatched edges along the even path from the child holding v to b's base,
    // fixing sub-blossoms first. It then rotates both lists so that child becomes index 0 and
    // supplies the new base.
    void augmentBlossom(int b, int v)
    {
        int t = v;
        while (blossomParent_[t] != b)
            t = blossomParent_[t];
        if (t >= n_)
            augmentBlossom(t, v);
        const int i = indexOf(b, t);
        auto [j, jstep, endptrick] = walkToBase(b, i);
        while (j != 0) {
            j += jstep;
            t = at(blossomChilds_[b], j);
            const int p = at(blossomEndps_[b], j - endptrick) ^ endptrick;
            if (t >= n_)
                augmentBlossom(t, endpoint_[p]);
            j += jstep;
            t = at(blossomChilds_[b], j);
            if (t >= n_)
                augmentBlossom(t, endpoint_[p ^ 1]);
            // One edge in every two on the path becomes matched, recorded from both ends.
            mate_[endpoint_[p]] = p ^ 1;
            mate_[endpoint_[p ^ 1]] = p;
        }
        const auto rotate = [i](std::vector<int>& list) {
            std::rotate(list.begin(), list.begin() + i, list.end());
        };
        rotate(blossomChilds_[b]);
        rotate(blossomEndps_[b]);
        blossomBase_[b] = blossomBase_[blossomChilds_[b][0]];
    }

    // Augments through edge k. From each end it walks back to its tree root, matching the edge
    // each S-blossom was reached by and repairing every blossom it crosses. u starts with endpoint
    // 2k+1 and v with 2k, so each takes the other as mate.
    void augmentMatching(int k)
    {
        const int ends[2][2] = {{edges_[k].u, 2 * k + 1}, {edges_[k].v, 2 * k}};
        for (const auto& e : ends) {
            int s = e[0];
            int p = e[1];
            for (;;) {
                const int bs = inBlossom_[s];
                if (bs >= n_)
                    augmentBlossom(bs, s);
                mate_[s] = p;
                if (labelEnd_[bs] == -1)
                    break;
                const int t = endpoint_[labelEnd_[bs]];
                const int bt = inBlossom_[t];
                s = endpoint_[labelEnd_[bt]];
                const int j = endpoint_[labelEnd_[bt] ^ 1];
                if (bt >= n_)
                    augmentBlossom(bt, j);
                mate_[j] = labelEnd_[bt];
                p = labelEnd_[bt] ^ 1;
            }
        }
    }

    // Scans the S-vertices on the queue; true when an augmenting path was used.
    bool scanQueue()
    {
        // Vertices come off the back, last in first out.
        while (!queue_.empty()) {
            const int v = queue_.back();
            queue_.pop_back();
            for (int p : neighbend_[v]) {
                const int k = p / 2;
                const int w = endpoint_[p];
                if (inBlossom_[v] == inBlossom_[w])
                    continue;
                W kslack = 0;
                // Only edges not yet allowed need their slack checked; a tight edge stays usable
                // for the rest of the stage.
                if (!allowEdge_[k]) {
                    kslack = slack(k);
                    if (kslack <= 0)
                        allowEdge_[k] = 1;
                }
                if (allowEdge_[k]) {
                    // A free neighbour joins as T, with its mate as S. For an S neighbour, one
                    // shared tree means an odd cycle and a new blossom, while two trees mean an
                    // augmenting path. An unlabelled vertex inside a T-blossom only records its
                    // entry endpoint, for use when that blossom is expanded.
                    if (label_[inBlossom_[w]] == 0) {
                        assignLabel(w, 2, p ^ 1);
                    } else if (label_[inBlossom_[w]] == 1) {
                        const int base = scanBlossom(v, w);
                        if (base >= 0) {
                            addBlossom(base, k);
                        } else {
                            augmentMatching(k);
                            return true;
                        }
                    } else if (label_[w] == 0) {
                        label_[w] = 2;
                        labelEnd_[w] = p ^ 1;
                    }
                } else if (label_[inBlossom_[w]] == 1) {
                    const int b = inBlossom_[v];
                    if (bestEdge_[b] == -1 || kslack < slack(bestEdge_[b]))
                        bestEdge_[b] = k;
                } else if (label_[w] == 0) {
                    if (bestEdge_[w] == -1 || kslack < slack(bestEdge_[w]))
                        bestEdge_[w] = k;
                }
            }
        }
        return false;
    }

    bool stageAugments()
    {
        // A stage starts from fresh trees rooted at every vertex still single.
        std::fill(label_.begin(), label_.end(), 0);
        std::fill(bestEdge_.begin(), bestEdge_.end(), -1);
        for (int b = n_; b < 2 * n_; ++b)
            blossomBestEdges_[b].clear();
        std::fill(allowEdge_.begin(), allowEdge_.end(), 0);
        queue_.clear();
        for (int v = 0; v < n_; ++v) {
            if (mate_[v] == -1 && label_[inBlossom_[v]] == 0)
                assignLabel(v, 1, -1);
        }
        for (;;) {
            if (scanQueue())
                return true;
            if (!adjustDuals())
                return false;
        }
    }

    // Changes the duals by the least delta that makes progress; false when the stage is over.
    bool adjustDuals()
    {
        // The least of four deltas wins. Type 1 is the least vertex dual, used only when the most
        // pairs are not required. Type 2 is a free vertex's least-slack edge. Type 3 is half the
        // slack of an edge between two S-blossoms, since both ends move. Type 4 is the dual of a
        // top-level T-blossom.
        int deltaType = -1;
        W delta = 0;
        int deltaEdge = -1;
        int deltaBlossom = -1;
        if (!mostPairs_) {
            deltaType = 1;
            delta = *std::min_element(dual_.begin(), dual_.begin() + n_);
        }
        for (int v = 0; v < n_; ++v) {
            if (label_[inBlossom_[v]] == 0 && bestEdge_[v] != -1) {
                const W d = slack(bestEdge_[v]);
                if (deltaType == -1 || d < delta) {
                    delta = d;
                    deltaType = 2;
                    deltaEdge = bestEdge_[v];
                }
            }
        }
        for (int b = 0; b < 2 * n_; ++b) {
            if (blossomParent_[b] == -1 && label_[b] == 1 && bestEdge_[b] != -1) {
                const W d = slack(bestEdge_[b]) / 2;
                if (deltaType == -1 || d < delta) {
                    delta = d;
                    deltaType = 3;
                    deltaEdge = bestEdge_[b];
                }
            }
        }
        for (int b = n_; b < 2 * n_; ++b) {
            if (blossomBase_[b] >= 0 && blossomParent_[b] == -1 && label_[b] == 2 &&
                (deltaType == -1 || dual_[b] < delta)) {
                delta = dual_[b];
                deltaType = 4;
                deltaBlossom = b;
            }
        }
        if (deltaType == -1) {
            // No further progress possible with the most pairs wanted: finish with the least
            // vertex dual as the last change.
            deltaType = 1;
            delta = std::max<W>(0, *std::min_element(dual_.begin(), dual_.begin() + n_));
        }
        // S vertices go down and T vertices up, keeping tree edges tight; top-level blossom duals
        // move the opposite way.
        for (int v = 0; v < n_; ++v) {
            if (label_[inBlossom_[v]] == 1)
                dual_[v] -= delta;
            else if (label_[inBlossom_[v]] == 2)
                dual_[v] += delta;
        }
        for (int b = n_; b < 2 * n_; ++b) {
            if (blossomBase_[b] >= 0 && blossomParent_[b] == -1) {
                if (label_[b] == 1)
                    dual_[b] += delta;
                else if (label_[b] == 2)
                    dual_[b] -= delta;
            }
        }
        // Type 1 ends the stage. Types 2 and 3 allow the chosen edge and queue an S end of it.
        // Type 4 dissolves the T-blossom whose dual reached zero.
        switch (deltaType) {
        case 1:
            return false;
        case 2: {
            allowEdge_[deltaEdge] = 1;
            int i = edges_[deltaEdge].u;
            if (label_[inBlossom_[i]] == 0)
                i = edges_[deltaEdge].v;
            queue_.push_back(i);
            break;
        }
        case 3:
            allowEdge_[deltaEdge] = 1;
            queue_.push_back(edges_[deltaEdge].u);
            break;
        default:
            expandBlossom(deltaBlossom, false);
            break;
        }
        return true;
    }

    int n_;
    bool mostPairs_;
    std::vector<Edge> edges_;
    std::vector<int> endpoint_;
    std::vector<std::vector<int>> neighbend_;
    std::vector<int> mate_; // remote endpoint, or -1
    std::vector<int> label_, labelEnd_, inBlossom_, blossomParent_;
    std::vector<std::vector<int>> blossomChilds_;
    std::vector<int> blossomBase_;
    std::vector<std::vector<int>> blossomEndps_;
    std::vector<int> bestEdge_;
    std::vector<std::vector<int>> blossomBestEdges_;
    std::vector<int> unusedBlossoms_;
    std::vector<W> dual_;
    std::vector<char> allowEdge_;
    std::vector<int> queue_;
};

} // namespace

// Returns each vertex's partner, or -1; the caller's edges are not changed, since the run doubles
// its own copy.
Mates maximumWeight(int n, const std::vector<Edge>& edges, bool mostPairs)
{
    return WeightRun(n, edges, mostPairs).run();
}

} // namespace matching
