/*
 * Turns posted rows into an export table: a caption, fixed headers and one list of cells per row,
 * with every field trimmed. Places are filled in only when ranked is true, and only for rows with
 * a positive time. Prizes are exported only when ranked is true.
 */
#include "results/resultsexport.h"

namespace resultsexport {

namespace {

bool timed(const ResultRow& row)
{
    // A time counts only when it parses as a number above 0; a blank or non-numeric time gets no
    // place.
    bool ok = false;
    const double time = row.time.trimmed().toDouble(&ok);
    return ok && time > 0;
}

} // namespace

ExportTable table(const QString& ropingText, const ResultRows& rows, bool ranked)
{
    ExportTable out;
    out.caption = ropingText;
    out.headers = {QStringLiteral("Place"),       QStringLiteral("Team #"),
                   QStringLiteral("Roping Team"), QStringLiteral("Time"),
                   QStringLiteral("Penalty"),     QStringLiteral("Handicap"),
                   QStringLiteral("Total"),       QStringLiteral("Prize")};
    int place = 0;
    QString lastTotal;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ResultRow& row = rows[i];
        QString shownPlace;
        if (ranked && timed(row)) {
            const QString total = row.total.trimmed();
            // A timed row takes its 1-based position as its place unless its trimmed total equals
            // the previous timed row's total. Totals 5.2, 5.2 and 6.0 in rows 0 to 2 show places
            // 1, 1 and 3. An untimed row leaves place and lastTotal unchanged.
            if (place == 0 || total != lastTotal)
                place = int(i) + 1;
            lastTotal = total;
            shownPlace = QString::number(place);
        }
        out.rows << QStringList{shownPlace,
                                row.team.trimmed(),
                                row.ropingTeam.trimmed(),
                                row.time.trimmed(),
                                row.penalty.trimmed(),
                                row.handicap.trimmed(),
                                row.total.trimmed(),
                                ranked ? row.prize.trimmed() : QString()};
    }
    return out;
}

} // namespace resultsexport
