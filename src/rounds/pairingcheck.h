#pragma once

#include "pairingengine/swisspairing.h"

#include <QString>
#include <QStringList>
#include <map>

class Database;

// A check of a paired round made from the round fields as written in the tournament database,
// apart from the pairing's own bookkeeping, so a fault in either shows.
namespace pairingcheck {

// The line shown when the round has nothing wrong.
QString allWell();

// The reason of a player a pairing left without a game: no pairing could seat him.
QString noLegalOpponent();

// Why a player was left without a game, by starting rank.
using Reasons = std::map<int, QString>;

struct Report {
    QStringList problems; // empty when the round is sound
    // Games whose players' scores before the round differ by more than one point: legal, but a
    // director may want another method.
    QStringList scoreGaps;
    bool ok() const { return problems.isEmpty(); }
    // allWell(), or the problems one after another.
    QString line() const;
    // The score gaps one after another; empty when there is none.
    QString gapsLine() const;
};

// Checks round `round` of `section`: no repeat opponents over the earlier rounds, one bye at
// most in the round and none for a player who had one before, each game's two records naming
// each other with opposite colours and the same board, and every player paired; games more than
// a point apart are listed apart from the problems. A player left
// without a game is reported with his reason from `reasons`, else with one read from the data.
Report check(Database& db, int section, int round, const Reasons& reasons = {});

// Passes every decision on to `next` (when given) and keeps the reason of each player left
// without a game.
class ReasonObserver : public SwissObserver {
public:
    explicit ReasonObserver(SwissObserver* next = nullptr) : next_(next) {}

    // The reasons of the players the pairing left without a game.
    const Reasons& reasons() const { return reasons_; }

    void pairingOrder(int round, const std::vector<SwissPlayer>& players) override;
    void bye(const SwissPlayer& player) override;
    void carried(double previousScore, double groupScore, const Players& carried,
                 const Players& group) override;
    void split(double groupScore, const Players& top, const Players& bottom) override;
    void offers(const SwissPlayer& player, const std::vector<SwissOffer>& offers) override;
    void secondPass(const Players& carried) override;
    void exchange(const SwissPair& undone, const SwissPlayer& first,
                  const SwissPlayer& second) override;
    void pairWritten(const SwissPair& pair, const SwissPlayer& white,
                     const SwissPlayer& black) override;
    void repaired(const std::vector<SwissPair>& undone, const Players& seated) override;
    void byeMoved(const SwissPlayer& from, const SwissPlayer& to) override;
    void scoreGroup(double score, const Players& group) override;
    void floated(const SwissPlayer& player, const SwissPlayer& opponent,
                 const QString& why) override;
    void withoutGame(const Players& players) override;
    void finished(const SwissResult& result) override;

private:
    SwissObserver* next_;
    Reasons reasons_;
};

} // namespace pairingcheck
