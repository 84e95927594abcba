#pragma once

#include "tournaments/tournamentwork.h"

#include <QHash>
#include <QList>
#include <QMainWindow>

class FormGeometry;
class QLabel;
class QTableWidget;
struct AppContext;

// "Rodeo Information": the schedule of tournaments, the details of the one clicked, and the
// start of every piece of tournament work.
class Schedule : public QMainWindow {
    Q_OBJECT
public:
    Schedule(AppContext& ctx, QWidget* opener);

    // Loads the grid from the schedule; the selection stays.
    void reload();
    // A click on a grid row (1 = first tournament).
    void selectRow(int row);
    void openDetails(bool adding);
    void deleteSelected();
    // The checks of a menu item or Advanced Functions button, then the request for its window.
    void startWork(tournamentwork::Work work, QWidget* opener);

Q_SIGNALS:
    // The windows of the work, opened with `opener` as their parent.
    void flyersRequested(QWidget* opener);
    void labelsRequested(QWidget* opener);
    void preRegRequested(QWidget* opener);
    void checkInRequested(QWidget* opener);
    void pairingRequested(QWidget* opener);

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void buildDetails(QWidget* canvas);
    void setColumnWidths();
    void showDetails();
    void highlightRow(int row, bool on);

    AppContext& ctx_;
    FormGeometry* geometry_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QList<qint64> rowIds_; // the record of each grid row, from row 1
    QHash<QString, QLabel*> details_;
    QList<double> columnFactors_;
    bool unreadable_ = false; // the schedule could not be read: the window closes
};
