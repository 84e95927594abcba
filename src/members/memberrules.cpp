/*
 * Prepares member records for saving and supplies the text helpers the member windows use.
 * prepareForSave trims and pads the record, then runs its checks in a fixed order and returns the
 * first SaveProblem with the field it concerns. Only a record that passes all checks gets its
 * contact letter and time stamp. contactLetter and contactOptionFor map between the radio choice
 * and the stored letter, and searchText and locatorText build uppercased strings for matching; the
 * colour functions hand over to modecolour.
 */
#include "members/memberrules.h"

#include "shell/modecolour.h"

#include <QDate>
#include <algorithm>

namespace memberrules {
namespace {

// Only spaces count as blanks here, not tabs or other white space; withoutTrailingBlanks follows
// the same rule.
QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

// An empty string counts as all digits, so callers that need a value test for emptiness first.
bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A field of spaces only is blank, just like an empty one.
bool isBlank(const QString& field)
{
    return withoutTrailingBlanks(field).isEmpty();
}

// Whether the operator changed what the chosen contact method needs, or chose another method.
bool contactChanged(const MemberRecord& r, ContactOption option, const MemberRecord& stored)
{
    // When updating, the contact check reruns only if the method differs from the stored one or a
    // field it depends on changed; Cellular, Pager and Email all compare the email address.
    if (option != contactOptionFor(stored.contactMethod))
        return true;
    switch (option) {
    case ContactOption::Mail:
        return r.address1 != stored.address1 || r.address2 != stored.address2 ||
               r.city != stored.city || r.state != stored.state || r.zipCode != stored.zipCode;
    case ContactOption::Phone:
        return r.homeAreaCode != stored.homeAreaCode || r.homePhone != stored.homePhone;
    case ContactOption::Cellular:
    case ContactOption::Pager:
    case ContactOption::Email:
        break;
    }
    return r.emailAddress != stored.emailAddress;
}

// Cellular and Pager, like Email, require an email address and report the Email message.
std::optional<SaveProblem> contactProblem(const MemberRecord& record, ContactOption option)
{
    switch (option) {
    case ContactOption::Mail:
        if (isBlank(record.address1))
            return SaveProblem{QStringLiteral("Address Required if Contact Method is by Mail"),
                               Field::Address1};
        break;
    case ContactOption::Phone:
        if (isBlank(record.homePhone))
            return SaveProblem{
                QStringLiteral("Phone Number Required if Contact Method is by Phone"),
                Field::HomePhone};
        break;
    case ContactOption::Cellular:
    case ContactOption::Pager:
    case ContactOption::Email:
        if (isBlank(record.emailAddress))
            return SaveProblem{
                QStringLiteral("Email Address Required if Contact Method is by Email"),
                Field::EmailAddress};
        break;
    }
    return std::nullopt;
}

} // namespace

// Cellular and Pager are stored as E, so such a record reads back through contactOptionFor as
// Email.
QString contactLetter(ContactOption option)
{
    switch (option) {
    case ContactOption::Mail:
        return QStringLiteral("M");
    case ContactOption::Phone:
        return QStringLiteral("P");
    case ContactOption::Cellular:
    case ContactOption::Pager:
    case ContactOption::Email:
        break;
    }
    return QStringLiteral("E");
}

ContactOption contactOptionFor(const QString& letter)
{
    // Case and surrounding spaces are ignored, so c selects Cellular and B Pager; any other
    // letter, or none, selects Email.
    const QString l = letter.trimmed().toUpper();
    if (l == u"M")
        return ContactOption::Mail;
    if (l == u"P")
        return ContactOption::Phone;
    if (l == u"C")
        return ContactOption::Cellular;
    if (l == u"B")
        return ContactOption::Pager;
    return ContactOption::Email;
}

bool holdsControlCharacter(const QString& text)
{
    // Control characters such as tab or newline make this true.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Adds the missing zeros of a one-digit month or day: 1/5/2001 becomes 01/5/2001, then 01/05/2001;
// 12/5/2001 becomes 12/05/2001.
QString paddedDate(const QString& date)
{
    QString d = date;
    if (d.size() > 1 && d.at(1) == u'/')
        d.prepend(u'0');
    if (d.size() > 4 && d.at(4) == u'/')
        d.insert(3, u'0');
    return d;
}

bool isCalendarDate(const QString& date)
{
    // Requires the exact MM/DD/YYYY shape, then lets QDate reject dates such as 02/30/2024.
    if (date.size() != 10 || date.at(2) != u'/' || date.at(5) != u'/')
        return false;
    const QString month = date.mid(0, 2);
    const QString day = date.mid(3, 2);
    const QString year = date.mid(6, 4);
    if (!allDigits(month) || !allDigits(day) || !allDigits(year))
        return false;
    return QDate(year.toInt(), month.toInt(), day.toInt()).isValid();
}

// Empty parts are skipped, so Ann, an empty middle name and Lee give Ann Lee with a single space.
QString displayName(const QString& first, const QString& middle, const QString& last)
{
    QStringList parts;
    for (const QString& part : {first, middle, last}) {
        const QString p = part.trimmed();
        if (!p.isEmpty())
            parts.append(p);
    }
    return parts.join(u' ');
}

// A null stored means a new record. The trimming and padding change record even when a problem is
// returned, so the window shows the adjusted text.
std::optional<SaveProblem> prepareForSave(MemberRecord& record, ContactOption option,
                                          const MemberRecord* stored, const QDateTime& now)
{
    record.firstName = withoutLeadingBlanks(record.firstName);
    record.lastName = withoutLeadingBlanks(record.lastName);
    record.dateOfBirth = paddedDate(record.dateOfBirth);
    const bool adding = stored == nullptr;

    // A record without a last name could be neither found again nor told apart.
    if (isBlank(record.lastName))
        return SaveProblem{QStringLiteral("Last Name Required"), Field::LastName};
    // The zip code is checked only when adding; an empty zip code passes.
    if (adding && !record.zipCode.isEmpty() && !allDigits(record.zipCode))
        return SaveProblem{QStringLiteral("Zip Code Must be Numeric"), Field::ZipCode};

    if (adding || contactChanged(record, option, *stored)) {
        if (auto problem = contactProblem(record, option))
            return problem;
    }

    // The stored date is padded before comparing, so an unchanged 1/5/2001 is not checked again;
    // an empty date is always allowed.
    const bool dateChanged = adding || record.dateOfBirth != paddedDate(stored->dateOfBirth);
    if (dateChanged && !record.dateOfBirth.isEmpty() && !isCalendarDate(record.dateOfBirth))
        return SaveProblem{
            QStringLiteral("Date of Birth Must Be a Valid Date In The Format: MM/DD/YYYY"),
            Field::DateOfBirth};

    // Only a record that passed every check gets its contact letter and time stamp.
    record.contactMethod = contactLetter(option);
    record.timeStamp = now;
    return std::nullopt;
}

QString searchText(const QString& boxText)
{
    // Trailing spaces go, leading ones stay, and the rest is uppercased.
    return withoutTrailingBlanks(boxText).toUpper();
}

QString locatorText(const QString& firstName, const QString& lastName, const QString& address1,
                    const QString& address2, const QString& city)
{
    QStringList parts;
    for (const QString& field : {firstName, lastName, address1, address2, city}) {
        const QString f = withoutTrailingBlanks(field);
        if (!f.isEmpty())
            parts.append(f);
    }
    // Non-blank fields are joined by five spaces and uppercased, so Ann, Lee and Troy with empty
    // address lines give ANN, five spaces, LEE, five spaces, TROY.
    return parts.join(QStringLiteral("     ")).toUpper();
}

qint64 colourValue(int red, int green, int blue)
{
    return modecolour::value(red, green, blue);
}

std::array<int, 3> colourParts(qint64 value)
{
    return modecolour::parts(value);
}

} // namespace memberrules
