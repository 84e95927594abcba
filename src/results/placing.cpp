/*
 * Reads and writes the one-line progressive file of ";count;current" and ranks the rows of a
 * go-round. rank drops untimed rows when there are several progressions and computes each row's
 * cumulative total. It sorts by that total in thousandths, then by ranking text, and passes each
 * row through rankedRow for display. nextGoRound keeps the ranked order and clears the per-round
 * fields.
 */
#include "results/placing.h"

#include "platform/numbertext.h"
#include "platform/textfile.h"

#include <algorithm>
#include <cmath>

namespace progressivefile {

QString initialLine()
{
    return QStringLiteral(";1;1");
}

QString line(const GoRoundState& state)
{
    return u';' + numbertext::signedForm(state.progressions) + u';' +
           numbertext::signedForm(state.current);
}

std::optional<GoRoundState> read(const QString& path)
{
    const auto lines = textfile::readLines(textfile::resolveCase(path));
    if (!lines)
        return std::nullopt;
    // Only the first line counts, with its first character dropped; a file without lines reads as
    // empty text.
    const QString text = lines->value(0).mid(1);
    const qsizetype semi = text.indexOf(u';');
    GoRoundState state;
    // Whatever wholeValue yields is clamped to 1 to 9; e.g. "; 3; 2" reads as 3 progressions in
    // go-round 2.
    state.progressions =
        std::clamp(numbertext::wholeValue(semi < 0 ? text.trimmed() : text.left(semi).trimmed()), 1,
                   GoRoundState::kMaxProgressions);
    state.current = std::clamp(numbertext::wholeValue(semi < 0 ? QString() : text.mid(semi + 1)), 1,
                               GoRoundState::kMaxProgressions);
    return state;
}

bool writeInitial(const QString& path, QString* error)
{
    return textfile::writeLines(textfile::resolveCase(path), {initialLine()}, error);
}

bool write(const QString& path, const GoRoundState& state, QString* error)
{
    return textfile::writeLines(textfile::resolveCase(path), {line(state)}, error);
}

} // namespace progressivefile

namespace placing {

QString roundCaption(const GoRoundState& state)
{
    if (state.isLast())
        return QStringLiteral("Determine Winner");
    return QStringLiteral("End Round  %1 of %2").arg(state.current).arg(state.progressions);
}

QString completeCaption(const GoRoundState& state)
{
    if (state.isLast())
        return QStringLiteral("Determine Winner");
    return QStringLiteral("Complete Rnd %1").arg(state.current);
}

static bool timed(const ResultRow& row)
{
    return numbertext::decimalValue(row.time) > 0;
}

double rankingTotal(const ResultRow& row, bool singleGoRound)
{
    // In a single go-round an untimed row gets 999, so it ranks after timed rows below that total.
    if (singleGoRound && !timed(row))
        return 999;
    return numbertext::decimalValue(row.cumulative) + numbertext::decimalValue(row.total);
}

QString rankingLine(const ResultRow& row, double cumulative)
{
    const QString sep = QStringLiteral(" ; ");
    QString text = QString::number(std::abs(cumulative), 'f', 3);
    const qsizetype point = text.indexOf(u'.');
    // Pads the whole part to three digits: 7.5 gives "007.500" and -7.5 gives "-007.500".
    if (point < 3)
        text.prepend(QString(3 - point, u'0'));
    if (cumulative < 0)
        text.prepend(u'-');
    const QString columns[] = {row.team,     row.ropingTeam, row.time,       row.penalty,
                               row.handicap, row.total,      row.ratingTotal};
    for (const QString& column : columns)
        text += sep + column.trimmed();
    return text + sep + numbertext::plainForm(cumulative);
}

ResultRow rankedRow(const ResultRow& posted, const GoRoundState& state)
{
    const double cumulative = rankingTotal(posted, state.progressions <= 1);
    ResultRow row = posted;
    row.prize.clear();
    row.cumulative = numbertext::plainForm(cumulative);
    // Only in the last go-round does the total column change. A cumulative 21.4 over a round total
    // of 7.2 shows 21.4, and an untimed 999 shows as 0.
    if (state.isLast()) {
        if (cumulative > numbertext::decimalValue(row.total))
            row.total = results::totalText(cumulative);
        if (numbertext::decimalValue(row.total) == 999)
            row.total = results::totalText(0);
    }
    return row;
}

namespace {

struct Ranked {
    qint64 key; // the cumulative total in thousandths, as the ranking text keeps it
    QString line;
    ResultRow row;
    double cumulative;
};

} // namespace

ResultRows rank(const ResultRows& rows, const GoRoundState& state)
{
    const bool single = state.progressions <= 1;
    QList<Ranked> kept;
    for (const ResultRow& row : rows) {
        // With several progressions untimed rows are dropped; in a single go-round they stay and
        // rank at 999.
        if (!single && !timed(row))
            continue;
        const double c = rankingTotal(row, single);
        // The key is rounded to thousandths, so totals that print alike compare equal despite
        // floating-point noise.
        kept.append({std::llround(c * 1000.0), rankingLine(row, c), row, c});
    }
    // Numeric order of the cumulative total (the text order for every total the "000.000"
    // form can hold, and sound for 1000 and above or below 0); then the line's text, which puts
    // equal totals in team-number text order.
    std::stable_sort(kept.begin(), kept.end(), [](const Ranked& a, const Ranked& b) {
        if (a.key != b.key)
            return a.key < b.key;
        // Compares from the first ';' on, skipping the number, so ties order by team text, then by
        // the later columns.
        const qsizetype sa = a.line.indexOf(u';');
        const qsizetype sb = b.line.indexOf(u';');
        return a.line.mid(sa) < b.line.mid(sb);
    });

    ResultRows ranked;
    ranked.reserve(kept.size());
    for (const Ranked& r : kept)
        ranked.append(rankedRow(r.row, state));
    return ranked;
}

ResultRows nextGoRound(const ResultRows& ranked)
{
    ResultRows next = ranked;
    // The cumulative column is kept, so the next go-round adds its own total to it.
    for (ResultRow& row : next) {
        row.time.clear();
        row.penalty.clear();
        row.total.clear();
        row.prize.clear();
    }
    return next;
}

} // namespace placing
