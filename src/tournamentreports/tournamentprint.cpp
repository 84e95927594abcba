/*
 * Prints the pairing list and the section summary inside a Pages frame that puts a header at the
 * top of each page and a footer at the bottom, and breaks pages by counting lines. A caller builds
 * Pages with a callback for the column headings, calls entry(n) before each entry's n lines,
 * prints them with line and emptyLine, and calls finish once at the end. The first page is started
 * lazily by the first entry, because the line count begins past the limit. The functions for the
 * windows read everything from the database first, then open a print job named by jobTitle and
 * pass the data to the printing functions.
 */
#include "tournamentreports/tournamentprint.h"

#include "platform/printlayout.h"
#include "rounds/attendance.h"
#include "rounds/roundplay.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/reporttext.h"
#include "tournamentreports/trfreport.h"

#include <QLocale>

using reporttext::blanks;
using reporttext::courier;
using reporttext::exactly;
using reporttext::fullName;
using reporttext::ratingText;
using reporttext::scoreText;
namespace every = roundrecords::every;

namespace tournamentprint {

namespace {

// Point sizes: 12 for the body lines, 8 for the round labels and the footer.
constexpr double kBodySize = 12;
constexpr double kLabelSize = 8;

// A rank half of a game: "(" + rank + ") ___ " right-aligned in 10.
QString rankCell(int rank)
{
    // Rank 5 gives "(5) ___ ", eight characters, padded on the left to "  (5) ___ "; a rank too
    // long to fit is not cut, so it widens the line.
    return (u'(' + QString::number(rank) + QStringLiteral(") ___ ")).rightJustified(10);
}

// A blank id prints as eight zeros; an all-digit id is zero-padded on the left to eight ("1234"
// gives "00001234"); an id with any other character is printed trimmed and unpadded.
QString uscfText(const QString& id)
{
    const QString t = id.trimmed();
    if (t.isEmpty())
        return QStringLiteral("00000000");
    for (const QChar c : t) {
        if (!c.isDigit())
            return t;
    }
    return t.rightJustified(8, u'0');
}

// Centres on the fixed kPageWidth, not on the printer's own page width as centredWithin does.
void centred(Printer& printer, const QString& text)
{
    printer.setCurrentX((kPageWidth - printer.textWidth(text)) / 2);
    printer.printLine(text);
}

// The fixed headings of the pairing list, laid out to stand over the columns that gameLine builds.
void pairingHeadings(Pages& pages)
{
    pages.line(blanks(19) + QStringLiteral("White") + blanks(33) + QStringLiteral("Black"));
    pages.emptyLine();
    pages.line(QStringLiteral(
        "   Board     Name            Rank                  Name            Rank       "));
    pages.emptyLine();
}

void summaryHeadings(Pages& pages)
{
    Printer& p = pages.printer();
    // Prints one label over each of seven round columns, 864 apart, in the small type. It moves
    // down by the small type's height and then restores the body font for the lines that follow.
    const auto labels = [&p](const QString& text, double firstX) {
        p.setFont(courier(kLabelSize));
        const double y = p.currentY();
        for (int i = 0; i < 7; ++i)
            p.printAt(firstX + 864 * i, y, text);
        p.moveTo(0, y + p.textHeight());
        p.setFont(courier(kBodySize));
    };
    labels(QStringLiteral("ROUND"), 5292);
    pages.line(QStringLiteral(
        "   NO.  Player's Full Name   Rating   1     2     3     4     5     6     7  "));
    labels(QStringLiteral("Col Opp"), 5184);
    // The rule sits a little below the second row of labels, and the first entry starts below the
    // rule.
    const double rule = p.currentY() + 72;
    p.line(360, rule, 11520, rule);
    p.moveTo(0, rule + 144);
}

// A heading line centred on the printable width, in smaller type or cut when it is too long;
// it takes a 12-point line whatever its size.
void centredWithin(Printer& printer, const QString& text)
{
    // The line height is taken before the font changes, so the line always advances by a 12-point
    // line even when the text is printed smaller.
    const double width = printer.pageWidth();
    const double y = printer.currentY();
    const double lineHeight = printer.textHeight();
    // The text is first set in smaller type; fitted then cuts whatever is still too wide.
    printer.setFont(
        courier(reporttext::fittingSize(printer, courier(kBodySize), {text}, width, 8)));
    const QString shown = printlayout::fitted(printer, text, width);
    // The max keeps text that still overflows from starting left of the margin.
    printer.printAt(std::max(0.0, (width - printer.textWidth(shown)) / 2), y, shown);
    printer.setFont(courier(kBodySize));
    printer.moveTo(0, y + lineHeight);
}

// An invalid QVariant for a NULL column lets callers tell a missing value from a stored zero.
QVariant columnOrNull(const Statement& st, int column)
{
    return st.isNull(column) ? QVariant() : st.value(column);
}

} // namespace

// A fixed US English locale keeps day and month names the same whatever the system's locale; the
// format puts two spaces after the weekday.
QString printedDate(const QDate& date)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("dddd  MMMM d, yyyy"));
}

