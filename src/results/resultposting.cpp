/*
 * Holds the result rows of the selected event's current go-round, keeps them in that go-round's
 * result file, and moves the event from one go-round to the next. open and reload read the event's
 * registration, then call openGoRound, which loads the handicaps and go-round state and either
 * reloads the stored rows or builds new ones from the team file. Each entry posted before the
 * final ranking is written to the file at once. pressGoRound ranks the rows, then either shows the
 * final prizes and payout sheet or advances the go-round and writes the progressive file. The
 * progressions functions check and save the number of go-rounds for the dialog that asks for it.
 */
#include "results/resultposting.h"

#include "events/eventfilenames.h"
#include "events/registrationfile.h"
#include "platform/numbertext.h"
#include "platform/textfile.h"
#include "results/jackpot.h"
#include "results/payoutsheetprint.h"
#include "results/resultsprint.h"
#include "shell/appcontext.h"

namespace {

const QString kFileErrorTitle = QStringLiteral("File Error");

} // namespace

ResultPosting::ResultPosting(AppContext& ctx) : ctx_(ctx)
{
}

QString ResultPosting::pathOf(const QString& fileName) const
{
    // Every file path is resolved for letter case before use.
    return textfile::resolveCase(ctx_.state.pathOf(fileName));
}

QString ResultPosting::eventName() const
{
    return ctx_.state.event.name;
}

QString ResultPosting::ropingText() const
{
    const double number = ctx_.state.event.ropingNumber;
    // A roping number of 99 prints as "Open Roping"; any other prints in its plain form between
    // "#" and "Roping".
    if (number == 99)
        return QStringLiteral("Open Roping");
    return QStringLiteral("#  ") + numbertext::plainForm(number) + QStringLiteral("  Roping");
}

// Columns with no field in the row, and unknown columns, read as empty.
QString ResultPosting::cell(const ResultRow& row, int column)
{
    switch (column) {
    case TeamColumn:
        return row.team;
    case RopingTeamColumn:
        return row.ropingTeam;
    case TimeColumn:
        return row.time;
    case PenaltyColumn:
        return row.penalty;
    case HandicapColumn:
        return row.handicap;
    case TotalColumn:
        return row.total;
    case PrizeColumn:
        return row.prize;
    case RatingTotalColumn:
        return row.ratingTotal;
    case CumulativeColumn:
        return row.cumulative;
    default:
        return {};
    }
}

// When the progressive file cannot be read, a default state is used and the file is written in its
// initial form. A failed write is reported, but the default state still stands.
void ResultPosting::loadGoRoundState()
{
    const QString path = pathOf(eventfiles::progressiveFile(nnn_));
    const auto stored = progressivefile::read(path);
    if (stored) {
        state_ = *stored;
    } else {
        state_ = GoRoundState{};
        QString error;
        if (!progressivefile::writeInitial(path, &error))
            ctx_.prompter->tell(error, kFileErrorTitle, Prompter::Icon::Stop);
    }
}

bool ResultPosting::readRegistration()
{
    // An empty path gives false without reading. On success, the read fills the current event in
    // place.
    const QString path = registrationfile::pathOf(ctx_.state.programDirectory, ctx_.state.event);
    return !path.isEmpty() && registrationfile::read(textfile::resolveCase(path), ctx_.state.event);
}

// Clears every piece of event data and disables both go-round and printing, so nothing remains to
// be posted or printed.
void ResultPosting::clear()
{
    rows_.clear();
    posted_.clear();
    nnn_.clear();
    state_ = GoRoundState{};
    caption_ = placing::roundCaption(state_);
    prizesShown_ = false;
    sheet_ = PayoutSheet{};
    goRoundEnabled_ = false;
    printEnabled_ = false;
}

bool ResultPosting::open()
{
    // The roping number as the event's own header has it, when the file is there.
    readRegistration();
    // The registration result is ignored here, unlike in reload.
    return openGoRound();
}

