#pragma once

#include "platform/printer.h"
#include "shell/programstate.h"
#include "shell/state/tournamentrecord.h"

#include <QStringList>

struct AppContext;

// The announcement flyer of a tournament: the announcement above a dotted cut line and the reply
// form below it, on one letter page laid out in twips.
namespace flyer {

constexpr double kPageWidth = 12240;
constexpr double kPageHeight = 15840;
constexpr double kCutLine = 11520;  // 8 inches down
constexpr double kWrapWidth = 7697; // 12240 - 3460 - 1083

struct Content {
    TournamentRecord tournament;
    ClubDefaults club; // the return address of the reply form
};

// The faces, sizes and frame the flyer is drawn with: the printed page, or the window's preview,
// which keeps the arrangement with larger type and an evenly inset border.
struct Style {
    QString announcementFace; // title, type line, prizes and fee line
    double title, smallerTitle, type, prizes, fee;
    double heading, value, replyHeading, reply; // always Arial
    double borderRight, borderBottom;
};
Style printed();
Style preview();

// "$###0.00": a dollar sign, two decimals, no thousands separators; empty text stays empty.
QString money(const QString& amount);

// The date and time of a tournament in the general date-and-time form ("12/5/2026 9:00:00 AM"),
// the time left out at midnight or when there is none; text that is no date prints as typed.
QString whenText(const QString& date, const QString& time);

// The text broken at spaces into lines no wider than the width in the printer's current font;
// a line break typed into the text always starts a new line.
QStringList wrapped(const Printer& printer, const QString& text, double width = kWrapWidth);

void drawPage(Printer& printer, const Content& content, const Style& style);

// The announcements on an open document, one page each, and the end of the document.
void print(Printer& printer, const Content& content, int copies);

// "Print" of the flyer window: the selected tournament with the club's address, as many copies
// as the copies window asked for.
void printAnnouncements(AppContext& ctx);

} // namespace flyer
