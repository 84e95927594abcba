// A registration file "R$TRnnn.DAT": header and roper records.
#include "events/registrationfile.h"
#include "fuzzinput.h"
#include "teams/roperrow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzinput::write(data, size, QStringLiteral("R$TR001.DAT"));
    CurrentEvent event;
    if (registrationfile::read(path, event)) {
        // Each raw record is parsed and formatted back on its own, then the same records are
        // turned into rows whose entry text, whole entries and pair times are read.
        for (const QString& record : event.records)
            RoperRecord::parse(record).format();
        for (const RoperRow& row : roperrows::fromRecords(event.records)) {
            row.entryText();
            row.wholeEntries();
            row.pairTimes();
        }
    }
    return 0;
}
