/*
 * Draws the teams of a roping in memory and puts them in running order. A Drawing first adds each
 * buddy pair to a pool of keyed teams. It then turns each roper's remaining entries into header or
 * heeler chances and pairs those either purely at random (the open roping) or by rating group, so
 * that no team's total exceeds the roping number. Unmatched ropers are given an additional chance
 * or are reported. The pool is then sorted by key and placed, with teams re-keyed when neighbours
 * would share a surname. Ropers travel as ranks into entries_'s per-rank tables, and every random
 * number comes from the one RandomSource in a fixed order, so the same numbers always give the
 * same outcome.
 */
#include "teams/teamdrawing.h"

#include "platform/numbertext.h"
#include "platform/services.h"
#include "teams/drawingpools.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace teamdrawing {

namespace {

using pools::Chance;
using pools::CopyGroup;
using pools::Entries;
using pools::KeyedGroup;
using pools::KeyedTeam;

// Keys are whole numbers from 0 below this bound; the order-statistic ordering works on the same
// scale.
constexpr double kKeyRange = 10'000'000.0;

// Where the drawing puts a rating: whole parts of 0 or below draw as group 1, which keeps every
// team within the roping number; parts above the top group have no group and can only be
// given an additional chance within reach (so, in practice, they are reported).
int drawingGroup(int whole)
{
    // A whole part of 0 or -1 draws as group 1, 11 as group 11, and 12 or more as 0, meaning no
    // group.
    if (whole <= 0)
        return 1;
    return whole <= kTopGroup ? whole : 0;
}

class Drawing {
public:
    // cap_ is the roping number's whole part, so 9.5 allows team totals up to 9; rowRank_ is
    // declared before entries_, so it already exists when entries_ is constructed with it.
    Drawing(const QList<RoperRow>& rows, double ropingNumber, RandomSource& random, Limits limits)
        : limits_(limits), rows_(rows), entries_(entryTexts(rows), rowRank_), random_(random),
          open_(ropingNumber == kOpenRoping), cap_(static_cast<int>(std::floor(ropingNumber)))
    {
    }

    // The steps must run in this order: each one consumes keys from random_, and running order
    // needs the finished pool.
    Outcome run()
    {
        buddyPairs();
        individualChances();
        if (open_)
            drawAtRandom();
        else
            drawByRating();
        runningOrder();
        outcome_.exceptionLines = exceptionLines();
        return outcome_;
    }

private:
    quint32 key() { return drawKey(random_); }
    static QStringList entryTexts(const QList<RoperRow>& rows)
    {
        QStringList texts;
        texts.reserve(rows.size());
        for (const RoperRow& row : rows)
            texts.append(row.entryText());
        return texts;
    }
    quint32 pairingName(quint32 rank) const { return entries_.pairingName[rank]; }
    int groupOf(quint32 rank) const { return drawingGroup(entries_.whole[rank]); }

    // Every team gets a fresh key when it is added, and that key decides its first place in the
    // running order.
    void addTeam(quint32 header, quint32 heeler) { pool_.push_back({key(), header, heeler}); }

