// A handicap file "R@trnnn.DAT", looked up for every total.
#include "fuzzinput.h"
#include "teams/handicaptable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzinput::write(data, size, QStringLiteral("R@tr001.DAT"));
    const std::optional<HandicapTable> table = HandicapTable::load(path);
    if (table) {
        // Totals run from -1 to three past the last entry, so lookups below zero and beyond the
        // table are tried as well as each real one.
        for (int total = -1; total < table->entries().size() + 3; ++total)
            table->adjustmentForTotal(total);
    }
    return 0;
}
