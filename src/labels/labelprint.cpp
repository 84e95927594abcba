#include "labels/labelprint.h"

#include "labels/labelstore.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "shell/appcontext.h"
#include "shell/maindatabase.h"

#include <memory>

namespace labelprint {
namespace {

constexpr double kTwipsPerInch = 1440;

QString title()
{
    return QStringLiteral("Select Mailing Labels");
}

} // namespace

QStringList labelLines(const Member& m)
{
    QStringList lines{m.firstName + u' ' + m.lastName, m.address1};
    if (!m.address2.isEmpty())
        lines.append(m.address2);
    lines.append(m.city + QStringLiteral(", ") + m.state + QStringLiteral("  ") + m.zipCode);
    return lines;
}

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

Outcome print(Printer& printer, const LabelStock& stock, const Printer::Font& font,
              const MemberSource& nextMember, Prompter& prompter)
{
    printer.setFont(font);
    // The labels begin on the job's second page.
    printer.printLine(QString());
    printer.newPage();

    const PageConstants k = pageConstants(stock);
    const double labelHeight = stock.labelHeight * kTwipsPerInch;
    Member member;
    bool more = nextMember(member);
    while (more) {
        for (int c = 0; more && c < stock.columns; ++c) {
            for (int r = 0; more && r < stock.rows; ++r) {
                const QStringList lines = labelLines(member);
                const double block = lines.size() * printer.textHeight();
                if (block > labelHeight) {
                    prompter.tell(fontTooLargeMessage(), title(), Prompter::Icon::Warning);
                    printer.endDoc();
                    return Outcome::FontTooLarge;
                }
                printer.setCurrentY(k.y0 + r * k.rowStep + (k.textHeight - block) / 2);
                for (const QString& line : lines) {
                    printer.setCurrentX(k.x0 + c * k.columnStep +
                                        (k.textWidth - printer.textWidth(line)) / 2);
                    printer.printLine(line);
                }
                more = nextMember(member);
            }
        }
        if (more)
            printer.newPage();
    }
    printer.endDoc();
    return Outcome::Printed;
}

MemberSource players(Database& database)
{
    // Ties in the zip code keep the order the members were entered in.
    auto statement = std::make_shared<Statement>(database.prepare(QStringLiteral(
        "SELECT \"First Name\", \"Last Name\", \"Address 1\", \"Address 2\", \"City\", \"State\", "
        "\"Zip Code\" FROM \"Players\" ORDER BY \"Zip Code\", rowid")));
    return [statement](Member& m) {
        if (!statement->step())
            return false;
        QString* fields[] = {&m.firstName, &m.lastName, &m.address1, &m.address2,
                             &m.city,      &m.state,    &m.zipCode};
        for (int i = 0; i < 7; ++i)
            *fields[i] = statement->isNull(i) ? QString() : statement->text(i).trimmed();
        return true;
    };
}

Outcome printMailingLabels(AppContext& ctx, const Printer::Font& font)
{
    LabelStock& stock = ctx.state.labelStock;
    labelstore::readStock(ctx.state.pathOf(labelstore::fileName()), stock);
    if (const QString problem = noRoomMessage(stock); !problem.isEmpty()) {
        ctx.prompter->tell(problem, title(), Prompter::Icon::Warning);
        return Outcome::NoRoom;
    }
    try {
        Database database = maindatabase::open(ctx.state.mainDatabasePath);
        const MemberSource members = players(database);
        const std::unique_ptr<Printer> printer =
            ctx.printing->open(QStringLiteral("Mailing Labels"));
        return print(*printer, stock, font, members, *ctx.prompter);
    } catch (const DatabaseError& error) {
        ctx.prompter->tell(error.message(), title(), Prompter::Icon::Stop);
        return Outcome::Failed;
    }
}

} // namespace labelprint
