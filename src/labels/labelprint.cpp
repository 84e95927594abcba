/*
 * Prints mailing labels, and a test page of the label stock read from the label store.
 * printMailingLabels first checks that the stock has labels, opens the main database and builds a
 * member source through chosenMembers. It then asks for the first label position, and print fills
 * the sheets column by column, centring each label's lines and skipping members without an address
 * line. printOutlines draws a numbered box at each position that begins on the sheet. Both
 * functions end the printer document themselves, and a DatabaseError during a mailing run is shown
 * and reported as Failed.
 */
#include "labels/labelprint.h"

#include "labels/labelmembers.h"
#include "labels/labelstore.h"
#include "labels/sheetdrawing.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "shell/appcontext.h"
#include "shell/maindatabase.h"
#include "tournamentdata/tournamentdatabase.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace labelprint {
namespace {

constexpr double kTwipsPerInch = 1440;

QString title()
{
    return QStringLiteral("Select Mailing Labels");
}

} // namespace

Paper sheetPaper(const LabelStock& stock)
{
    return {stock.pageWidth, stock.pageHeight, Paper::Origin::PaperEdge};
}

QStringList labelLines(const Member& m)
{
    // The lines are the names, the first address line (kept even when empty), the second only if
    // present, then "City, ST  zip" with two spaces before the zip.
    QStringList lines{m.firstName + u' ' + m.lastName, m.address1};
    if (!m.address2.isEmpty())
        lines.append(m.address2);
    lines.append(m.city + QStringLiteral(", ") + m.state + QStringLiteral("  ") + m.zipCode);
    return lines;
}

bool hasAddress(const Member& m)
{
    // Address lines holding only whitespace count as missing.
    return !m.address1.trimmed().isEmpty() || !m.address2.trimmed().isEmpty();
}

QString leftOutMessage(int leftOut)
{
    return leftOut == 1
               ? QStringLiteral("1 Member Without an Address Was Left Out")
               : QStringLiteral("%1 Members Without an Address Were Left Out").arg(leftOut);
}

// All six values are in twips. For example, labels 2.625 inches wide with 0.125 inches of column
// spacing give a column step of 2.75 × 1440 = 3960 twips.
PageConstants pageConstants(const LabelStock& s)
{
    // The inner margins enter with these signs: left and top taken off, right and bottom added.
    return {s.marginL * kTwipsPerInch,
            s.marginT * kTwipsPerInch,
            (double(s.labelWidth) + s.columnSpacing) * kTwipsPerInch,
            (double(s.labelHeight) + s.rowSpacing) * kTwipsPerInch,
            (double(s.labelWidth) - s.offSetL + s.offSetR) * kTwipsPerInch,
            (double(s.labelHeight) - s.offSetT + s.offSetB) * kTwipsPerInch};
}

QString noRoomMessage(const LabelStock& s)
{
    // Without a single label on a sheet the job would only ever add blank pages.
    if (s.columns < 1 || s.rows < 1)
        return QStringLiteral("The label stock \"%1\" has no labels on its sheet (%2 columns, %3 "
                              "rows).  Please Edit the stock or Select another one.")
            .arg(s.name)
            .arg(s.columns)
            .arg(s.rows);
    return {};
}

int positionsPerSheet(const LabelStock& stock)
{
    // The count is multiplied in 64 bits and capped at the int maximum, so huge counts from a
    // damaged stock give the maximum rather than wrapping; negative counts count as zero.
    const qint64 positions = qint64(std::max(stock.columns, 0)) * std::max(stock.rows, 0);
    return int(std::min<qint64>(positions, std::numeric_limits<int>::max()));
}

std::optional<int> askFirstPosition(const LabelStock& stock, Prompter& prompter)
{
    const int positions = positionsPerSheet(stock);
    const std::optional<QString> answer = prompter.askText(
        QStringLiteral("Start on which label of the first sheet?  (1 to %1, counted down the "
                       "columns)")
            .arg(positions),
        title(), QStringLiteral("1"));
    if (!answer)
        return std::nullopt;
    const QString text = answer->trimmed();
    // Only plain digits, nine at most so toInt stays in range, give a number. Anything else, such
    // as "+3" or "12a", becomes 0 and fails the range check below.
    bool number = !text.isEmpty();
    for (const QChar c : text)
        number = number && c >= u'0' && c <= u'9';
    const int position = number && text.size() <= 9 ? text.toInt() : 0;
    // A refused answer is told to the operator and ends the job the same way as a cancel, without
    // asking again.
    if (position < 1 || position > positions) {
        prompter.tell(QStringLiteral("Please Enter a Label Position from 1 to %1").arg(positions),
                      title(), Prompter::Icon::Warning);
        return std::nullopt;
    }
    return position;
}

