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
    // The players left without a game in the round (called only when there are some).
    virtual void withoutGame(const Players& /*players*/) {}
    // The pairing is done (the trace closes its document here).
    virtual void finished(const SwissResult& /*result*/) {}
};

struct SwissOptions {
    int round = 1; // the round paired: the section's TCurrentRound + 1
    bool schoolLockout = false;
};

// Pairs one round of a section. `players` holds the section in pairing order (score from the
// highest, then starting rank). Round 1's first colour is "W" when random.next() < 0.5, else
// "B". No database and no window is touched.
SwissResult pairSwiss(const std::vector<SwissPlayer>& players, const SwissOptions& options,
                      RandomSource& random, SwissObserver* observer = nullptr);
