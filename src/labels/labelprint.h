#pragma once

#include "labels/labelstock.h"
#include "platform/printer.h"

#include <QStringList>
#include <functional>

class Database;
class Prompter;
struct AppContext;

// Mailing labels: one for every member of the player register, in zip-code order, filled
// column by column on the current stock.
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

// Where the labels of a stock go on the page, in twips.
struct PageConstants {
    double x0, y0; // top left of the first label
    double columnStep, rowStep;
    double textWidth, textHeight; // the area lines and the block are centred in
};
PageConstants pageConstants(const LabelStock& stock);

enum class Outcome { Printed, FontTooLarge, NoRoom, Failed };

// Why labels cannot go on the stock at all, or empty text when they can.
QString noRoomMessage(const LabelStock& stock);

// Lays the labels out on an open document and ends it. A label whose lines are taller than the
// label stops the job there (the labels placed so far still print).
Outcome print(Printer& printer, const LabelStock& stock, const Printer::Font& font,
              const MemberSource& nextMember, Prompter& prompter);

// Reads `Players` once, in its "Bulk Mail" order, for as long as the source is kept.
MemberSource players(Database& database);

// The whole job of the File menu's "Print": reads the current stock from LABELS.INI, opens the
// main database and prints.
Outcome printMailingLabels(AppContext& ctx, const Printer::Font& font);

inline QString fontTooLargeMessage()
{
    return QStringLiteral(
        "Selected Font Is Too Large.  Please Select a Smaller Font from the Change "
        "Font Option of the File Menu");
}

} // namespace labelprint