QDate heldOn(const QString& scheduleDate)
{
    return trfreport::scheduleDate(scheduleDate);
}

// simplified also collapses runs of inner whitespace; an empty tournament name leaves the
// document's name alone.
QString jobTitle(const QString& tournament, const QString& document)
{
    const QString name = tournament.simplified();
    return name.isEmpty() ? document : name + QStringLiteral(" - ") + document;
}

QString sectionName(int section, const QString& title)
{
    const QString t = title.trimmed();
    return t.isEmpty() ? QStringLiteral("Section %1").arg(section) : t;
}

// ---- Pages --------------------------------------------------------------------------------

Pages::Pages(Printer& printer, QString title, const QDate& date,
             std::function<void(Pages&)> headings)
    : printer_(printer), title_(std::move(title)), date_(printedDate(date)),
      headings_(std::move(headings))
{
}

// date_ stays empty when the tournament has no date, and headingHeader then prints a blank line in
// its place.
Pages::Pages(Printer& printer, Heading heading, std::function<void(Pages&)> headings)
    : printer_(printer), title_(heading.title.trimmed()),
      date_(heading.held.isValid() ? printedDate(heading.held) : QString()),
      heading_(std::move(heading)), headings_(std::move(headings))
{
}

// Only the heading frame cuts lines, and then only to the width that remains from the current X
// position.
void Pages::line(const QString& text)
{
    if (heading_)
        printer_.printLine(
            printlayout::fitted(printer_, text, printer_.pageWidth() - printer_.currentX()));
    else
        printer_.printLine(text);
}

// Advances by the height of the current font.
void Pages::emptyLine()
{
    printer_.moveTo(0, printer_.currentY() + printer_.textHeight());
}

// The line count restarts at the header's share, so the lines of each page are counted from below
// its header.
void Pages::header()
{
    if (heading_) {
        headingHeader();
        return;
    }
    printer_.setFont(courier(kBodySize));
    printer_.moveTo(0, kHeaderTop);
    centred(printer_, title_);
    emptyLine();
    centred(printer_, date_);
    emptyLine();
    headings_(*this);
    lines_ = kHeaderLines;
}

// Three centred lines: tournament, title and date. A missing date is kept as a blank line so that
// the lines below do not move up.
void Pages::headingHeader()
{
    printer_.setFont(courier(kBodySize));
    printer_.moveTo(0, kHeaderTop);
    centredWithin(printer_, heading_->tournament.trimmed());
    emptyLine();
    centredWithin(printer_, title_);
    emptyLine();
    if (date_.isEmpty())
        emptyLine();
    else
        centredWithin(printer_, date_);
    emptyLine();
    headings_(*this);
    // Two lines more than the other header.
    lines_ = kHeaderLines + 2;
}

// The footer stands one and a half small-type lines above the page's bottom edge. Only the heading
// frame prints the day on the right, aligned to the right margin.
void Pages::footer()
{
    printer_.setFont(courier(kLabelSize, true));
    const double y = printer_.pageHeight() - 1.5 * printer_.textHeight();
    printer_.printAt(kFooterLeft, y, QStringLiteral("Corravin "));
    if (heading_) {
        const QString printed = QStringLiteral("Printed ") + printedDate(heading_->printed);
        printer_.printAt(printer_.pageWidth() - kFooterLeft - printer_.textWidth(printed), y,
                         printed);
    }
    printer_.setFont(courier(kBodySize));
}

void Pages::entry(int lines)
{
    if (lines_ > kLineLimit) {
        if (started_) {
            footer();
            printer_.newPage();
        }
        started_ = true;
        header();
    }
    lines_ += lines;
}

// finish must come last, exactly once; the footer closes the page that is still open.
void Pages::finish()
{
    // A document without entries still shows what it is.
    if (!started_)
        header();
    footer();
    printer_.endDoc();
}

// ---- Pairing list -------------------------------------------------------------------------

std::vector<ListedGame> listedGames(Database& db, int section, int round)
{
    // A round that the database does not hold gives no games rather than an error.
    std::vector<ListedGame> games;
    if (!tournamentdatabase::hasRound(db, round))
        return games;
    Statement st = roundrecords::boardGames(db, section, round);
    while (st.step())
        games.push_back({int(st.integer(0)), fullName(st.text(1), st.text(2)), int(st.integer(3)),
                         fullName(st.text(4), st.text(5)), int(st.integer(6))});
    return games;
}

