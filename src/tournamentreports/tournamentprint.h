#pragma once

#include "platform/database.h"
#include "platform/printer.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// The printed pairing list and section summary: plain text in Courier New laid out by
// characters, a centred header with the date and a footer on every page, paged by a line count.
namespace tournamentprint {

constexpr double kPageWidth = 12240;
constexpr double kHeaderTop = 720;
constexpr double kFooterLeft = 360;
constexpr int kLineLimit = 56;
constexpr int kHeaderLines = 14;

// "dddd  mmmm d, yyyy": Tuesday  May 26, 2026.
QString printedDate(const QDate& date);

// What the printouts beyond the pairing list and the summary name at their top, so that a page
// found on a table later still says which tournament and section it is of.
struct Heading {
    QString tournament; // the tournament's name
    QString title;      // the printout and its section: "Standings  7-12"
    QDate held;         // the tournament's date; invalid when the schedule holds none
    QDate printed;
};

// The tournament's date as the schedule holds it, "MM/DD/YYYY" (older records "MM/DD/YY");
// invalid when it holds none.
QDate heldOn(const QString& scheduleDate);
// "Spring Open - Standings 7-12": names the print job and so the PDF file of a printout.
QString jobTitle(const QString& tournament, const QString& document);
// The section as printouts name it: its title, or "Section 3" when it has none.
QString sectionName(int section, const QString& title);

// The frame the pairing list and the summary share: a header at the top of each page, a footer
// at the bottom of each, a new page whenever an entry would start below line 56.
class Pages {
public:
    Pages(Printer& printer, QString title, const QDate& date, std::function<void(Pages&)> headings);
    // The frame of the other printouts: the heading's three lines centred on the printable width,
    // the day printed in the footer, every line cut to the printable width.
    Pages(Printer& printer, Heading heading, std::function<void(Pages&)> headings);

    // Starts a page first when the lines so far are past the limit; then counts the entry.
    void entry(int lines);
    // The footer of the last page and the end of the document.
    void finish();

    Printer& printer() { return printer_; }
    void line(const QString& text);
    void emptyLine();

private:
    void header();
    void headingHeader();
    void footer();

    Printer& printer_;
    QString title_;
    QString date_;
    std::optional<Heading> heading_;
    std::function<void(Pages&)> headings_;
    int lines_ = kLineLimit + 1;
    bool started_ = false;
};

// ---- Pairing list -------------------------------------------------------------------------

struct ListedGame {
    int board = 0;
    QString whiteName; // last name + ", " + first name
    int whiteRank = 0;
    QString blackName;
    int blackRank = 0;
};

// The section's games of a round in board order, read from White's records.
std::vector<ListedGame> listedGames(Database& db, int section, int round);

// One game as the pairing list and the trace print it.
QString gameLine(int board, const QString& whiteName, int whiteRank, const QString& blackName,
                 int blackRank);

// The round's pairing bye, requested byes and withdrawals, "Last, First (rank)" each with its
// mark, for the lines after the games: a player finds his name on the list whatever his round.
QStringList notPlaying(Database& db, int section, int round);
// One of those lines, the name cut so that the line is no wider than a game's.
QString notPlayingLine(const QString& lastName, const QString& firstName, int rank,
                       const QString& why);

void printPairingList(Printer& printer, const QString& title, const QDate& date,
                      const std::vector<ListedGame>& games, const QStringList& notPlaying = {});

// ---- Section summary ----------------------------------------------------------------------

struct RoundCell {
    QString color;                    // the player's round colour: "W", "B", "-" or empty
    std::optional<int> opponentRank;  // none for a bye or a round not paired
    std::optional<double> totalScore; // none until the round's result is posted
};

struct SummaryPlayer {
    int rank = 0;
    QString lastName;
    QString firstName;
    int rating = 0;
    std::optional<int> grade;
    QString uscfId;
    QString school;
    std::vector<RoundCell> rounds; // rounds 1 to the player's current round + 1
    // The rounds he did not play, by round: "Bye-R" (requested bye), "W/D", "Late".
    std::map<int, QString> notPlayed;
};

// The section's players in starting-rank order, or the message to show when the section has no
// player ranked 1.
struct SummaryData {
    std::vector<SummaryPlayer> players;
    QString message;
};
SummaryData summaryData(Database& db, int section);

// The four lines of one player.
QStringList summaryLines(const SummaryPlayer& player);
// The school's name: the text after the first "-", leading blanks removed.
QString schoolName(const QString& school);

void printSummary(Printer& printer, const QString& tournamentName, const QDate& date,
                  const std::vector<SummaryPlayer>& players);

// ---- For the windows ----------------------------------------------------------------------

// "Print" of the pairing screen: the pairing list of the section's round, under the screen's
// title (sectionpairing::title), dated the given day; the job (and so a PDF file) named after
// the tournament too.
void printPairingList(PrintService& printing, const QDate& date, Database& db, int section,
                      int round, const QString& title, const QString& tournamentName = {});

// "Print Summary Report" and "End Tournament": the section summary, titled with the selected
// tournament's name and dated the given day. Returns the message to show instead when the
// section has no player ranked 1 (nothing is printed then); empty when printed.
QString printSummary(PrintService& printing, const QDate& date, Database& db, int section,
                     const QString& tournamentName);

} // namespace tournamentprint
