/*
 * Builds, totals and stores the rows of result posting. The results functions turn a team list
 * into go-round 1 rows, format a team's handicap as a negative text and compute a row's total,
 * either right after an entry or on reload. The resultfile functions turn a row into one line that
 * starts with ';' and has " ; " between fields, turn such a line back into a row, and read or
 * write a whole file of them. The prize field is neither written nor parsed, so it never reaches
 * the file.
 */
#include "results/resultrows.h"

#include "platform/numbertext.h"
#include "platform/textfile.h"
#include "teams/handicaptable.h"

namespace results {

QString handicapText(const std::optional<HandicapTable>& table, double ratingTotal)
{
    if (!table)
        return QStringLiteral("-0.0");
    QString entry = table->entryForRating(ratingTotal).trimmed();
    // An empty or "0" entry becomes "0.0" and an entry with a leading dot gains a zero, so ".5"
    // ends as "-0.5". The sign goes on last, which is why adding the handicap in sumOf subtracts
    // it.
    if (entry.isEmpty() || entry == QLatin1String("0"))
        entry = QStringLiteral("0.0");
    else if (entry.startsWith(u'.'))
        entry.prepend(u'0');
    return u'-' + entry;
}

QString totalText(double value)
{
    return u' ' + numbertext::plainForm(value);
}

static double sumOf(const ResultRow& row)
{
    return numbertext::decimalValue(row.time) + numbertext::decimalValue(row.penalty) +
           numbertext::decimalValue(row.handicap);
}

double enteredTotal(const ResultRow& row)
{
    const double time = numbertext::decimalValue(row.time);
    // A time of 0 or below, such as a blank time that reads as 0, is returned as the total by
    // itself; penalty and handicap count only once a positive time stands.
    return time > 0 ? sumOf(row) : time;
}

double reloadedTotal(const ResultRow& row)
{
    return sumOf(row);
}

ResultRows fromTeams(const TeamList& teams, const std::optional<HandicapTable>& table)
{
    ResultRows rows;
    rows.reserve(teams.size());
    for (const Team& team : teams) {
        ResultRow row;
        row.team = team.number;
        row.ropingTeam =
            entrytext::name(team.header) + QStringLiteral(" & ") + entrytext::name(team.heeler);
        const double rating = entrytext::rating(team.header) + entrytext::rating(team.heeler);
        row.ratingTotal = numbertext::plainForm(rating);
        row.handicap = handicapText(table, rating);
        rows.append(row);
    }
    return rows;
}

} // namespace results

namespace resultfile {

QString line(const ResultRow& row)
{
    const QString sep = QStringLiteral(" ; ");
    return u';' + row.team + sep + row.ropingTeam + sep + row.time + sep + row.penalty + sep +
           row.handicap + sep + row.total + sep + row.ratingTotal + sep + row.cumulative;
}

ResultRow parse(const QString& line)
{
    // mid(1) drops the ';' that line() puts first. value(i) gives an empty string for a missing
    // field, so a short line parses with blank fields instead of failing.
    const QStringList f = line.mid(1).split(u';');
    auto field = [&f](int i) { return f.value(i).trimmed(); };
    ResultRow row;
    row.team = field(0);
    row.ropingTeam = field(1);
    row.time = field(2);
    row.penalty = field(3);
    row.handicap = field(4);
    row.total = field(5);
    row.ratingTotal = field(6);
    row.cumulative = field(7);
    return row;
}

std::optional<ResultRows> read(const QString& path)
{
    const auto lines = textfile::readLines(textfile::resolveCase(path));
    if (!lines)
        return std::nullopt;
    ResultRows rows;
    for (const QString& text : *lines) {
        // Blank lines are skipped, so they never become empty rows.
        if (!text.trimmed().isEmpty())
            rows.append(parse(text));
    }
    return rows;
}

bool write(const QString& path, const ResultRows& rows, QString* error)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const ResultRow& row : rows)
        lines.append(line(row));
    return textfile::writeLines(textfile::resolveCase(path), lines, error);
}

} // namespace resultfile
