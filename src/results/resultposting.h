#pragma once

#include "platform/prompter.h"
#include "results/payoutsheet.h"
#include "results/placing.h"
#include "results/resultrows.h"
#include "teams/handicaptable.h"

#include <QString>
#include <functional>
#include <optional>

struct AppContext;

// The work of the result posting screen for the current event, without the screen: loading a
// go-round, entering times, the go-round button and printing. Files are rewritten after every
// change, so nothing is lost whenever the screen closes.
class ResultPosting {
public:
    enum Column {
        TeamColumn = 0,
        RopingTeamColumn,
        TimeColumn,
        PenaltyColumn,
        HandicapColumn,
        TotalColumn,
        PrizeColumn,
        RatingTotalColumn,
        CumulativeColumn,
        ColumnCount
    };

    explicit ResultPosting(AppContext& ctx);

    // Loads the current event's go-round: the handicap table, the progressive file (created
    // when missing) and the go-round's rows (rebuilt from the team file when there is no result
    // file yet). False, with a message, when the event cannot be loaded.
    bool open();
    // After another event became current: checks its registration file and reads its roping
    // number first, then opens it; the go-round button is enabled and printing disabled again.
    bool reload();
    // After the current event was deleted: no rows, nothing to post or print.
    void clear();

    QString eventName() const;
    // "Open Roping" or "#  8  Roping".
    QString ropingText() const;
    QString nnn() const { return nnn_; }

    const ResultRows& rows() const { return rows_; }
    static QString cell(const ResultRow& row, int column);
    const GoRoundState& goRound() const { return state_; }
    QString caption() const { return caption_; }
    bool progressiveShown() const { return state_.progressions > 1; }
    bool goRoundEnabled() const { return goRoundEnabled_; }
    bool printEnabled() const { return printEnabled_; }
    bool prizesShown() const { return prizesShown_; }

    // Ends an entry in a TIME or PENALTY cell: takes the text, recomputes the row's total and
    // writes the go-round's result file. Other columns take the text as it is.
    void enter(int row, int column, const QString& text);

    // The go-round button: loads the jackpot (asking to define it when there is none, with
    // defineJackpot opening the jackpot screen), ranks the go-round and either awards the
    // prizes (last go-round) or carries the teams into the next go-round.
    void pressGoRound(const std::function<void()>& defineJackpot);

    // After the progressive screen closed: the go-round state as the file now says.
    void reloadProgressive();

    // Prints the rows as they stand through the print service.
    void print();

    // Who is paid what, as the final ranking awarded it (the PRIZE column shows the same cents);
    // empty before the winners are determined.
    const PayoutSheet& payoutSheet() const { return sheet_; }
    void printPayoutSheet();

    QString pathOf(const QString& fileName) const;

private:
    // The current event's registration file, through the one reader of its format. False when
    // the event names no registration file or it cannot be read.
    bool readRegistration();
    bool openGoRound();
    bool saveRows();
    void loadGoRoundState();

    AppContext& ctx_;
    QString nnn_;
    std::optional<HandicapTable> handicaps_;
    GoRoundState state_;
    ResultRows rows_;
    ResultRows posted_; // the go-round as posted, while the final ranking is shown
    QString caption_ = QStringLiteral("Determine Winner");
    bool goRoundEnabled_ = true;
    bool printEnabled_ = false;
    bool prizesShown_ = false;
    PayoutSheet sheet_;
};

namespace progressions {

// Whether a key may go into the number of progressions; refused keys beep and explain.
bool acceptKey(QChar key, Prompter& prompter);
// The box after typing: a value above 9 becomes "9", with a beep and the same message.
QString afterTyping(const QString& text, Prompter& prompter);
// "OK" on the progressive screen: writes the new count with the go-round unchanged. False,
// with a message, when the count is missing or below the go-round already reached.
bool save(const QString& path, const QString& text, Prompter& prompter);

} // namespace progressions
