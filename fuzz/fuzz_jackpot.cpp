// A jackpot file "R#trnnnJ.DAT": payouts, their sum and the prizes of tied rows.
#include "fuzzinput.h"
#include "results/jackpot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzinput::write(data, size, QStringLiteral("R#tr001J.DAT"));
    const std::optional<JackpotDefinition> def = jackpotfile::read(path);
    if (!def)
        return 0;
    money::format(def->totalPayoutCents());
    ResultRows ranked(4);
    for (ResultRow& row : ranked)
        row.total = row.cumulative = QStringLiteral(" 7.5");
    jackpot::awardPrizes(ranked, jackpot::loadPayouts(path));
    return 0;
}