bool ResultPosting::openGoRound()
{
    // Cleared before the event check, so a failed open leaves no rows on screen.
    rows_.clear();
    prizesShown_ = false;
    sheet_ = PayoutSheet{};
    nnn_ = eventfiles::numberTextOf(ctx_.state.event.file);
    if (nnn_.isEmpty()) {
        ctx_.prompter->tell(QStringLiteral("No Team Roping Event Is Selected"),
                            QStringLiteral("Team Roping Result Posting"), Prompter::Icon::Warning);
        return false;
    }
    handicaps_ = HandicapTable::load(pathOf(eventfiles::handicapFile(nnn_)));
    loadGoRoundState();
    caption_ = placing::roundCaption(state_);

    // Stored rows keep their entries; handicap and total are worked out again from the table just
    // loaded, and prizes are cleared, so they appear only after the final ranking.
    if (const auto stored =
            resultfile::read(pathOf(eventfiles::resultFile(nnn_, state_.current)))) {
        rows_ = *stored;
        for (ResultRow& row : rows_) {
            row.handicap =
                results::handicapText(handicaps_, numbertext::decimalValue(row.ratingTotal));
            row.total = results::totalText(results::reloadedTotal(row));
            row.prize.clear();
        }
        return true;
    }
    // A missing team file gives an empty list and so no rows, which are still written.
    const auto teams = teamfile::read(pathOf(eventfiles::teamFile(nnn_)));
    rows_ = results::fromTeams(teams.value_or(TeamList{}), handicaps_);
    // Written to the current go-round's own file: in a later go-round whose file was lost,
    // writing go-round 1's file would overwrite the times posted there.
    saveRows();
    return true;
}

bool ResultPosting::reload()
{
    if (!readRegistration()) {
        // Nothing of the previous event may stay on screen to be posted into its files.
        clear();
        ctx_.prompter->tell(QStringLiteral("Team Roping Event Directory Missing"),
                            QStringLiteral("Team Roping Result Posting"), Prompter::Icon::Stop);
        return false;
    }
    goRoundEnabled_ = true;
    // Printing stays off until the last go-round has been ranked.
    printEnabled_ = false;
    return openGoRound();
}

bool ResultPosting::saveRows()
{
    QString error;
    // Always the current go-round's file, so state_.current must be set before any save.
    if (resultfile::write(pathOf(eventfiles::resultFile(nnn_, state_.current)), rows_, &error))
        return true;
    ctx_.prompter->tell(error, kFileErrorTitle, Prompter::Icon::Stop);
    return false;
}

namespace {

// Puts an entry into a row's column; false for a column that holds no entry.
bool setCell(ResultRow& r, int column, const QString& text)
{
    switch (column) {
    case ResultPosting::TimeColumn:
        r.time = text;
        break;
    case ResultPosting::PenaltyColumn:
        r.penalty = text;
        break;
    case ResultPosting::TeamColumn:
        r.team = text;
        break;
    case ResultPosting::RopingTeamColumn:
        r.ropingTeam = text;
        break;
    case ResultPosting::HandicapColumn:
        r.handicap = text;
        break;
    case ResultPosting::TotalColumn:
        r.total = text;
        break;
    default:
        return false;
    }
    // The total is worked out again after every change, so a typed total is replaced as well.
    r.total = results::totalText(results::enteredTotal(r));
    return true;
}

} // namespace

void ResultPosting::enter(int row, int column, const QString& text)
{
    // Entries outside the rows, or made with no event open, are ignored.
    if (row < 0 || row >= rows_.size() || nnn_.isEmpty())
        return;
    // Before the final ranking the screen rows are the posted rows, so the row changes and the
    // whole go-round is written; a column with no entry writes nothing.
    if (!prizesShown_) {
        if (setCell(rows_[row], column, text))
            saveRows();
        return;
    }
    // The final ranking is on screen: the file keeps the rows as posted, so the entry goes to
    // the posted row of the same team. Writing the ranked rows would store their summed totals
    // as the earlier go-rounds and count them twice at the next ranking. The screen shows the
    // row again as ranked, with a cumulative total like every other row.
    ResultRow& shown = rows_[row];
    for (ResultRow& posted : posted_) {
        // The first posted row whose team and roping team both match is used.
        if (posted.team == shown.team && posted.ropingTeam == shown.ropingTeam) {
            if (!setCell(posted, column, text))
                return;
            QString error;
            if (!resultfile::write(pathOf(eventfiles::resultFile(nnn_, state_.current)), posted_,
                                   &error))
                ctx_.prompter->tell(error, kFileErrorTitle, Prompter::Icon::Stop);
            // The prize already shown is carried over, since the row is replaced by a freshly
            // ranked copy.
            const QString prize = shown.prize;
            shown = placing::rankedRow(posted, state_);
            shown.prize = prize;
            return;
        }
    }
    // With no matching posted row, the entry changes only the screen row and is not saved.
    setCell(shown, column, text);
}

