// A label stock read from LABELS.INI into the sheet geometry: the "[Labels]" list, each listed
// stock's section, the fit rules, where the labels go on a page and the scale drawing of the
// sheet.
#include "fuzzinput.h"
#include "labels/labelprint.h"
#include "labels/labelstore.h"
#include "labels/layoutrules.h"
#include "labels/sheetdrawing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzinput::write(data, size, labelstore::fileName());
    // Each stock costs a read of the whole file; a list of thousands would only slow the run.
    constexpr int kMostStocks = 4;
    int stocks = 0;
    for (const labelstore::ListEntry& entry : labelstore::readList(path)) {
        if (++stocks > kMostStocks)
            break;
        LabelStock stock;
        stock.name = entry.stockName();
        entry.description();
        labelstore::shownName(stock.name);
        labelstore::nameProblem(stock.name);
        labelstore::readStock(path, stock);
        for (const layoutrules::Field field : layoutrules::kFields)
            layoutrules::parse(layoutrules::format(field, layoutrules::value(stock, field)));
        labelprint::noRoomMessage(stock);
        labelprint::pageConstants(stock);
        labelprint::positionsPerSheet(stock);
        sheetdrawing::draw(stock, 0, 0);
        layoutrules::fitAcross(stock);
        layoutrules::fitDown(stock);
        sheetdrawing::draw(stock, 0, 0);
    }
    return 0;
}
