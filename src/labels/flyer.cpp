/*
 * Lays out the tournament announcement flyer on a Printer in twips. Each page is framed by a
 * border, with the title, type, prizes and fee centred at the top and heading blocks below them. A
 * dotted cut line follows, then a mail-in reply form with the club's address. drawPage takes a
 * Style, so one layout serves both the printed page and the scaled preview. print repeats the page
 * once per copy and then ends the document. The helpers return the y where the next line starts,
 * so everything stacks from the top down.
 */
#include "labels/flyer.h"

#include "platform/numbertext.h"
#include "shell/appcontext.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include <memory>

namespace flyer {
namespace {

constexpr double kLeft = 720;
constexpr double kTitleTop = 1080;
constexpr double kGap = 55;       // below the title and the type line
constexpr double kWhenGap = 1444; // from the fee line to "When:"
constexpr double kBlockGap = 315; // between the information blocks
constexpr double kHeadingX = 945; // headings, the reply form's left column
constexpr double kValueX = 3460;  // value lines
constexpr double kValueLift = 31; // a value's bottom above its heading's bottom
constexpr double kReplyX = 6120;  // the reply form's right column (4.25 inches)
// The reply underlines stop 1638 twips short of the page's right edge.
constexpr double kUnderlineEnd = kPageWidth - 1638;

Printer::Font font(const QString& face, double size)
{
    Printer::Font f;
    f.name = face;
    f.size = size;
    return f;
}

Printer::Font arial(double size)
{
    return font(QStringLiteral("Arial"), size);
}

void at(Printer& printer, double x, double y, const QString& text)
{
    printer.moveTo(x, y);
    printer.printInline(text);
}

// Prints the text centred across the page; returns the top of the next line.
double centred(Printer& printer, const QString& text, double top)
{
    // The x is half the space left beside the text; a line of width w starts at (kPageWidth - w) /
    // 2.
    at(printer, (kPageWidth - printer.textWidth(text)) / 2, top, text);
    return top + printer.textHeight();
}

// Title, type line, prizes and fee line; returns the bottom of the fee line.
double announcement(Printer& printer, const TournamentRecord& t, const Style& s)
{
    const QString name = t.name.trimmed();
    printer.setFont(font(s.announcementFace, s.title));
    // A name wider than 10800 twips (7.5 inches) at the title size is printed at the smaller title
    // size instead.
    if (printer.textWidth(name) > 10800)
        printer.setFont(font(s.announcementFace, s.smallerTitle));
    double y = centred(printer, name, kTitleTop) + kGap;

    printer.setFont(font(s.announcementFace, s.type));
    y = centred(printer, t.type.trimmed() + QStringLiteral(" Tournament"), y) + kGap;

    // The second and third prize line up under the first: labels on its left edge, amounts on
    // its right end.
    printer.setFont(font(s.announcementFace, s.prizes));
    const QString first = QStringLiteral("1st Prize:   ") + money(t.firstPrize);
    // Both edges come from the first prize line's width in the prize font, before it is printed.
    const double left = (kPageWidth - printer.textWidth(first)) / 2;
    const double right = left + printer.textWidth(first);
    y = centred(printer, first, y);
    // Pointers to the record's fields avoid copying the amounts.
    const std::pair<const char*, const QString*> others[] = {{"2nd Prize:", &t.secondPrize},
                                                             {"3rd Prize:", &t.thirdPrize}};
    for (const auto& [label, amount] : others) {
        at(printer, left, y, QLatin1String(label));
        const QString shown = money(*amount);
        // Each amount ends where the first prize line ends, so the amounts are right-aligned under
        // it.
        at(printer, right - printer.textWidth(shown), y, shown);
        y += printer.textHeight();
    }

    printer.setFont(font(s.announcementFace, s.fee));
    return centred(
        printer,
        QStringLiteral("(") + money(t.registrationFee) + QStringLiteral(" Entry Fee Required)"), y);
}

// A heading with its value lines, the first standing on the heading's line; returns the bottom
// of the last value line.
double block(Printer& printer, const Style& s, double top, const QString& heading,
             const QStringList& values)
{
    printer.setFont(arial(s.heading));
    const double headingHeight = printer.textHeight();
    at(printer, kHeadingX, top, heading);
    printer.setFont(arial(s.value));
    // The first value line's bottom sits kValueLift above the heading's bottom; with a heading 300
    // high and a value font 240 high, the value starts 29 twips below the heading's top.
    double y = top + headingHeight - printer.textHeight() - kValueLift;
    for (const QString& value : values) {
        at(printer, kValueX, y, value);
        y += printer.textHeight();
    }
    return y;
}

QStringList wrappedValue(Printer& printer, const Style& s, const QString& text)
{
    // The value font is set first because wrapped measures with the printer's current font, using
    // its default width.
    printer.setFont(arial(s.value));
    return wrapped(printer, text);
}

void informationBlocks(Printer& printer, const TournamentRecord& t, const Style& s, double top)
{
    double y = block(printer, s, top, QStringLiteral("When:"), {whenText(t.date, t.time)});

    // The second address line appears only when it is filled; the last line reads "City, ST
    // zip".
    QStringList where{t.location, t.address1};
    if (!t.address2.isEmpty())
        where.append(t.address2);
    where.append(t.city + QStringLiteral(", ") + t.state + QStringLiteral("   ") + t.zipCode);
    y = block(printer, s, y + kBlockGap, QStringLiteral("Where:"), where);

    // A block that is left out adds no gap, so the blocks after it move up.
    if (!t.directions.trimmed().isEmpty())
        y = block(printer, s, y + kBlockGap, QStringLiteral("Directions:"),
                  wrappedValue(printer, s, t.directions));

    // With no first official there is no Officials block, even when later officials are set.
    if (!t.official1.isEmpty()) {
        QStringList officials{t.official1};
        // The third official only ever follows the second.
        if (!t.official2.isEmpty()) {
            officials.append(t.official2);
            if (!t.official3.isEmpty())
                officials.append(t.official3);
        }
        y = block(printer, s, y + kBlockGap, QStringLiteral("Officials:"), officials);
    }

    // The last block's bottom is not needed, since nothing follows it.
    if (!t.comments.trimmed().isEmpty())
        block(printer, s, y + kBlockGap, QStringLiteral("Comments:"),
              wrappedValue(printer, s, t.comments));
}

void replyForm(Printer& printer, const Content& c, const Style& s)
{
    printer.setFont(arial(s.replyHeading));
    double y = kCutLine + kPageHeight / 50.546;
    at(printer, kHeadingX, y, QStringLiteral("Fill Out Form And Return With Check or Money Order"));
    y += printer.textHeight();
    at(printer, kHeadingX, y,
       QStringLiteral("(for ") + money(c.tournament.registrationFee) + QStringLiteral(") To:"));
    y += printer.textHeight();

    printer.setFont(arial(s.reply));
    // Advancing by one line height in the reply font leaves a blank line.
    y += printer.textHeight(); // one empty line
    const ClubDefaults& club = c.club;
    const QString left[] = {club.name, club.address1, club.address2, club.city,
                            club.state + QStringLiteral("  ") + club.zipCode};
    // The empty caption for the second club address line still gets an underline, starting where
    // the others do.
    const char* right[] = {"Name: ", "Address: ", "", "City: ", "State: "};
    // Every blank starts where the longest caption ends, so the five line up.
    const double start = kReplyX + printer.textWidth(QStringLiteral("Address: "));
    QString underline;
    // The underline grows one underscore at a time for as long as it still fits before
    // kUnderlineEnd.
    while (printer.textWidth(underline + u'_') <= kUnderlineEnd - start)
        underline += u'_';
    for (int row = 0; row < 5; ++row) {
        at(printer, kHeadingX, y, left[row]);
        at(printer, kReplyX, y, QLatin1String(right[row]));
        at(printer, start, y, underline);
        y += printer.textHeight();
    }
}

int fullYear(int year, qsizetype digits)
{
    // Two-digit years as the general date reading takes them: 30 to 99 in the 1900s.
    if (digits > 2)
        return year;
    // Two-digit years: 29 gives 2029 and 30 gives 1930. Years of three or four digits are kept as
    // written.
    return year < 30 ? 2000 + year : 1900 + year;
}

QDate readDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return {};
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        // toInt alone would accept a sign or a longer number, so signs, empty parts and parts of
        // more than four characters are refused here.
        if (!ok || parts[i].isEmpty() || parts[i].size() > 4 || parts[i].startsWith(u'-') ||
            parts[i].startsWith(u'+'))
            return {};
    }
    // Parts are month, day and year; an impossible date such as 13/1/24 gives an invalid QDate,
    // which whenText falls back on.
    return QDate(fullYear(numbers[2], parts[2].size()), numbers[0], numbers[1]);
}

