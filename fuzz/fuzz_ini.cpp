// An INI file such as "LABELS.INI": every section and key read, one key written back.
#include "fuzzinput.h"
#include "platform/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    IniFile ini(fuzzinput::write(data, size, QStringLiteral("LABELS.INI")));
    for (const QString& section : ini.sections()) {
        for (const QString& key : ini.keys(section))
            ini.read(section, key);
    }
    ini.write(QStringLiteral("Avery - 5161"), QStringLiteral("Rows"), QStringLiteral("10"));
    return 0;
}
