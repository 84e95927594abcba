// A result file "R#trnnnA.DAT", ranked and paid as "Determine Winner" does.
#include "fuzzinput.h"
#include "results/jackpot.h"
#include "results/placing.h"
#include "results/resultrows.h"
#include "teams/handicaptable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzinput::write(data, size, QStringLiteral("R#tr001A.DAT"));
    const std::optional<ResultRows> rows = resultfile::read(path);
    if (!rows)
        return 0;
    // A fixed seven-entry handicap table gives handicap text for each row's rating total, and each
    // row's reloaded total is formatted.
    const HandicapTable table({"0", "0", "0", "0", "1", ".5", "2"});
    for (const ResultRow& row : *rows) {
        results::handicapText(table, row.ratingTotal.toDouble());
        results::totalText(results::reloadedTotal(row));
    }
    // Ranking starts from a default go-round state; the ranked rows are paid three prizes and then
    // passed to the next go-round.
    GoRoundState state;
    ResultRows ranked = placing::rank(*rows, state);
    jackpot::awardPrizes(ranked, {50000, 30000, 20000});
    placing::nextGoRound(ranked);
    return 0;
}
