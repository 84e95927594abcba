#include "pairingengine/swisspairing.h"

#include "pairingengine/allowedpairs.h"
#include "pairingengine/matching.h"
#include "platform/services.h"

#include <algorithm>
#include <optional>

QString SwissPlayer::name() const
{
    return lastName + u' ' + firstName;
}

QString SwissPlayer::schoolCode() const
{
    const qsizetype dash = school.indexOf(u'-');
    return (dash < 0 ? school : school.left(dash)).trimmed();
}

QString SwissPlayer::schoolName() const
{
    const qsizetype dash = school.indexOf(u'-');
    if (dash < 0)
        return school;
    QString rest = school.mid(dash + 1);
    qsizetype i = 0;
    while (i < rest.size() && rest[i] == u' ')
        ++i;
    return rest.mid(i);
}

QString reasonText(CandidateReason reason)
{
    switch (reason) {
    case CandidateReason::Paired:
        return QStringLiteral(" Paired ; ");
    case CandidateReason::School:
        return QStringLiteral(" School ; ");
    case CandidateReason::MetPreviously:
        return QStringLiteral(" Met Previously ; ");
    case CandidateReason::DueWhite:
        return QStringLiteral(" Due White ; ");
    case CandidateReason::DueBlack:
        return QStringLiteral(" Due Black ; ");
    case CandidateReason::Ok:
        break;
    }
    return QStringLiteral(" OK ");
}

namespace {

const QString kWhite = QStringLiteral("W");
const QString kBlack = QStringLiteral("B");

QString opposite(const QString& colour)
{
    return colour == kWhite ? kBlack : kWhite;
}

// One pairing run over the section; players are referred to by their place in the input.
class SwissRun {
public:
    SwissRun(const std::vector<SwissPlayer>& players, const SwissOptions& options,
             RandomSource& random, SwissObserver* observer)
        : players_(players), options_(options), random_(random), observer_(observer),
          allowed_(players, options.round, options.schoolLockout), paired_(players.size(), false)
    {
        result_.round = options.round;
    }

    SwissResult run()
    {
        if (observer_)
            observer_->pairingOrder(options_.round, players_);
        const std::optional<std::size_t> bye = giveBye();
        std::vector<std::size_t> carried;
        double carriedScore = 0;
        for (const std::vector<std::size_t>& group : scoreGroups(bye)) {
            const double score = players_[group.front()].score;
            carried = pairGroup(group, score, std::move(carried), carriedScore);
            carriedScore = score;
        }
        secondPass(carried);
        if (observer_)
            observer_->finished(result_);
        return result_;
    }

private:
    using Places = std::vector<std::size_t>;

    // From the bottom, the rated players who have had no bye, then the last player.
    Places byeOrder() const
    {
        const std::size_t n = players_.size();
        Places order;
        for (std::size_t i = n; i-- > 0;) {
            if (players_[i].rating > 0 && !players_[i].hadBye)
                order.push_back(i);
        }
        if (!players_[n - 1].hadBye && (order.empty() || order.front() != n - 1))
            order.push_back(n - 1);
        return order;
    }

    // The other players who have had no bye, from the bottom: unrated players above the last one
    // may take the bye when the order's choice would leave a pair without a game.
    Places standby(const Places& order) const
    {
        Places out;
        for (std::size_t i = players_.size(); i-- > 0;) {
            if (!players_[i].hadBye && std::find(order.begin(), order.end(), i) == order.end())
                out.push_back(i);
        }
        return out;
    }

    std::optional<std::size_t> giveBye()
    {
        if (players_.size() % 2 == 0)
            return std::nullopt;
        const Places order = byeOrder();
        bye_ = allowed_.byeFor(order, standby(order));
        if (bye_) {
            result_.bye = players_[*bye_].rank;
            if (observer_ && *bye_ != order.front())
                observer_->byeMoved(players_[order.front()], players_[*bye_]);
            if (observer_)
                observer_->bye(players_[*bye_]);
        }
        return bye_;
    }

