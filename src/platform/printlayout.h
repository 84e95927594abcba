#pragma once

#include "platform/printer.h"

#include <QString>
#include <initializer_list>

// The page frame shared by the printed team lists: heading lines, the table box and its rules.
namespace printlayout {

constexpr double kPageWidth = 12240;
constexpr double kWidest = 10800;
constexpr double kTableLeft = 720;
constexpr double kTableTop = 2520;
constexpr double kTableWidth = 10602;
constexpr double kTableHeight = 12340;
constexpr double kHeadingTop = 2620;

Printer::Font courier(double size);

// Prints a line centred across the page at the given size, or the smaller size when it is too
// wide; returns the height of the line.
double centred(Printer& printer, const QString& text, double top, double size, double smaller);

// Prints the text at (x, y), leaving the position after it.
void at(Printer& printer, double x, double y, const QString& text);

// The text cut from the end until it fits the width.
QString fitted(const Printer& printer, QString text, double width);

// The box around the table.
void tableBox(Printer& printer);
// The solid rule under the column headings just printed at kHeadingTop.
void headingRule(Printer& printer);
// The column rules; they stop at the bottom of the frame rather than running off the page.
void columnRules(Printer& printer, std::initializer_list<double> xs);
// The dotted rule under a row printed at top.
void rowRule(Printer& printer, double top);

} // namespace printlayout
