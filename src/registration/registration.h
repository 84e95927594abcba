#pragma once

#include "events/registrationfile.h"

#include <QString>
#include <QStringList>
#include <optional>

struct AppContext;

// Registering ropers into the current team-roping event: the checks an entry must pass, what
// adding, changing and deleting an entry writes, and the member records it keeps up to date.
namespace registration {

struct RoperFields {
    QString idType;
    QString idNumber;
    QString firstName;
    QString middleName;
    QString lastName;
    QString rating;
    QString entries = QStringLiteral("1");
};

// One entry as the registration screen collects it.
struct Entry {
    RoperFields roper;
    QString position = QStringLiteral("HEADER");
    bool buddyTeam = false; // the Buddy Team option
    RoperFields partner;
    QString pairTimes = QStringLiteral("1");

    QString partnerPosition() const;
};

// The field that gets the cursor after a refused entry.
enum class Field {
    None,
    FirstName,
    LastName,
    Rating,
    Entries,
    PartnerFirstName,
    PartnerLastName,
    PartnerRating,
    PartnerEntries,
    PairTimes,
};

struct Result {
    bool done = false;
    Field focus = Field::None;
};

// The records of the entry being changed: the chosen record and, for a pair, its partner's.
struct ChangeTarget {
    int row = -1;
    int partnerRow = -1; // -1 for a single roper
};

// The ID types offered for a roper's ID, kept in "R$orgs.dat", one per line.
class Organisations {
public:
    static QString fileName() { return QStringLiteral("R$orgs.dat"); }
    // Reads the file; without it the list is "ACTRA" and "USTRC" (and no file is written).
    static Organisations load(const QString& programDirectory);

    QStringList sorted() const;
    bool contains(const QString& type) const { return types_.contains(type); }
    // Adds a type the list does not hold yet and rewrites the file; true when it was added.
    bool add(const QString& programDirectory, const QString& type);

private:
    QStringList types_;
};

// Menu choices "#n Roping" below this are unavailable.
double lowestAllowedRopingNumber(const CurrentEvent& event);

// Adds the entry to the current event, asking the operator through the prompter. The
// registration file is written at once and the member records are brought up to date.
// `organisations` gains any new ID type, even when the entry is then refused.
Result addEntry(AppContext& ctx, const Entry& entry, Organisations& organisations);
// The same, replacing the records of the entry being changed in place.
Result changeEntry(AppContext& ctx, const Entry& entry, const ChangeTarget& target,
                   Organisations& organisations);

// Deletes the entry of record `row`, asking about a buddy pair's partner. True when the event
// changed (and was written).
bool deleteEntry(AppContext& ctx, int row);

// The record of the other member of the pair of record `row`, or -1.
int partnerRowOf(const QStringList& records, int row);

struct MemberNames {
    QString firstName;
    QString middleName;
    QString lastName;
};
// The names of the `Ropers` member with that ID number and ID type (both trimmed). Nothing when
// there is none, the ID number is empty (it identifies nobody) or the database cannot be read.
std::optional<MemberNames> findMember(const QString& databasePath, const QString& idType,
                                      const QString& idNumber);

// Writes a roper's names and rating into `Ropers`: updates the member with that ID, or adds one.
// Database errors are swallowed: the event records are already written by then.
void updateMember(const QString& databasePath, const RoperFields& roper);
// The same for the ropers of one entry, in one commit.
void updateMembers(const QString& databasePath, const QList<RoperFields>& ropers);

} // namespace registration
