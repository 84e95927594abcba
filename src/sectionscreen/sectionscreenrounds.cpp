/*
 * Drives a section through its rounds from the section screen: pairing, starting, posting each
 * result, moving to the next round and ending, plus the summary and standings printouts. Each step
 * works through db_ and settings_, reports a DatabaseError with tellFailure, and leaves the
 * column's buttons set to what can be done next. Pairing, starting and the next round each call
 * keepState first, so a copy of the tournament exists before the step changes it. Finished rounds
 * are shown through showRoundFinished, which also stops players from being positioned.
 */
#include "rounds/roundplay.h"
#include "sectionscreen/pairingwindow.h"
#include "sectionscreen/postingwindow.h"
#include "sectionscreen/sectioncolumn.h"
#include "sectionscreen/sectiondirector.h"
#include "sectionscreen/sectionmodal.h"
#include "sectionscreen/sectionoutputs.h"
#include "sectionscreen/sectionscreen.h"
#include "shell/appcontext.h"
#include "shell/spinbutton.h"
#include "tournamentdata/backups.h"
#include "tournamentreports/standings.h"
#include "tournamentreports/tournamentprint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

// The section screen's round play (pairing, starting, posting, the next round and the end) and
// its printouts.

void SecDefs::showRoundFinished(int i, bool roundsLeft)
{
    column(i).showRoundFinished(roundsLeft);
    position_->setEnabled(false);
}

void SecDefs::repairFinishedRounds()
{
    // A round whose games were all posted but whose finish was never recorded is finished now.
    for (int i = 1; i <= sectionCount(); ++i) {
        const SectionColumn& c = column(i);
        // Only a visible, empty active list is a candidate: a hidden list has no round in play,
        // and a list with games left is still being played.
        if (c.active->isHidden() || c.active->count() > 0)
            continue;
        try {
            // A failed check skips only this section; the remaining sections are still examined.
            roundplay::checkRoundFields(*db_, i);
        } catch (const DatabaseError& e) {
            tellFailure(e.message() + QStringLiteral(" The round in play was left as it was."));
            continue;
        }
        try {
            const bool more = roundplay::roundsLeft(*db_, i);
            showRoundFinished(i, more);
            // The finished flag and whether rounds are left are written in one transaction,
            // committed separately for each section.
            Transaction t(*db_);
            roundplay::writeRoundFinished(*settings_, i, more);
            t.commit();
        } catch (const DatabaseError& e) {
            tellFailure(e.message());
        }
    }
}

