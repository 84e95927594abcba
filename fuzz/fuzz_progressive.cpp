// A progressive file "R#trnnnP.DAT".
#include "fuzzinput.h"
#include "results/placing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzinput::write(data, size, QStringLiteral("R#tr001P.DAT"));
    const std::optional<GoRoundState> state = progressivefile::read(path);
    // Only a file that reads successfully is formatted back into a line and captioned; an
    // unreadable one ends the run.
    if (state) {
        progressivefile::line(*state);
        placing::roundCaption(*state);
    }
    return 0;
}
