#pragma once

#include "results/resultposting.h"
#include "shell/exportchooser.h"

#include <QMainWindow>

class EventMenus;
class FormGeometry;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
struct AppContext;

// "Team Roping Result Posting": times and penalties of the current go-round, the go-round
// button and the printed results, over a ResultPosting.
class TRResult : public QMainWindow {
    Q_OBJECT
public:
    TRResult(AppContext& ctx, QWidget* opener);

    ResultPosting& posting() { return posting_; }
    QMenu* fileMenu() const { return fileMenu_; }
    ExportChooser& exporter() { return exporter_; }

public Q_SLOTS:
    // After another event became current: reads it and shows it.
    void reloadEvent();
    // After the current event was renamed.
    void refreshTitle();
    // After the current event was deleted, before another is selected.
    void clearScreen();

    // The edit box over a cell; ends with Enter (Escape leaves the cell as it was).
    void beginEntry(int row, int column);
    void endEntry();
    void cancelEntry();

    void goRound();
    void printResults();
    // File > "Export Results...": the rows as they stand, as a web page or CSV.
    void exportResults();
    // File > "Print Payout Sheet" and "Export Payout Sheet...": who is paid what, once the
    // winners are determined.
    void printPayoutSheet();
    void exportPayoutSheet();
    void defineJackpot();
    void setProgressive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    // The event selection items of the File menu ("Select Another Roping", "File Utilities"),
    // shared with the other team-roping screens.
    void installEventMenus();
    void showRows();
    void showRow(int row);
    void showState();
    void setColumnWidths();
    // Tells the operator when there is no sheet yet.
    bool payoutSheetReady();

    AppContext& ctx_;
    ResultPosting posting_;
    EventMenus* menus_ = nullptr;
    FormGeometry* geometry_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* roping_ = nullptr;
    QLabel* progressive_ = nullptr;
    QLabel* progressiveRoping_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* goRound_ = nullptr;
    QPushButton* print_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    ExportChooser exporter_;
    int editRow_ = -1;
    int editColumn_ = -1;
};
