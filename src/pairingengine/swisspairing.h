#pragma once

#include <QString>
#include <vector>

class RandomSource;

// One player of the section as the Swiss pairing sees him.
struct SwissPlayer {
    int rank = 0; // TStartingRank
    QString lastName;
    QString firstName;
    QString school; // TSchool as stored ("LH - Lincoln High")
    int rating = 0;
    double score = 0;
    QString colorDue;                  // "W", "B" or empty
    bool hadBye = false;               // TStatus "B"
    std::vector<int> earlierOpponents; // opponent rank of rounds 1 to r - 1, 0 for none
    QString colours; // colour played in rounds 1 to r - 1, one letter each: "W", "B", blank

    // Last name, a blank, first name.
    QString name() const;
    // The text of the school before its first "-", trimmed; all of it without "-".
    QString schoolCode() const;
    // The text of the school after its first "-", leading blanks removed; all of it without "-".
    QString schoolName() const;
};

// Why a candidate was passed over, or " OK " when taken.
enum class CandidateReason { Paired, School, MetPreviously, DueWhite, DueBlack, Ok };

// " Paired ; ", " School ; ", " Met Previously ; ", " Due White ; ", " Due Black ; ", " OK ".
QString reasonText(CandidateReason reason);

struct SwissOffer {
    int candidate = 0; // starting rank
    CandidateReason reason = CandidateReason::Ok;
};

struct SwissPair {
    int board = 0;
    int first = 0;  // rank of the player who was offered candidates
    int second = 0; // rank of the candidate he took
    int white = 0;
    int black = 0;
    bool secondPass = false; // made among the players still carried after the last group, or
                             // by an exchange with a pair made before
};

struct SwissResult {
    int round = 1;
    int bye = 0;                  // rank of the player with the bye, 0 for none
    std::vector<SwissPair> pairs; // in board order
    std::vector<int> withoutGame; // ranks of the players left without a game, in carried order
};

// Told of every decision of the pairing, in the order they are taken, so the trace can be
// printed from it. Players are passed by reference into the pairing's input.
class SwissObserver {
public:
    using Players = std::vector<const SwissPlayer*>;

    virtual ~SwissObserver() = default;
    // The section in pairing order, before the bye is given.
    virtual void pairingOrder(int /*round*/, const std::vector<SwissPlayer>& /*players*/) {}
    // The bye, when somebody gets it.
    virtual void bye(const SwissPlayer& /*player*/) {}
    // Players carried into a group, before they are offered its players.
    virtual void carried(double /*previousScore*/, double /*groupScore*/,
                         const Players& /*carried*/, const Players& /*group*/)
    {
    }
    // A group (or the leftovers after the carried players) split into halves.
    virtual void split(double /*groupScore*/, const Players& /*top*/, const Players& /*bottom*/) {}
    // The candidates offered to one player, each with its outcome.
    virtual void offers(const SwissPlayer& /*player*/, const std::vector<SwissOffer>& /*offers*/) {}
    // The players still carried after the last group, before they are paired among themselves.
    virtual void secondPass(const Players& /*carried*/) {}
    // A pair written, with its board and colours.
    virtual void pairWritten(const SwissPair& /*pair*/, const SwissPlayer& /*white*/,
                             const SwissPlayer& /*black*/)
    {
    }
    // A pair undone so that two players the second pass could not pair may play: `first` takes
    // over one of its players and `second` the other; the new pairs are written next.
    virtual void exchange(const SwissPair& /*undone*/, const SwissPlayer& /*first*/,
                          const SwissPlayer& /*second*/)
    {
    }
    // Pairs made before undone so that more players can play: the undone pairs and the players
    // who now have a game; the new pairs are written next.
    virtual void repaired(const std::vector<SwissPair>& /*undone*/, const Players& /*seated*/) {}
    // The bye moved on from the player the bye order chose first, because with him out someone
    // would have had no possible opponent.
    virtual void byeMoved(const SwissPlayer& /*from*/, const SwissPlayer& /*to*/) {}
    // A score group of the score-groups-first method, in pairing order (the bye left out).
    virtual void scoreGroup(double /*score*/, const Players& /*group*/) {}
    // A player paired outside his score group by the score-groups-first method, and why.
    virtual void floated(const SwissPlayer& /*player*/, const SwissPlayer& /*opponent*/,
                         const QString& /*why*/)
    {
    }
    // The players left without a game in the round (called only when there are some).
    virtual void withoutGame(const Players& /*players*/) {}
    // The pairing is done (the trace closes its document here).
    virtual void finished(const SwissResult& /*result*/) {}
};

struct SwissOptions {
    int round = 1; // the round paired: the section's TCurrentRound + 1
    bool schoolLockout = false;
    // Score groups first only: schoolmates may meet when nothing else seats everyone.
    bool lockoutAvoidOnly = false;
};

// Pairs one round of a section. `players` holds the section in pairing order (score from the
// highest, then starting rank). Round 1's first colour is "W" when random.next() < 0.5, else
// "B". No database and no window is touched.
// After its passes, pairs made are re-done where a matching of the allowed pairs seats more
// players (keeping as many of them as it can, then due colours), and the bye moves on along the
// bye order, then to the other players without a bye from the bottom, when the first choice
// would leave a pair without any possible game.
SwissResult pairSwiss(const std::vector<SwissPlayer>& players, const SwissOptions& options,
                      RandomSource& random, SwissObserver* observer = nullptr);

// Pairs one round by one weighted matching over all allowed pairs: the most players first, then
// the least score difference, then no third colour in a row or colour difference above 2, then
// due colours, then top half against bottom half by rank within a score group. The bye goes to
// the lowest player of the lowest score group without one (moving on as above).
SwissResult pairScoreGroups(const std::vector<SwissPlayer>& players, const SwissOptions& options,
                            RandomSource& random, SwissObserver* observer = nullptr);
