#pragma once

#include "platform/database.h"

#include <QString>
#include <QVariant>
#include <optional>

// One member register: a person kept in Ropers has one row in Players, linked by its
// "Member Key", holding the same names, address and rating. Every write here runs inside the
// caller's transaction, so the two rows change together.
namespace playerregister {

// What only tournaments keep of a member.
struct TournamentFields {
    QString uscfId;
    QString school;
    QString team;
    QString grade;    // a whole number 0 to 12, "K" (kindergarten), or empty
    QVariant feesDue; // null when nothing is owed on record

    bool operator==(const TournamentFields&) const = default;
};

// Makes Players ready for the link: creates the table when it is missing, adds the key field and
// its index to one an installation brought.
void prepare(Database& db);

// Copies the member's names, address lines, city, state, zip code and rating into his Players
// row, adding the row when he has none. The tournament fields are set when given and otherwise
// kept.
void write(Database& db, qint64 memberId, const std::optional<TournamentFields>& own = {});
// Deletes the member's Players row.
void remove(Database& db, qint64 memberId);

// The tournament fields of the member's Players row; nothing when he has none.
std::optional<TournamentFields> tournamentFields(Database& db, qint64 memberId);

// The Players row of a member, and the member of a Players row; 0 when there is none.
qint64 playerOf(Database& db, qint64 memberId);
qint64 memberOf(Database& db, qint64 playerKey);

// The member of a Players row, adding his Ropers row from the Players row when an installation
// brought it without one. 0 when that is refused (another member has the names).
qint64 adoptPlayer(Database& db, qint64 playerKey);

// Start-up: every Ropers row without its Players row gets one. A Players row without a member
// and with the same last and first name is taken for him first; nothing is deleted. Returns how
// many members were linked. Does nothing to a database without Ropers.
int bringInStep(Database& db);
// The same over the main database file; an error text for the operator, or empty text.
QString bringInStep(const QString& mainDatabasePath);

// "Rating" as the member windows show it, and read back as typed: empty text for none.
QString ratingText(const QVariant& rating);
QVariant ratingValue(const QString& text);
// The problem with a rating as typed, or empty text: a whole number 0 to 3000, or empty.
QString checkRating(const QString& text);

// Reads a "Fees Due" value as typed (digits and one "."): empty text is null.
QVariant feesValue(const QString& text);
// "Fees Due" as the member windows show it: two decimals, empty for null.
QString feesText(const QVariant& value);
// The problem with the tournament fields as typed, or empty text: "USCF ID" up to 8 digits,
// "Grade" a whole number 0 to 12, "K" or empty.
QString checkTournamentFields(const TournamentFields& fields);

// Kindergarten, as the register keeps and shows the grade.
inline QString kindergarten()
{
    return QStringLiteral("K");
}
bool isKindergarten(const QString& grade);
// A register grade as a tournament's number field keeps it: kindergarten is grade 0, anything
// else as it is.
QVariant gradeNumber(const QVariant& grade);

// The SQL value of "Contact Method" for a member made from other records: by mail when the
// address line (an SQL expression) holds an address, else none.
QString contactByAddress(const QString& address1);

} // namespace playerregister
