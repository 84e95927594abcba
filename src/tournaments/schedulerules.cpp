/*
 * Pure rules behind the tournament schedule and its details window: turning a stored date into a
 * database file name and a calendar day, locating a database file from a stored name, formatting
 * fees, and checking a record before it is saved. The functions share no state. checkSave builds
 * on calendarDate and refusalMessage. recordFields pairs control names with TournamentRecord
 * members through pointers to members, so callers can copy values without naming each field.
 */
#include "tournaments/schedulerules.h"

#include <QRegularExpression>

namespace schedulerules {
namespace {

// Spaces, tabs and newlines alone count as blank, so a name of only spaces fails the
// required-field checks.
bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Accepts only the ASCII characters 0 to 9, so other Unicode digits are refused; an empty string
// does not count as all digits.
bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

} // namespace

QStringList tournamentTypes()
{
    return {QStringLiteral("Club"),
            QStringLiteral("Club Championship"),
            QStringLiteral("Junior Championship"),
            QStringLiteral("Class"),
            QStringLiteral("Novice"),
            QStringLiteral("Rating-Point"),
            QStringLiteral("Rodeo Tornado"),
            QStringLiteral("30-30"),
            QStringLiteral("Speed")};
}

QList<RecordField> recordFields()
{
    using R = TournamentRecord;
    // The control names do not all echo the member names: EF_Director fills official1 and
    // EF_EntryFee fills registrationFee. Directions, comments and databaseName have no entry, so
    // anything copied through this list leaves them untouched.
    return {{"EF_TournamentName", &R::name},
            {"EF_TournamentType", &R::type},
            {"EF_Location", &R::location},
            {"EF_Address1", &R::address1},
            {"EF_Address2", &R::address2},
            {"EF_City", &R::city},
            {"EF_State", &R::state},
            {"EF_ZipCode", &R::zipCode},
            {"EF_Director", &R::official1},
            {"EF_Official2", &R::official2},
            {"EF_Official3", &R::official3},
            {"EF_Date", &R::date},
            {"EF_Time", &R::time},
            {"EF_EntryFee", &R::registrationFee},
            {"EF_FirstPrize", &R::firstPrize},
            {"EF_SecondPrize", &R::secondPrize},
            {"EF_ThirdPrize", &R::thirdPrize}};
}

QString derivedDatabaseName(const QString& date)
{
    // Trimming first lets surrounding spaces through; only the lengths 10 (MM/DD/YYYY) and 8
    // (MM/DD/YY) go on.
    const QString d = date.trimmed();
    if (d.size() != 10 && d.size() != 8)
        return {};
    // For "12/05/2026" the year digits come from positions 8 and 9 ("26"); for "12/05/26" they
    // come from positions 6 and 7 ("26"). Both give the digits 120526.
    const QString year = d.size() == 10 ? d.mid(8, 2) : d.mid(6, 2);
    const QString digits = d.mid(0, 2) + d.mid(3, 2) + year;
    // Only digits may reach a file name.
    if (!allDigits(digits) || d.at(2) != u'/' || d.at(5) != u'/')
        return {};
    return u'T' + digits;
}

// A stored value containing .MDB in any case is returned untouched, not even trimmed. Otherwise
// programDirectory is joined with no separator added, so it must already end in one: "C:\Rodeo\"
// and " T120526 " give C:\Rodeo\T120526.MDB.
QString databasePath(const QString& programDirectory, const QString& storedName)
{
    if (storedName.contains(QLatin1String(".MDB"), Qt::CaseInsensitive))
        return storedName;
    return programDirectory + storedName.trimmed() + QStringLiteral(".MDB");
}

bool isPlainName(const QString& storedName)
{
    const QString name = storedName.trimmed();
    // Rejects empty names, any name with a forward or back slash, and the bare . and .. entries. A
    // name that passes, given to databasePath, therefore stays directly inside the program
    // directory.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           name != QLatin1String("..") && name != QLatin1String(".");
}

std::optional<QDate> calendarDate(const QString& date)
{
    // Matches exactly two digits, a slash, two digits, a slash, then two or four digits.
    // Three-digit years and single-digit months do not match.
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d\\d(\\d\\d)?)$"));
    const QRegularExpressionMatch m = form.match(date.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 30 ? 2000 : 1900; // two-digit years as the older records meant them
    // QDate rejects impossible days, so 02/30/2026 or 13/01/2026 returns nullopt instead of
    // rolling over.
    const QDate d(year, m.captured(1).toInt(), m.captured(2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Non-numeric and empty inputs come back exactly as given, spaces included; numbers are printed
// with two decimals.
QString feeText(const QString& stored)
{
    const QString t = stored.trimmed();
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        return stored;
    // The sign is stripped before formatting and put back at the end, so the leading zero is
    // dropped for negatives too: -0.5 becomes "0.50", then ".50", then "-.50".
    QString text = QString::number(value < 0 ? -value : value, 'f', 2);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1); // no leading zero below 1
    return value < 0 ? u'-' + text : text;
}

// Order matters. The banned-word check runs before the blank-name check, and the date must parse
// before it is compared with today; only the first problem is reported.
std::optional<SaveProblem> checkSave(const TournamentRecord& r, const QDate& today)
{
    if (r.name.contains(QLatin1String("TOURNAMENT"), Qt::CaseInsensitive))
        return SaveProblem{QStringLiteral("Do not use the word [Tournament] in the name"),
                           Field::Name};
    if (isBlank(r.name))
        return SaveProblem{QStringLiteral("Tournament Name is a Required Field"), Field::Name};
    if (isBlank(r.date))
        return SaveProblem{QStringLiteral("Tournament Date is a Required Field"), Field::Date};
    const std::optional<QDate> day = calendarDate(r.date);
    if (!day)
        return SaveProblem{schedulerules::refusalMessage(keyrules::Rule::Date), Field::Date};
    // A date equal to today passes; only earlier days are refused, and the cursor is left where it
    // is.
    if (*day < today)
        return SaveProblem{QStringLiteral("Tournament Must Be Scheduled in the Future"),
                           Field::Unchanged};
    if (isBlank(r.time))
        return SaveProblem{QStringLiteral("Tournament Time is a Required Field"), Field::Time};
    if (isBlank(r.location))
        return SaveProblem{QStringLiteral("Tournament Location is a Required Field"),
                           Field::Location};
    if (isBlank(r.city))
        return SaveProblem{QStringLiteral("Tournament City is a Required Field"), Field::City};
    return std::nullopt;
}

QString refusalMessage(keyrules::Rule rule)
{
    // Only Date and Time carry a message. The other listed rules fall through to an empty string,
    // which means a beep alone.
    switch (rule) {
    case keyrules::Rule::Date:
        return QStringLiteral("Tournament Date Must Be In The Format: MM/DD/YYYY");
    case keyrules::Rule::Time:
        return QStringLiteral("Tournament Time Must Be In The Format: HH:MM (00:00 thru 23:59)");
    case keyrules::Rule::None:
    case keyrules::Rule::Digits:
    case keyrules::Rule::Phone:
    case keyrules::Rule::Money:
        break;
    }
    return {};
}

} // namespace schedulerules
