#pragma once

#include "rounds/pairingcheck.h"

#include <QDialog>
#include <vector>

class Database;
class FormGeometry;
class QAction;
class QLabel;
class QMenuBar;
class QTableWidget;
struct AppContext;

// The pairing screen of one section: pairs the section's next round when asked and shows each
// player with his opponent and colour, or, as the operator chooses, each game by board. Until the
// round starts the operator may change the pairing by hand; the check runs again on the result.
class Pair : public QDialog {
    Q_OBJECT
public:
    struct Request {
        int section = 0;
        QString title; // the section's title
        bool roundRobin = false;
        bool schoolLockout = false;
        bool scoreGroupsFirst = false; // "Swiss (score groups first)"
        bool lockoutAvoidOnly = false; // the section avoids schoolmates only when it can
    };

    Pair(AppContext& ctx, Database& db, Request request, QWidget* parent);
    ~Pair() override;

    // Pairs the round and fills the grid; false (after telling the operator) when the pairing
    // could not be made.
    bool pairRound();
    int round() const { return round_; }

    // The settings name of the view chosen last: by player (empty) or by board.
    static QString viewSetting() { return QStringLiteral("Pairing View"); }

    // Changes by hand, each asking the operator for the players.
    void swapPlayers();
    void pairByHand();
    void takeOut();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void fitGrid();
    void fillGrids();
    void showCheck(const pairingcheck::Reasons& reasons);
    void showByBoard(bool on);
    void chooseByBoard(bool on);
    void print();
    // The starting ranks the operator names, pre-filled with those selected; empty when he
    // cancels or names other than `count` ranks (after telling him).
    std::vector<int> askRanks(const QString& question, const QString& title, int count);
    std::vector<int> selectedRanks() const;
    // After a change: the error told, or the grids and the check shown anew.
    void changed(const QString& error);

    AppContext& ctx_;
    Database& db_;
    Request request_;
    int round_ = 0;
    QMenuBar* menu_ = nullptr;
    QLabel* title_ = nullptr;
    QTableWidget* grid_ = nullptr;   // by player
    QTableWidget* boards_ = nullptr; // by board
    QLabel* check_ = nullptr;
    QLabel* gaps_ = nullptr;
    QAction* byPlayer_ = nullptr;
    QAction* byBoard_ = nullptr;
    FormGeometry* geometry_ = nullptr;
};
