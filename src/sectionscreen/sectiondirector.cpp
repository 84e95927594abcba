/*
 * Carries out the section screen's actions that reach beyond one column. These cover attendance
 * changes from the player menu, corrections of posted results through Post, standings windows, and
 * bye and forfeit settings across sections. Each action asks through ctx_.prompter, calls the
 * rounds and tournamentdata functions on db_, and reports any error text or DatabaseError through
 * tell. done turns an empty error into a call to reload_, so the screen reloads after each
 * successful change. pairAgain_ gets the section after a player is taken out of a paired round.
 * refreshStandings keeps the standings windows that are still open up to date.
 */
#include "sectionscreen/sectiondirector.h"

#include "rounds/attendance.h"
#include "rounds/placement.h"
#include "rounds/roundplay.h"
#include "sectionscreen/postingwindow.h"
#include "sectionscreen/sectionmodal.h"
#include "shell/appcontext.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/sectionstate.h"
#include "tournamentreports/standings.h"

#include <QDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString title()
{
    return QStringLiteral("Corravin");
}

// Any result other than White won or a draw maps to Black won; outcomeOf below uses the same
// fallback.
GameResult resultOf(Post::Outcome outcome)
{
    return outcome == Post::Outcome::WhiteWon ? GameResult::WhiteWon
           : outcome == Post::Outcome::Draw   ? GameResult::Draw
                                              : GameResult::BlackWon;
}

Post::Outcome outcomeOf(GameResult result)
{
    return result == GameResult::WhiteWon ? Post::Outcome::WhiteWon
           : result == GameResult::Draw   ? Post::Outcome::Draw
                                          : Post::Outcome::BlackWon;
}

// Enter and Return on a list act on its current entry.
class EnterKey : public QObject {
public:
    // The filter is parented to the list, so it is deleted with the list.
    EnterKey(QListWidget* list, std::function<void(const QString&)> enter)
        : QObject(list), list_(list), enter_(std::move(enter))
    {
    }

protected:
    // Events other than key presses go to the default handling. Keys other than Return and Enter
    // return false, so the list still handles them. Enter is consumed even when no entry is
    // current.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (QListWidgetItem* item = list_->currentItem())
            enter_(item->text());
        return true;
    }

private:
    QListWidget* list_;
    std::function<void(const QString&)> enter_;
};

} // namespace

SectionDirector::SectionDirector(AppContext& ctx, Database& db, QWidget* screen, Reload reload,
                                 PairAgain pairAgain)
    : QObject(screen), ctx_(ctx), db_(db), screen_(screen), reload_(std::move(reload)),
      pairAgain_(std::move(pairAgain))
{
}

void SectionDirector::tell(const QString& error)
{
    ctx_.prompter->tell(error, title(), Prompter::Icon::Stop);
}

// Returns whether the change succeeded, so callers can chain a follow-up only after a reload.
bool SectionDirector::done(const QString& error)
{
    if (!error.isEmpty()) {
        tell(error);
        return false;
    }
    reload_();
    return true;
}

// A paired round of 0 means no pairing is pending, so the player is simply withdrawn. Otherwise
// Yes takes him out of the paired round and pairs it again, and No leaves him in it. Example: with
// round 3 paired, Yes withdraws him from round 3 on, while No has him play round 3 and withdraws
// him from round 4.
void SectionDirector::withdraw(qint64 row)
{
    try {
        const int round = attendance::pairedRound(db_, row);
        if (round == 0) {
            done(attendance::withdraw(db_, row));
            return;
        }
        const Prompter::Answer answer = ctx_.prompter->ask(
            {QStringLiteral("Round %1 is paired and not started. Take the player out of round %1 "
                            "too?\n\nYes: withdrawn from round %1 on; the round is paired again "
                            "without him.\nNo: he plays round %1 as paired and is withdrawn from "
                            "round %2 on.\n\nHis earlier results stay.")
                 .arg(round)
                 .arg(round + 1),
             QStringLiteral("Withdraw Player"), Prompter::Icon::Question,
             Prompter::Buttons::YesNoCancel, 0});
        if (answer == Prompter::Answer::Cancel)
            return;
        if (answer == Prompter::Answer::No) {
            done(attendance::withdraw(db_, row));
            return;
        }
        // The section is read before the take-out, and pairAgain_ runs only when the take-out
        // succeeded and a callback was given.
        const int section = playerrecords::sectionOf(db_, row);
        if (done(attendance::takeOutOfPairedRound(db_, row, false)) && pairAgain_)
            pairAgain_(section);
    } catch (const DatabaseError& e) {
        tell(e.message());
    }
}

void SectionDirector::reenter(qint64 row)
{
    try {
        done(attendance::reenter(db_, row));
    } catch (const DatabaseError& e) {
        tell(e.message());
    }
}

void SectionDirector::requestBye(qint64 row, bool on)
{
    try {
        done(attendance::requestBye(db_, row, on));
    } catch (const DatabaseError& e) {
        tell(e.message());
    }
}

