#pragma once

#include "members/memberrecord.h"

#include <QString>
#include <array>
#include <optional>

// The rules of the member windows that need no window.
namespace memberrules {

// The longest text the entry fields of the member windows take.
inline constexpr int kNameLength = 30;    // first, middle and last name
inline constexpr int kAddressLength = 30; // each of the two lines
inline constexpr int kCityLength = 30;
inline constexpr int kStateLength = 2;
inline constexpr int kZipCodeLength = 5;
inline constexpr int kUscfIdLength = 8;
inline constexpr int kGradeLength = 2;
inline constexpr int kSchoolLength = 30;
inline constexpr int kTeamLength = 30;

// Whether the text holds a character no key of the member windows types: NUL, tab, line breaks
// and the other control characters.
bool holdsControlCharacter(const QString& text);

// The options of the "Preferred Contact Method" frame, in screen order.
enum class ContactOption { Mail, Phone, Cellular, Pager, Email };

// The letter stored for an option: "M", "P", and "E" for every other option.
QString contactLetter(ContactOption option);
// The option shown for a stored letter: "M" Mail, "P" Phone, "C" Cellular, "B" Pager, any other
// Email.
ContactOption contactOptionFor(const QString& letter);

// A date of birth with month and day padded to two digits ("1/5/1960" -> "01/05/1960").
QString paddedDate(const QString& date);

// A complete "MM/DD/YYYY" date that exists in the calendar.
bool isCalendarDate(const QString& date);

// First, middle and last name as the operator reads them ("John Q Smith").
QString displayName(const QString& first, const QString& middle, const QString& last);

// Fields a refused save puts the cursor into.
enum class Field { LastName, ZipCode, Address1, HomePhone, EmailAddress, DateOfBirth };

struct SaveProblem {
    QString text;
    Field field;
};

// Makes a record ready to store and checks it, in the order the add and update windows do:
// leading blanks off the first and last name, the date of birth padded; then a last name must be
// given, the add window's zip check, the contact-method check, a real date of birth. Sets the
// contact-method letter and the time stamp when all is well. The messages have the title
// "Error".
// `stored` is the record as the update window found it, null for a new member. An update checks
// the contact method and the date of birth only where the operator changed them: a member an
// import or team-roping registration brought in without an address, phone or e-mail can still be
// saved with a new balance, while a method chosen or an address typed is checked as for a new
// member.
std::optional<SaveProblem> prepareForSave(MemberRecord& record, ContactOption option,
                                          const MemberRecord* stored, const QDateTime& now);

// The Record Locator: the search text is the box's text without trailing blanks, in capitals.
QString searchText(const QString& boxText);
// A member as the Record Locator reads it: first name, last name, both address lines and city,
// each without trailing blanks and left out when empty, five blanks between them, in capitals.
QString locatorText(const QString& firstName, const QString& lastName, const QString& address1,
                    const QString& address2, const QString& city);

// Colours are kept as decimal integers of 0x00BBGGRR.
qint64 colourValue(int red, int green, int blue);
std::array<int, 3> colourParts(qint64 value); // red, green, blue

} // namespace memberrules
