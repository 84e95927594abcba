#include "pairingengine/matching.h"

#include <QTest>
#include <algorithm>
#include <random>

namespace {

struct Best {
    int pairs = 0;
    std::int64_t weight = 0;
};

// Every matching of a small graph, tried by brute force: the best (pairs, weight) when
// `pairsFirst`, else the best weight.
void tryAll(const std::vector<matching::Edge>& edges, std::size_t from, std::vector<char>& used,
            int pairs, std::int64_t weight, bool pairsFirst, Best& best)
{
    const bool better = pairsFirst
                            ? (pairs > best.pairs || (pairs == best.pairs && weight > best.weight))
                            : weight > best.weight;
    if (better)
        best = {pairs, weight};
    for (std::size_t k = from; k < edges.size(); ++k) {
        const matching::Edge& e = edges[k];
        if (used[e.u] || used[e.v])
            continue;
        used[e.u] = used[e.v] = 1;
        tryAll(edges, k + 1, used, pairs + 1, weight + e.weight, pairsFirst, best);
        used[e.u] = used[e.v] = 0;
    }
}

// Checks that `mates` is a matching over `edges` and returns its pairs and weight.
Best measure(int n, const std::vector<matching::Edge>& edges, const matching::Mates& mates)
{
    Best out;
    if (static_cast<int>(mates.size()) != n)
        return {-1, 0};
    for (int v = 0; v < n; ++v) {
        const int m = mates[v];
        if (m < 0)
            continue;
        if (m >= n || mates[m] != v)
            return {-1, 0};
        if (m < v)
            continue;
        const auto e = std::find_if(edges.begin(), edges.end(), [&](const matching::Edge& x) {
            return (x.u == v && x.v == m) || (x.u == m && x.v == v);
        });
        if (e == edges.end())
            return {-1, 0};
        ++out.pairs;
        out.weight += e->weight;
    }
    return out;
}

std::vector<std::vector<int>> adjacencyOf(int n, const std::vector<matching::Edge>& edges)
{
    std::vector<std::vector<int>> adj(static_cast<std::size_t>(n));
    for (const matching::Edge& e : edges) {
        adj[e.u].push_back(e.v);
        adj[e.v].push_back(e.u);
    }
    return adj;
}

} // namespace

class TestMatching : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Shapes where a greedy choice goes wrong: an odd cycle (blossom) in the way of the
    // augmenting path, a blossom inside a blossom, and weights that want a pair left out.
    void knownGraphs_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("edgeList"); // u, v, weight, ...
        QTest::addColumn<int>("mostPairs");
        QTest::addColumn<int>("bestWeight");       // best weight, any number of pairs
        QTest::addColumn<int>("bestWeightOfMost"); // best weight among the most pairs
        QTest::newRow("path of three edges")
            << 4 << QList<int>{0, 1, 1, 1, 2, 5, 2, 3, 1} << 2 << 5 << 2;
        QTest::newRow("triangle with a tail")
            << 4 << QList<int>{0, 1, 2, 1, 2, 2, 2, 0, 2, 2, 3, 1} << 2 << 3 << 3;
        QTest::newRow("blossom in the way")
            << 6 << QList<int>{0, 1, 1, 1, 2, 1, 2, 3, 1, 3, 4, 1, 4, 1, 1, 4, 5, 1} << 3 << 3 << 3;
        QTest::newRow("nested blossoms")
            << 8 << QList<int>{0, 1, 3, 1, 2, 3, 2, 0, 3, 2, 3, 2, 3, 4,
                               2, 4, 0, 2, 4, 5, 1, 5, 6, 4, 6, 7, 1}
            << 4 << 9 << 7;
        QTest::newRow("no edges") << 3 << QList<int>{} << 0 << 0 << 0;
    }
    void knownGraphs()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, edgeList);
        std::vector<matching::Edge> edges;
        for (qsizetype i = 0; i + 2 < edgeList.size(); i += 3)
            edges.push_back({edgeList[i], edgeList[i + 1], edgeList[i + 2]});
        QTEST(matching::pairs(matching::maximumCardinality(adjacencyOf(n, edges))), "mostPairs");
        QTEST(static_cast<int>(measure(n, edges, matching::maximumWeight(n, edges, false)).weight),
              "bestWeight");
        const Best most = measure(n, edges, matching::maximumWeight(n, edges, true));
        QTEST(most.pairs, "mostPairs");
        QTEST(static_cast<int>(most.weight), "bestWeightOfMost");
    }

    // Random graphs of up to 11 vertices against every matching tried by brute force.
    void randomGraphsAgainstBruteForce()
    {
        std::mt19937 rng(7);
        for (int round = 0; round < 400; ++round) {
            const int n = 2 + static_cast<int>(rng() % 10);
            const int density = 20 + static_cast<int>(rng() % 70);
            std::vector<matching::Edge> edges;
            for (int u = 0; u < n; ++u) {
                for (int v = u + 1; v < n; ++v) {
                    if (static_cast<int>(rng() % 100) < density)
                        edges.push_back({u, v, 1 + static_cast<std::int64_t>(rng() % 12)});
                }
            }
            const QByteArray where = "graph " + QByteArray::number(round);
            for (const bool pairsFirst : {false, true}) {
                Best best;
                std::vector<char> used(static_cast<std::size_t>(n), 0);
                tryAll(edges, 0, used, 0, 0, pairsFirst, best);
                const Best got = measure(n, edges, matching::maximumWeight(n, edges, pairsFirst));
                QVERIFY2(got.pairs >= 0, where.constData());
                QVERIFY2(got.weight == best.weight, where.constData());
                if (pairsFirst)
                    QVERIFY2(got.pairs == best.pairs, where.constData());
            }
            Best most;
            std::vector<char> used(static_cast<std::size_t>(n), 0);
            tryAll(edges, 0, used, 0, 0, true, most);
            const matching::Mates mates = matching::maximumCardinality(adjacencyOf(n, edges));
            QVERIFY2(measure(n, edges, mates).pairs == most.pairs, where.constData());
        }
    }

    // Grown from a matching given: it keeps everyone matched there matched.
    void cardinalityGrowsFromTheStartGiven()
    {
        // A path 0-1-2-3 with 1-2 matched: the larger matching needs 1-2 undone.
        const std::vector<matching::Edge> edges{{0, 1, 1}, {1, 2, 1}, {2, 3, 1}};
        const matching::Mates mates =
            matching::maximumCardinality(adjacencyOf(4, edges), {-1, 2, 1, -1});
        QCOMPARE(mates, (matching::Mates{1, 0, 3, 2}));
    }
};

QTEST_GUILESS_MAIN(TestMatching)
#include "test_matching.moc"
