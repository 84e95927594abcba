/*
 * Runs a section through its rounds: startRound turns a paired round into games in play, nextRound
 * moves the section on to pair the next round, and writeRoundFinished, writeEnded and
 * askEndTournament close rounds and the tournament. The round being played is read from the player
 * records (the round of the section's first player by rank, plus one), while the screen's buttons
 * and the Current Round number live in SectionSettings flags written in the same transactions as
 * the records. activate does the record work of a start: it marks every record started, writes
 * White's game text for each game both players attend, turns games with an absent player into
 * forfeits or no game, and scores absentees and byes.
 */
#include "rounds/roundplay.h"

#include "platform/database.h"
#include "platform/numbertext.h"
#include "platform/prompter.h"
#include "rounds/attendance.h"
#include "rounds/placement.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/roundrecords.h"
#include "tournamentdata/sectionstate.h"
#include "tournamentdata/tournamentdatabase.h"

#include <algorithm>
#include <map>

namespace column = roundrecords::column;

namespace roundplay {
namespace {

// Key of a per-section setting, built from the section number and a suffix that starts with a
// blank.
QString setting(int section, const char* suffix)
{
    return SectionSettings::sectionValue(section, QLatin1String(suffix));
}

// Zero-padded to width: board 3 at width 2 gives "03"; a board with more digits than width is not
// cut.
QString padded(int board, int width)
{
    return QStringLiteral("%1").arg(board, width, 10, QLatin1Char('0'));
}

int sectionCount(Database& db, int section)
{
    return playerrecords::sectionSize(db, section);
}

int largestSection(Database& db)
{
    return playerrecords::largestSection(db);
}

// Every record of section 0 counts, checked in or not, as the screen's non-placed count does.
bool anyNonPlaced(Database& db)
{
    return playerrecords::anyUnplaced(db);
}

// True only for Yes; the dialog offers Yes and No.
bool yes(Prompter& prompter, const QString& text, const char* title)
{
    return prompter.ask({text, QLatin1String(title), Prompter::Icon::Question,
                         Prompter::Buttons::YesNo, 0}) == Prompter::Answer::Yes;
}

bool anyGame(Database& db, int section, int round)
{
    return roundrecords::anyGame(db, section, round);
}

QString noRoundFields(int round)
{
    return QStringLiteral("The tournament database has no place for round %1.").arg(round);
}

// Flags of a section whose round is being played: list 1 off, lists 3 and 4 on, Pair and Start
// off, and the three screen-wide controls disabled.
void writeInPlay(SectionSettings& settings, int section)
{
    settings.setFlag(setting(section, " List1 Enabled"), false);
    settings.setFlag(setting(section, " List3 Enabled"), true);
    settings.setFlag(setting(section, " List4 Enabled"), true);
    settings.setFlag(setting(section, " Pair"), false);
    settings.setFlag(setting(section, " Start"), false);
    settings.setFlag(QStringLiteral("Spin Enabled"), false);
    settings.setFlag(QStringLiteral("Combo1 Enabled"), false);
    settings.setFlag(QStringLiteral("Position Players Enabled"), false);
}

// A game written as started, kept so the board tables can be filled after the commit.
struct Started {
    int board;
    int white;
    int black;
};

struct Forfeit {
    qint64 whiteRow;
    qint64 blackRow;
    bool whitePlays;
    bool blackPlays;
    QString text; // the result text, as a posted game's
};

// A scheduled game with a player who does not play the round (a round robin keeps its schedule
// through withdrawals and byes): a forfeit win for the one who came, when the section scores
// them so; otherwise no game for either.
void settleForfeits(Database& db, int section, int round, const std::vector<Forfeit>& forfeits)
{
    SectionSettings settings(db);
    const bool scored = attendance::forfeitsAbsentGames(settings, section);
    Statement win = roundrecords::prepareResult(db, round);
    Statement none = roundrecords::prepareUnpairing(db, round);
    for (const Forfeit& f : forfeits) {
        // Unscored: both records lose their pairing and nobody gets points for the game.
        if (!scored) {
            for (const qint64 row : {f.whiteRow, f.blackRow}) {
                none.reset();
                none.bind(1, row);
                none.run();
            }
            continue;
        }
        const std::pair<qint64, bool> sides[] = {{f.whiteRow, f.whitePlays},
                                                 {f.blackRow, f.blackPlays}};
        // Scored: each side's record gets the result text, 1 point if present and 0 if absent.
        // When both are absent both get 0, and the text, built in activate, reads as Black's win.
        for (const auto& [row, plays] : sides) {
            // The absent side's own points were counted with the round's absentees.
            win.reset();
            win.bindAll({plays ? 1.0 : 0.0, f.text, row});
            win.run();
        }
    }
}

// The pairing's bye scores the section's points when the round starts, as a requested bye does;
// nothing is written while it scores nothing.
void scoreByes(Database& db, int section, int round, const std::vector<int>& ranks)
{
    SectionSettings settings(db);
    const double points = sectionstate::pairingByeScore(settings, section);
    // No bye points configured, or no bye, writes nothing and prepares no statement.
    if (points == 0 || ranks.empty())
        return;
    Statement update = roundrecords::prepareAbsentScore(db, round);
    for (int rank : ranks) {
        update.reset();
        update.bindAll({points, section, rank});
        update.run();
    }
}

// Marks every game of the section active and writes White's game texts; returns the games.
std::vector<Started> activate(Database& db, int section, int round, int width, QStringList& active,
                              DisplayFormat format)
{
    struct Row {
        qint64 row;
        int rank;
        QString lastName;
        QString colour;
        int board;
        int opponent;
    };
    std::vector<Row> rows;
    std::map<int, QString> lastNames;
    Statement read = roundrecords::sectionRound(db, section, round);
    while (read.step()) {
        Row r{read.integer(column::Row),
              static_cast<int>(read.integer(column::Rank)),
              read.text(column::LastName).trimmed(),
              read.text(column::Colour).trimmed(),
              static_cast<int>(read.integer(column::Board)),
              static_cast<int>(read.integer(column::OpponentRank))};
        lastNames.emplace(r.rank, r.lastName);
        rows.push_back(std::move(r));
    }

    const std::map<int, attendance::Attendance> absent = attendance::section(db, section);
    // A player without an attendance record plays.
    const auto plays = [&absent, round](int rank) {
        const auto a = absent.find(rank);
        return a == absent.end() || a->second.plays(round);
    };
    // lastNames and rowOf are built from the same rows, so a rank found in rowOf always has a last
    // name; the forfeit below relies on that.
    std::map<int, qint64> rowOf;
    for (const Row& r : rows)
        rowOf.emplace(r.rank, r.row);

    std::vector<Started> games;
    std::vector<Forfeit> forfeits;
    Statement mark = roundrecords::prepareStart(db, round);
    Statement text = roundrecords::prepareGameText(db, round);
    // Every record of the section is marked started, byes and players without a game included; the
    // rest of the loop works only from White's record of each game.
    for (const Row& r : rows) {
        const bool white = r.colour == QLatin1String("W");
        mark.reset();
        mark.bindAll({white ? QStringLiteral("B") : QStringLiteral("W"), r.row});
        mark.run();
        if (!white)
            continue;
        const auto black = lastNames.find(r.opponent);
        // A game with an absent side gets no game text and no board; when the opponent rank is not
        // in the section it is dropped without a forfeit.
        if (!plays(r.rank) || !plays(r.opponent)) {
            const auto blackRow = rowOf.find(r.opponent);
            if (blackRow != rowOf.end()) {
                forfeits.push_back(
                    {r.row, blackRow->second, plays(r.rank), plays(r.opponent),
                     resultText(r.board,
                                plays(r.rank) ? GameResult::WhiteWon : GameResult::BlackWon,
                                r.lastName, black->second)});
            }
            continue;
        }
        // An opponent not among the section's records gives an empty Black name.
        const QString game = gameText(r.board, width, r.rank, r.opponent, r.lastName,
                                      black == lastNames.end() ? QString() : black->second);
        text.reset();
        text.bindAll({game, r.row});
        text.run();
        active.append(placement::gameHalf(format, game));
        games.push_back({r.board, r.rank, r.opponent});
    }
    // Absentees are scored before byes and forfeits; settleForfeits leaves the absent side's own
    // points to this step.
    attendance::scoreAbsentees(db, section, round);
    std::vector<int> byes;
    for (const Row& r : rows) {
        // Only a bye of a player who plays the round scores; an absent player with "-" was scored
        // as an absentee.
        if (r.colour == QLatin1String("-") && plays(r.rank))
            byes.push_back(r.rank);
    }
    scoreByes(db, section, round, byes);
    settleForfeits(db, section, round, forfeits);
    return games;
}

QString points(double p)
{
    return QString::number(p, 'f', 1);
}

} // namespace

int boardWidth(int playerCount)
{
    // The length of plainForm's text for half the player count; gameText pads board numbers to
    // this width.
    return static_cast<int>(numbertext::plainForm(playerCount / 2.0).size());
}

QString gameText(int board, int width, int whiteRank, int blackRank, const QString& whiteLastName,
                 const QString& blackLastName)
{
    // Board 3, width 2, ranks 5 and 12, Smith and Jones give "B03 5/12;B03 Smith/Jones". The whole
    // text is cut to 30 characters, so long names lose their ends first.
    const QString b = QStringLiteral("B") + padded(board, width) + u' ';
    return (b + QString::number(whiteRank) + u'/' + QString::number(blackRank) + u';' + b +
            whiteLastName.trimmed() + u'/' + blackLastName.trimmed())
        .left(30);
}

QString resultText(int board, GameResult result, const QString& whiteLastName,
                   const QString& blackLastName)
{
    // Any result but WhiteWon and Draw scores White 0 and Black 1. The board is always padded to 2
    // here: a draw on board 3 gives "B03 0.5/0.5;B03 Smith/Jones".
    const double white = result == GameResult::WhiteWon ? 1.0
                         : result == GameResult::Draw   ? 0.5
                                                        : 0.0;
    const QString b = QStringLiteral("B") + padded(board, 2) + u' ';
    return b + points(white) + u'/' + points(1.0 - white) + u';' + b + whiteLastName.trimmed() +
           u'/' + blackLastName.trimmed();
}

std::optional<int> sectionRound(Database& db, int section)
{
    // The first player by rank, whoever that is now: rank 1 may have left the section.
    const QVariant v = roundrecords::firstRankRound(db, section);
    // No first player found gives nullopt, which callers report as unableToLocateRankOne.
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

QString nothingToPlayMessage(int section, int round)
{
    return QStringLiteral("Section %1 has no games to play in round %2: every remaining pair has "
                          "met or is locked out by school")
        .arg(section)
        .arg(round);
}

QString unableToLocateRankOne(int section)
{
    return QStringLiteral("Unable to Locate Section #  ") + QString::number(section) +
           QStringLiteral(" Rank 1");
}

StartOutcome startRound(Database& db, int section, Prompter& prompter, BoardTables& boards,
                        DisplayFormat format, const std::function<bool()>& beforeChange)
{
    StartOutcome out;
    SectionSettings settings(db);
    // Each question can stop the start before anything is written; the start confirmation is asked
    // only while the Current Round setting is 1.
    if (anyNonPlaced(db) && !yes(prompter, nonPlacedQuestion(), "Non-Placed Player Confirmation"))
        return out;
    if (settings.number(setting(section, " Current Round")) == 1 &&
        !yes(prompter, confirmStartQuestion(), "Confirm Start"))
        return out;
    // The round played is taken from the records, not from the Current Round setting.
    const std::optional<int> current = sectionRound(db, section);
    if (!current) {
        out.error = unableToLocateRankOne(section);
        return out;
    }
    const int round = *current + 1;
    if (!tournamentdatabase::hasRound(db, round)) {
        out.error = noRoundFields(round);
        return out;
    }
    // beforeChange runs after every check passes and before the first write; false cancels with
    // nothing written.
    if (beforeChange && !beforeChange())
        return out;

    // With no game paired, the round is closed at once with no next round offered, and started
    // stays false.
    if (!anyGame(db, section, round)) {
        Transaction tx(db);
        writeRoundFinished(settings, section, false);
        tx.commit();
        out.nothingToPlay = nothingToPlayMessage(section, round);
        out.round = round;
        return out;
    }

    // Taken from the largest section, so the board tables fit every section's boards.
    const int maxBoard = BoardTables::maxBoardForSections(largestSection(db));
    Transaction tx(db);
    settings.write(QStringLiteral("MaxBoardNum"), QString::number(maxBoard));
    const std::vector<Started> games = activate(
        db, section, round, boardWidth(sectionCount(db, section)), out.activeGames, format);
    writeInPlay(settings, section);
    // A round whose games were all forfeits or dropped has no game in play and is finished as it
    // starts.
    if (roundFinished(db, section, round)) {
        out.roundsLeft = roundsLeft(db, section);
        writeRoundFinished(settings, section, out.roundsLeft);
    }
    tx.commit();

    // The board tables grow but never shrink, and are touched only after commit returns.
    boards.resize(std::max(maxBoard, boards.maxBoard()));
    for (const Started& g : games)
        boards.set(g.board, section, g.white, g.black);
    std::stable_sort(out.activeGames.begin(), out.activeGames.end(),
                     [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
    out.started = true;
    out.round = round;
    return out;
}

bool roundFinished(Database& db, int section, int round)
{
    // A round without fields counts as finished.
    if (!tournamentdatabase::hasRound(db, round))
        return true;
    return roundrecords::noGameInPlay(db, section, round);
}

bool roundsLeft(Database& db, int section)
{
    SectionSettings settings(db);
    // Any method but Round Robin always has rounds left. With 6 players the schedule has 5 rounds:
    // records at round 4 (round 5 played) give 5 < 5, false, and at round 3 true. 7 players give 7
    // rounds. No first player found gives false.
    if (settings.read(QStringLiteral("Pairing Method")) != QLatin1String("Round Robin"))
        return true;
    // The schedule of n players has n - 1 rounds, of an odd n (one more standing for the bye) n.
    const int players = sectionCount(db, section);
    const int scheduled = players % 2 == 0 ? players - 1 : players;
    const std::optional<int> current = sectionRound(db, section);
    return current && *current + 1 < scheduled;
}

void checkRoundFields(Database& db, int section)
{
    // Checks the fields of the round in the Current Round setting, round 1 when the setting is
    // below 1, by case-insensitive name; the first missing field throws.
    const int round = SectionSettings(db).number(setting(section, " Current Round"));
    const QStringList have = playerrecords::fieldNames(db);
    for (const FieldDef& f : tournamentdatabase::roundFields(std::max(round, 1))) {
        if (!have.contains(f.name, Qt::CaseInsensitive))
            throw tournamentdatabase::damaged(
                db, QStringLiteral("the field %1 is missing.").arg(f.name));
    }
}

void writeRoundFinished(SectionSettings& settings, int section, bool roundsLeft)
{
    settings.setFlag(setting(section, " List1 Enabled"), true);
    settings.setFlag(setting(section, " List3 Enabled"), false);
    settings.setFlag(setting(section, " List4 Enabled"), false);
    settings.setFlag(setting(section, " Pair"), false);
    settings.setFlag(setting(section, " Start"), false);
    // Shown as well as enabled, so the buttons are back when the screen opens again.
    settings.setFlag(setting(section, " Next Round Visible"), true);
    settings.setFlag(setting(section, " Next Round Enabled"), roundsLeft);
    settings.setFlag(setting(section, " End Tournament Visible"), true);
    settings.setFlag(setting(section, " End Tournament Enabled"), true);
    settings.setFlag(QStringLiteral("Position Players Enabled"), false);
}

NextRoundOutcome nextRound(Database& db, int section)
{
    NextRoundOutcome out;
    const std::optional<int> current = sectionRound(db, section);
    if (!current) {
        out.error = unableToLocateRankOne(section);
        return out;
    }
    // A round robin with its schedule played stops here, before any field or setting is written.
    if (!roundsLeft(db, section)) {
        out.error = QStringLiteral("Section %1 has played every round of its round-robin "
                                   "schedule. Press \"End Tournament\" to close it.")
                        .arg(section);
        return out;
    }
    const int finished = *current + 1;
    // Adding a round's fields commits on its own; a later failure leaves only an unused round.
    out.fieldsAdded = tournamentdatabase::addRound(db, finished + 1);

    SectionSettings settings(db);
    Transaction tx(db);
    roundrecords::advanceRound(db, section);
    // The new round number is the setting plus one, not the round read from the records above.
    out.round = settings.number(setting(section, " Current Round")) + 1;
    settings.write(setting(section, " Current Round"), QString::number(out.round));
    settings.setFlag(setting(section, " Pair"), true);
    settings.setFlag(setting(section, " Start"), false);
    settings.setFlag(setting(section, " Next Round Visible"), false);
    settings.setFlag(setting(section, " Next Round Enabled"), false);
    settings.setFlag(setting(section, " End Tournament Visible"), false);
    settings.setFlag(setting(section, " End Tournament Enabled"), false);
    tx.commit();
    return out;
}

EndChoice askEndTournament(Prompter& prompter)
{
    // Any answer but Yes or No, Cancel included, cancels.
    switch (prompter.ask({QStringLiteral("Print Tournament Results?"),
                          QStringLiteral("Tournament Complete"), Prompter::Icon::Question,
                          Prompter::Buttons::YesNoCancel, 0})) {
    case Prompter::Answer::Yes:
        return EndChoice::Print;
    case Prompter::Answer::No:
        return EndChoice::DoNotPrint;
    default:
        return EndChoice::Cancel;
    }
}

// Only the Next Round and End Tournament buttons are disabled; their visibility is left as it was.
void writeEnded(SectionSettings& settings, int section)
{
    settings.setFlag(setting(section, " Next Round Enabled"), false);
    settings.setFlag(setting(section, " End Tournament Enabled"), false);
}

} // namespace roundplay