// Missed rounds score 0.5 or 0 each. After a successful entry, the operator is told the section,
// rank and first paired round returned by enterLate.
void SectionDirector::enterLate(qint64 row)
{
    const Prompter::Answer half = ctx_.prompter->ask(
        {QStringLiteral("Score each round the player missed as a half-point bye? (No: 0 each)"),
         QStringLiteral("Late Entry"), Prompter::Icon::Question, Prompter::Buttons::YesNoCancel,
         0});
    if (half == Prompter::Answer::Cancel)
        return;
    try {
        const attendance::LateEntry entry =
            attendance::enterLate(db_, row, half == Prompter::Answer::Yes ? 0.5 : 0.0);
        if (done(entry.error)) {
            ctx_.prompter->tell(QStringLiteral("Entered in section %1 as rank %2, paired from "
                                               "round %3 on.")
                                    .arg(entry.section)
                                    .arg(entry.rank)
                                    .arg(entry.firstRound),
                                QStringLiteral("Late Entry"), Prompter::Icon::Information);
        }
    } catch (const DatabaseError& e) {
        tell(e.message());
    }
}

// The round is the section's current played round, and the board comes from the list entry's text.
void SectionDirector::correctCompleted(int section, const QString& entry, DisplayFormat format)
{
    try {
        correct(section, roundplay::playedRound(db_, section), placement::boardOf(entry), format);
    } catch (const DatabaseError& e) {
        tell(e.message());
    }
}

// simplified collapses runs of spaces, so " 2   5 " splits into "2" and "5". "2" alone fails the
// count, and "0 5" fails the lower bound.
void SectionDirector::correctEarlier(int section, DisplayFormat format)
{
    const std::optional<QString> answer = ctx_.prompter->askText(
        QStringLiteral("Correct the result of which round and board (for example 2 5)?"),
        QStringLiteral("Correct a Result"), QString());
    if (!answer)
        return;
    const QStringList parts = answer->simplified().split(u' ');
    bool roundOk = false;
    bool boardOk = false;
    const int round = parts.value(0).toInt(&roundOk);
    const int board = parts.value(1).toInt(&boardOk);
    if (parts.size() != 2 || !roundOk || !boardOk || round < 1 || board < 1) {
        tell(QStringLiteral("Enter the round and the board as two numbers, for example 2 5."));
        return;
    }
    try {
        correct(section, round, board, format);
    } catch (const DatabaseError& e) {
        tell(e.message());
    }
}

// A failed lookup is told with its own message. When a later round is already paired, the operator
// must confirm before the dialog opens.
void SectionDirector::correct(int section, int round, int board, DisplayFormat format)
{
    const roundplay::GameLookup found = roundplay::findCompletedGame(db_, section, round, board);
    if (!found.game) {
        tell(found.error);
        return;
    }
    const roundplay::Game game = *found.game;
    if (roundplay::laterRoundPaired(db_, section, round) &&
        !ctx_.prompter->confirmYes(roundplay::laterRoundPairedWarning(round),
                                   QStringLiteral("Correct a Result"), Prompter::Icon::Warning))
        return;
    // game is captured by reference; it and the dialog are both locals here, so it outlives every
    // call. Returning nullopt after telling the error keeps the dialog open.
    auto poster = [this, &game, format](Post::Outcome outcome) -> std::optional<QString> {
        roundplay::PostOutcome posted;
        try {
            posted = roundplay::correctResult(db_, game, resultOf(outcome), format);
        } catch (const DatabaseError& e) {
            posted.error = e.message();
        }
        if (!posted.error.isEmpty()) {
            tell(posted.error);
            return std::nullopt;
        }
        return posted.entry;
    };
    SectionSettings settings(db_);
    const QString sectionTitle =
        settings.read(SectionSettings::sectionValue(section, QStringLiteral(" Title"))) +
        QStringLiteral("  - Round ") + QString::number(round);
    Post post(ctx_,
              {sectionTitle, game.board, game.whiteName, game.whiteRating, game.blackName,
               game.blackRating, outcomeOf(*game.posted)},
              poster, screen_);
    runSectionModal(ctx_, post);
    // The screen reloads only when a correction was actually posted.
    if (post.result() != QLatin1String("Cancel"))
        reload_();
}

// Produces the heading, a blank line, then one line per player in ranked order. A database failure
// is told and gives no text.
std::optional<QString> SectionDirector::standingsText(int section)
{
    QStringList lines{standings::headingLine(), QString()};
    try {
        for (const standings::Entry& e : standings::rank(standings::sectionPlayers(db_, section)))
            lines << standings::entryLine(e);
    } catch (const DatabaseError& e) {
        tell(e.message());
        return std::nullopt;
    }
    return lines.join(u'\n');
}