    std::vector<Places> scoreGroups(std::optional<std::size_t> bye) const
    {
        std::vector<Places> groups;
        for (std::size_t i = 0; i < players_.size(); ++i) {
            if (bye && *bye == i)
                continue;
            if (groups.empty() || players_[groups.back().front()].score != players_[i].score)
                groups.emplace_back();
            groups.back().push_back(i);
        }
        return groups;
    }

    // Pairs one score group with the players carried into it; returns the players it carries on.
    Places pairGroup(const Places& group, double score, Places carried, double carriedScore)
    {
        Places list = group;
        if (!carried.empty()) {
            if (observer_)
                observer_->carried(carriedScore, score, pointers(carried), pointers(group));
            for (std::size_t t : carried)
                offer(t, group, true);
            Places leftover = unpaired(carried);
            for (std::size_t x : unpaired(group))
                leftover.push_back(x);
            writePairs();
            if (leftover.size() == 1)
                return leftover;
            list = std::move(leftover);
        }
        const std::size_t half = list.size() / 2;
        const Places top(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(half));
        const Places bottom(list.begin() + static_cast<std::ptrdiff_t>(half), list.end());
        if (observer_)
            observer_->split(score, pointers(top), pointers(bottom));
        for (std::size_t t : top)
            offer(t, bottom, true);
        Places next = unpaired(top);
        for (std::size_t x : unpaired(bottom))
            next.push_back(x);
        writePairs();
        return next;
    }

    // The issue of players left without a game: those still carried after the last group are
    // paired among themselves, in carried order, on the first three steps of the test only.
    void secondPass(const Places& carried)
    {
        if (carried.size() >= 2) {
            if (observer_)
                observer_->secondPass(pointers(carried));
            for (std::size_t i = 0; i + 1 < carried.size(); ++i) {
                if (paired_[carried[i]])
                    continue;
                offer(carried[i],
                      Places(carried.begin() + static_cast<std::ptrdiff_t>(i) + 1, carried.end()),
                      false);
            }
            inSecondPass_ = true;
            writePairs();
            exchange(unpaired(carried));
        }
        inSecondPass_ = true;
        repair(carried);
        const Places left = unpaired(carried);
        for (std::size_t x : left)
            result_.withoutGame.push_back(players_[x].rank);
        if (!left.empty() && observer_)
            observer_->withoutGame(pointers(left));
    }

    // Players the second pass could not pair may still play each other's way round: a couple
    // who may not meet takes over a pair already made, the latest first (nearest in score),
    // when each of the two may meet one of its players.
    void exchange(const Places& left)
    {
        for (std::size_t i = 0; i < left.size(); ++i) {
            for (std::size_t j = i + 1; j < left.size() && !paired_[left[i]]; ++j) {
                if (!paired_[left[j]])
                    takeOver(left[i], left[j]);
            }
        }
    }

    // An exchange that keeps everybody's due colour is taken before one that does not.
    void takeOver(std::size_t a, std::size_t b)
    {
        for (const bool colours : {true, false}) {
            for (std::size_t k = made_.size(); k-- > 0;) {
                auto [p, q] = made_[k];
                if (!mayTake(a, p, b, q, colours))
                    std::swap(p, q);
                if (!mayTake(a, p, b, q, colours))
                    continue;
                if (observer_)
                    observer_->exchange(result_.pairs[k], players_[a], players_[b]);
                paired_[a] = paired_[b] = true;
                made_[k] = orderedForColours(p, a);
                result_.pairs[k] = pairOf(k);
                announce(k);
                made_.push_back(orderedForColours(q, b));
                writePairs();
                return;
            }
        }
    }

    bool mayTake(std::size_t a, std::size_t p, std::size_t b, std::size_t q, bool colours) const
    {
        return mayMeet(a, p) && mayMeet(b, q) &&
               (!colours || (keepsColours(a, p) && keepsColours(b, q)));
    }

    bool mayMeet(std::size_t a, std::size_t b) const { return allowed_.allowed(a, b); }

