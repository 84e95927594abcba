// An exception file "R#trnnnE.DAT": read as lines and shown as they are.
#include "fuzzinput.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzinput::write(data, size, QStringLiteral("R#tr001E.DAT"));
    const std::optional<QStringList> lines = textfile::readLines(path);
    if (lines)
        static_cast<void>(lines->join(u'\n'));
    return 0;
}