Printed print(Printer& printer, const LabelStock& stock, const Printer::Font& font,
              const MemberSource& source, Prompter& prompter, int firstPosition, bool leadPage)
{
    printer.setFont(font);
    if (leadPage) {
        // The labels begin on the job's second page.
        printer.printLine(QString());
        printer.newPage();
    }
    Printed result;
    // A label of a name and a lone comma reaches nobody.
    const auto nextMember = [&](Member& m) {
        while (source(m)) {
            if (hasAddress(m))
                return true;
            // Every member skipped for lacking an address is counted for the message after
            // printing.
            ++result.leftOut;
        }
        return false;
    };

    const PageConstants k = pageConstants(stock);
    const double labelHeight = stock.labelHeight * kTwipsPerInch;
    // The labels already taken off the first sheet.
    int used = std::clamp(firstPosition, 1, std::max(positionsPerSheet(stock), 1)) - 1;
    Member member;
    bool more = nextMember(member);
    while (more) {
        for (int c = 0; more && c < stock.columns; ++c) {
            for (int r = 0; more && r < stock.rows; ++r) {
                // For example, firstPosition 5 on a sheet of 3 columns by 10 rows sets used to 4.
                // Rows run inside columns, so the first label lands in column 0, row 4.
                if (used > 0) {
                    --used;
                    continue;
                }
                const QStringList lines = labelLines(member);
                const double block = lines.size() * printer.textHeight();
                // The check runs for each label because the number of lines varies between three
                // and four. It ends the document at once, keeping the labels already placed.
                if (block > labelHeight) {
                    prompter.tell(fontTooLargeMessage(), title(), Prompter::Icon::Warning);
                    printer.endDoc();
                    result.outcome = Outcome::FontTooLarge;
                    return result;
                }
                // For example, a text area of 1440 twips holding four lines of 240 twips makes a
                // 960-twip block that starts (1440 − 960) / 2 = 240 twips below the label's top.
                printer.setCurrentY(k.y0 + r * k.rowStep + (k.textHeight - block) / 2);
                for (const QString& line : lines) {
                    printer.setCurrentX(k.x0 + c * k.columnStep +
                                        (k.textWidth - printer.textWidth(line)) / 2);
                    printer.printLine(line);
                }
                more = nextMember(member);
            }
        }
        // A new page is started only while members remain, so a last sheet that fills exactly adds
        // no blank page.
        if (more)
            printer.newPage();
    }
    printer.endDoc();
    return result;
}

void printOutlines(Printer& printer, const LabelStock& stock)
{
    const PageConstants k = pageConstants(stock);
    const double width = stock.labelWidth * kTwipsPerInch;
    const double height = stock.labelHeight * kTwipsPerInch;
    // Only labels that begin on the sheet, and no more a way than the drawing shows: a damaged
    // stock may claim millions of them.
    const double sheetWidth = stock.pageWidth * kTwipsPerInch;
    const double sheetHeight = stock.pageHeight * kTwipsPerInch;
    // With a step of zero or less, every label along that axis would stand on the same spot, so at
    // most one is drawn there.
    const int columns = std::min(k.columnStep > 0 ? stock.columns : std::min(stock.columns, 1),
                                 sheetdrawing::kMostLabels);
    const int rows =
        std::min(k.rowStep > 0 ? stock.rows : std::min(stock.rows, 1), sheetdrawing::kMostLabels);
    printer.setFont({QStringLiteral("Arial"), 7});
    // The loops stop at the first label whose corner falls beyond the sheet's edge.
    for (int c = 0; c < columns && k.x0 + c * k.columnStep < sheetWidth; ++c) {
        for (int r = 0; r < rows && k.y0 + r * k.rowStep < sheetHeight; ++r) {
            const double x = k.x0 + c * k.columnStep;
            const double y = k.y0 + r * k.rowStep;
            printer.box(x, y, x + width, y + height);
            // Numbers count down the columns, as askFirstPosition does; on a 10-row sheet, column
            // 1, row 0 is label 11.
            const qint64 position = qint64(c) * stock.rows + r + 1;
            printer.printAt(x + 60, y + 30, QString::number(position));
        }
    }
    printer.endDoc();
}

