#pragma once

#include "rounds/pairingcheck.h"

#include <QDialog>

class Database;
class FormGeometry;
class QLabel;
class QMenuBar;
class QTableWidget;
struct AppContext;

// The pairing screen of one section: pairs the section's next round when asked and shows each
// player with his opponent and colour.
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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fitGrid();
    void fillGrid();
    void showCheck(const pairingcheck::Reasons& reasons);
    void print();

    AppContext& ctx_;
    Database& db_;
    Request request_;
    int round_ = 0;
    QMenuBar* menu_ = nullptr;
    QLabel* title_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* check_ = nullptr;
    FormGeometry* geometry_ = nullptr;
};
