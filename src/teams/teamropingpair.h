#pragma once

#include "teams/roperrow.h"
#include "teams/teamlist.h"

#include <QMainWindow>
#include <functional>

class EventMenus;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
struct AppContext;

// The team builder: the registered ropers of the current event, the drawing of the teams, the
// running order with its team moves, the run sheet, handicaps and the exception report.
class TeamRopingPair : public QMainWindow {
    Q_OBJECT
public:
    TeamRopingPair(AppContext& ctx, QWidget* opener);

    // Shows the current event as the event state holds it: titles, menus and both grids (also
    // after another event was selected or the current one deleted).
    void reload();
    // After the roping number was changed through the "Numbered Roping" menu.
    void showNewRopingNumber();

    EventMenus* eventMenus() const { return menus_; }

    // The roper rows as Grid1 holds them, for the drawing.
    QList<RoperRow> roperRows() const;
    const TeamList& teams() const { return teams_; }

    // Grid2, a mouse button pressed on a row: starts a move or picks its target.
    void pressTeamRow(int row, Qt::MouseButton button);
    bool moving() const { return moving_; }
    // The context menu of a move ("Cancel", "Move Team"); returns the chosen text, empty when
    // closed without a choice. Tests put their own choice here.
    std::function<QString(const QPoint&)> chooseFromContextMenu;

    void buildTeams();
    void printTeams();
    void setHandicap();
    void showExceptions();

private:
    void buildControls();
    void buildMenus();
    // File: "Select Another Roping", "File Utilities"; the "Numbered Roping" menu: the shared
    // event menus.
    void installEventMenus();
    void showRopingLabel(bool chosenFromMenu);
    void fillRopers();
    void fillTeams();
    void setColumnWidths();
    void openExceptionScreen();

    AppContext& ctx_;
    QLabel* title_ = nullptr;
    QLabel* roping_ = nullptr;
    QTableWidget* grid1_ = nullptr;
    QTableWidget* grid2_ = nullptr;
    QPushButton* build_ = nullptr;
    QPushButton* print_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* setHandicap_ = nullptr;
    EventMenus* menus_ = nullptr;
    QMenu* numberedRoping_ = nullptr;
    TeamList teams_;
    bool moving_ = false;
    int source_ = -1;
};