QTime readTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Both "9:05" and "9:05:30" are read; anything else gives an invalid time.
    QTime time = QTime::fromString(trimmed, QStringLiteral("H:mm"));
    if (!time.isValid())
        time = QTime::fromString(trimmed, QStringLiteral("H:mm:ss"));
    return time;
}

} // namespace

Style printed()
{
    // The values are positional, in the order of Style's members; the last two are the right and
    // bottom edges of the border.
    return {QStringLiteral("MS Sans Serif"),
            24,
            18,
            18,
            12,
            9.6,
            16,
            12,
            14,
            12,
            kLeft + 10602,
            kLeft + 14035};
}

Style preview()
{
    // The preview page is 3.5 inches high at the window's design height; these are its sizes
    // in points there, turned into points of the full page the layout works in.
    constexpr double k = kPageHeight / (3.5 * 1440);
    constexpr double inset = kPageHeight / 22;
    return {QStringLiteral("Arial"),
            9.6 * k,
            7.2 * k,
            8 * k,
            6 * k,
            6 * k,
            7 * k,
            5 * k,
            5 * k,
            5 * k,
            kPageWidth - inset,
            kPageHeight - inset};
}

QString money(const QString& amount)
{
    if (amount.trimmed().isEmpty())
        return {};
    const double value = numbertext::decimalValue(amount);
    // Rounding is done on the absolute value, so "12.5" gives "$12.50", and an amount that rounds
    // to zero, such as -0.004, prints as "$0.00" without a minus.
    const double cents = std::round(std::abs(value) * 100) / 100;
    return (value < 0 && cents > 0 ? QStringLiteral("-$") : QStringLiteral("$")) +
           QString::number(cents, 'f', 2);
}

