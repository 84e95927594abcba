/*
 * Builds the wall-pairings rows for one round of the chosen sections and turns them into an export
 * table or printed pages. rows() reads each player's stored round fields, adds the section title
 * and the attendance mark, and sorts the round into a Kind. It then fills each game's opponent
 * names and score from the opponent's own row, found by section and rank. colorText and
 * opponentText give the column texts that both table() and the printed lines use. print() builds
 * every line first so that one type size fits the widest, works out the rows per page from the
 * header height, and heads each page with the first and last last names on it.
 */
#include "tournamentreports/wallpairings.h"

#include "platform/printlayout.h"
#include "rounds/attendance.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/reporttext.h"
#include "tournamentreports/tournamentprint.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>

using reporttext::courier;
using reporttext::exactly;
using reporttext::fullName;
using reporttext::scoreText;

namespace wallpairings {

namespace {

// Type sizes for the rows, the tournament title, the page guide and the small print.
constexpr double kRowSize = 14;
constexpr double kTitleSize = 16;
constexpr double kGuideSize = 20;
constexpr double kSmallSize = 8;
// The margin on each side of the page, in the printer's units.
constexpr double kLeft = 360;
// Column widths, in characters, of the fixed-width printed line; the opponent column also has to
// hold the appended score.
constexpr int kNameWidth = 22;
constexpr int kSectionWidth = 8;
constexpr int kOpponentWidth = 24;

Printer::Font arial(double size, bool bold)
{
    Printer::Font font;
    font.name = QStringLiteral("Arial");
    font.size = size;
    font.bold = bold;
    return font;
}

// An attendance mark wins over the pairing: a requested bye, a withdrawal or a late mark gives its
// kind even when a colour is stored. Without a mark, "-" is the pairing's bye and W or B is a
// game. Anything else is NoGame, including the empty colour of a round that was not read.
Kind kindOf(const QString& mark, const QString& color)
{
    if (mark == QLatin1String("Bye-R"))
        return Kind::RequestedBye;
    if (mark == QLatin1String("W/D"))
        return Kind::Withdrawn;
    if (mark == QLatin1String("Late"))
        return Kind::Late;
    if (color == QLatin1String("-"))
        return Kind::Bye;
    if (color == QLatin1String("W") || color == QLatin1String("B"))
        return Kind::Game;
    return Kind::NoGame;
}

// A row plus the ranks needed to find the opponent's row once all rows are read; both ranks stay 0
// when not read.
struct Read {
    Row row;
    int rank = 0;
    int opponentRank = 0;
};

} // namespace

std::vector<Row> rows(Database& db, const std::vector<int>& sections, int round)
{
    // Nothing is shown without a section, or for a round below 1.
    if (sections.empty() || round < 1)
        return {};
    // Only rounds that have stored fields can be read, so read caps the round asked for. When
    // round > read, board, colour and opponent stay empty.
    const int stored = tournamentdatabase::roundsWithFields(db);
    const int read = std::min(round, stored);
    namespace wall = roundrecords::wall;
    Statement st = roundrecords::wallRounds(db, sections, read);

    // Titles and attendance are read once per section; the attendance map is keyed by the player's
    // rank.
    SectionSettings settings(db);
    std::map<int, QString> titles;
    std::map<int, std::map<int, attendance::Attendance>> absent;
    for (const int s : sections) {
        titles[s] = settings.read(SectionSettings::sectionValue(s, QStringLiteral(" Title")));
        absent[s] = attendance::section(db, s);
    }

    std::vector<Read> found;
    while (st.step()) {
        Read r;
        r.row.section = int(st.integer(wall::Section));
        r.rank = int(st.integer(wall::Rank));
        r.row.lastName = st.text(wall::LastName);
        r.row.firstName = st.text(wall::FirstName);
        r.row.sectionTitle = titles[r.row.section].trimmed();
        // Each round takes PerRound consecutive columns starting at RoundsFrom. For example, if
        // PerRound were 6, round 3's field 2 would be at RoundsFrom + 14.
        const auto column = [&](int k, int field) {
            return wall::RoundsFrom + wall::PerRound * (k - 1) + field;
        };
        // The running score after the last round posted before this one; a bye keeps it.
        std::optional<double> before;
        // The loop stops before the round asked for and never goes past read, because later round
        // columns were not selected. The last non-null total it meets becomes the score.
        for (int k = 1; k < std::min(round, read + 1); ++k) {
            if (!st.isNull(column(k, wall::RoundTotal)))
                before = st.real(column(k, wall::RoundTotal));
        }
        // When no earlier round has a total, the stored overall score is used only if the round
        // lies beyond the stored rounds; otherwise the score is 0.
        r.row.score =
            before.value_or(round > read && !st.isNull(wall::Score) ? st.real(wall::Score) : 0);
        QString color;
        // Board, colour and opponent are read only for a stored round.
        if (round <= read) {
            color = st.text(column(round, wall::RoundColour)).trimmed().toUpper();
            r.row.board = int(st.integer(column(round, wall::RoundBoard)));
            r.row.opponentLastName = st.text(column(round, wall::RoundOpponentLastName));
            r.row.opponentFirstName = st.text(column(round, wall::RoundOpponentFirstName));
            r.opponentRank = int(st.integer(column(round, wall::RoundOpponent)));
        }
        // A player with no attendance record has no mark, so his kind follows the colour alone.
        const auto& marksOf = absent[r.row.section];
        const auto a = marksOf.find(r.rank);
        const QString mark =
            a == marksOf.end() ? QString() : attendance::roundMark(a->second, round);
        r.row.kind = kindOf(mark, color);
        // The colour is kept only for games, so a bye's "-" never reaches the output.
        if (r.row.kind == Kind::Game)
            r.row.color = color;
        found.push_back(std::move(r));
    }

    // The pointers into found stay valid because found is not changed after this point. A repeated
    // section and rank replaces the earlier entry.
    std::map<std::pair<int, int>, const Row*> byRank;
    for (const Read& r : found)
        byRank[{r.row.section, r.rank}] = &r.row;
    std::vector<Row> out;
    out.reserve(found.size());
    for (const Read& r : found) {
        Row row = r.row;
        if (row.kind == Kind::Game) {
            // His record's names, as the other lines show them.
            const auto opponent = byRank.find({row.section, r.opponentRank});
            // When the opponent's rank matches no row that was read, the names stored with the
            // round stay and the opponent score stays 0.
            if (opponent != byRank.end()) {
                row.opponentLastName = opponent->second->lastName;
                row.opponentFirstName = opponent->second->firstName;
                row.opponentScore = opponent->second->score;
            }
        } else {
            // Every non-game clears its board and opponent, so a stored pairing that an attendance
            // mark overrode shows no stale board or name.
            row.board = 0;
            row.opponentLastName.clear();
            row.opponentFirstName.clear();
        }
        out.push_back(std::move(row));
    }
    return out;
}

// A section's last paired round is taken as openRound minus 1. The maximum over the sections is
// never below 1, even with no sections.
int latestPairedRound(Database& db, const std::vector<int>& sections)
{
    int latest = 1;
    for (const int s : sections)
        latest = std::max(latest, attendance::openRound(db, s) - 1);
    return latest;
}

QString colorText(const Row& row)
{
    switch (row.kind) {
    case Kind::Game:
        // Only a game reaches this case, and a game's colour is W or B, so anything other than W
        // is Black.
        return row.color == QLatin1String("W") ? QStringLiteral("White") : QStringLiteral("Black");
    case Kind::Bye:
        return QStringLiteral("BYE");
    case Kind::RequestedBye:
        return QStringLiteral("Requested bye");
    case Kind::Withdrawn:
        return QStringLiteral("Withdrawn");
    case Kind::Late:
        return QStringLiteral("Not yet entered");
    case Kind::NoGame:
        break;
    }
    return QStringLiteral("No game");
}

QString opponentText(const Row& row)
{
    // Every non-game has an empty opponent column.
    if (row.kind != Kind::Game)
        return {};
    return fullName(row.opponentLastName, row.opponentFirstName) + QStringLiteral(" (") +
           scoreText(row.opponentScore) + u')';
}

ExportTable table(const std::vector<Row>& rows, const QString& caption)
{
    ExportTable t;
    t.caption = caption;
    t.headers =
        QStringList{QStringLiteral("Player"), QStringLiteral("Score"), QStringLiteral("Section"),
                    QStringLiteral("Board"),  QStringLiteral("Color"), QStringLiteral("Opponent")};
    // The cells follow the header order; a board of 0 gives an empty cell.
    for (const Row& r : rows)
        t.rows << QStringList{fullName(r.lastName, r.firstName),
                              scoreText(r.score),
                              r.sectionTitle,
                              r.board > 0 ? QString::number(r.board) : QString(),
                              colorText(r),
                              opponentText(r)};
    return t;
}

namespace {

// The printed line: name and section cut or padded to their widths, the board right-aligned in 3
// characters, then for a game a 5-wide colour and the opponent, and otherwise the kind's text.
QString rowLine(const Row& r)
{
    QString opponent;
    if (r.kind == Kind::Game) {
        const QString score = QStringLiteral(" (") + scoreText(r.opponentScore) + u')';
        // The opponent's name is cut so that name and score together fit kOpponentWidth. For
        // example, a one-character score gives " (3)", which is 4 characters and leaves 20 for the
        // name.
        opponent = fullName(r.opponentLastName, r.opponentFirstName)
                       .left(kOpponentWidth - int(score.size())) +
                   score;
    }
    const QString board = r.board > 0 ? QString::number(r.board) : QString();
    const QString color = r.kind == Kind::Game ? colorText(r) : QString();
    QString line = exactly(fullName(r.lastName, r.firstName), kNameWidth) + u' ' +
                   exactly(r.sectionTitle, kSectionWidth) + u' ' + board.rightJustified(3) + u' ';
    if (r.kind == Kind::Game)
        return line + color.leftJustified(5) + u' ' + opponent;
    return line + colorText(r);
}

QString headings()
{
    // Each heading is padded one past its column width to cover the separating space. " Bd " spans
    // the 3-wide board and its space, which keeps the headings aligned with rowLine.
    return QStringLiteral("Player").leftJustified(kNameWidth + 1) +
           QStringLiteral("Section").leftJustified(kSectionWidth + 1) + QStringLiteral(" Bd ") +
           QStringLiteral("Color Opponent (score)");
}

// One line of the header: its type and its text.
struct HeaderLine {
    double size;
    bool bold;
    QString text;
};

std::vector<HeaderLine> headerLines(const tournamentprint::Heading& heading, const QString& guide)
{
    // The held date comes first on the dates line, and only when it is valid.
    QString dates = QStringLiteral("Printed ") + tournamentprint::printedDate(heading.printed);
    if (heading.held.isValid())
        dates = tournamentprint::printedDate(heading.held) + QStringLiteral("     ") + dates;
    // Four lines: tournament, report title, dates and guide. The guide may be empty.
    return {{kTitleSize, true, heading.tournament.trimmed()},
            {kRowSize, true, heading.title.trimmed()},
            {kSmallSize, false, dates},
            {kGuideSize, true, guide}};
}

// Centred, in smaller type or cut when the page is too narrow for it.
void centred(Printer& printer, double y, const QString& text)
{
    // The width is the page between the two margins. The font is first reduced toward kSmallSize,
    // then the text is cut to that width.
    const double width = printer.pageWidth() - 2 * kLeft;
    Printer::Font font = printer.font();
    font.size = reporttext::fittingSize(printer, font, {text}, width, kSmallSize);
    printer.setFont(font);
    const QString shown = printlayout::fitted(printer, text, width);
    printer.printAt((printer.pageWidth() - printer.textWidth(shown)) / 2, y, shown);
}

// The height of everything above the first row.
double headerBottom(Printer& printer, const std::vector<HeaderLine>& lines, double rowSize)
{
    // This must advance exactly as header() does, so that print()'s top matches where header()
    // stops. The final 1.5 heading heights cover the headings row, its rule and a gap.
    double y = tournamentprint::kHeaderTop;
    for (const HeaderLine& line : lines) {
        // The font is set before each textHeight call because the height depends on the font.
        printer.setFont(arial(line.size, line.bold));
        y += printer.textHeight() * 1.3;
    }
    printer.setFont(courier(rowSize, true));
    return y + printer.textHeight() * 1.5;
}

void header(Printer& printer, const std::vector<HeaderLine>& lines, double rowSize)
{
    double y = tournamentprint::kHeaderTop;
    for (const HeaderLine& line : lines) {
        printer.setFont(arial(line.size, line.bold));
        // The height is read before centred() runs, because centred() can change the font size.
        const double height = printer.textHeight();
        centred(printer, y, line.text);
        y += height * 1.3;
    }
    printer.setFont(courier(rowSize, true));
    // The headings are cut only to the page width minus the left margin.
    printer.printAt(kLeft, y,
                    printlayout::fitted(printer, headings(), printer.pageWidth() - kLeft));
    y += printer.textHeight() * 1.2;
    printer.line(kLeft, y, printer.pageWidth() - kLeft, y);
}

void footer(Printer& printer, int page, int pages)
{
    printer.setFont(courier(kSmallSize, true));
    // The footer sits 1.5 small-line heights above the bottom of the page.
    const double y = printer.pageHeight() - 1.5 * printer.textHeight();
    printer.printAt(tournamentprint::kFooterLeft, y, QStringLiteral("Corravin "));
    const QString number = QStringLiteral("Page %1 of %2").arg(page).arg(pages);
    // The page number is right-aligned at the same inset as the left footer text.
    printer.printAt(printer.pageWidth() - tournamentprint::kFooterLeft - printer.textWidth(number),
                    y, number);
}

} // namespace

void print(Printer& printer, const tournamentprint::Heading& heading, const std::vector<Row>& rows)
{
    // lines[0] is the headings row, so row i is lines[i + 1]. All lines are measured together so
    // that one size fits the widest.
    QStringList lines{headings()};
    for (const Row& r : rows)
        lines << rowLine(r);
    const double rowSize = reporttext::fittingSize(printer, courier(kRowSize, true), lines,
                                                   printer.pageWidth() - 2 * kLeft);
    // The header height depends on the fonts, not on the guide's text, so an empty guide gives the
    // top for every page.
    const double top = headerBottom(printer, headerLines(heading, QString()), rowSize);
    printer.setFont(courier(kSmallSize, true));
    // The bottom leaves 2.5 small-line heights for the footer.
    const double bottom = printer.pageHeight() - 2.5 * printer.textHeight();
    printer.setFont(courier(rowSize, true));
    const double rowHeight = printer.textHeight() * 1.15;
    // At least one row goes on each page. For example, 700 units of space with 50-unit rows gives
    // 14 rows per page.
    const size_t perPage = size_t(std::max(1.0, (bottom - top) / rowHeight));
    // Ceiling division; with no rows, one page is still printed with its header and footer.
    const size_t pages = std::max<size_t>(1, (rows.size() + perPage - 1) / perPage);
    const double right = printer.pageWidth() - kLeft;
    for (size_t page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        const size_t first = page * perPage;
        const size_t last = std::min(rows.size(), first + perPage);
        QString guide;
        // A page with no rows gets an empty guide.
        if (first < last)
            guide = rows[first].lastName.trimmed() + QStringLiteral("  \u2013  ") +
                    rows[last - 1].lastName.trimmed();
        header(printer, headerLines(heading, guide), rowSize);
        printer.setFont(courier(rowSize, true));
        double y = top;
        for (size_t i = first; i < last; ++i, y += rowHeight) {
            printer.printAt(kLeft, y,
                            printlayout::fitted(printer, lines[qsizetype(i) + 1], right - kLeft));
            // The dotted rule is drawn a fixed 20 units above the next row's position.
            const double rule = y + rowHeight - 20;
            printer.line(kLeft, rule, right, rule, Printer::LineStyle::Dot);
        }
        footer(printer, int(page) + 1, int(pages));
    }
    printer.endDoc();
}

} // namespace wallpairings
