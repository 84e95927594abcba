/*
 * Places players into sections and builds the lists the section screen shows. positionPlayers in
 * Complete mode first runs placeAndRank, which puts each checked-in player in the section
 * sectionFor picks, numbers every section's players in rating order and clears attendance, all in
 * one transaction; both modes then run loadLists. loadLists reads every player record, sorts the
 * entries into per-section and non-placed lists, finds White's started or posted game of the round
 * each section plays, and fills the board tables from the started ones. sectionList runs the same
 * load restricted to one section.
 */
#include "rounds/placement.h"

#include "platform/database.h"
#include "platform/numbertext.h"
#include "rounds/attendance.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/tournamentdatabase.h"

#include <algorithm>
#include <map>

namespace placement {
namespace {

// Only a ">" comparator means above the bound; any other text, blank included, means below. Both
// are strict: with "<" and 1200, rating 1199 passes and 1200 fails.
bool ratingPasses(const SectionCriteria& c, int rating)
{
    const double bound = numbertext::decimalValue(c.ratingValue);
    return c.ratingComparator.trimmed() == QLatin1String(">") ? rating > bound : rating < bound;
}

// A player without a grade fails; "=" means equal, ">" above and any other comparator below.
bool gradePasses(const SectionCriteria& c, std::optional<int> grade)
{
    if (!grade)
        return false;
    const double bound = numbertext::decimalValue(c.gradeValue);
    const QString op = c.gradeComparator.trimmed();
    if (op == QLatin1String("="))
        return *grade == bound;
    if (op == QLatin1String(">"))
        return *grade > bound;
    return *grade < bound;
}

// A rating bound alone decides by rating; a grade bound, with or without a rating bound, needs the
// grade to pass too. With rating "<" 1200 and grade ">" 5, rating 1100 with grade 6 passes and
// with grade 5 fails.
bool meets(const SectionCriteria& c, int rating, std::optional<int> grade)
{
    const bool ratingTest = !c.ratingValue.trimmed().isEmpty();
    const bool gradeTest = !c.gradeValue.trimmed().isEmpty();
    if (ratingTest && !ratingPasses(c, rating))
        return false;
    if (!gradeTest)
        return ratingTest; // neither bound: the section takes nobody
    return gradePasses(c, grade);
}

// A null or blank grade is no grade, which gradePasses always fails; any other text goes through
// wholeValue.
std::optional<int> gradeOf(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return numbertext::wholeValue(v.toString());
}

// A null value reads as 0; used for the rating in placement and for both numbers in the
// rating-and-grade entry.
int numberOf(const QVariant& v)
{
    return v.isNull() ? 0 : numbertext::wholeValue(v.toString());
}

// Places every player, numbers each section's players by rating and resets what a new start
// of the tournament resets, in one transaction.
void placeAndRank(Database& db, const std::vector<SectionCriteria>& sections)
{
    struct Placed {
        qint64 row;
        int section;
    };
    // Every record gets a section, 0 when not checked in, so the update below also renumbers the
    // non-placed players. All placements are read before the transaction opens; the reading
    // statement ends with its block.
    std::vector<Placed> placed;
    {
        // After the reset every score is 0, so RatingIndex order is rating order.
        Statement st = playerrecords::byRating(db);
        while (st.step()) {
            // Checked in only when column 3 reads Y once trimmed; any other value leaves the
            // player non-placed.
            const bool checkedIn = st.text(3).trimmed() == QLatin1String("Y");
            const int section =
                checkedIn ? sectionFor(sections, numberOf(st.value(1)), gradeOf(st.value(2))) : 0;
            placed.push_back({st.integer(0), section});
        }
    }
    // One counter per section, section 0 included, each from 0, so the first player of a section
    // in rating order gets rank 1 and the next 2.
    std::array<int, sectionstate::kMaxSections + 1> nextRank{};
    Transaction tx(db);
    Statement update = playerrecords::preparePlacing(db);
    for (const Placed& p : placed) {
        // The prepared update is reset before each rebind so one statement serves every record.
        update.reset();
        update.bind(1, p.section).bind(2, ++nextRank[p.section]).bind(3, p.row);
        update.run();
    }
    // A new start of the tournament: nobody withdrawn, no byes asked for.
    if (attendance::hasFields(db))
        playerrecords::clearAttendance(db);
    tx.commit();
}

// A game record's status ("A" started, "C" posted, as loadLists reads them) and its game text.
struct RoundGame {
    QString status;
    QString workArea;
};

// The started and posted games of every placed player: White's record of each game in the round
// his section plays, by record.
// With `only` set, of that section alone.
std::map<qint64, RoundGame> whiteGames(Database& db, const std::vector<int>& rounds, int only)
{
    std::map<qint64, RoundGame> games;
    for (int r : rounds) {
        // A round without fields has no games and is passed over.
        if (!tournamentdatabase::hasRound(db, r))
            continue;
        Statement st = roundrecords::gamesInPlay(db, r, only);
        // Keyed by White's record; a record found in two of the rounds keeps the game of the later
        // one in the list.
        while (st.step())
            games[st.integer(0)] = {st.text(1).trimmed(), st.text(2)};
    }
    return games;
}

// Reads White's and Black's starting ranks from a started game's short half: "B03 5/12".
// A board or rank beyond the player count refuses the file: the tables are sized by them.
void recordBoard(Database& db, BoardTables& boards, int section, const QString& shortHalf,
                 int players)
{
    // For "B03 5/12": blank at 3, slash at 5, board 3 from boardOf, White 5 from the text between
    // blank and slash, Black 12 after the slash. A text without a blank, or without a slash after
    // it, records nothing.
    const qsizetype blank = shortHalf.indexOf(u' ');
    const qsizetype slash = shortHalf.indexOf(u'/', blank < 0 ? 0 : blank);
    if (blank < 0 || slash < 0)
        return;
    const int board = boardOf(shortHalf);
    const int white = numbertext::wholeValue(shortHalf.mid(blank + 1, slash - blank - 1));
    const int black = numbertext::wholeValue(shortHalf.mid(slash + 1));
    for (const int n : {board, white, black}) {
        if (n < 0 || n > players)
            throw tournamentdatabase::damaged(
                db, QStringLiteral("the game \"%1\" names %2, more than its %3 players can use.")
                        .arg(shortHalf.trimmed())
                        .arg(n)
                        .arg(players));
    }
    boards.set(board, section, white, black);
}

// Stable, so games comparing equal keep their read order.
void sortGames(QStringList& games)
{
    std::stable_sort(games.begin(), games.end(),
                     [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
}

// Every list, or with `only` set the lists of that section alone (the others stay empty).
SectionLists loadLists(Database& db, DisplayFormat format, BoardTables& boards, int only = 0)
{
    // Run only when every section is loaded, not for a one-section reload.
    if (only == 0)
        playerrecords::zeroMissingSections(db);

    struct Row {
        qint64 row;
        QString entry;
        int section;
        int round;
    };
    SectionLists lists;
    std::vector<Row> rows;
    std::vector<int> rounds;
    const bool withdrawals = attendance::hasFields(db);
    Statement st = playerrecords::placementList(db, withdrawals, only);
    while (st.step()) {
        // records and checkedIn count every record the query yields, placed or not.
        ++lists.records;
        if (st.text(7).trimmed() == QLatin1String("Y"))
            ++lists.checkedIn;
        int section = static_cast<int>(st.integer(5));
        if (section < 0 || section > sectionstate::kMaxSections)
            section = 0; // a damaged section number is listed with the non-placed players
        // The round the section plays next, one after the number in column 6. Only placed players'
        // rounds are gathered, each once, so whiteGames queries each round once when sections
        // stand at different rounds.
        const int round = static_cast<int>(st.integer(6)) + 1;
        QString entry =
            playerEntry(format, st.text(1), st.text(2), st.value(3), st.value(4), st.real(8));
        const int withdrawnFrom = static_cast<int>(st.integer(9));
        // A positive column 9 adds the withdrawn mark to the entry.
        if (withdrawnFrom > 0)
            entry += withdrawnMark();
        rows.push_back({st.integer(0), entry, section, round});
        if (section > 0 && std::find(rounds.begin(), rounds.end(), round) == rounds.end())
            rounds.push_back(round);
    }

    const std::map<qint64, RoundGame> games = whiteGames(db, rounds, only);
    for (const Row& r : rows) {
        if (r.section == 0) {
            lists.nonPlaced.append(r.entry);
            lists.nonPlacedRows.push_back(r.row);
            ++lists.nonPlacedCount;
            continue;
        }
        SectionList& list = lists.sections[r.section];
        ++list.count;
        list.players.append(r.entry);
        list.playerRows.push_back(r.row);
        // A player without White's game of the round (Black, a bye, or not started) gets no game
        // line.
        const auto game = games.find(r.row);
        if (game == games.end())
            continue;
        const QString shortHalf = game->second.workArea.section(u';', 0, 0);
        // Only started games fill the board tables; posted ones are listed only, and any other
        // status is ignored.
        if (game->second.status == QLatin1String("A")) {
            // The count of all records read bounds the board and ranks here; exceeding it throws.
            recordBoard(db, boards, r.section, shortHalf, lists.records);
            list.activeGames.append(gameHalf(format, game->second.workArea));
        } else if (game->second.status == QLatin1String("C")) {
            list.completedGames.append(gameHalf(format, game->second.workArea));
        }
    }
    // Sorted only once all entries are in, so list order does not depend on record order.
    for (SectionList& list : lists.sections) {
        sortGames(list.activeGames);
        sortGames(list.completedGames);
    }
    return lists;
}

} // namespace

bool anyBound(const std::vector<SectionCriteria>& sections)
{
    return std::any_of(sections.begin(), sections.end(), [](const SectionCriteria& c) {
        return c.open || !c.ratingValue.trimmed().isEmpty() || !c.gradeValue.trimmed().isEmpty();
    });
}

// Bounded sections are tried first, in order, then the first open one. With section 1 rating "<"
// 1000, section 2 open and section 3 rating ">" 1500, rating 1200 fails 1 and 3 and lands in 2,
// while 1600 goes to 3 although section 2 comes first.
int sectionFor(const std::vector<SectionCriteria>& sections, int rating, std::optional<int> grade)
{
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!sections[i].open && meets(sections[i], rating, grade))
            return static_cast<int>(i) + 1;
    }
    // An open section takes whom no bounded section takes; its own bounds do not count.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].open)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Any format but ByName and ByScore gives the rating-and-grade form; score is read only by score,
// with one decimal.
QString playerEntry(DisplayFormat format, const QString& lastName, const QString& firstName,
                    const QVariant& rating, const QVariant& grade, double score)
{
    if (format == DisplayFormat::ByName)
        return lastName + QStringLiteral(", ") + firstName;
    if (format == DisplayFormat::ByScore)
        return QString::number(score, 'f', 1) + QStringLiteral("  ") + lastName +
               QStringLiteral(", ") + firstName;
    return QStringLiteral("R=") + numbertext::signedForm(numberOf(rating)) + QStringLiteral(" G=") +
           numbertext::signedForm(numberOf(grade));
}

// By name or by score, a text without ";" shows nothing.
QString gameHalf(DisplayFormat format, const QString& gameText)
{
    const qsizetype semicolon = gameText.indexOf(u';');
    if (format != DisplayFormat::ByRatingAndGrade)
        return semicolon < 0 ? QString() : gameText.mid(semicolon + 1);
    return semicolon < 0 ? gameText : gameText.left(semicolon);
}

// The search for the blank starts after the first character; with no blank the whole rest after
// the first character is read.
int boardOf(const QString& entry)
{
    const qsizetype blank = entry.indexOf(u' ', 1);
    return numbertext::wholeValue(entry.mid(1, blank < 0 ? -1 : blank - 1));
}

// "Clearing List Boxes" is reported with no work of its own before loading; only Complete writes
// anything before the lists are read.
SectionLists positionPlayers(Database& db, Mode mode, const std::vector<SectionCriteria>& sections,
                             DisplayFormat format, BoardTables& boards, const Progress& progress)
{
    const auto step = [&progress](const char* text) {
        if (progress)
            progress(QLatin1String(text));
    };
    if (mode == Mode::Complete) {
        step("Updating Section Info");
        placeAndRank(db, sections);
    }
    step("Clearing List Boxes");
    step("Loading List Boxes");
    return loadLists(db, format, boards);
}

SectionList sectionList(Database& db, int section, DisplayFormat format, BoardTables& boards)
{
    // A section outside 1 to kMaxSections gives an empty list without touching the database or the
    // board tables.
    if (section < 1 || section > sectionstate::kMaxSections)
        return {};
    return loadLists(db, format, boards, section).sections[static_cast<size_t>(section)];
}

} // namespace placement