namespace {

// Who gets a label as chosen; nothing (after telling why) when the tournament's players cannot be
// read or there are none. The databases stay open in the caller for as long as the source is
// read.
std::optional<MemberSource> chosenMembers(AppContext& ctx, Database& main,
                                          std::optional<Database>& tournament,
                                          const LabelChoices& choices)
{
    // The register source reads straight from main, which printMailingLabels keeps open until
    // printing is done.
    if (choices.who == LabelChoices::Who::EveryMember)
        return labelmembers::players(main, choices.order);
    const labelmembers::TournamentFile file = labelmembers::tournamentFile(ctx.state);
    if (!file.problem.isEmpty()) {
        ctx.prompter->tell(file.problem, title(), Prompter::Icon::Warning);
        return std::nullopt;
    }
    // The tournament database goes into the caller's optional, so it stays open after this
    // function returns.
    tournament.emplace(tournamentdatabase::open(file.path));
    const bool checkedIn = choices.who == LabelChoices::Who::CheckedIn;
    QList<Member> players =
        labelmembers::tournamentPlayers(main, *tournament, checkedIn, choices.order);
    if (players.isEmpty()) {
        const QString name = ctx.state.tournament.record.name;
        ctx.prompter->tell(checkedIn
                               ? QStringLiteral("No Players Are Checked In For %1").arg(name)
                               : QStringLiteral("No Players Have Registered For %1").arg(name),
                           title(), Prompter::Icon::Information);
        return std::nullopt;
    }
    return labelmembers::listed(std::move(players));
}

} // namespace

Outcome printMailingLabels(AppContext& ctx, const Printer::Font& font, const LabelChoices& choices)
{
    LabelStock& stock = ctx.state.labelStock;
    // The stock is read from its file into the program state before each job, so the job uses the
    // stock as it is stored at that moment.
    labelstore::readStock(ctx.state.pathOf(labelstore::fileName()), stock);
    if (const QString problem = noRoomMessage(stock); !problem.isEmpty()) {
        ctx.prompter->tell(problem, title(), Prompter::Icon::Warning);
        return Outcome::NoRoom;
    }
    try {
        Database database = maindatabase::open(ctx.state.mainDatabasePath);
        std::optional<Database> tournament;
        const std::optional<MemberSource> members =
            chosenMembers(ctx, database, tournament, choices);
        if (!members)
            return Outcome::NoPlayers;
        const std::optional<int> first = askFirstPosition(stock, *ctx.prompter);
        if (!first)
            return Outcome::Cancelled;
        const std::unique_ptr<Printer> printer =
            ctx.printing->open(QStringLiteral("Mailing Labels"), sheetPaper(stock));
        const Printed printed =
            print(*printer, stock, font, *members, *ctx.prompter, *first, choices.leadPage);
        // The left-out count is told only after a completed run, not after a stop because the font
        // is too large.
        if (printed.outcome == Outcome::Printed && printed.leftOut > 0)
            ctx.prompter->tell(leftOutMessage(printed.leftOut), title(),
                               Prompter::Icon::Information);
        return printed.outcome;
    } catch (const DatabaseError& error) {
        ctx.prompter->tell(error.message(), title(), Prompter::Icon::Stop);
        return Outcome::Failed;
    }
}

Outcome printTestPage(AppContext& ctx)
{
    LabelStock& stock = ctx.state.labelStock;
    labelstore::readStock(ctx.state.pathOf(labelstore::fileName()), stock);
    if (const QString problem = noRoomMessage(stock); !problem.isEmpty()) {
        ctx.prompter->tell(problem, title(), Prompter::Icon::Warning);
        return Outcome::NoRoom;
    }
    const std::unique_ptr<Printer> printer =
        ctx.printing->open(QStringLiteral("Label Test Page - ") + stock.name, sheetPaper(stock));
    // The test page reports Printed whenever the stock has room, because printOutlines returns no
    // outcome.
    printOutlines(*printer, stock);
    return Outcome::Printed;
}

} // namespace labelprint
