/*
 * Checks where pairSwiss puts the bye, using 60 seeded nine-round runs of a nine-player field for
 * each rating set. Whenever two or more players are left without a game, the test asks whether
 * some other player still free of a bye could have taken it so that the remaining eight all find
 * opponents they have not met. everyoneCanPlay answers that by trying every way to pair a set of
 * ranks, and it looks at earlier opponents only. The test body simulates each round in order: it
 * copies the recorded opponents into earlierOpponents, sorts by score, pairs and checks. It then
 * draws results and sets due colours for the next round.
 */
#include "pairingengine/swisspairing.h"
#include "platform/services.h"
#include "support/swissfixture.h"

#include <QTest>
#include <algorithm>
#include <random>

namespace {

// Whether the players of `left` can all be paired among themselves, none meeting an earlier
// opponent. Small fields only: tries every partner of the first player.
bool everyoneCanPlay(const std::vector<Simulated>& field, std::vector<int> left)
{
    // An empty set is fully paired. A set of one falls through the loop below and returns false,
    // so any odd count fails.
    if (left.empty())
        return true;
    const int a = left.front();
    // Ranks are 1-based, so player a sits at a - 1. Opponent lists hold 0 for rounds without a
    // game, and 0 is never a rank.
    const auto& met = field[static_cast<std::size_t>(a - 1)].opponents;
    for (std::size_t i = 1; i < left.size(); ++i) {
        const int b = left[i];
        if (std::find(met.begin(), met.end(), b) != met.end())
            continue;
        // rest drops a and the chosen partner b. If rest cannot be completed, the loop backtracks
        // to the next b. The cost grows factorially, so this suits only small fields such as the
        // eight players checked here.
        std::vector<int> rest;
        for (std::size_t k = 1; k < left.size(); ++k) {
            if (k != i)
                rest.push_back(left[k]);
        }
        if (everyoneCanPlay(field, rest))
            return true;
    }
    return false;
}

} // namespace

class TestSwissBye : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Nine players over nine rounds: late rounds leave few legal games, so where the bye goes
    // decides whether everybody else can play. With nobody given the bye one player is left
    // over in any case.
    void theByeNeverStrandsAPairAnotherByeWouldSeat_data()
    {
        // Rating 0 marks an unrated player; the rows place unrated players differently so the bye
        // lands in different places.
        QTest::addColumn<QList<int>>("ratings");
        QTest::newRow("all rated")
            << QList<int>{2000, 1900, 1800, 1700, 1600, 1500, 1400, 1300, 1200};
        QTest::newRow("unrated at the bottom")
            << QList<int>{2000, 1900, 1800, 1700, 1600, 1500, 1400, 0, 0};
        QTest::newRow("unrated among them")
            << QList<int>{2000, 0, 1800, 1700, 0, 1500, 1400, 1300, 0};
    }
    void theByeNeverStrandsAPairAnotherByeWouldSeat()
    {
        QFETCH(QList<int>, ratings);
        for (unsigned seed = 1; seed <= 60; ++seed) {
            // This generator draws only the game results; pairSwiss gets its own SeededRandom
            // built from the same seed.
            std::mt19937 rng(seed);
            std::vector<Simulated> field;
            for (int i = 1; i <= 9; ++i) {
                Simulated s;
                s.player.rank = i;
                s.player.lastName = QStringLiteral("L%1").arg(i);
                s.player.rating = ratings[i - 1];
                field.push_back(s);
            }
            SeededRandom random(seed);
            for (int r = 1; r <= 9; ++r) {
                std::vector<SwissPlayer> order;
                for (Simulated& s : field) {
                    s.player.earlierOpponents = s.opponents;
                    order.push_back(s.player);
                }
                // The stable sort keeps rank order within equal scores, so the field goes in by
                // score and then by rank.
                std::stable_sort(
                    order.begin(), order.end(),
                    [](const SwissPlayer& a, const SwissPlayer& b) { return a.score > b.score; });
                const SwissResult result = pairSwiss(order, {r, false}, random);
                const QString where = QStringLiteral("seed %1 round %2").arg(seed).arg(r);
                if (result.withoutGame.size() >= 2) {
                    for (const Simulated& other : field) {
                        const int q = other.player.rank;
                        // hadBye and the opponent lists still describe earlier rounds only,
                        // because this round is recorded after the checks.
                        if (other.player.hadBye || q == result.bye)
                            continue;
                        std::vector<int> rest;
                        for (const Simulated& s : field) {
                            if (s.player.rank != q)
                                rest.push_back(s.player.rank);
                        }
                        // This passes only if removing q still leaves no complete pairing of the
                        // other eight players.
                        QVERIFY2(!everyoneCanPlay(field, rest),
                                 qPrintable(QStringLiteral("%1: the bye of %2 left %3 without a "
                                                           "game, one for %4 seats everyone")
                                                .arg(where)
                                                .arg(result.bye)
                                                .arg(result.withoutGame.size())
                                                .arg(q)));
                    }
                }
                // Each player first gets opponent 0 and White due. The pairs loop then overwrites
                // the opponent and makes the White player due Black, so the bye and any unpaired
                // player keep 0 and stay due White.
                for (Simulated& s : field) {
                    s.opponents.push_back(0);
                    s.player.colorDue = QStringLiteral("W");
                }
                for (const SwissPair& p : result.pairs) {
                    Simulated& white = field[static_cast<std::size_t>(p.white - 1)];
                    Simulated& black = field[static_cast<std::size_t>(p.black - 1)];
                    white.opponents.back() = p.black;
                    black.opponents.back() = p.white;
                    white.player.colorDue = QStringLiteral("B");
                    // rng() % 3 gives 0, 1 or 2, so White scores 0, 0.5 or 1 and Black gets the
                    // rest of the point.
                    const double points = (rng() % 3) / 2.0;
                    white.player.score += points;
                    black.player.score += 1.0 - points;
                }
                if (result.bye)
                    field[static_cast<std::size_t>(result.bye - 1)].player.hadBye = true;
            }
        }
    }
};

// Runs the slots without a GUI; the .moc include supplies the Q_OBJECT code because the class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestSwissBye)
#include "test_swissbye.moc"