void SecDefs::pairPlayers(int i)
{
    // Fewer than two players ends the step here, before any button or the working state is
    // changed.
    if (column(i).players->count() < 2) {
        ctx_.prompter->tell(
            QStringLiteral("Not Enough Players In Selected Section to Pair. Specify Rating "
                           "and/or Grade selection, then press <Position Players> button to "
                           "assign players to section(s)"),
            title(), Prompter::Icon::Information);
        return;
    }
    setWorking(true);
    // Each section's Pair and Start states are remembered in section order (section k at index
    // k-1), and all are disabled while pairing runs; restore puts them back.
    QList<QPair<bool, bool>> remembered;
    for (int k = 1; k <= sectionCount(); ++k) {
        remembered.append({column(k).pair->isEnabled(), column(k).start->isEnabled()});
        column(k).enablePairAndStart(false);
    }
    auto restore = [this, &remembered] {
        for (int k = 1; k <= sectionCount(); ++k) {
            column(k).pair->setEnabled(remembered[k - 1].first);
            column(k).start->setEnabled(remembered[k - 1].second);
        }
    };
    const bool roundRobin = method_->currentText() == QLatin1String("Round Robin");
    // On refusing a round robin of more than 24 players, this section is left with Pair enabled
    // and Start disabled, whatever it had before.
    if (roundRobin && column(i).players->count() > 24) {
        ctx_.prompter->tell(QStringLiteral("Round Robin Tournaments DO NOT Support More than 24 "
                                           "Players in a Section"),
                            title(), Prompter::Icon::Information);
        restore();
        column(i).pair->setEnabled(true);
        column(i).start->setEnabled(false);
        setWorking(false);
        return;
    }
    Pair::Request request{i, column(i).title->text(), roundRobin, lockout_->isChecked()};
    request.scoreGroupsFirst = method_->currentText() == sectionstate::scoreGroupsFirst();
    try {
        // A failure to read the lockout setting is reported, and pairing goes on with
        // lockoutAvoidOnly as the request already held it.
        request.lockoutAvoidOnly = sectionstate::lockoutAvoidOnly(*settings_, i);
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
    // If no copy is kept and the operator declines to go on, the buttons are put back and nothing
    // is paired.
    if (!keepState(i, backups::Occasion::Pairing)) {
        restore();
        setWorking(false);
        return;
    }
    Pair pair(ctx_, *db_, request, this);
    // The round and the Start flag commit as one.
    bool paired = false;
    try {
        Transaction t(*db_);
        // When pairRound returns false the transaction is left uncommitted and the Start flag is
        // not written.
        paired = pair.pairRound();
        if (paired) {
            sectionstate::writePaired(*settings_, i);
            t.commit();
        }
    } catch (const DatabaseError& e) {
        paired = false;
        tellFailure(e.message() +
                    QStringLiteral(" The round was not paired; nothing was changed."));
    }
    // The pairing window is shown only after the round has been committed.
    if (paired)
        runSectionModal(ctx_, pair);
    restore();
    // After a successful pairing, this section's Start is enabled even if it was disabled before.
    if (paired)
        column(i).start->setEnabled(true);
    setWorking(false);
}

void SecDefs::startRound(int i)
{
    SectionColumn& c = column(i);
    // Pair and Start stay disabled while starting; they come back only when the round did not
    // start.
    c.enablePairAndStart(false);
    setWorking(true);
    roundplay::StartOutcome started;
    try {
        // startRound is given keepState as a callback rather than having it called here, so
        // startRound chooses when the copy is taken.
        started = roundplay::startRound(*db_, i, *ctx_.prompter, boards_, format_, [this, i] {
            return keepState(i, backups::Occasion::StartRound);
        });
    } catch (const DatabaseError& e) {
        started.error = e.message();
    }
    // An error is reported but does not end the step: nothingToPlay and started still decide what
    // follows.
    if (!started.error.isEmpty())
        tellFailure(started.error);
    // A non-empty nothingToPlay message means the section has no round to play, so it is shown as
    // finished with no rounds left.
    if (!started.nothingToPlay.isEmpty()) {
        ctx_.prompter->tell(started.nothingToPlay, title(), Prompter::Icon::Information);
        setWorking(false);
        showRoundFinished(i, false);
        return;
    }
    if (!started.started) {
        c.enablePairAndStart(true);
        setWorking(false);
        return;
    }
    // A started round fills the active list with its games and empties the done list; the spin
    // control and the pairing method are locked.
    c.showLists(false, true);
    c.active->clear();
    c.active->addItems(started.activeGames);
    c.done->clear();
    spin_->setEnabled(false);
    method_->setEnabled(false);
    setWorking(false);
    position_->setEnabled(false);
    // A round robin's games with an absent player were settled as forfeits when it started.
    if (started.activeGames.isEmpty())
        showRoundFinished(i, started.roundsLeft);
    // loadLists runs for every started round, including one that finished at once.
    loadLists();
}

void SecDefs::postResult(int i, const QString& entry)
{
    roundplay::GameLookup found;
    try {
        found = roundplay::findGame(*db_, i, entry, boards_);
    } catch (const DatabaseError& e) {
        found.error = e.message();
    }
    // An entry that matches no game ends the step, and found.error is reported.
    if (!found.game) {
        tellFailure(found.error);
        return;
    }
    // poster holds a reference to this copy for as long as the Post window runs.
    const roundplay::Game game = *found.game;
    bool finished = false;
    bool roundsLeft = true;
    // Post calls this for each outcome the operator posts. It returns the line for the done list,
    // or nullopt after reporting an error, and records whether the round finished and whether
    // rounds are left. Any outcome other than WhiteWon or Draw posts as BlackWon.
    auto poster = [this, &game, &finished,
                   &roundsLeft](Post::Outcome outcome) -> std::optional<QString> {
        const GameResult result = outcome == Post::Outcome::WhiteWon ? GameResult::WhiteWon
                                  : outcome == Post::Outcome::Draw   ? GameResult::Draw
                                                                     : GameResult::BlackWon;
        roundplay::PostOutcome posted;
        try {
            posted = roundplay::postResult(*db_, game, result, format_);
        } catch (const DatabaseError& e) {
            posted.error = e.message();
        }
        if (!posted.error.isEmpty()) {
            tellFailure(posted.error);
            return std::nullopt;
        }
        finished = posted.roundFinished;
        roundsLeft = posted.roundsLeft;
        return posted.entry;
    };
    // The heading is the section's title, two spaces, "- Round " and the round number, e.g. "Open
    // - Round 3".
    Post post(
        ctx_,
        {sectionValue(i, " Title") + QStringLiteral("  - Round ") + QString::number(game.round),
         game.board, game.whiteName, game.whiteRating, game.blackName, game.blackRating,
         std::nullopt},
        poster, this);
    runSectionModal(ctx_, post);
    // A result of "Cancel" means nothing was posted, so the lists stay unchanged.
    if (post.result() == QLatin1String("Cancel"))
        return;
    director_->refreshStandings();
    SectionColumn& c = column(i);
    c.done->addItem(post.result());
    // Only the first item exactly matching the entry is removed from the active list.
    for (QListWidgetItem* item : c.active->findItems(entry, Qt::MatchExactly)) {
        delete item;
        break;
    }
    // The round counts as finished when postResult says so or when no active game is left.
    if (finished || c.active->count() == 0) {
        showRoundFinished(i, roundsLeft);
        // The players list now reads as the standings after the round; the other sections are
        // as they were.
        showSection(i);
    }
}

void SecDefs::nextRound(int i)
{
    SectionColumn& c = column(i);
    // Next and End are disabled during the step and re-enabled on every path that stops before
    // showNextRound.
    c.next->setEnabled(false);
    c.end->setEnabled(false);
    if (!keepState(i, backups::Occasion::NextRound)) {
        c.next->setEnabled(true);
        c.end->setEnabled(true);
        return;
    }
    roundplay::NextRoundOutcome next;
    try {
        next = roundplay::nextRound(*db_, i);
    } catch (const DatabaseError& e) {
        next.error = e.message();
    }
    if (!next.error.isEmpty()) {
        tellFailure(next.error);
        c.next->setEnabled(true);
        c.end->setEnabled(true);
        return;
    }
    // showNextRound receives the new round number from nextRound.
    c.showNextRound(next.round);
}

void SecDefs::endTournament(int i)
{
    // Choosing Print prints the summary before the end is recorded; a print failure is reported,
    // but the end is still written.
    const roundplay::EndChoice choice = roundplay::askEndTournament(*ctx_.prompter);
    if (choice == roundplay::EndChoice::Cancel)
        return;
    if (choice == roundplay::EndChoice::Print)
        printSummary(i);
    try {
        Transaction t(*db_);
        roundplay::writeEnded(*settings_, i);
        t.commit();
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
        // If the end cannot be written, Next and End stay enabled as they were.
        return;
    }
    column(i).next->setEnabled(false);
    column(i).end->setEnabled(false);
}

void SecDefs::printSummary(int section)
{
    QString message;
    try {
        // printSummary returns an empty message on success; any non-empty text, from it or from a
        // DatabaseError, is shown as a failure.
        message = tournamentprint::printSummary(*ctx_.printing, ctx_.clock->now().date(), *db_,
                                                section, ctx_.state.tournament.record.name);
    } catch (const DatabaseError& e) {
        message = e.message();
    }
    if (!message.isEmpty())
        tellFailure(message);
}

// askSection returns 0 when no section is chosen, and the if-with-initializer prints only for a
// non-zero section.
void SecDefs::printSummaryOf()
{
    // Any section, ended or not: a summary can always be printed again.
    if (const int section = askSection(QStringLiteral("Print Summary Report"),
                                       QStringLiteral("Print the summary of which section (%1)?")))
        printSummary(section);
}

void SecDefs::printStandings()
{
    const int section = askSection(QStringLiteral("Standings"),
                                   QStringLiteral("Print the standings of which section (%1)?"));
    if (section == 0)
        return;
    try {
        // The standings heading's section title is read from the settings under the section's "
        // Title" key.
        standings::print(
            *ctx_.printing, printHeading(ctx_), *db_, section,
            settings_->read(SectionSettings::sectionValue(section, QStringLiteral(" Title"))));
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
}
