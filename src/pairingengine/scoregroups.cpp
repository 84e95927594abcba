// The score-groups-first Swiss method: one weighted matching over the allowed pairs.
#include "pairingengine/allowedpairs.h"
#include "pairingengine/matching.h"
#include "pairingengine/swisspairing.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kWhite = QStringLiteral("W");
const QString kBlack = QStringLiteral("B");

// Up to this many players every allowed pair is weighed; above it only the nearest ones (in
// pairing order, and around the fold of a score group), unless they seat fewer players.
constexpr std::size_t kAllPairsUpTo = 150;
constexpr std::size_t kNear = 24;
// Score differences are weighed up to 20 points; beyond that they all count alike.
constexpr std::int64_t kMostHalfPoints = 40;

QString opposite(const QString& colour)
{
    return colour == kWhite ? kBlack : kWhite;
}

// The colours a player has played, blanks left out.
QString played(const SwissPlayer& p)
{
    QString out;
    for (QChar c : p.colours) {
        if (c == u'W' || c == u'B')
            out += c;
    }
    return out;
}

struct ColourHistory {
    QString played;
    int balance = 0; // Whites less Blacks
    QString due;

    explicit ColourHistory(const SwissPlayer& p) : played(::played(p)), due(p.colorDue)
    {
        balance = static_cast<int>(played.count(u'W')) - static_cast<int>(played.count(u'B'));
    }
    // The colour he must have: the other one after two alike in a row or two more of one.
    QString must() const
    {
        if (played.size() >= 2 && played.back() == played.at(played.size() - 2))
            return opposite(QString(played.back()));
        if (balance >= 2)
            return kBlack;
        if (balance <= -2)
            return kWhite;
        return {};
    }
    // A third of one colour in a row, or a difference above 2, when he plays `colour`.
    bool hardFault(const QString& colour) const
    {
        if (colour.isEmpty())
            return false;
        const bool third = played.size() >= 2 && played.back() == colour.front() &&
                           played.at(played.size() - 2) == colour.front();
        const int after = balance + (colour == kWhite ? 1 : -1);
        return third || std::abs(after) > 2;
    }
    bool softFault(const QString& colour) const { return !due.isEmpty() && due != colour; }
};

class ScoreGroupsRun {
public:
    ScoreGroupsRun(const std::vector<SwissPlayer>& players, const SwissOptions& options,
                   RandomSource& random, SwissObserver* observer)
        : players_(players), options_(options), random_(random), observer_(observer),
          allowed_(players, options.round, options.schoolLockout && !options.lockoutAvoidOnly),
          penaliseSchool_(options.schoolLockout && options.lockoutAvoidOnly)
    {
        result_.round = options.round;
        for (const SwissPlayer& p : players_)
            history_.emplace_back(p);
    }

    SwissResult run()
    {
        if (observer_)
            observer_->pairingOrder(options_.round, players_);
        giveBye();
        formGroups();
        const matching::Mates mates = match();
        writePairs(mates);
        reportFloaters();
        reportWithoutGame(mates);
        if (observer_)
            observer_->finished(result_);
        return result_;
    }

private:
    using Places = std::vector<std::size_t>;

    // The lowest player of the lowest score group who has had no bye, moving up when with him
    // out somebody could not play.
    void giveBye()
    {
        if (players_.size() % 2 == 0)
            return;
        Places order;
        for (std::size_t i = players_.size(); i-- > 0;) {
            if (!players_[i].hadBye)
                order.push_back(i);
        }
        bye_ = allowed_.byeFor(order);
        if (!bye_)
            return;
        result_.bye = players_[*bye_].rank;
        if (observer_ && *bye_ != order.front())
            observer_->byeMoved(players_[order.front()], players_[*bye_]);
        if (observer_)
            observer_->bye(players_[*bye_]);
    }

    void formGroups()
    {
        group_.assign(players_.size(), 0);
        position_.assign(players_.size(), 0);
        for (std::size_t i = 0; i < players_.size(); ++i) {
            if (bye_ == i)
                continue;
            if (groups_.empty() || players_[groups_.back().front()].score != players_[i].score)
                groups_.emplace_back();
            group_[i] = groups_.size() - 1;
            position_[i] = groups_.back().size();
            groups_.back().push_back(i);
        }
        if (!observer_)
            return;
        for (const Places& g : groups_)
            observer_->scoreGroup(players_[g.front()].score, pointers(g));
    }