    // Each buddy row ropes with every later row of its pair tag, in row order. The rows of a tag
    // are found through a table rather than by looking at every later row.
    void buddyPairs()
    {
        // Rows are pushed in ascending order, so each tag's list is sorted, which the upper_bound
        // below relies on.
        QHash<QString, std::vector<qsizetype>> rowsOfTag;
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            if (rows_[i].isBuddy())
                rowsOfTag[rows_[i].pairTag].push_back(i);
        }
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            const RoperRow& row = rows_[i];
            if (!row.isBuddy())
                continue;
            const std::vector<qsizetype>& tagged = rowsOfTag[row.pairTag];
            const int times = row.pairTimes();
            // For a tag on rows 2, 5 and 7, row 2 pairs with rows 5 and 7, and row 5 pairs with
            // row 7, each pair repeated by the earlier row's pair times.
            for (auto j = std::upper_bound(tagged.begin(), tagged.end(), i); j != tagged.end();
                 ++j) {
                // The earlier row's position decides the roles: if it heads it is the header,
                // otherwise it is the heeler, and the later row takes the other role whatever its
                // own position.
                const bool firstHeads = row.isHeader();
                const quint32 header = rowRank_[std::size_t(firstHeads ? i : *j)];
                const quint32 heeler = rowRank_[std::size_t(firstHeads ? *j : i)];
                for (int n = 0; n < times; ++n)
                    addTeam(header, heeler);
            }
        }
    }

    void individualChances()
    {
        // Counts the buddy rows of each tag, so a lone buddy can be told from one whose partner is
        // registered.
        QHash<QString, int> tagCount;
        for (const RoperRow& row : rows_) {
            if (row.isBuddy())
                ++tagCount[row.pairTag];
        }
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            const RoperRow& row = rows_[i];
            // With 3 entries and a pair tag of "=2", one individual chance remains; a negative
            // count adds none.
            int chances = row.wholeEntries();
            // A buddy whose partner is not registered keeps all his entries as his own chances,
            // so no chance disappears with a missing record.
            if (row.isBuddy() && tagCount.value(row.pairTag) > 1)
                chances -= row.pairTimes();
            const quint32 rank = rowRank_[std::size_t(i)];
            for (int n = 0; n < chances; ++n)
                (row.isHeader() ? headerChances_ : heelerChances_).push_back(rank);
        }
    }

    // One fresh key is drawn per chance, in the order the chances are listed.
    std::vector<Chance> keyed(const std::vector<quint32>& chances)
    {
        std::vector<Chance> out;
        out.reserve(chances.size());
        for (const quint32 rank : chances)
            out.push_back({key(), rank});
        return out;
    }

    // The i-th smallest keyed header ropes with the i-th smallest keyed heeler; chances past the
    // shorter side form no team and are not listed in the exception lines.
    void drawAtRandom()
    {
        std::vector<Chance> heelers = keyed(heelerChances_);
        std::vector<Chance> headers = keyed(headerChances_);
        std::sort(heelers.begin(), heelers.end());
        std::sort(headers.begin(), headers.end());
        const std::size_t teams = std::min(headers.size(), heelers.size());
        for (std::size_t i = 0; i < teams; ++i)
            addTeam(headers[i].rank, heelers[i].rank);
    }

    void drawByRating()
    {
        const auto& names = entries_.pairingName;
        // Index 0 stays empty: chances of group 0 go to the unmatched lists instead.
        std::vector<KeyedGroup> headers(kTopGroup + 1, KeyedGroup(names));
        std::vector<KeyedGroup> heelers(kTopGroup + 1, KeyedGroup(names));
        std::vector<Chance> unmatchedHeaders;
        std::vector<Chance> unmatchedHeelers;

        auto group = [&](const std::vector<quint32>& chances, std::vector<KeyedGroup>& groups,
                         std::vector<Chance>& outside) {
            for (const Chance c : keyed(chances)) {
                const int g = groupOf(c.rank);
                if (g == 0) {
                    outside.push_back(c);
                    continue;
                }
                groups[g].add(c);
            }
            for (KeyedGroup& g : groups)
                g.seal();
        };
        // Heelers are keyed before headers, which fixes which random numbers each side receives.
        group(heelerChances_, heelers, unmatchedHeelers);
        group(headerChances_, headers, unmatchedHeaders);
        // Copies exist for groups 1 to 10 only and are built before the pass below takes anything,
        // so additional chances choose among all of a group's chances; group 11 is never offered
        // as an additional partner.
        for (int g = 1; g <= 10; ++g) {
            headerCopies_[g].build(headers[g], names);
            heelerCopies_[g].build(heelers[g], names);
        }

        // The highest group that can still pair with group 1; with a cap of 9 this is 8, whose
        // ropers can reach only group 1.
        const int top = std::min(cap_ - 1, kTopGroup);
        auto seek = [&](Chance roper, std::vector<KeyedGroup>& partners, int h) {
            // A roper in group 3 with a cap of 9 looks through groups 1 to 6, lowest first, so the
            // team's total stays at 9 or below; a partner with the same pairing name is skipped.
            const int reach = std::min(cap_ - h, kTopGroup);
            for (int j = 1; j <= reach; ++j) {
                if (auto partner = partners[j].takeFirstOtherThan(pairingName(roper.rank)))
                    return partner;
            }
            return std::optional<Chance>();
        };
        // Groups are served from the highest down; within a group, headers are served before
        // heelers.
        for (int h = top; h >= 1; --h) {
            while (!headers[h].empty()) {
                const Chance header = headers[h].takeFirst();
                if (auto heeler = seek(header, heelers, h))
                    addTeam(header.rank, heeler->rank);
                else
                    unmatchedHeaders.push_back(header);
            }
            while (!heelers[h].empty()) {
                const Chance heeler = heelers[h].takeFirst();
                if (auto header = seek(heeler, headers, h))
                    addTeam(header->rank, heeler.rank);
                else
                    unmatchedHeelers.push_back(heeler);
            }
        }
        // Groups above the reach of the roping number (a roping number lowered below the
        // ratings) are never served by the pass; their chances are not dropped but reported.
        for (int g = std::max(top + 1, 1); g <= kTopGroup; ++g) {
            for (const Chance c : headers[g].drain())
                unmatchedHeaders.push_back(c);
            for (const Chance c : heelers[g].drain())
                unmatchedHeelers.push_back(c);
        }
        // Unmatched chances are offered additional partners in key order.
        std::sort(unmatchedHeaders.begin(), unmatchedHeaders.end());
        std::sort(unmatchedHeelers.begin(), unmatchedHeelers.end());

        for (const Chance header : unmatchedHeaders) {
            if (auto heeler = additionalChance(header, heelerCopies_)) {
                addTeam(header.rank, *heeler);
                additionalHeelers_.append(entries_.text[*heeler]);
            } else {
                headersWithout_.push_back(header.rank);
            }
        }
        for (const Chance heeler : unmatchedHeelers) {
            if (auto header = additionalChance(heeler, headerCopies_)) {
                addTeam(*header, heeler.rank);
                additionalHeaders_.append(entries_.text[*header]);
            } else {
                heelersWithout_.push_back(heeler.rank);
            }
        }
    }

    // A partner for an unmatched roper among every chance of the other side within reach. Every
    // chance of another surname is equally likely; small candidate lists are keyed one by one.
    std::optional<quint32> additionalChance(Chance roper, const CopyGroup (&copies)[11])
    {
        // Whole parts of 0 or below count as 1, as in drawingGroup; a rating of 4 with a cap of 9
        // reaches groups 1 to 5, and a rating above the cap reaches none, so that roper is
        // reported.
        const int whole = std::max(entries_.whole[roper.rank], 1);
        const int reach = std::min(cap_ - whole, 10);
        const quint32 name = pairingName(roper.rank);
        qsizetype candidates = 0;
        for (int j = 1; j <= reach; ++j)
            candidates += copies[j].othersThan(name);
        if (candidates == 0)
            return std::nullopt;
        // For a short list, each candidate draws a fresh key and the smallest wins; because the
        // count is above 0, first is always set.
        if (candidates <= limits_.keyEachCandidateUpTo) {
            std::optional<Chance> first;
            for (int j = 1; j <= reach; ++j) {
                for (const Chance c : copies[j].byKey()) {
                    if (pairingName(c.rank) == name)
                        continue;
                    const Chance candidate{key(), c.rank};
                    if (!first || candidate < *first)
                        first = candidate;
                }
            }
            return first->rank;
        }
        // For a long list, one number picks an index across the groups in turn; with 3 and 5
        // candidates, index 4 lands on the second candidate of the second group. The min keeps the
        // index below the candidate count.
        qsizetype index = std::min(qsizetype(random_.next() * double(candidates)), candidates - 1);
        for (int j = 1; j <= reach; ++j) {
            const qsizetype here = copies[j].othersThan(name);
            if (index < here)
                return copies[j].otherAt(name, index).rank;
            index -= here;
        }
        return std::nullopt;
    }

    // Two teams clash when any roper of one shares a running name with any roper of the other.
    bool sameSurname(const KeyedTeam& a, const KeyedTeam& b) const
    {
        const auto& n = entries_.runningName;
        return n[a.header] == n[b.header] || n[a.header] == n[b.heeler] ||
               n[a.heeler] == n[b.header] || n[a.heeler] == n[b.heeler];
    }

    void runningOrder()
    {
        std::sort(pool_.begin(), pool_.end());
        // Only the count of teams decides which of the two orderings runs; both use the same
        // rules.
        if (pool_.size() <= std::size_t(limits_.keyEachTeamUpTo))
            orderKeyingEachTeam();
        else
            orderByOrderStatistics();
        outcome_.teams.reserve(qsizetype(placed_.size()));
        for (std::size_t i = 0; i < placed_.size(); ++i) {
            outcome_.teams.append({u' ' + QString::number(i + 1), entries_.text[placed_[i].header],
                                   entries_.text[placed_[i].heeler]});
        }
    }

    // Whether the team may stand next to the last placed one; counts the reshuffles.
    bool mayPlace(const KeyedTeam& team, int& reshufflesHere)
    {
        if (placed_.empty() || !sameSurname(placed_.back(), team)) {
            reshufflesHere = 0;
            return true;
        }
        if (reshufflesHere < kMaxReshuffles) {
            ++reshufflesHere;
            ++outcome_.reshuffles;
            return false;
        }
        ++outcome_.forcedNeighbours;
        reshufflesHere = 0;
        return true;
    }

    void orderKeyingEachTeam()
    {
        std::vector<KeyedTeam> pool = std::move(pool_);
        std::size_t next = 0;
        int reshufflesHere = 0;
        while (next < pool.size()) {
            if (mayPlace(pool[next], reshufflesHere)) {
                placed_.push_back(pool[next++]);
                continue;
            }
            // The team taken off keeps its key; every team not yet placed gets a fresh one.
            std::vector<KeyedTeam> rebuilt{pool[next]};
            for (std::size_t i = next + 1; i < pool.size(); ++i)
                rebuilt.push_back({key(), pool[i].header, pool[i].heeler});
            std::sort(rebuilt.begin(), rebuilt.end());
            pool = std::move(rebuilt);
            next = 0;
        }
    }

    // The same order without keying the whole rest of the pool at every reshuffle: fresh keys
    // of m teams are m uniform numbers, so the next smallest key is drawn as the next order
    // statistic above the last one and the team holding it is any of the m, equally likely.
    // The team taken off keeps its key and is compared with that next smallest key.
    void orderByOrderStatistics()
    {
        std::vector<KeyedTeam> pool = std::move(pool_);
        std::size_t next = 0;
        int reshufflesHere = 0;
        // Until the first refusal this follows the pool's own sorted order, with no extra random
        // numbers.
        while (next < pool.size() && mayPlace(pool[next], reshufflesHere))
            placed_.push_back(pool[next++]);
        if (next == pool.size())
            return;

        struct Held {
            KeyedTeam team;
            double key;
        };
        // The refused team keeps its key, which is compared as a number with the fresh keys drawn
        // below.
        std::optional<Held> takenOff = Held{pool[next], double(pool[next].key)};
        std::vector<KeyedTeam> rest(pool.begin() + qsizetype(next) + 1, pool.end());
        // Every fresh key not yet drawn lies above floorKey; floorKey goes back to 0 whenever the
        // rest is re-keyed after a refusal.
        double floorKey = 0;
        double smallest = 0; // the smallest fresh key of the rest, once drawn
        bool drawn = false;
        while (takenOff || !rest.empty()) {
            if (!rest.empty() && !drawn) {
                const double m = double(rest.size());
                const double u = random_.next();
                // The smallest of m uniform keys above floorKey is floorKey + (range - floorKey) *
                // (1 - (1 - u)^(1/m)); with m = 1 and u = 0.5 that is halfway up. expm1 and log1p
                // keep precision for large m.
                smallest = floorKey + (kKeyRange - floorKey) * -std::expm1(std::log1p(-u) / m);
                drawn = true;
            }
            Held candidate{};
            bool wasTakenOff = false;
            // The held team wins ties and is the only candidate once the rest is empty.
            if (takenOff && (rest.empty() || takenOff->key <= smallest)) {
                candidate = *takenOff;
                wasTakenOff = true;
            } else {
                // Any team in the rest is equally likely to hold the smallest key; it is removed
                // by moving the last team into its slot.
                const std::size_t at =
                    std::min(std::size_t(random_.next() * double(rest.size())), rest.size() - 1);
                candidate = {rest[at], smallest};
                rest[at] = rest.back();
                rest.pop_back();
                floorKey = smallest;
                drawn = false;
            }
            if (mayPlace(candidate.team, reshufflesHere)) {
                placed_.push_back(candidate.team);
                if (wasTakenOff)
                    takenOff.reset();
                continue;
            }
            // After a refusal, the team held before rejoins the rest, which is re-keyed from
            // scratch, matching the fresh keys in orderKeyingEachTeam.
            if (!wasTakenOff && takenOff)
                rest.push_back(takenOff->team);
            takenOff = candidate;
            floorKey = 0;
            drawn = false;
        }
    }

    // Sections come in a fixed order and are separated by a line holding one blank. Ropers without
    // a partner are listed in rank order; additional partners are listed in the order they were
    // given.
    QStringList exceptionLines() const
    {
        const QString blank = QStringLiteral(" ");
        auto sortedTexts = [this](std::vector<quint32> ranks) {
            std::sort(ranks.begin(), ranks.end());
            QStringList out;
            for (const quint32 r : ranks)
                out.append(entries_.text[r]);
            return out;
        };
        const QStringList headersWithout = sortedTexts(headersWithout_);
        const QStringList heelersWithout = sortedTexts(heelersWithout_);
        QStringList lines;
        if (!additionalHeelers_.isEmpty())
            lines << additionalHeelersHeading() << blank << additionalHeelers_ << blank;
        if (!additionalHeaders_.isEmpty()) {
            lines << additionalHeadersHeading() << blank << additionalHeaders_;
            if (!headersWithout.isEmpty() || !heelersWithout.isEmpty())
                lines << blank;
        }
        if (!headersWithout.isEmpty())
            lines << unmatchedHeadersHeading() << blank << headersWithout << blank;
        if (!heelersWithout.isEmpty())
            lines << unmatchedHeelersHeading() << blank << heelersWithout;
        return lines;
    }

    const Limits limits_;
    const QList<RoperRow>& rows_;
    std::vector<quint32> rowRank_; // each row's entry text, as its rank
    Entries entries_;
    RandomSource& random_;
    const bool open_;
    const int cap_;

    std::vector<quint32> headerChances_;
    std::vector<quint32> heelerChances_;
    // Only indices 1 to 10 are built and read; index 0 is unused.
    CopyGroup headerCopies_[11];
    CopyGroup heelerCopies_[11];
    std::vector<KeyedTeam> pool_;
    std::vector<KeyedTeam> placed_;
    QStringList additionalHeelers_;
    QStringList additionalHeaders_;
    std::vector<quint32> headersWithout_;
    std::vector<quint32> heelersWithout_;
    Outcome outcome_;
};

} // namespace

