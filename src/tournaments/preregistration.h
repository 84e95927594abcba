#pragma once

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>

class SettingsStore;
struct ProgramState;

// The texts of pre-registration and check-in: a member is listed as
// "last name, first name [ID]".
namespace prereg {

// The USCF identifier read as a number in shortest decimal form; "0" when it is empty.
QString idText(const QVariant& uscfId);
QString entryText(const QString& lastName, const QString& firstName, const QVariant& uscfId);

struct EntryName {
    QString lastName;
    QString firstName;
};
// The names back from an entry: before the first ",", and from there to the first "[".
EntryName parseEntry(const QString& entry);

// The first letter of each word, upper-cased: "Lincoln High School" gives "LHS".
QString schoolCode(const QString& school);
// The code, " - " and the school as stored; empty text for no school.
QString schoolText(const QString& school);

QString feeFlagCaption(bool on);

// Why players with a round paired or played stay registered, and what to do instead.
QString pairedRefusal(const QStringList& entries);
// Turns the fee flag over and keeps it in the settings store.
void switchFeeFlag(ProgramState& state, SettingsStore& settings);

} // namespace prereg

// One line of a list, "last name, first name [ID]", made in one string since the lists hold
// thousands. Each carries the rows it stands for, so members whose names cannot be read back from
// the text (a comma in the last name, "[" in the first) are still found.
struct PreRegEntry {
    QString text;
    qint64 playerKey = 0; // its Players row; 0 when no member matched it
    qint64 recordKey = 0; // its Player Records row; 0 while not registered
    QString folded;       // the text case-folded, made only when it is not plain ASCII
    int lastNameSize = 0;
    int firstNameSize = 0;
    bool ascii = false; // then the text folded letter by letter decides the order

    QString lastName() const { return text.left(lastNameSize); }
    QString firstName() const { return text.mid(lastNameSize + 2, firstNameSize); }
    // As shown between the brackets.
    QString id() const
    {
        const qsizetype from = lastNameSize + 2 + firstNameSize + 2;
        return text.mid(from, text.size() - from - 1);
    }
};

struct MemberHandover;

// What the pre-registration and check-in lists share.
namespace prereg {

// The entry of a row whose columns `first` to `first + 2` are the last name, the first name and
// the identifier as stored.
PreRegEntry rowEntry(const Statement& row, int first);
// An entry of a member or player with these names and identifier.
PreRegEntry listEntry(const QString& lastName, const QString& firstName, const QVariant& uscfId);
// Sorts the entries into the order of the lists: alphabetical, letters without regard to case,
// equal ones as they were.
void sortList(QList<PreRegEntry>& list);
// Rows in list order, each once, and only those a list of the size holds.
QList<int> listOrder(QList<int> rows, qsizetype size);
// Removes the rows (in list order) from the list in one pass and returns them.
QList<PreRegEntry> takeRows(QList<PreRegEntry>& list, const QList<int>& rows);
// Merges the entries into the sorted list.
void mergeInto(QList<PreRegEntry>& list, QList<PreRegEntry> entries);

// The first Players row with the names, telling same-named members apart by the ID; 0 when none.
qint64 findPlayer(Database& main, const QString& lastName, const QString& firstName,
                  const QString& id);
// Hands the entry's member over to the update window by his Ropers row as well as his names. A
// player an installation brought without a member record gets one first.
void handOver(Database& main, const PreRegEntry& entry, MemberHandover& handover);

} // namespace prereg

// The three lists of pre-registration over the main and the tournament database. Every move is
// one transaction; a failed move changes neither the files nor the lists.
class PreRegistration {
public:
    enum class List { NonRegistered, NonPaid, Paid };
    enum class Registration { Full, Short };

    // Opens both databases; throws DatabaseError when either cannot be used.
    PreRegistration(const QString& mainDatabasePath, const QString& tournamentDatabasePath);

    // Reads both tables; a member whose entry equals a registered one (in any case) is not
    // listed as non-registered.
    void load();

    const QList<PreRegEntry>& list(List which) const { return lists_[int(which)]; }

    // Registers the given rows of the non-registered list; a member no longer in Players stays
    // where it is. Returns how many were registered.
    int registerMembers(QList<int> rows, bool feePaid, Registration kind);
    // Unregisters the given rows of a right-hand list. A player with a round paired or played
    // stays registered (his games would lose their opponent); his entry text goes to `refused`.
    int unregister(List from, QList<int> rows, QStringList* refused = nullptr);
    // Moves the given rows of the non-paid list to the paid one (paid = true) or back.
    int markPaid(QList<int> rows, bool paid);

    // Looks a member up by names, telling same-named members apart by the ID; 0 when none.
    qint64 findPlayer(const QString& lastName, const QString& firstName, const QString& id);
    // Hands the entry's member over to the update window.
    void handOver(const PreRegEntry& entry, MemberHandover& handover)
    {
        prereg::handOver(main_, entry, handover);
    }

private:
    QList<PreRegEntry>& at(List which) { return lists_[int(which)]; }
    QList<PreRegEntry> takeRows(List which, QList<int>& rows);
    void merge(List into, QList<PreRegEntry> entries);

    Database main_;
    Database tournament_;
    QList<PreRegEntry> lists_[3];
};