    bool mayPair(std::size_t a, std::size_t b) const
    {
        return bye_ != a && bye_ != b && allowed_.allowed(a, b);
    }

    // Whether the first player (higher in pairing order) of a pair plays White, in rounds after
    // the first: a colour he must have, then one his opponent must have, then his due colour,
    // then his opponent's.
    bool firstWhite(std::size_t a, std::size_t b) const
    {
        const QString ma = history_[a].must();
        const QString mb = history_[b].must();
        if (!ma.isEmpty())
            return ma == kWhite;
        if (!mb.isEmpty())
            return mb == kBlack;
        if (!history_[a].due.isEmpty())
            return history_[a].due == kWhite;
        if (!history_[b].due.isEmpty())
            return history_[b].due == kBlack;
        return true;
    }

    // How far a pair is from top half against bottom half: within a group, its distance from
    // half the group apart, and the group's size more when both are in one half; across groups,
    // how far the higher player is from the bottom of his group plus how far the lower one is
    // from the top of his. Never above twice the section.
    std::int64_t rankDeviation(std::size_t a, std::size_t b) const
    {
        const auto pa = static_cast<std::int64_t>(position_[a]);
        const auto pb = static_cast<std::int64_t>(position_[b]);
        const auto size = static_cast<std::int64_t>(groups_[group_[a]].size());
        if (group_[a] == group_[b]) {
            const std::int64_t half = size / 2;
            const bool oneHalf = (pa < half) == (pb < half);
            return std::abs(pb - pa - half) + (oneHalf ? size : 0);
        }
        return size - 1 - pa + pb;
    }

    struct Tiers {
        std::int64_t soft, hard, score, school, top;
    };

    // Each tier outweighs everything below it over a whole round.
    Tiers tiers() const
    {
        const auto n = static_cast<std::int64_t>(players_.size());
        const std::int64_t pairs = n / 2 + 1;
        const std::int64_t rank = 2 * n + 1;
        Tiers t{};
        t.soft = pairs * rank;
        t.hard = pairs * (2 * t.soft + rank);
        t.score = pairs * (2 * t.hard + 2 * t.soft + rank);
        const std::int64_t mostScore = 4 * kMostHalfPoints + kMostHalfPoints * kMostHalfPoints;
        t.school =
            penaliseSchool_ ? pairs * (mostScore * t.score + 2 * t.hard + 2 * t.soft + rank) : 0;
        t.top = t.school + mostScore * t.score + 2 * t.hard + 2 * t.soft + rank + 1;
        return t;
    }

    std::int64_t weight(std::size_t a, std::size_t b, const Tiers& t) const
    {
        const std::int64_t halfPoints = std::min<std::int64_t>(
            kMostHalfPoints, std::llround(std::abs(players_[a].score - players_[b].score) * 2));
        std::int64_t cost = (4 * halfPoints + halfPoints * halfPoints) * t.score;
        if (options_.round > 1) {
            const bool white = firstWhite(a, b);
            const QString ca = white ? kWhite : kBlack;
            const QString cb = opposite(ca);
            cost += t.hard * (static_cast<int>(history_[a].hardFault(ca)) +
                              static_cast<int>(history_[b].hardFault(cb)));
            cost += t.soft * (static_cast<int>(history_[a].softFault(ca)) +
                              static_cast<int>(history_[b].softFault(cb)));
        }
        if (penaliseSchool_ && allowed_.schoolmates(a, b))
            cost += t.school;
        return t.top - cost - rankDeviation(a, b);
    }

