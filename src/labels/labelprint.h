#pragma once

#include "platform/printer.h"
#include "shell/state/labelstate.h"

#include <QStringList>
#include <functional>
#include <optional>

class Prompter;
struct AppContext;

// Mailing labels: one for every member of the player register (or the current tournament's
// players) who has an address, in zip-code or name order, filled column by column on the current
// stock.
namespace labelprint {

struct Member {
    QString firstName;
    QString lastName;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zipCode;
};

// Hands out the next member; false when there is none.
using MemberSource = std::function<bool(Member&)>;

QStringList labelLines(const Member& member);
// Whether there is a street line to send anything to; a member without one gets no label.
bool hasAddress(const Member& member);

// The stock's sheet, its labels placed from the sheet's edge as the stock measures them.
Paper sheetPaper(const LabelStock& stock);

// Where the labels of a stock go on the sheet, in twips from its edge.
struct PageConstants {
    double x0, y0; // top left of the first label
    double columnStep, rowStep;
    double textWidth, textHeight; // the area lines and the block are centred in
};
PageConstants pageConstants(const LabelStock& stock);

enum class Outcome { Printed, FontTooLarge, NoRoom, NoPlayers, Failed, Cancelled };

struct Printed {
    Outcome outcome = Outcome::Printed;
    int leftOut = 0; // members without an address, given no label
};

// What the operator is told after the labels when members were left out.
QString leftOutMessage(int leftOut);

// Why labels cannot go on the stock at all, or empty text when they can.
QString noRoomMessage(const LabelStock& stock);

// The labels of one sheet. Positions are numbered from 1 down the columns, the order the labels
// are filled in, so position rows + 1 is the top of the second column.
int positionsPerSheet(const LabelStock& stock);
// Asks on which position of the first sheet to start, so a partly used sheet can go in first.
// Nothing when the operator cancels, or types a position the sheet does not have (after saying
// so).
std::optional<int> askFirstPosition(const LabelStock& stock, Prompter& prompter);

// Lays the labels out on an open document and ends it, the first label at the given position of
// the first sheet, after an empty lead page unless it is left out. Members without an address
// are passed over and counted. A label whose lines are taller than the label stops the job there
// (the labels placed so far still print).
Printed print(Printer& printer, const LabelStock& stock, const Printer::Font& font,
              const MemberSource& nextMember, Prompter& prompter, int firstPosition = 1,
              bool leadPage = true);

// The test page: the outline of every label of the stock, numbered by position, on one page, so
// the operator can hold it against a sheet before printing the run.
void printOutlines(Printer& printer, const LabelStock& stock);

// The whole job of the File menu's "Print": reads the current stock from LABELS.INI, reads who
// gets a label as chosen (the tournament's players from its database), asks for the first
// label's position and prints; then says how many members had no address.
Outcome printMailingLabels(AppContext& ctx, const Printer::Font& font,
                           const LabelChoices& choices = {});
// "Print Test Page": the outlines of the current stock as LABELS.INI has it.
Outcome printTestPage(AppContext& ctx);

inline QString fontTooLargeMessage()
{
    return QStringLiteral(
        "Selected Font Is Too Large.  Please Select a Smaller Font from the Change "
        "Font Option of the File Menu");
}

} // namespace labelprint
