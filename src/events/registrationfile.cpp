/*
 * Parses and formats the semicolon-separated roper records and the "TR#=" header of a registration
 * file, and reads and writes whole files through the event state. read takes a header only from
 * the very first line and drops blank lines, so the records list never holds the header. write
 * always puts a freshly built header first, so the numbers in the event state are what the file
 * ends up holding.
 */
#include "events/registrationfile.h"

#include "events/eventfilenames.h"
#include "platform/numbertext.h"
#include "platform/textfile.h"

using numbertext::decimalValue;
using numbertext::signedForm;

namespace {

// The blank that follows "; " in front of the ID type and number belongs to the separator.
QString withoutSeparatorBlank(const QString& field)
{
    // Only one blank is removed; " 123" becomes "123", while "  123" keeps one blank.
    return field.startsWith(u' ') ? field.mid(1) : field;
}

} // namespace

double RoperRecord::ratingValue() const
{
    return decimalValue(rating);
}

int RoperRecord::entriesValue() const
{
    return numbertext::wholeValue(entries);
}

double RoperRecord::pairNumber() const
{
    // The text before "=" is the pair number: " 1= 2" gives 1. A tag with no "=" is read whole as
    // the number.
    return decimalValue(pairTag.section(u'=', 0, 0));
}

double RoperRecord::pairTimes() const
{
    const qsizetype eq = pairTag.indexOf(u'=');
    // A tag without "=" has no times part and gives 0.
    return eq < 0 ? 0 : decimalValue(pairTag.mid(eq + 1));
}

QString RoperRecord::displayName() const
{
    // Blank parts still get their separator, so an empty middle name leaves two blanks between the
    // first and last names.
    return firstName.trimmed() + u' ' + middleName.trimmed() + u' ' + lastName.trimmed();
}

RoperRecord RoperRecord::parse(const QString& line)
{
    const QStringList f = line.split(u';');
    // Fields missing from a short line come back empty instead of failing.
    const auto field = [&f](int i) { return i < f.size() ? f[i] : QString(); };
    RoperRecord r;
    r.firstName = field(0);
    r.middleName = field(1);
    r.lastName = field(2);
    r.rating = field(3);
    r.position = field(4).trimmed();
    r.entries = field(5);
    r.idType = withoutSeparatorBlank(field(6)).trimmed();
    r.idNumber = withoutSeparatorBlank(field(7));
    // Anything after the eighth field is the pair tag.
    if (f.size() > 8)
        r.pairTag = f.mid(8).join(u';');
    return r;
}

QString RoperRecord::format() const
{
    // Trimming applies to the joined names, so only the leading blanks of the first name and the
    // trailing blanks of the last name go.
    QString text = (firstName + u';' + middleName + u';' + lastName).trimmed();
    // The "; " before the ID type and the ID number is the separator that parse strips again
    // through withoutSeparatorBlank.
    text += u';' + rating + u';' + position.trimmed() + u';' + entries + QStringLiteral("; ") +
            idType.trimmed() + QStringLiteral("; ") + idNumber;
    if (!pairTag.isEmpty())
        text += u';' + pairTag;
    return text;
}

QString RoperRecord::makePairTag(double pairNumber, double pairTimes)
{
    return signedForm(pairNumber) + u'=' + signedForm(pairTimes);
}

bool RoperRecord::samePair(const QString& tagA, const QString& tagB)
{
    const QString a = tagA.trimmed();
    // Empty tags never match, so two single ropers are never taken as one pair.
    return !a.isEmpty() && a == tagB.trimmed();
}

namespace registrationfile {

QString headerLine(const CurrentEvent& event)
{
    return QStringLiteral("TR#=") + signedForm(event.ropingNumber) + u';' +
           signedForm(event.nextPairNumber) + u';' + signedForm(event.minimumByRatings) + u';' +
           signedForm(event.minimumByPairs);
}

void applyHeader(const QString& line, CurrentEvent& event)
{
    // mid(4) skips "TR#="; "TR#= 11; 4; 9; 10" splits into " 11", " 4", " 9" and " 10".
    const QStringList numbers = line.mid(4).split(u';');
    event.ropingNumber = decimalValue(numbers.value(0));
    // A missing next pair number starts at 1, the same as in newEventLine.
    event.nextPairNumber = numbers.size() > 1 ? decimalValue(numbers[1]) : 1;
    // Older files hold one or two numbers; the minimums then start afresh.
    event.minimumByRatings = numbers.size() > 2 ? decimalValue(numbers[2]) : 1;
    event.minimumByPairs = numbers.size() > 3 ? decimalValue(numbers[3]) : 3;
}

bool read(const QString& path, CurrentEvent& event)
{
    const std::optional<QStringList> lines = textfile::readLines(path);
    if (!lines)
        return false;
    QStringList records;
    records.reserve(lines->size());
    bool first = true;
    for (const QString& raw : *lines) {
        const QString line = raw.trimmed();
        // A header counts only on the first line; after a leading blank line, or further down, a
        // "TR#=" line is kept as a record.
        if (first && line.startsWith(QLatin1String("TR#="))) {
            applyHeader(line, event);
        } else if (!line.isEmpty()) {
            // A blank line is no roper.
            records.append(line);
        }
        first = false;
    }
    // The records are replaced wholesale; without a header line the header fields keep their
    // earlier values.
    event.records = records;
    return true;
}

bool write(const QString& path, const CurrentEvent& event, QString* error)
{
    QStringList lines;
    lines.reserve(event.records.size() + 1);
    lines.append(headerLine(event));
    lines.append(event.records);
    return textfile::writeLines(textfile::resolveCase(path), lines, error);
}

QString pathOf(const QString& programDirectory, const CurrentEvent& event)
{
    // A file name that is not a registration file gives empty text instead of a path.
    if (!eventfiles::isRegistrationFile(event.file))
        return {};
    return programDirectory + event.file;
}

} // namespace registrationfile
