#pragma once

#include "platform/database.h"
#include "tournaments/preregistration.h"

#include <QList>
#include <QString>
#include <optional>

class Prompter;
struct MemberHandover;

namespace checkin {

// "$#,###.00": a dollar sign, thousands separated by commas, two decimals, no leading zero below
// one dollar ($.00, $1,234.50).
QString moneyText(double amount);

// The entry fee of a tournament: its "Registration Fee" read as a number; empty is 0.
double entryFee(const QString& registrationFee);

// The payment question, naming the player first ("Jo Brady:  Was Payment Received? ...").
QString paymentQuestion(const QString& firstName, const QString& lastName);
QString paymentTitle();
QString balanceQuestion(const QString& firstName, const QString& lastName, double balance,
                        double newBalance);
QString balanceTitle();
// Said when a player's rating changed while his section is under way.
QString ratingLaterMessage(const QString& firstName, const QString& lastName);

} // namespace checkin

// The two lists of check-in over the tournament's Player Records and the player register. Each
// entry carries its Player Records row, so players whose names cannot be read back from the
// text, or who share a name, are told apart.
class CheckInLists {
public:
    enum class List { Registered, CheckedIn };

    // Opens both databases; throws DatabaseError when either cannot be used.
    CheckInLists(const QString& mainDatabasePath, const QString& tournamentDatabasePath,
                 double entryFee);

    void load();
    const QList<PreRegEntry>& list(List which) const { return lists_[int(which)]; }

    // Checks in the given rows of the registered list in list order, asking about those who have
    // not paid. A player refused (Cancel, or No to the balance question) stays where he is and
    // the others go on. Returns how many were checked in.
    int checkIn(QList<int> rows, Prompter& prompter);
    // Checks the given rows of the checked-in list out; fees and balances stay.
    int checkOut(QList<int> rows);
    // The same, but players already placed in a section are withdrawn from its next round on
    // (keeping their results) when the operator says Yes, asked once; No checks them out without
    // withdrawing them, Cancel checks nobody out.
    int checkOut(QList<int> rows, Prompter& prompter);

    // Hands the member of the entry over to the update window.
    void handOver(const PreRegEntry& entry, MemberHandover& handover);

    enum class Refresh {
        NotFound,  // the row or the member is gone
        Reset,     // section, rank, score and round back to 0, to be positioned again
        Kept,      // his section has a round paired or played: his place stays
        KeptRated, // kept, and his rating changed: it counts from the next positioning
    };
    // After the update window: the player of the Player Records row takes the member's names,
    // identifier and rating from Players, and his entry is replaced.
    Refresh refresh(qint64 recordKey, const MemberHandover& handover);
    // After the add window: registers the member (not paid, not checked in) and lists him. False
    // when he is not found in Players.
    bool registerMember(qint64 memberId, const QString& lastName, const QString& firstName);

    double balanceOf(qint64 playerKey);

private:
    // A player who has not paid: the payment question, and the balance question when he plays
    // on account while owing. True when he was checked in.
    bool askAndCheckIn(const PreRegEntry& entry, Prompter& prompter);
    qint64 playerOf(const PreRegEntry& entry);
    // The member's Players row from a hand-over: by his Ropers row, else by the names.
    qint64 playerFrom(qint64 memberId, const QString& lastName, const QString& firstName);
    struct Player {
        QString lastName;
        QString firstName;
        QVariant uscfId;
        QVariant rating;
        QString school;
        QVariant team;
        QVariant grade;
    };
    std::optional<Player> player(qint64 playerKey);
    void relist(List which, qsizetype row, const Player& p);

    Database main_;
    Database tournament_;
    double fee_ = 0;
    QList<PreRegEntry> lists_[2];
};