// Each call uses a fresh Drawing, so nothing carries over from one drawing to the next.
Outcome draw(const QList<RoperRow>& rows, double ropingNumber, RandomSource& random, Limits limits)
{
    return Drawing(rows, ropingNumber, random, limits).run();
}

quint32 drawKey(RandomSource& random)
{
    // The clamp keeps the key within 0 to 9,999,999 even if next() returns 1 or more.
    const double value = std::floor(random.next() * kKeyRange);
    return quint32(std::clamp(value, 0.0, kKeyRange - 1));
}

int ratingGroup(const QString& entry)
{
    // An entry beginning "3.5 " gives 3; an entry with no point takes its first word.
    const qsizetype point = entry.indexOf(u'.');
    return numbertext::wholeValue(point < 0 ? entry.section(u' ', 0, 0) : entry.left(point));
}

QString surname(const QString& entry)
{
    // Skipping empty sections keeps trailing blanks from yielding an empty surname.
    return entry.section(u' ', -1, -1, QString::SectionSkipEmpty);
}

QString additionalHeelersHeading()
{
    return QStringLiteral("The Following Heelers Were Given Additional Chances:");
}

QString additionalHeadersHeading()
{
    return QStringLiteral("The Following Headers Were Given Additional Chances:");
}

QString unmatchedHeadersHeading()
{
    return QStringLiteral("The Following Headers Could NOT Be Matched With a Heeler");
}

QString unmatchedHeelersHeading()
{
    return QStringLiteral("The Following Heelers Could NOT Be Matched With a Header");
}

} // namespace teamdrawing
