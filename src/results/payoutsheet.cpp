/*
 * Turns a ranking and the payouts of the places into a sheet of whole-cent prizes, then feeds that
 * sheet to the results grid, a rule text and an export table. build first totals the payouts, then
 * extends the paid cut-off over rows whose total text ties the last paid row. It groups the paid
 * rows by equal cumulative text and shares each group's place payouts with split, handing out odd
 * cents in running order. split also halves each prize between header and heeler. showPrizes and
 * table both read the lines by position, so build keeps them in ranking order.
 */
#include "results/payoutsheet.h"

#include "results/jackpot.h"

#include <QHash>
#include <algorithm>

namespace payoutsheet {

// Example: split(10, 3) gives 4, 3, 3, and split(-10, 3) gives -3, -3, -4. A parts of zero or less
// yields an empty list.
QList<qint64> split(qint64 cents, int parts)
{
    QList<qint64> shares;
    if (parts <= 0)
        return shares;
    // Floor division, so the odd cents are a remainder of 0 .. parts-1 for a negative amount too.
    qint64 each = cents / parts;
    qint64 odd = cents % parts;
    // C++ truncates toward zero: -10 / 3 is -3 and -10 % 3 is -1. The adjustment turns these into
    // each -4 with odd 2.
    if (odd < 0) {
        odd += parts;
        --each;
    }
    shares.reserve(parts);
    for (int i = 0; i < parts; ++i)
        shares.append(each + (i < odd ? 1 : 0));
    return shares;
}

namespace {

// The names of a roping team "HEADER & HEELER".
std::pair<QString, QString> ropers(const QString& ropingTeam)
{
    const QString separator = QStringLiteral(" & ");
    // Only the first " & " separates the two names; without one the whole trimmed text is the
    // header and the heeler is empty.
    const qsizetype at = ropingTeam.indexOf(separator);
    if (at < 0)
        return {ropingTeam.trimmed(), QString()};
    return {ropingTeam.left(at).trimmed(), ropingTeam.mid(at + separator.size()).trimmed()};
}

// The indices are zero-based ranking rows, so placeText(1, 3) gives "2-4".
QString placeText(int first, int last)
{
    if (first == last)
        return QString::number(first + 1);
    return QStringLiteral("%1-%2").arg(first + 1).arg(last + 1);
}

} // namespace

PayoutSheet build(const ResultRows& ranked, const QList<qint64>& payouts,
                  const ResultRows& runningOrder)
{
    PayoutSheet sheet;
    const int places = int(payouts.size());
    // Every place counts toward payoutCents; a place with no ranked row to reach it is also
    // counted as unpaid, e.g. 4 places and 2 rows leave places 3 and 4 unpaid.
    for (int place = 0; place < places; ++place) {
        sheet.payoutCents += payouts[place];
        if (place >= ranked.size()) {
            sheet.unpaidCents += payouts[place];
            ++sheet.unpaidPlaces;
        }
    }
    int cutoff = std::min(int(ranked.size()), places); // rows 0 .. cutoff-1 are paid
    // With no ranked rows or no places the sheet has no lines, only the payout totals.
    if (cutoff == 0)
        return sheet;
    // Rows tying the last paid row's total text join the paid rows, so the cut-off can pass the
    // number of places.
    while (cutoff < ranked.size() &&
           ranked[cutoff].total.trimmed() == ranked[cutoff - 1].total.trimmed())
        ++cutoff;

    // Maps each posted team to its running position; insert replaces the value, so a team posted
    // twice keeps its later position.
    QHash<QString, int> running;
    running.reserve(runningOrder.size());
    for (int i = 0; i < runningOrder.size(); ++i)
        running.insert(runningOrder[i].team.trimmed(), i);
    // Teams missing from the running order come after it, in ranking order.
    QList<int> runningIndex(cutoff);
    for (int row = 0; row < cutoff; ++row)
        runningIndex[row] =
            running.value(ranked[row].team.trimmed(), int(runningOrder.size()) + row);

    // Lines are indexed by ranked row, so line i stays with row i even though each tie group is
    // filled in running order.
    sheet.lines.resize(cutoff);
    int first = 0;
    while (first < cutoff) {
        int last = first;
        // A group is the run of rows whose trimmed cumulative text equals its first row's.
        while (last + 1 < cutoff &&
               ranked[last + 1].cumulative.trimmed() == ranked[first].cumulative.trimmed())
            ++last;
        qint64 shared = 0;
        // Rows that the tie extension added past the last place bring no payout of their own, so
        // the group shares only the payouts of places that exist.
        for (int place = first; place <= last && place < places; ++place)
            shared += payouts[place];
        QList<int> byRunning;
        for (int row = first; row <= last; ++row)
            byRunning.append(row);
        // Example: a tie over places 2-4 sharing 200 cents splits 67, 67, 66, and the two teams
        // that ran earliest get 67.
        std::stable_sort(byRunning.begin(), byRunning.end(),
                         [&](int a, int b) { return runningIndex[a] < runningIndex[b]; });
        const QList<qint64> shares = split(shared, last - first + 1);
        for (int k = 0; k < byRunning.size(); ++k) {
            const int row = byRunning[k];
            PayoutLine& line = sheet.lines[row];
            line.place = placeText(first, last);
            line.team = ranked[row].team.trimmed();
            std::tie(line.header, line.heeler) = ropers(ranked[row].ropingTeam);
            line.prizeCents = shares[k];
            // Example: 1001 cents gives the header 501 and the heeler 500, so each line's halves
            // always add up to its prize.
            const QList<qint64> halves = split(line.prizeCents, 2);
            line.headerCents = halves[0];
            line.heelerCents = halves[1];
            sheet.paidCents += line.prizeCents;
        }
        first = last + 1;
    }
    return sheet;
}

void showPrizes(ResultRows& ranked, const PayoutSheet& sheet)
{
    // Rows past the sheet's lines get an empty prize; ranked must be the same rows, in the same
    // order, that build was given.
    for (qsizetype row = 0; row < ranked.size(); ++row)
        ranked[row].prize =
            row < sheet.lines.size() ? money::format(sheet.lines[row].prizeCents) : QString();
}

QString ruleText()
{
    // Describes in words what build and split do, so the text and the code go together.
    return QStringLiteral(
        "Prizes are paid in whole cents. Tied teams share the payouts of the places they occupy "
        "in equal parts; the odd cents go one each to the tied teams that ran first. Each prize "
        "is split between header and heeler the same way, the odd cent to the header.");
}

ExportTable table(const QString& ropingText, const PayoutSheet& sheet)
{
    ExportTable out;
    out.caption = ropingText;
    out.headers = {QStringLiteral("Place"),  QStringLiteral("Team #"),
                   QStringLiteral("Header"), QStringLiteral("Header's Share"),
                   QStringLiteral("Heeler"), QStringLiteral("Heeler's Share"),
                   QStringLiteral("Prize")};
    // The header and heeler sums equal paidCents, because each line's halves add up to its prize.
    // The cheques plus the unpaid remainder equal the payout total, because every place is either
    // reached by a paid group or counted as unpaid.
    qint64 headers = 0;
    qint64 heelers = 0;
    for (const PayoutLine& line : sheet.lines) {
        out.rows << QStringList{line.place,
                                line.team,
                                line.header,
                                money::format(line.headerCents),
                                line.heeler,
                                money::format(line.heelerCents),
                                money::format(line.prizeCents)};
        headers += line.headerCents;
        heelers += line.heelerCents;
    }
    // The labels of the totals rows sit in column 2, where the print code places them without
    // fitting.
    out.rows << QStringList{QString(),
                            QString(),
                            QStringLiteral("Total of the cheques"),
                            money::format(headers),
                            QString(),
                            money::format(heelers),
                            money::format(sheet.paidCents)};
    if (sheet.unpaidPlaces > 0)
        out.rows << QStringList{
            QString(),
            QString(),
            QStringLiteral("Not paid: %1 place(s) without a team").arg(sheet.unpaidPlaces),
            QString(),
            QString(),
            QString(),
            money::format(sheet.unpaidCents)};
    out.rows << QStringList{QString(),
                            QString(),
                            QStringLiteral("Total payout of the places"),
                            QString(),
                            QString(),
                            QString(),
                            money::format(sheet.payoutCents)};
    return out;
}

} // namespace payoutsheet
