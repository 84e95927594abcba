#pragma once

// The pools of entries a drawing takes its chances from.

#include "teams/teamdrawing.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace teamdrawing::pools {

// One keyed chance. Entry texts are replaced by their place in text order (rank), so "equal keys
// ordered by entry text" is a comparison of two numbers.
struct Chance {
    quint32 key;
    quint32 rank;
};

inline bool operator<(Chance a, Chance b)
{
    return a.key != b.key ? a.key < b.key : a.rank < b.rank;
}

struct KeyedTeam {
    quint32 key;
    quint32 header;
    quint32 heeler;
};

inline bool operator<(const KeyedTeam& a, const KeyedTeam& b)
{
    if (a.key != b.key)
        return a.key < b.key;
    return a.header != b.header ? a.header < b.header : a.heeler < b.heeler;
}

// Every entry text of the drawing with what the drawing derives from it, by rank.
struct Entries {
    QStringList text;
    std::vector<int> whole;           // whole part of the rating, from the text
    std::vector<quint32> pairingName; // surname in upper case, as an id
    std::vector<quint32> runningName; // surname as written, as an id

    // rowTexts: the entry text of every roper row; rowRank receives each one's rank.
    Entries(const QStringList& rowTexts, std::vector<quint32>& rowRank)
    {
        text = rowTexts;
        text.sort();
        text.erase(std::unique(text.begin(), text.end()), text.end());
        QHash<QString, quint32> upper;
        QHash<QString, quint32> written;
        for (const QString& t : std::as_const(text)) {
            whole.push_back(ratingGroup(t));
            const QString name = surname(t);
            pairingName.push_back(idOf(upper, name.toUpper()));
            runningName.push_back(idOf(written, name));
        }
        rowRank.reserve(std::size_t(rowTexts.size()));
        for (const QString& t : rowTexts)
            rowRank.push_back(
                quint32(std::lower_bound(text.cbegin(), text.cend(), t) - text.cbegin()));
    }

private:
    static quint32 idOf(QHash<QString, quint32>& ids, const QString& name)
    {
        auto it = ids.find(name);
        if (it == ids.end())
            it = ids.insert(name, quint32(ids.size()));
        return it.value();
    }
};

// A pool of keyed chances of one rating group, consumed in key order, that finds the first entry
// of another surname without walking past the entries of the same surname: each surname keeps
// its own run of chances in key order, and a small ordered set holds the first chance of every
// run. The pool is filled once, then only consumed.
class KeyedGroup {
public:
    explicit KeyedGroup(const std::vector<quint32>& names) : names_(&names) {}

    void add(Chance c) { chances_.push_back(c); }

    void seal()
    {
        const auto& names = *names_;
        std::sort(chances_.begin(), chances_.end(), [&names](Chance a, Chance b) {
            const quint32 na = names[a.rank];
            const quint32 nb = names[b.rank];
            return na != nb ? na < nb : a < b;
        });
        for (std::size_t i = 0; i < chances_.size();) {
            std::size_t end = i;
            while (end < chances_.size() && names[chances_[end].rank] == names[chances_[i].rank])
                ++end;
            runs_.push_back({i, end});
            fronts_.insert({chances_[i], runs_.size() - 1});
            i = end;
        }
    }

    bool empty() const { return fronts_.empty(); }
    // Every chance the pool was filled with, by surname, then key; consuming leaves it.
    const std::vector<Chance>& sealed() const { return chances_; }

    Chance takeFirst() { return take(fronts_.begin()); }

    // The first entry whose surname differs; the ones passed over stay.
    std::optional<Chance> takeFirstOtherThan(quint32 name)
    {
        for (auto it = fronts_.begin(); it != fronts_.end(); ++it) {
            if ((*names_)[it->first.rank] != name)
                return take(it);
        }
        return std::nullopt;
    }

    // Whatever is left, in key order.
    std::vector<Chance> drain()
    {
        std::vector<Chance> left;
        while (!empty())
            left.push_back(takeFirst());
        return left;
    }

private:
    struct Run {
        std::size_t next;
        std::size_t end;
    };
    using Front = std::pair<Chance, std::size_t>; // a run's first chance and the run

    Chance take(std::set<Front>::iterator front)
    {
        const auto [chance, run] = *front;
        fronts_.erase(front);
        if (++runs_[run].next < runs_[run].end)
            fronts_.insert({chances_[runs_[run].next], run});
        return chance;
    }

    const std::vector<quint32>* names_;
    std::vector<Chance> chances_;
    std::vector<Run> runs_;
    std::set<Front> fronts_;
};

// The never-consumed copy of one rating group, for the additional chances: grouped by surname
// (as its pool was sealed) so the chances of other surnames can be counted and indexed, and in
// key order when a short candidate list is keyed one by one (sorted on first need).
class CopyGroup {
public:
    void build(const KeyedGroup& group, const std::vector<quint32>& names)
    {
        byName_ = group.sealed();
        for (std::size_t i = 0; i < byName_.size();) {
            const quint32 name = names[byName_[i].rank];
            std::size_t end = i;
            while (end < byName_.size() && names[byName_[end].rank] == name)
                ++end;
            nameRange_.insert(name, {qsizetype(i), qsizetype(end)});
            i = end;
        }
    }

    qsizetype othersThan(quint32 name) const
    {
        const auto range = nameRange_.value(name, {0, 0});
        return qsizetype(byName_.size()) - (range.second - range.first);
    }

    // The index-th chance (in surname grouping) whose surname is not the given one.
    Chance otherAt(quint32 name, qsizetype index) const
    {
        const auto range = nameRange_.value(name, {0, 0});
        return byName_[std::size_t(index < range.first ? index
                                                       : index + (range.second - range.first))];
    }

    const std::vector<Chance>& byKey() const
    {
        if (byKey_.size() != byName_.size()) {
            byKey_ = byName_;
            std::sort(byKey_.begin(), byKey_.end());
        }
        return byKey_;
    }

private:
    std::vector<Chance> byName_;
    mutable std::vector<Chance> byKey_;
    QHash<quint32, std::pair<qsizetype, qsizetype>> nameRange_;
};

} // namespace teamdrawing::pools
