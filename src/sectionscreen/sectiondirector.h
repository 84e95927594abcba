#pragma once

#include "tournamentdata/sectionstate.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class Database;
class QListWidget;
class QMenu;
class QWidget;
struct AppContext;

// The section screen's weekly work beside the rounds themselves: withdrawing and re-entering
// players, late entries, requested byes, correcting posted results and the standings on screen.
// Each action asks what it needs, writes through the core and has the screen reload its lists.
class SectionDirector : public QObject {
    Q_OBJECT
public:
    using Reload = std::function<void()>;
    // Pairs the section's round again, as "Pair Players" does.
    using PairAgain = std::function<void(int section)>;

    SectionDirector(AppContext& ctx, Database& db, QWidget* screen, Reload reload,
                    PairAgain pairAgain = {});

    // When the section's round is paired and not started, asks whether he is out of it too;
    // then the round is paired again without him.
    void withdraw(qint64 row);
    void reenter(qint64 row);
    void requestBye(qint64 row, bool on);
    void enterLate(qint64 row);

    // A completed game of the round the section plays, picked from its completed-games list.
    void correctCompleted(int section, const QString& entry, DisplayFormat format);
    // A game of any round, named by round and board.
    void correctEarlier(int section, DisplayFormat format);
    void correct(int section, int round, int board, DisplayFormat format);

    void showStandings(int section, const QString& sectionTitle);
    // Brings every open standings window up to what the database now holds.
    void refreshStandings();
    void chooseRequestedByeScore(int sections);
    void choosePairingByeScore(int sections);
    void setForfeits(int sections, bool on);

    // The right-click menu of a players list: withdraw, re-enter, requested bye.
    void fillPlayerMenu(QMenu& menu, qint64 row);

    // Makes Enter on the selected entry of `list` call `enter` with its text.
    static void takeEnter(QListWidget* list, std::function<void(const QString&)> enter);

private:
    // Asks the points of a kind of bye and writes them for every section.
    void chooseByeScore(int sections, const QString& what, const QString& title,
                        double (*read)(SectionSettings&, int),
                        void (*write)(SectionSettings&, int, double));

    struct StandingsWindow {
        int section;
        QPointer<QPlainTextEdit> text;
    };

    std::optional<QString> standingsText(int section);
    void tell(const QString& error);
    bool done(const QString& error);

    AppContext& ctx_;
    Database& db_;
    QWidget* screen_;
    Reload reload_;
    PairAgain pairAgain_;
    std::vector<StandingsWindow> standings_;
};
