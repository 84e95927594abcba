/*
 * Records each SwissObserver callback as one text line in `lines`, in the order the pairing engine
 * makes the calls, so that a test can compare a whole run with a golden trace. Players are written
 * by rank and scores with one decimal. Groups of players go through the private ranks helper as
 * space-separated ranks. `finished` writes no line and only counts its calls.
 */
#pragma once

#include "pairingengine/swisspairing.h"

#include <QStringList>

// Writes every decision of a pairing as one short line, for comparing whole runs.
class SwissLog : public SwissObserver {
public:
    void pairingOrder(int round, const std::vector<SwissPlayer>& players) override
    {
        QStringList ranks;
        for (const SwissPlayer& p : players)
            ranks << QString::number(p.rank);
        lines << QStringLiteral("round %1: %2").arg(round).arg(ranks.join(u' '));
    }
    void bye(const SwissPlayer& player) override
    {
        lines << QStringLiteral("bye %1").arg(player.rank);
    }
    void carried(double previousScore, double groupScore, const Players& carried,
                 const Players& group) override
    {
        // Both scores print with one decimal: previous 1.5 and group 1.0, with carried ranks 7 and
        // group ranks 3 4, give "carried 1.5 -> 1.0: 7 | 3 4".
        lines << QStringLiteral("carried %1 -> %2: %3 | %4")
                     .arg(previousScore, 0, 'f', 1)
                     .arg(groupScore, 0, 'f', 1)
                     .arg(ranks(carried), ranks(group));
    }
    void split(double groupScore, const Players& top, const Players& bottom) override
    {
        lines << QStringLiteral("split %1: %2 | %3")
                     .arg(groupScore, 0, 'f', 1)
                     .arg(ranks(top), ranks(bottom));
    }
    void offers(const SwissPlayer& player, const std::vector<SwissOffer>& offers) override
    {
        // As the trace writes it, without the trailing blanks.
        QString line = QStringLiteral("Player %1 : ").arg(player.rank);
        // Each candidate number is followed directly by its reason text, with no separator between
        // them. With no offers, the line trims to "Player 5 :".
        for (const SwissOffer& o : offers)
            line += QString::number(o.candidate) + reasonText(o.reason);
        lines << line.trimmed();
    }
    void secondPass(const Players& carried) override
    {
        lines << QStringLiteral("second pass: ") + ranks(carried);
    }
    void pairWritten(const SwissPair& pair, const SwissPlayer& white,
                     const SwissPlayer& black) override
    {
        lines << QStringLiteral("board %1: %2 White, %3 Black")
                     .arg(pair.board)
                     .arg(white.rank)
                     .arg(black.rank);
    }
    void exchange(const SwissPair& undone, const SwissPlayer& first,
                  const SwissPlayer& second) override
    {
        lines << QStringLiteral("exchange board %1: %2 %3")
                     .arg(undone.board)
                     .arg(first.rank)
                     .arg(second.rank);
    }
    void repaired(const std::vector<SwissPair>& undone, const Players& seated) override
    {
        QStringList boards;
        // The boards of the undone pairs are listed by number, followed by the ranks of the
        // players seated again.
        for (const SwissPair& pair : undone)
            boards << QString::number(pair.board);
        lines << QStringLiteral("re-paired boards %1 for %2").arg(boards.join(u' '), ranks(seated));
    }
    void byeMoved(const SwissPlayer& from, const SwissPlayer& to) override
    {
        lines << QStringLiteral("bye moved %1 -> %2").arg(from.rank).arg(to.rank);
    }
    void scoreGroup(double score, const Players& group) override
    {
        lines << QStringLiteral("group %1: %2").arg(score, 0, 'f', 1).arg(ranks(group));
    }
    void floated(const SwissPlayer& player, const SwissPlayer& opponent,
                 const QString& why) override
    {
        lines << QStringLiteral("float %1 -> %2: %3").arg(player.rank).arg(opponent.rank).arg(why);
    }
    void withoutGame(const Players& players) override
    {
        lines << QStringLiteral("no game: ") + ranks(players);
    }
    // Counted rather than written, so a test can check that the run ended exactly once.
    void finished(const SwissResult&) override { ++finishedCalls; }

    QStringList lines;
    int finishedCalls = 0;

private:
    // Players holds pointers, so each entry is dereferenced; an empty set gives an empty string.
    static QString ranks(const Players& players)
    {
        QStringList out;
        for (const SwissPlayer* p : players)
            out << QString::number(p->rank);
        return out.join(u' ');
    }
};
