#pragma once

#include "platform/printer.h"
#include "results/resultrows.h"

// The printed results: the placed teams with their times, handicap, total and prize, 33 a page.
namespace resultsprint {

constexpr int kTeamsPerPage = 33;

// Shortens a text from its end until it is at most maxWidth wide in the printer's font.
QString shortened(const Printer& printer, QString text, double maxWidth);

void print(Printer& printer, const QString& eventName, const QString& ropingText,
           const ResultRows& rows);

} // namespace resultsprint
