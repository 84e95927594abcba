// A team file "R#trnnn.DAT", with the handicaps and result rows made from it.
#include "fuzzinput.h"
#include "results/resultrows.h"
#include "teams/handicaptable.h"
#include "teams/teamlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzinput::write(data, size, QStringLiteral("R#tr001.DAT"));
    const std::optional<TeamList> teams = teamfile::read(path);
    if (teams) {
        const HandicapTable table({"0", "0", "0", "0", "1", ".5", "2"});
        results::fromTeams(*teams, table);
        results::fromTeams(*teams, std::nullopt);
    }
    return 0;
}
