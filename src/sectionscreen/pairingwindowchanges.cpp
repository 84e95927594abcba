// The pairing screen's changes by hand: swapping two players, pairing two players, taking one
// out and pairing the round again.
#include "rounds/attendance.h"
#include "rounds/pairingchange.h"
#include "sectionscreen/pairingwindow.h"
#include "shell/appcontext.h"
#include "tournamentdata/roundrecords.h"

#include <QTableWidget>
#include <set>

namespace {

QString title()
{
    return QStringLiteral("Change Pairing");
}

// Joins the ranks with single spaces, for example {3, 7} becomes "3 7". This is the form the rank
// questions accept and pre-fill with; no ranks give an empty string.
QString ranksText(const std::vector<int>& ranks)
{
    QStringList out;
    for (const int r : ranks)
        out << QString::number(r);
    return out.join(u' ');
}

} // namespace

// Reads whichever grid the window shows. The set drops repeated rows and sorts them, so ranks come
// out in row order. Example: by board, selecting one board where White is rank 3 and Black is rank
// 7 gives {3, 7}.
std::vector<int> Pair::selectedRanks() const
{
    // By player the rank is the second cell; by board White's and Black's are the third and sixth.
    const bool byBoard = boards_->isVisibleTo(this);
    QTableWidget* grid = byBoard ? boards_ : grid_;
    std::set<int> rows;
    for (const QModelIndex& index : grid->selectionModel()->selectedRows())
        rows.insert(index.row());
    std::vector<int> ranks;
    for (const int row : rows) {
        for (const int column : byBoard ? std::vector<int>{2, 5} : std::vector<int>{1}) {
            const QTableWidgetItem* item = grid->item(row, column);
            // toInt gives 0 for blank or non-numeric text, so the test drops cells that hold no
            // rank, such as a missing opponent.
            if (item != nullptr && item->text().toInt() > 0)
                ranks.push_back(item->text().toInt());
        }
    }
    return ranks;
}

// The answer is pre-filled from the current selection. Cancelling returns empty, and so does a
// wrong count after the operator is told. Callers therefore only need to test for empty.
std::vector<int> Pair::askRanks(const QString& question, const QString& caption, int count)
{
    const std::optional<QString> answer =
        ctx_.prompter->askText(question, caption, ranksText(selectedRanks()));
    if (!answer)
        return {};
    const std::vector<int> ranks = pairingchange::ranksOf(*answer);
    // Example: with count 2, the answer "3" parses to one rank, so the two-rank hint is shown and
    // nothing changes.
    if (static_cast<int>(ranks.size()) != count) {
        ctx_.prompter->tell(count == 1
                                ? QStringLiteral("Enter one starting rank, for example 4.")
                                : QStringLiteral("Enter two starting ranks, for example 3 7."),
                            caption, Prompter::Icon::Stop);
        return {};
    }
    return ranks;
}

// On an error the grids stay as they were. Only a successful change refills both grids and shows
// the check again, with an empty set of reasons.
void Pair::changed(const QString& error)
{
    if (!error.isEmpty()) {
        ctx_.prompter->tell(error, title(), Prompter::Icon::Stop);
        return;
    }
    fillGrids();
    showCheck({});
}

void Pair::swapPlayers()
{
    const std::vector<int> ranks =
        askRanks(QStringLiteral("Swap which two players? Their starting ranks, for example 3 7:"),
                 title(), 2);
    if (ranks.empty())
        return;
    // A database failure is routed through changed, so the operator sees it exactly like a refused
    // change.
    try {
        changed(pairingchange::swap(db_, request_.section, ranks[0], ranks[1]));
    } catch (const DatabaseError& e) {
        changed(e.message());
    }
}

void Pair::pairByHand()
{
    const std::vector<int> ranks =
        askRanks(QStringLiteral("Pair which two players with each other? Their starting ranks, for "
                                "example 3 7:"),
                 title(), 2);
    if (ranks.empty())
        return;
    try {
        changed(pairingchange::pairByHand(db_, request_.section, ranks[0], ranks[1]));
    } catch (const DatabaseError& e) {
        changed(e.message());
    }
}

// Asks for one rank, looks up that player, then asks whether he is out for this round only. After
// a successful take-out it pairs the whole round again instead of refreshing the grids, because
// the pairing itself must be rebuilt without him.
void Pair::takeOut()
{
    const std::vector<int> ranks = askRanks(
        QStringLiteral("Take which player out of round %1? His starting rank:").arg(round_),
        title(), 1);
    if (ranks.empty())
        return;
    QString error;
    try {
        Statement st = roundrecords::playerByRank(db_, request_.section, ranks[0]);
        // An unknown rank is reported through changed, which tells the operator and leaves the
        // grids alone.
        if (!st.step()) {
            changed(QStringLiteral("The section has no player of starting rank %1.").arg(ranks[0]));
            return;
        }
        const qint64 row = st.integer(roundrecords::player::Row);
        const QString name = st.text(roundrecords::player::LastName).trimmed() +
                             QStringLiteral(", ") +
                             st.text(roundrecords::player::FirstName).trimmed();
        const Prompter::Answer only = ctx_.prompter->ask(
            {QStringLiteral("Take %1 out of round %2 only?\n\nYes: out of this round, back for "
                            "the next.\nNo: withdrawn from this round on.\n\nThe round is then "
                            "paired again without him; his earlier results stay.")
                 .arg(name)
                 .arg(round_),
             title(), Prompter::Icon::Question, Prompter::Buttons::YesNoCancel, 0});
        // Cancel here leaves the database untouched.
        if (only == Prompter::Answer::Cancel)
            return;
        error = attendance::takeOutOfPairedRound(db_, row, only == Prompter::Answer::Yes);
    } catch (const DatabaseError& e) {
        error = e.message();
    }
    // Any error skips the new pairing. Only a successful take-out reaches pairRound, which
    // re-pairs the round and fills the grids again.
    if (!error.isEmpty()) {
        changed(error);
        return;
    }
    pairRound();
}
