/*
 * Maps roster header texts to register columns, judges a value by the member windows' rules for
 * its column, and stores it into an import row. A header first becomes a Column through columnOf,
 * which folds the text with headerKey and looks it up in a fixed table. fieldProblem then checks
 * the value against the caption and length limit that ruleOf gives the column, and setField writes
 * it into the member record or the tournament fields. USCF ID, Rating and Grade get no check here.
 */
#include "members/rostercolumns.h"

#include "members/memberrules.h"

#include <QRegularExpression>

namespace playerimport {
namespace {

// Header texts are compared without case, blanks and punctuation, so "Last Name", "LASTNAME" and
// "last_name" are one column.
QString headerKey(const QString& header)
{
    // Only letters and digits are kept, each case-folded, so "Zip-Code" becomes "zipcode"; a
    // header of blanks and punctuation alone folds to empty text, which matches no entry.
    QString key;
    for (const QChar c : header)
        if (c.isLetterOrNumber())
            key.append(c.toCaseFolded());
    return key;
}

} // namespace

std::optional<Column> columnOf(const QString& header)
{
    // Keys are already in headerKey form, and several spellings lead to one column: "surname",
    // "last" and "lastname" all give LastName. The static table is built once, on the first call.
    static const QHash<QString, Column> names = {
        {QStringLiteral("lastname"), Column::LastName},
        {QStringLiteral("last"), Column::LastName},
        {QStringLiteral("surname"), Column::LastName},
        {QStringLiteral("firstname"), Column::FirstName},
        {QStringLiteral("first"), Column::FirstName},
        {QStringLiteral("uscfid"), Column::UscfId},
        {QStringLiteral("uscf"), Column::UscfId},
        {QStringLiteral("rating"), Column::Rating},
        {QStringLiteral("school"), Column::School},
        {QStringLiteral("team"), Column::Team},
        {QStringLiteral("grade"), Column::Grade},
        {QStringLiteral("address"), Column::Address1},
        {QStringLiteral("address1"), Column::Address1},
        {QStringLiteral("addressline1"), Column::Address1},
        {QStringLiteral("address2"), Column::Address2},
        {QStringLiteral("addressline2"), Column::Address2},
        {QStringLiteral("city"), Column::City},
        {QStringLiteral("state"), Column::State},
        {QStringLiteral("zip"), Column::ZipCode},
        {QStringLiteral("zipcode"), Column::ZipCode},
    };
    const auto it = names.find(headerKey(header));
    if (it == names.end())
        return std::nullopt;
    return *it;
}

namespace {

// The caption of the member windows' field, and the longest text it takes; 0 for columns the
// tournament check or the rating check judges.
struct FieldRule {
    const char* caption;
    int longest;
};

// Address1 and Address2 share one caption and limit, so a problem text does not say which address
// line it was.
FieldRule ruleOf(Column column)
{
    using namespace memberrules;
    switch (column) {
    case Column::LastName:
        return {"Last Name", kNameLength};
    case Column::FirstName:
        return {"First Name", kNameLength};
    case Column::Address1:
    case Column::Address2:
        return {"Address", kAddressLength};
    case Column::City:
        return {"City", kCityLength};
    case Column::State:
        return {"State", kStateLength};
    case Column::ZipCode:
        return {"Zip Code", kZipCodeLength};
    case Column::School:
        return {"School", kSchoolLength};
    case Column::Team:
        return {"Team", kTeamLength};
    case Column::UscfId:
    case Column::Rating:
    case Column::Grade:
        break;
    }
    // Reached for UscfId, Rating and Grade; the null caption tells fieldProblem to accept the
    // value.
    return {nullptr, 0};
}

// Only ASCII 0 to 9 count as digits; empty text passes, since all_of over no characters is true.
bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

QString fieldProblem(Column column, const QString& value)
{
    const FieldRule rule = ruleOf(column);
    // No rule for the column: any value passes here, however long or non-numeric.
    if (rule.caption == nullptr)
        return {};
    const QString caption = QLatin1String(rule.caption);
    // Control characters are checked before length, so a value with both faults reports the
    // control characters.
    if (memberrules::holdsControlCharacter(value))
        return caption + QStringLiteral(" Must Not Hold Control Characters");
    // For a zip code the digit check comes before the length check; an empty zip code passes both.
    if (column == Column::ZipCode) {
        if (!allDigits(value))
            return QStringLiteral("Zip Code Must be Numeric");
        if (value.size() > rule.longest)
            return QStringLiteral("Zip Code Must Be Up To %1 Digits").arg(rule.longest);
        return {};
    }
    // Length is counted in QString units (UTF-16), the same measure the text boxes' maximum length
    // uses.
    if (value.size() > rule.longest)
        return caption + QStringLiteral(" Must Be Up To %1 Characters").arg(rule.longest);
    return {};
}

// Overwrites the one field the column names, in the member record or the tournament fields; a
// column given twice keeps the last value, and Rating leaves the row unchanged.
void setField(ImportRow::Values& values, Column column, const QString& value)
{
    MemberRecord& r = values.record;
    playerregister::TournamentFields& f = values.fields;
    switch (column) {
    case Column::LastName:
        r.lastName = value;
        break;
    case Column::FirstName:
        r.firstName = value;
        break;
    case Column::UscfId:
        f.uscfId = value;
        break;
    case Column::Rating:
        break; // read with its check
    case Column::School:
        f.school = value;
        break;
    case Column::Team:
        f.team = value;
        break;
    case Column::Grade:
        f.grade = value;
        break;
    case Column::Address1:
        r.address1 = value;
        break;
    case Column::Address2:
        r.address2 = value;
        break;
    case Column::City:
        r.city = value;
        break;
    case Column::State:
        r.state = value;
        break;
    case Column::ZipCode:
        r.zipCode = value;
        break;
    }
}

} // namespace playerimport
