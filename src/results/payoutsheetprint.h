#pragma once

#include "platform/printer.h"
#include "results/payoutsheet.h"

// The printed payout sheet: the lines of the sheet's table, its totals and the rule it applies.
namespace payoutsheetprint {

void print(Printer& printer, const QString& eventName, const QString& ropingText,
           const PayoutSheet& sheet);

} // namespace payoutsheetprint