// Each half is the name field from exactly plus the 10-wide rank cell. White's field starts with
// the board number right-aligned in 6 and two blanks; Black's starts with eight blanks.
QString gameLine(int board, const QString& whiteName, int whiteRank, const QString& blackName,
                 int blackRank)
{
    const QString white =
        exactly(QString::number(board).rightJustified(6) + blanks(2) + whiteName, 28) +
        rankCell(whiteRank);
    const QString black = exactly(blanks(8) + blackName, 28) + rankCell(blackRank);
    return white + black;
}

// "Smith, Ann (12) bye": the name is cut at 40 characters, while the rank and the reason are never
// cut.
QString notPlayingLine(const QString& lastName, const QString& firstName, int rank,
                       const QString& why)
{
    constexpr int kName = 40;
    return QStringLiteral("%1 (%2) %3")
        .arg(fullName(lastName, firstName).left(kName))
        .arg(rank)
        .arg(why);
}

// A player with the pairing's "-" who also holds an attendance mark for the round is skipped in
// the first loop, so he appears only once, under his mark. The absences that follow come in rank
// order, since the map is sorted by rank.
QStringList notPlaying(Database& db, int section, int round)
{
    QStringList out;
    const std::map<int, attendance::Attendance> absent = attendance::section(db, section);
    const auto markOf = [&absent, round](int rank) {
        const auto a = absent.find(rank);
        return a == absent.end() ? QString() : attendance::roundMark(a->second, round);
    };
    const auto line = notPlayingLine;
    // The pairing's bye first, straight after the games, as the pairing gave it.
    if (tournamentdatabase::hasRound(db, round)) {
        namespace column = roundrecords::column;
        Statement st = roundrecords::sectionRound(db, section, round, {.rankedOnly = true});
        while (st.step()) {
            const int rank = int(st.integer(column::Rank));
            if (st.text(column::Colour).trimmed() == QLatin1String("-") && markOf(rank).isEmpty())
                out << line(st.text(column::LastName), st.text(column::FirstName), rank,
                            QStringLiteral("bye"));
        }
    }
    // Unmarked and "Late" players are playing the round, so neither is listed. "W/D" reads as
    // withdrawn and every other mark as a requested bye; a rank with no player record is skipped.
    for (const auto& [rank, a] : absent) {
        const QString mark = markOf(rank);
        if (mark.isEmpty() || mark == QLatin1String("Late"))
            continue;
        Statement st = roundrecords::playerByRank(db, section, rank);
        if (st.step())
            out << line(st.text(roundrecords::player::LastName),
                        st.text(roundrecords::player::FirstName), rank,
                        mark == QLatin1String("W/D") ? QStringLiteral("withdrawn")
                                                     : QStringLiteral("requested bye"));
    }
    return out;
}

void printPairingList(Printer& printer, const QString& title, const QDate& date,
                      const std::vector<ListedGame>& games, const QStringList& notPlaying)
{
    Pages pages(printer, title.trimmed(), date, pairingHeadings);
    for (const ListedGame& g : games) {
        pages.entry(2);
        pages.emptyLine();
        pages.line(gameLine(g.board, g.whiteName, g.whiteRank, g.blackName, g.blackRank));
    }
    for (const QString& line : notPlaying) {
        pages.entry(2);
        pages.emptyLine();
        pages.line(blanks(8) + line);
    }
    pages.finish();
}

// ---- Section summary ----------------------------------------------------------------------

QString schoolName(const QString& school)
{
    // "LHS - Lincoln High School" gives "Lincoln High School"; text without a dash is returned
    // whole, and only leading spaces are removed.
    const qsizetype dash = school.indexOf(u'-');
    if (dash < 0)
        return school;
    QString name = school.mid(dash + 1);
    while (name.startsWith(u' '))
        name.remove(0, 1);
    return name;
}