    bool keepsColours(std::size_t a, std::size_t b) const
    {
        const QString& x = players_[a].colorDue;
        const QString& y = players_[b].colorDue;
        return x.isEmpty() || y.isEmpty() || x != y;
    }

    // When a matching of the allowed pairs seats more players than the passes did, the fewest
    // pairs made are undone for it, and among those matchings the most new pairs keep their due
    // colours. Undone boards take the new pairs first; the rest follow on new boards.
    void repair(const Places& carried)
    {
        if (unpaired(carried).size() < 2)
            return;
        const int most = matching::pairs(allowed_.mostPairs(bye_));
        if (static_cast<int>(made_.size()) >= most)
            return;
        const std::size_t n = players_.size();
        std::vector<std::size_t> madeWith(n, n);
        for (const auto& [t, x] : made_) {
            madeWith[t] = x;
            madeWith[x] = t;
        }
        const std::int64_t keep = static_cast<std::int64_t>(n) + 2;
        std::vector<matching::Edge> edges;
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = a + 1; b < n; ++b) {
                if (bye_ == a || bye_ == b || !mayMeet(a, b))
                    continue;
                const std::int64_t weight =
                    1 + (madeWith[a] == b ? keep : 0) + (keepsColours(a, b) ? 1 : 0);
                edges.push_back({static_cast<int>(a), static_cast<int>(b), weight});
            }
        }
        const matching::Mates mates = matching::maximumWeight(static_cast<int>(n), edges, true);
        std::vector<std::size_t> undone;
        for (std::size_t k = 0; k < made_.size(); ++k) {
            if (mates[made_[k].first] != static_cast<int>(made_[k].second))
                undone.push_back(k);
        }
        std::vector<std::pair<std::size_t, std::size_t>> fresh;
        SwissObserver::Players seated;
        for (std::size_t a = 0; a < n; ++a) {
            const int b = mates[a];
            if (b < 0)
                continue;
            if (!paired_[a])
                seated.push_back(&players_[a]);
            const auto other = static_cast<std::size_t>(b);
            if (other > a && madeWith[a] != other)
                fresh.push_back(orderedForColours(a, other));
        }
        std::vector<SwissPair> undonePairs;
        for (std::size_t k : undone)
            undonePairs.push_back(result_.pairs[k]);
        if (observer_)
            observer_->repaired(undonePairs, seated);
        for (std::size_t a = 0; a < n; ++a)
            paired_[a] = mates[a] >= 0;
        std::size_t next = 0;
        for (std::size_t k : undone) {
            made_[k] = fresh[next++];
            result_.pairs[k] = pairOf(k);
            announce(k);
        }
        for (; next < fresh.size(); ++next)
            made_.push_back(fresh[next]);
        writePairs();
    }

    // The player whose due colour decides the pair's colours first: the one with a due colour
    // when only one has it, else the one higher in pairing order.
    std::pair<std::size_t, std::size_t> orderedForColours(std::size_t a, std::size_t b) const
    {
        if (players_[a].colorDue.isEmpty() && !players_[b].colorDue.isEmpty())
            return {b, a};
        return {a, b};
    }

    // What keeps two players apart whatever their colours: the school lockout, or an earlier game.
    std::optional<CandidateReason> barrier(const SwissPlayer& t, const SwissPlayer& x) const
    {
        if (options_.schoolLockout) {
            const QString code = t.schoolCode();
            if (!code.isEmpty() && code == x.schoolCode())
                return CandidateReason::School;
        }
        if (options_.round > 1 && x.rank != 0) {
            const auto& met = t.earlierOpponents;
            const std::size_t rounds = std::min<std::size_t>(met.size(), options_.round - 1);
            if (std::find(met.begin(), met.begin() + static_cast<std::ptrdiff_t>(rounds), x.rank) !=
                met.begin() + static_cast<std::ptrdiff_t>(rounds))
                return CandidateReason::MetPreviously;
        }
        return std::nullopt;
    }

    CandidateReason test(const SwissPlayer& t, std::size_t candidate, bool colours) const
    {
        const SwissPlayer& x = players_[candidate];
        if (paired_[candidate])
            return CandidateReason::Paired;
        if (const auto reason = barrier(t, x))
            return *reason;
        if (colours && !t.colorDue.isEmpty() && t.colorDue == x.colorDue)
            return t.colorDue == kWhite ? CandidateReason::DueWhite : CandidateReason::DueBlack;
        return CandidateReason::Ok;
    }

    // Offers the candidates in turn until one passes; reports every offer.
    void offer(std::size_t t, const Places& candidates, bool colours)
    {
        std::vector<SwissOffer> offers;
        for (std::size_t x : candidates) {
            const CandidateReason reason = test(players_[t], x, colours);
            offers.push_back({players_[x].rank, reason});
            if (reason == CandidateReason::Ok) {
                paired_[t] = paired_[x] = true;
                made_.push_back({t, x});
                break;
            }
        }
        if (observer_)
            observer_->offers(players_[t], offers);
    }

    Places unpaired(const Places& places) const
    {
        Places out;
        for (std::size_t p : places) {
            if (!paired_[p])
                out.push_back(p);
        }
        return out;
    }

    SwissObserver::Players pointers(const Places& places) const
    {
        SwissObserver::Players out;
        for (std::size_t p : places)
            out.push_back(&players_[p]);
        return out;
    }

    // Colour of the first player of pair number `pairNumber` (1-based).
    QString firstColour(std::size_t pairNumber)
    {
        const SwissPlayer& t = players_[made_[pairNumber - 1].first];
        const SwissPlayer& x = players_[made_[pairNumber - 1].second];
        if (inSecondPass_)
            return t.colorDue.isEmpty() ? kWhite : t.colorDue;
        if (options_.round == 1) {
            // c1, c2, c2, c1, ... over the players: odd pairs start with c1, even ones with c2.
            if (!firstDrawn_)
                firstDrawn_ = random_.next() < 0.5 ? kWhite : kBlack;
            return pairNumber % 2 == 1 ? *firstDrawn_ : opposite(*firstDrawn_);
        }
        if (!t.colorDue.isEmpty())
            return t.colorDue;
        return x.colorDue.isEmpty() ? kWhite : opposite(x.colorDue);
    }

    // The pair made `index`-th, on board index + 1, with its colours.
    SwissPair pairOf(std::size_t index)
    {
        const auto [t, x] = made_[index];
        SwissPair pair;
        pair.board = static_cast<int>(index) + 1;
        pair.first = players_[t].rank;
        pair.second = players_[x].rank;
        pair.secondPass = inSecondPass_;
        const bool firstWhite = firstColour(index + 1) == kWhite;
        pair.white = players_[firstWhite ? t : x].rank;
        pair.black = players_[firstWhite ? x : t].rank;
        return pair;
    }

    void announce(std::size_t index) const
    {
        if (!observer_)
            return;
        const auto [t, x] = made_[index];
        const SwissPair& pair = result_.pairs[index];
        const bool firstWhite = pair.white == players_[t].rank;
        observer_->pairWritten(pair, players_[firstWhite ? t : x], players_[firstWhite ? x : t]);
    }

    void writePairs()
    {
        for (; written_ < made_.size(); ++written_) {
            result_.pairs.push_back(pairOf(written_));
            announce(written_);
        }
    }

    const std::vector<SwissPlayer>& players_;
    const SwissOptions& options_;
    RandomSource& random_;
    SwissObserver* observer_;
    AllowedPairs allowed_;
    std::optional<std::size_t> bye_;
    std::vector<bool> paired_;
    std::vector<std::pair<std::size_t, std::size_t>> made_; // (offered, taken), in order made
    std::size_t written_ = 0;
    bool inSecondPass_ = false;
    std::optional<QString> firstDrawn_;
    SwissResult result_;
};

} // namespace

SwissResult pairSwiss(const std::vector<SwissPlayer>& players, const SwissOptions& options,
                      RandomSource& random, SwissObserver* observer)
{
    return SwissRun(players, options, random, observer).run();
}