    // The pairs weighed: all allowed ones, or the nearest ones of a large section.
    std::vector<matching::Edge> edges(bool all) const
    {
        const Tiers t = tiers();
        std::vector<matching::Edge> out;
        const std::size_t n = players_.size();
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = a + 1; b < n; ++b) {
                if (!mayPair(a, b) || (!all && !near(a, b)))
                    continue;
                out.push_back({static_cast<int>(a), static_cast<int>(b), weight(a, b, t)});
            }
        }
        return out;
    }

    bool near(std::size_t a, std::size_t b) const
    {
        if (b - a <= kNear)
            return true;
        if (group_[a] != group_[b])
            return false;
        return rankDeviation(a, b) <= static_cast<std::int64_t>(kNear);
    }

    matching::Mates match() const
    {
        const int n = static_cast<int>(players_.size());
        const bool all = players_.size() <= kAllPairsUpTo;
        matching::Mates mates = matching::maximumWeight(n, edges(all), true);
        if (!all && matching::pairs(mates) < matching::pairs(allowed_.mostPairs(bye_)))
            mates = matching::maximumWeight(n, edges(true), true);
        return mates;
    }

    void writePairs(const matching::Mates& mates)
    {
        std::optional<QString> drawn;
        for (std::size_t a = 0; a < players_.size(); ++a) {
            if (mates[a] < 0 || static_cast<std::size_t>(mates[a]) < a)
                continue;
            const auto b = static_cast<std::size_t>(mates[a]);
            SwissPair pair;
            pair.board = static_cast<int>(result_.pairs.size()) + 1;
            pair.first = players_[a].rank;
            pair.second = players_[b].rank;
            bool white = true;
            if (options_.round == 1) {
                // As the first method: the drawn colour on odd boards, the other on even ones.
                if (!drawn)
                    drawn = random_.next() < 0.5 ? kWhite : kBlack;
                white = (pair.board % 2 == 1) == (*drawn == kWhite);
            } else {
                white = firstWhite(a, b);
            }
            pair.white = players_[white ? a : b].rank;
            pair.black = players_[white ? b : a].rank;
            result_.pairs.push_back(pair);
            partner_.emplace_back(a, b);
            if (observer_)
                observer_->pairWritten(pair, players_[white ? a : b], players_[white ? b : a]);
        }
    }

    void reportFloaters()
    {
        if (!observer_)
            return;
        for (const auto& [a, b] : partner_) {
            if (group_[a] != group_[b])
                observer_->floated(players_[a], players_[b], whyFloated(a));
        }
    }

    // True of the player's whole score group, in the order the causes weigh.
    QString whyFloated(std::size_t x) const
    {
        const Places& g = groups_[group_[x]];
        const bool anyone =
            std::any_of(g.begin(), g.end(), [&](std::size_t o) { return mayPair(x, o); });
        if (!anyone)
            return QStringLiteral("no legal opponent in his score group");
        if (g.size() % 2 == 1)
            return QStringLiteral("odd number of players in his score group");
        if (!pairsAmongThemselves(g))
            return QStringLiteral("his score group cannot all be paired among themselves");
        return QStringLiteral("a player of another score group needed an opponent");
    }

    bool pairsAmongThemselves(const Places& g) const
    {
        std::vector<std::vector<int>> adj(g.size());
        for (std::size_t i = 0; i < g.size(); ++i) {
            for (std::size_t j = i + 1; j < g.size(); ++j) {
                if (mayPair(g[i], g[j])) {
                    adj[i].push_back(static_cast<int>(j));
                    adj[j].push_back(static_cast<int>(i));
                }
            }
        }
        return matching::pairs(matching::maximumCardinality(adj)) * 2 == static_cast<int>(g.size());
    }

    void reportWithoutGame(const matching::Mates& mates)
    {
        SwissObserver::Players left;
        for (std::size_t i = 0; i < players_.size(); ++i) {
            if (mates[i] < 0 && bye_ != i) {
                result_.withoutGame.push_back(players_[i].rank);
                left.push_back(&players_[i]);
            }
        }
        if (!left.empty() && observer_)
            observer_->withoutGame(left);
    }

    SwissObserver::Players pointers(const Places& places) const
    {
        SwissObserver::Players out;
        for (std::size_t p : places)
            out.push_back(&players_[p]);
        return out;
    }

    const std::vector<SwissPlayer>& players_;
    const SwissOptions& options_;
    RandomSource& random_;
    SwissObserver* observer_;
    AllowedPairs allowed_;
    bool penaliseSchool_;
    std::vector<ColourHistory> history_;
    std::optional<std::size_t> bye_;
    std::vector<Places> groups_;
    std::vector<std::size_t> group_;    // each player's group
    std::vector<std::size_t> position_; // each player's place in his group
    std::vector<std::pair<std::size_t, std::size_t>> partner_;
    SwissResult result_;
};

} // namespace

SwissResult pairScoreGroups(const std::vector<SwissPlayer>& players, const SwissOptions& options,
                            RandomSource& random, SwissObserver* observer)
{
    return ScoreGroupsRun(players, options, random, observer).run();
}