QString whenText(const QString& date, const QString& time)
{
    const QDate day = readDate(date);
    const QTime at = readTime(time);
    const bool noTime = time.trimmed().isEmpty();
    // An unreadable date, or a time that is given but unreadable, prints as the raw date and time
    // joined by three blanks.
    if (!day.isValid() || (!noTime && !at.isValid()))
        return (date.trimmed() + QStringLiteral("   ") + time.trimmed()).trimmed();
    const QString dayText = day.toString(QStringLiteral("M/d/yyyy"));
    // Midnight counts as no time: "3/7/24" with "0:00" gives "3/7/2024", while "9:05" gives
    // "3/7/2024 9:05:00 AM".
    if (noTime || at == QTime(0, 0))
        return dayText;
    return dayText + u' ' + at.toString(QStringLiteral("h:mm:ss AP"));
}

QStringList wrapped(const Printer& printer, const QString& text, double width)
{
    QStringList lines;
    QString normalised = text;
    // CR LF and lone CR both become LF before the text is split into paragraphs.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : normalised.split(u'\n')) {
        // Splitting is on single blanks, and a word wider than the width stays whole on its own
        // line; an empty paragraph gives one empty line.
        const QStringList words = paragraph.split(u' ');
        QString line = words.first();
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString longer = line + u' ' + words[i];
            if (printer.textWidth(longer) <= width) {
                line = longer;
            } else {
                lines.append(line);
                line = words[i];
            }
        }
        lines.append(line);
    }
    return lines;
}

void drawPage(Printer& printer, const Content& content, const Style& style)
{
    printer.box(kLeft, kLeft, style.borderRight, style.borderBottom);
    const double feeBottom = announcement(printer, content.tournament, style);
    informationBlocks(printer, content.tournament, style, feeBottom + kWhenGap);
    printer.line(kLeft, kCutLine, style.borderRight, kCutLine, Printer::LineStyle::Dot);
    replyForm(printer, content, style);
}

void print(Printer& printer, const Content& content, int copies)
{
    const Style style = printed();
    // At least one page is printed, even for a copy count of 0 or less.
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        if (copy > 0)
            printer.newPage();
        drawPage(printer, content, style);
    }
    printer.endDoc();
}

void printAnnouncements(AppContext& ctx)
{
    const Content content{ctx.state.tournament.record, ctx.state.club};
    const std::unique_ptr<Printer> printer =
        ctx.printing->open(QStringLiteral("Rodeo Announcement"));
    print(*printer, content, ctx.state.flyer.copiesToPrint());
}

} // namespace flyer
