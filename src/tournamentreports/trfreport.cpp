/*
 * Writes a section's results as a FIDE Tournament Report File of fixed-column text. Header records
 * carry the tournament name, city, federation, dates, player counts, type and arbiter, then a 132
 * line of round dates, then one 001 line per player in starting-rank order. put places every field
 * by its 1-based columns, padding the line with spaces as needed. Lines end in CRLF and the whole
 * file is encoded as UTF-8.
 */
#include "tournamentreports/trfreport.h"

#include "tournamentreports/reporttext.h"

#include <algorithm>

namespace trfreport {

namespace {

// Puts text into columns `from` to `to` (1-based, inclusive), right-aligned or left-aligned,
// cut to fit.
void put(QString& line, int from, int to, const QString& text, bool right)
{
    // put(line, 5, 8, "12", true) writes "  12" into columns 5 to 8; a shorter line is first
    // padded to column 8, and text wider than the field keeps only its left part.
    const int width = to - from + 1;
    const QString cut = text.left(width);
    const QString field = right ? cut.rightJustified(width) : cut.leftJustified(width);
    if (line.size() < to)
        line = line.leftJustified(to);
    line.replace(from - 1, width, field);
}

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// "132": each round's date above its column of the player lines. The schedule keeps no date per
// round, so every round carries the first day.
QString roundDates(const QDate& day, int rounds)
{
    // Round k, counted from 0, takes columns 92+10k to 99+10k (92 to 99, then 102 to 109, and so
    // on), the same columns as its block in playerLine.
    QString line = QStringLiteral("132");
    for (int k = 0; k < rounds; ++k) {
        const int at = 92 + 10 * k;
        put(line, at, at + 7, day.toString(QStringLiteral("yy/MM/dd")), false);
    }
    return line;
}

} // namespace

// The four-digit year is tried first. Qt reads a two-digit year as 19xx, so years before 1950 move
// up a century: "03/15/24" gives 2024, while "03/15/87" stays 1987.
QDate scheduleDate(const QString& text)
{
    QDate date = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid()) {
        date = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yy"));
        if (date.isValid() && date.year() < 1950)
            date = date.addYears(100);
    }
    return date;
}

// The rating is written only when positive and is capped at 9999. Each round block has the
// opponent's rank in 4 columns, the lowercase colour at +5 and the result code at +7.
QString playerLine(const crosstable::Line& line)
{
    const standings::Entry& e = line.entry;
    QString text = QStringLiteral("001");
    put(text, 5, 8, QString::number(e.rank), true);
    put(text, 15, 47, reporttext::trimmedFullName(e.lastName, e.firstName), false);
    if (e.rating > 0)
        put(text, 49, 52, QString::number(std::min(e.rating, 9999)), true);
    put(text, 58, 68, line.uscfId.trimmed(), true);
    put(text, 81, 84, reporttext::oneDecimal(e.score), true);
    put(text, 86, 89, QString::number(e.place), true);
    for (size_t k = 0; k < line.cells.size(); ++k) {
        const crosstable::Cell& c = line.cells[k];
        const int at = 92 + 10 * int(k);
        const QChar result = playerround::reportCode(c);
        // A round sat out names no opponent and no colour.
        const bool game =
            c.opponentRank > 0 && !c.color.isEmpty() && !QStringLiteral("HFZ").contains(result);
        put(text, at, at + 3, game ? QString::number(c.opponentRank) : QStringLiteral("0000"),
            true);
        put(text, at + 5, at + 5, game ? c.color.toLower() : QStringLiteral("-"), false);
        put(text, at + 7, at + 7, QString(result), false);
    }
    // Trailing blanks are dropped, so the line ends at its last written field.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QByteArray file(const Header& header, const crosstable::Table& table)
{
    QStringList lines;
    lines << QStringLiteral("012 ") + header.tournamentName.trimmed();
    if (!header.city.trimmed().isEmpty())
        lines << QStringLiteral("022 ") + header.city.trimmed();
    if (!header.federation.trimmed().isEmpty())
        lines << QStringLiteral("032 ") + header.federation.trimmed();
    if (header.start.isValid())
        lines << QStringLiteral("042 ") + dateText(header.start);
    if (header.end.isValid())
        lines << QStringLiteral("052 ") + dateText(header.end);
    // 062 counts all players and 072 only those with a positive rating.
    const auto rated = std::count_if(table.lines.begin(), table.lines.end(),
                                     [](const crosstable::Line& l) { return l.entry.rating > 0; });
    lines << QStringLiteral("062 ") + QString::number(table.lines.size());
    lines << QStringLiteral("072 ") + QString::number(rated);
    if (!header.type.isEmpty())
        lines << QStringLiteral("092 ") + header.type;
    if (!header.arbiter.trimmed().isEmpty())
        lines << QStringLiteral("102 ") + header.arbiter.trimmed();
    if (header.start.isValid() && table.rounds > 0)
        lines << roundDates(header.start, table.rounds);
    // Pointers are sorted so the lines are not copied; std::sort is not stable, so lines with
    // equal ranks may come out in any order.
    std::vector<const crosstable::Line*> byRank;
    for (const crosstable::Line& l : table.lines)
        byRank.push_back(&l);
    std::sort(byRank.begin(), byRank.end(),
              [](const auto* a, const auto* b) { return a->entry.rank < b->entry.rank; });
    for (const crosstable::Line* l : byRank)
        lines << playerLine(*l);
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return text.toUtf8();
}

} // namespace trfreport