// When the section's rank-one round cannot be located, only the message is filled in and players
// stays empty.
SummaryData summaryData(Database& db, int section)
{
    SummaryData data;
    if (!roundplay::sectionRound(db, section)) {
        data.message = roundplay::unableToLocateRankOne(section);
        return data;
    }
    // Every round of every player in one read.
    const int stored = tournamentdatabase::roundsWithFields(db);
    Statement st = roundrecords::everyRound(db, section, stored);
    const std::map<int, attendance::Attendance> absent = attendance::section(db, section);
    while (st.step()) {
        SummaryPlayer p;
        p.rank = int(st.integer(every::Rank));
        p.lastName = st.text(every::LastName);
        p.firstName = st.text(every::FirstName);
        p.rating = int(st.integer(every::Rating));
        if (!st.isNull(every::Grade))
            p.grade = int(st.integer(every::Grade));
        p.uscfId = st.text(every::UscfId);
        p.school = st.text(every::School);
        // One round past the current one, so the round about to be played also gets a column.
        const int last = int(st.integer(every::CurrentRound)) + 1;
        const auto a = absent.find(p.rank);
        double running = 0;
        for (int round = 1; round <= last; ++round) {
            RoundCell cell;
            if (a != absent.end()) {
                const QString mark = attendance::roundMark(a->second, round);
                if (!mark.isEmpty())
                    p.notPlayed[round] = mark;
            }
            if (round <= stored) {
                // Each round's columns follow the previous round's: round 3 starts at RoundsFrom +
                // 2 × ScoresPerRound.
                const int c = every::RoundsFrom + every::ScoresPerRound * (round - 1);
                cell.color = st.text(c).trimmed().toUpper();
                const QVariant rank = columnOrNull(st, c + every::RoundOpponent);
                if (rank.isValid() && rank.toInt() > 0)
                    cell.opponentRank = rank.toInt();
                if (!st.isNull(c + every::RoundTotal))
                    cell.totalScore = st.real(c + every::RoundTotal);
            }
            // A bye scores nothing and posts no result: the running score stays where it was.
            if (!cell.totalScore && cell.color == QLatin1String("-"))
                cell.totalScore = running;
            if (cell.totalScore)
                running = *cell.totalScore;
            p.rounds.push_back(cell);
        }
        data.players.push_back(std::move(p));
    }
    return data;
}

// The first line holds the rank, name, rating and a 7-wide cell per round, either the player's
// mark or a colour letter and the opponent's rank. The second line holds the grade, the USCF id
// and the running total per round, with 0 for a round not scored. The school and a rule follow.
// These four lines are why printSummary counts each entry as 4.
QStringList summaryLines(const SummaryPlayer& p)
{
    QString first = exactly(QString::number(p.rank).rightJustified(6) + blanks(2) +
                                fullName(p.lastName, p.firstName),
                            28) +
                    blanks(2) + ratingText(p.rating) + blanks(2);
    QString second = blanks(8) + QStringLiteral("Gr ") +
                     (p.grade ? QString::number(*p.grade).rightJustified(2) : blanks(2)) +
                     QStringLiteral("  USCF # ") + uscfText(p.uscfId) + blanks(7);
    int round = 0;
    for (const RoundCell& cell : p.rounds) {
        // The score is appended before the not-played check, so a round shown by its mark still
        // has a score under it and the columns of both lines stay aligned.
        second += scoreText(cell.totalScore.value_or(0)).leftJustified(7);
        // The pre-increment makes the round number 1-based, matching the keys of notPlayed.
        if (const auto mark = p.notPlayed.find(++round); mark != p.notPlayed.end()) {
            first += mark->second.leftJustified(7);
            continue;
        }
        const QString colour =
            cell.color == QLatin1String("W") ? QStringLiteral("B") : QStringLiteral("W");
        const QString opponent =
            cell.opponentRank ? QString::number(*cell.opponentRank) : QString();
        first += (colour + u' ' + opponent).leftJustified(7);
    }
    return {first, second, blanks(8) + schoolName(p.school), blanks(2) + QString(78, u'-')};
}

void printSummary(Printer& printer, const QString& tournamentName, const QDate& date,
                  const std::vector<SummaryPlayer>& players)
{
    Pages pages(printer, tournamentName.trimmed(), date, summaryHeadings);
    for (const SummaryPlayer& p : players) {
        pages.entry(4);
        for (const QString& line : summaryLines(p))
            pages.line(line);
    }
    pages.finish();
}

// ---- For the windows ----------------------------------------------------------------------

void printPairingList(PrintService& printing, const QDate& date, Database& db, int section,
                      int round, const QString& title, const QString& tournamentName)
{
    // The games are read before the job is opened, so a failed read leaves no job open.
    const std::vector<ListedGame> games = listedGames(db, section, round);
    auto printer = printing.open(
        jobTitle(tournamentName, QStringLiteral("Pairing List - ") + title.simplified()));
    printPairingList(*printer, title, date, games, notPlaying(db, section, round));
}

QString printSummary(PrintService& printing, const QDate& date, Database& db, int section,
                     const QString& tournamentName)
{
    // The message is returned before any job is opened, so a section without rank 1 prints
    // nothing; the empty return means it printed.
    const SummaryData data = summaryData(db, section);
    if (!data.message.isEmpty())
        return data.message;
    auto printer = printing.open(jobTitle(tournamentName, QStringLiteral("Section Summary")));
    printSummary(*printer, tournamentName, date, data.players);
    return {};
}

} // namespace tournamentprint