void ResultPosting::pressGoRound(const std::function<void()>& defineJackpot)
{
    if (nnn_.isEmpty())
        return;
    const QString jackpotPath = pathOf(eventfiles::jackpotFile(nnn_));
    if (!textfile::exists(jackpotPath)) {
        const auto answer =
            ctx_.prompter->ask({QStringLiteral("Winner Jackpot Not Defined - Define Now?"),
                                QStringLiteral("Define Jackpot?"), Prompter::Icon::Question,
                                Prompter::Buttons::YesNo, 0});
        if (answer == Prompter::Answer::Yes && defineJackpot)
            defineJackpot();
    }
    // Loaded after the offer to define the jackpot, so a jackpot defined just now is used.
    const QList<qint64> payouts = jackpot::loadPayouts(pathOf(eventfiles::jackpotFile(nnn_)));

    // posted_ keeps the rows as entered before ranking replaces rows_; the payout sheet and later
    // entries rely on it.
    posted_ = rows_;
    rows_ = placing::rank(rows_, state_);
    if (state_.isLast()) {
        printEnabled_ = true;
        goRoundEnabled_ = false;
        prizesShown_ = true;
        sheet_ = payoutsheet::build(rows_, payouts, posted_);
        payoutsheet::showPrizes(rows_, sheet_);
        return;
    }
    prizesShown_ = false;
    sheet_ = PayoutSheet{};
    // The go-round is advanced before saveRows, so the carried-over rows go to the new go-round's
    // file and not to the one just ranked.
    ++state_.current;
    QString error;
    if (!progressivefile::write(pathOf(eventfiles::progressiveFile(nnn_)), state_, &error))
        ctx_.prompter->tell(error, kFileErrorTitle, Prompter::Icon::Stop);
    caption_ = placing::roundCaption(state_);
    rows_ = placing::nextGoRound(rows_);
    saveRows();
}

void ResultPosting::reloadProgressive()
{
    if (nnn_.isEmpty())
        return;
    loadGoRoundState();
    // Unlike openGoRound, the caption comes from completeCaption.
    caption_ = placing::completeCaption(state_);
}

void ResultPosting::print()
{
    auto printer = ctx_.printing->open(eventName() + QStringLiteral(" Results"));
    // No printer opened means nothing is printed.
    if (!printer)
        return;
    resultsprint::print(*printer, eventName(), ropingText(), rows_);
}

void ResultPosting::printPayoutSheet()
{
    auto printer = ctx_.printing->open(eventName() + QStringLiteral(" Payout Sheet"));
    if (!printer)
        return;
    payoutsheetprint::print(*printer, eventName(), ropingText(), sheet_);
}

namespace progressions {

namespace {

const QString kTitle = QStringLiteral("# of Progressive Ropings");

void refuse(Prompter& prompter)
{
    prompter.beep();
    prompter.tell(QStringLiteral("Number of Progressions Must Be Numeric (1-9)"), kTitle,
                  Prompter::Icon::Warning);
}

} // namespace

bool acceptKey(QChar key, Prompter& prompter)
{
    // Backspace and the digits 1 to 9 pass; 0 and every other key are refused with a beep and a
    // message.
    if (key == u'\b' || (key >= u'1' && key <= u'9'))
        return true;
    refuse(prompter);
    return false;
}

QString afterTyping(const QString& text, Prompter& prompter)
{
    // The whole text is checked after each edit, which also catches pasted values; above the
    // maximum, the text becomes "9".
    if (numbertext::wholeValue(text) > GoRoundState::kMaxProgressions) {
        refuse(prompter);
        return QStringLiteral("9");
    }
    return text;
}

bool save(const QString& path, const QString& text, Prompter& prompter)
{
    const int count = numbertext::wholeValue(text.trimmed());
    // Empty text or a value below 1 is refused as a missing count.
    if (text.trimmed().isEmpty() || count < 1) {
        prompter.tell(QStringLiteral("Number of Progressions is a Required Field\n\n"
                                     "Specify '1' for a Non-Progressive Roping"),
                      QStringLiteral("Enter the Number of Progressions"), Prompter::Icon::Warning);
        return false;
    }
    // The rest of the stored state, including the go-round reached, is kept; only the count
    // changes.
    GoRoundState state = progressivefile::read(path).value_or(GoRoundState{});
    // Fewer go-rounds than the one already reached would leave the event without a last one.
    if (count < state.current) {
        prompter.tell(QStringLiteral("The Roping Is Already In Round %1\n\n"
                                     "Specify at Least %1 Progressions")
                          .arg(state.current),
                      QStringLiteral("Enter the Number of Progressions"), Prompter::Icon::Warning);
        return false;
    }
    // Capped at the maximum, since the text box can still hold larger values.
    state.progressions = std::min(count, GoRoundState::kMaxProgressions);
    QString error;
    if (!progressivefile::write(textfile::resolveCase(path), state, &error)) {
        prompter.tell(error, QStringLiteral("File Error"), Prompter::Icon::Stop);
        return false;
    }
    return true;
}

} // namespace progressions