// Opens a window that is not modal and is deleted when closed. Its text widget is kept in
// standings_ so refreshStandings can update it.
void SectionDirector::showStandings(int section, const QString& sectionTitle)
{
    const std::optional<QString> table = standingsText(section);
    if (!table)
        return;
    auto* window = new QDialog(screen_);
    window->setObjectName(QStringLiteral("Standings"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Standings ") + sectionTitle.trimmed());
    auto* text = new QPlainTextEdit(*table, window);
    text->setObjectName(QStringLiteral("StandingsText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* close = new QPushButton(QStringLiteral("Close"), window);
    close->setObjectName(QStringLiteral("StandingsClose"));
    connect(close, &QPushButton::clicked, window, &QDialog::close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(text);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Wide enough for the longest line and its "withdrawn".
    window->resize(text->fontMetrics().horizontalAdvance(QString(100, u'0')) + 60, 420);
    standings_.push_back({section, text});
    window->show();
}

// Entries whose text has gone null are dropped first. The first section that cannot be read stops
// the whole refresh. A window whose text is unchanged is not rewritten.
void SectionDirector::refreshStandings()
{
    std::erase_if(standings_, [](const StandingsWindow& w) { return w.text.isNull(); });
    for (const StandingsWindow& w : standings_) {
        const std::optional<QString> table = standingsText(w.section);
        if (!table)
            return;
        if (*table != w.text->toPlainText())
            w.text->setPlainText(*table);
    }
}

void SectionDirector::chooseRequestedByeScore(int sections)
{
    chooseByeScore(sections, QStringLiteral("requested bye"), QStringLiteral("Requested Bye Score"),
                   attendance::requestedByeScore, attendance::writeRequestedByeScore);
}

void SectionDirector::choosePairingByeScore(int sections)
{
    chooseByeScore(sections, QStringLiteral("pairing bye"), QStringLiteral("Pairing Bye Score"),
                   sectionstate::pairingByeScore, sectionstate::writePairingByeScore);
}

// The current value is pre-filled from section 1. After trimming, only the exact texts "0", "0.5"
// and "1" are accepted, so "0.50" or ".5" are refused. The one value is written to sections 1
// through `sections`; a database error partway through leaves the sections already written as they
// are.
void SectionDirector::chooseByeScore(int sections, const QString& what, const QString& title,
                                     double (*read)(SectionSettings&, int),
                                     void (*write)(SectionSettings&, int, double))
{
    SectionSettings settings(db_);
    const QString now = QString::number(read(settings, 1));
    const std::optional<QString> answer = ctx_.prompter->askText(
        QStringLiteral("Points for a %1 (0, 0.5 or 1):").arg(what), title, now);
    if (!answer)
        return;
    const QString text = answer->trimmed();
    if (text != QLatin1String("0") && text != QLatin1String("0.5") && text != QLatin1String("1")) {
        tell(QStringLiteral("A %1 scores 0, 0.5 or 1.").arg(what));
        return;
    }
    try {
        for (int i = 1; i <= sections; ++i)
            write(settings, i, text.toDouble());
    } catch (const DatabaseError& e) {
        tell(e.message());
    }
}

// Writes the same forfeit setting to sections 1 through `sections`. An error stops the loop with
// the earlier sections already written.
void SectionDirector::setForfeits(int sections, bool on)
{
    try {
        SectionSettings settings(db_);
        for (int i = 1; i <= sections; ++i)
            attendance::writeForfeitsAbsentGames(settings, i, on);
    } catch (const DatabaseError& e) {
        tell(e.message());
    }
}

// A withdrawn player gets only "Re-enter Player". Everyone else gets Withdraw and the two
// requested-bye actions. When attendance cannot be read, the error is told and the menu is left as
// it was.
void SectionDirector::fillPlayerMenu(QMenu& menu, qint64 row)
{
    attendance::Attendance a;
    try {
        a = attendance::of(db_, row);
    } catch (const DatabaseError& e) {
        tell(e.message());
        return;
    }
    if (a.withdrawnFrom > 0) {
        menu.addAction(QStringLiteral("Re-enter Player"), this, [this, row] { reenter(row); })
            ->setObjectName(QStringLiteral("mnuReenter"));
        return;
    }
    menu.addAction(QStringLiteral("Withdraw Player"), this, [this, row] { withdraw(row); })
        ->setObjectName(QStringLiteral("mnuWithdraw"));
    menu.addAction(QStringLiteral("Requested Bye Next Round"), this,
                   [this, row] { requestBye(row, true); })
        ->setObjectName(QStringLiteral("mnuRequestBye"));
    menu.addAction(QStringLiteral("Cancel Requested Bye"), this,
                   [this, row] { requestBye(row, false); })
        ->setObjectName(QStringLiteral("mnuCancelBye"));
}

// The filter is created with the list as its parent, so the list owns it.
void SectionDirector::takeEnter(QListWidget* list, std::function<void(const QString&)> enter)
{
    list->installEventFilter(new EnterKey(list, std::move(enter)));
}
