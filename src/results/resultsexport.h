#pragma once

#include "results/resultrows.h"
#include "shell/tableexport.h"

// The results of a go-round as a table to export: the same rows, times and prizes the screen
// and the printed results show.
namespace resultsexport {

// With the final ranking shown, timed teams are placed in the ranking's order, equal totals
// sharing a place; otherwise the Place column stays empty.
ExportTable table(const QString& ropingText, const ResultRows& rows, bool ranked);

} // namespace resultsexport
