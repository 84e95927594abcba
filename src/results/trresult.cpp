/*
 * Shows a ResultPosting as the result posting window: a grid of its rows, an edit box placed over
 * a TIME or PENALTY cell, the go-round, print and exit buttons, and File menu items for selecting
 * an event, print setup, export and the payout sheet. All data lives in posting_. After each
 * action the window reads it back through showRows, showRow and showState. editRow_ and
 * editColumn_ hold the open entry and are -1 when none is open. Actions that replace the rows call
 * cancelEntry first, so a pending edit is dropped instead of being written against different rows.
 */
#include "results/trresult.h"

#include "events/eventmenus.h"
#include "events/modalrunner.h"
#include "results/jackpotwindow.h"
#include "results/payoutsheet.h"
#include "results/progressive.h"
#include "results/resultsexport.h"
#include "shell/appcontext.h"
#include "shell/designsize.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/twips.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int kDesignWidth = 9870;
constexpr int kDesignHeight = 3795;
// The form's inner width, over which the column design widths are fractions.
constexpr double kScaleWidth = 9750;
constexpr int kPrizeWidth = 1050;
// The last three columns (PRIZE, rating total and the cumulative TOTAL) have design width 1, which
// setColumnWidths turns into 1 pixel. PRIZE is widened to kPrizeWidth once prizes are shown.
constexpr int kColumnWidths[ResultPosting::ColumnCount] = {950, 3900, 750, 950, 1050, 750, 1, 1, 1};

} // namespace

TRResult::TRResult(AppContext& ctx, QWidget* opener) : ctx_(ctx), posting_(ctx)
{
    setObjectName(QStringLiteral("TRResult"));
    setWindowTitle(QStringLiteral("Team Roping Result Posting"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    buildMenus();
    designsize::apply(this, kDesignHeight, kDesignWidth, kDesignHeight - 600);
    HideParent::attach(this, opener, ctx_.state);

    geometry_ = new FormGeometry(this, centralWidget(), ctx_, QStringLiteral("TRResult"));
    // The connection is made before load() so that the first rescale already sets the column
    // widths.
    connect(geometry_, &FormGeometry::rescaled, this, &TRResult::setColumnWidths);
    geometry_->load();

    // Created after the layout was recorded: it is placed over a cell each time it opens.
    edit_ = new QLineEdit(centralWidget());
    edit_->setObjectName(QStringLiteral("Text1"));
    edit_->hide();
    // The filter lets Escape in the box cancel the entry.
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::returnPressed, this, &TRResult::endEntry);

    // showState runs even when open() fails, so the labels and buttons still reflect what posting_
    // holds.
    if (posting_.open())
        showRows();
    showState();
}

void TRResult::buildControls()
{
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas);

    title_ = new QLabel(canvas);
    title_->setObjectName(QStringLiteral("Label1"));
    title_->setFont(twips::designFont(13.5));
    title_->setAlignment(Qt::AlignCenter);
    twips::place(title_, 120, 60, 9600, 360);

    roping_ = new QLabel(canvas);
    roping_->setObjectName(QStringLiteral("Label2"));
    roping_->setFont(twips::designFont(12));
    roping_->setAlignment(Qt::AlignCenter);
    twips::place(roping_, 2400, 420, 5040, 300);

    progressive_ = new QLabel(QStringLiteral("Progressive"), canvas);
    progressive_->setObjectName(QStringLiteral("Label3"));
    progressiveRoping_ = new QLabel(QStringLiteral("Roping"), canvas);
    progressiveRoping_->setObjectName(QStringLiteral("Label4"));
    for (QLabel* red : {progressive_, progressiveRoping_}) {
        red->setFont(twips::designFont(12));
        red->setStyleSheet(QStringLiteral("color: red;"));
    }
    twips::place(progressive_, 120, 420, 1800, 300);
    twips::place(progressiveRoping_, 7920, 420, 1800, 300);
    progressiveRoping_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    grid_ = new QTableWidget(0, ResultPosting::ColumnCount, canvas);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("TEAM #"), QStringLiteral("ROPING TEAM"),
                                      QStringLiteral("TIME"), QStringLiteral("PENALTY"),
                                      QStringLiteral("HANDICAP"), QStringLiteral("TOTAL"),
                                      QStringLiteral("PRIZE"), QString(), QStringLiteral("TOTAL")});
    grid_->setFont(twips::designFont(8.25, false));
    grid_->horizontalHeader()->setFont(twips::designFont(8.25, false));
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->installEventFilter(this);
    twips::place(grid_, 120, 780, 9600, 1980);
    // A click starts an entry only on TIME or PENALTY and only while the go-round button is
    // enabled.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (goRound_->isEnabled() &&
            (column == ResultPosting::TimeColumn || column == ResultPosting::PenaltyColumn))
            beginEntry(row, column);
    });

    goRound_ = new QPushButton(QStringLiteral("Determine Winner"), canvas);
    goRound_->setObjectName(QStringLiteral("SSCommand1"));
    print_ = new QPushButton(QStringLiteral("Print Results"), canvas);
    print_->setObjectName(QStringLiteral("Command3D2"));
    auto* exit = new QPushButton(QStringLiteral("Exit"), canvas);
    exit->setObjectName(QStringLiteral("PB_4"));
    // The three buttons share one row, each 2400 wide and starting 2700 after the previous one: at
    // 1080, 3780 and 6480.
    int left = 1080;
    for (QPushButton* button : {goRound_, print_, exit}) {
        button->setFont(twips::designFont(8.25));
        twips::place(button, left, 2820, 2400, 375);
        left += 2700;
    }
    connect(goRound_, &QPushButton::clicked, this, &TRResult::goRound);
    connect(print_, &QPushButton::clicked, this, &TRResult::printResults);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

void TRResult::buildMenus()
{
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("mnuFile"));
    installEventMenus();
    // Between "Select Another Roping" and "File Utilities".
    auto* setup = new QAction(QStringLiteral("Print Setup"), fileMenu_);
    setup->setObjectName(QStringLiteral("mnuPrintSetup"));
    // Each item is inserted before "File Utilities", so the four items keep the order in which
    // they are added. installEventMenus must already have created that item; with a null "before",
    // Qt appends the action instead.
    fileMenu_->insertAction(findChild<QAction*>(QStringLiteral("mnuFileUtilities")), setup);
    connect(setup, &QAction::triggered, this, [this] { ctx_.printing->setup(); });
    auto* exportResults = new QAction(QStringLiteral("Export Results..."), fileMenu_);
    exportResults->setObjectName(QStringLiteral("mnuExportResults"));
    fileMenu_->insertAction(findChild<QAction*>(QStringLiteral("mnuFileUtilities")), exportResults);
    connect(exportResults, &QAction::triggered, this, &TRResult::exportResults);
    auto* printSheet = new QAction(QStringLiteral("Print Payout Sheet"), fileMenu_);
    printSheet->setObjectName(QStringLiteral("mnuPrintPayoutSheet"));
    fileMenu_->insertAction(findChild<QAction*>(QStringLiteral("mnuFileUtilities")), printSheet);
    connect(printSheet, &QAction::triggered, this, &TRResult::printPayoutSheet);
    auto* exportSheet = new QAction(QStringLiteral("Export Payout Sheet..."), fileMenu_);
    exportSheet->setObjectName(QStringLiteral("mnuExportPayoutSheet"));
    fileMenu_->insertAction(findChild<QAction*>(QStringLiteral("mnuFileUtilities")), exportSheet);
    connect(exportSheet, &QAction::triggered, this, &TRResult::exportPayoutSheet);

    QAction* handicap = menuBar()->addAction(QStringLiteral("Set &Handicap"));
    handicap->setObjectName(QStringLiteral("mnuSetHandicap"));
    handicap->setVisible(false);
    QAction* jackpot = menuBar()->addAction(QStringLiteral("Define &Jackpot"));
    jackpot->setObjectName(QStringLiteral("mnuDefineJackpot"));
    connect(jackpot, &QAction::triggered, this, &TRResult::defineJackpot);
    QAction* progressive = menuBar()->addAction(QStringLiteral("Set &Progressive"));
    progressive->setObjectName(QStringLiteral("mnuSetProgressive"));
    connect(progressive, &QAction::triggered, this, &TRResult::setProgressive);
    QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, [this] { ctx_.help->showContext(400000); });
}

void TRResult::installEventMenus()
{
    menus_ = new EventMenus(ctx_, this);
    menus_->addSelectAnother(fileMenu_);
    menus_->addFileUtilities(fileMenu_);
    // Event selection changes arrive only through these three signals; each slot cancels any open
    // entry before reading posting_ again.
    connect(menus_, &EventMenus::eventChanged, this, &TRResult::reloadEvent);
    connect(menus_, &EventMenus::eventRenamed, this, &TRResult::refreshTitle);
    connect(menus_, &EventMenus::eventCleared, this, &TRResult::clearScreen);
}

void TRResult::setColumnWidths()
{
    const double gridWidth = grid_->width();
    for (int c = 0; c < ResultPosting::ColumnCount; ++c) {
        int design = kColumnWidths[c];
        if (c == ResultPosting::PrizeColumn && posting_.prizesShown())
            design = kPrizeWidth;
        // Each design width is a fraction of kScaleWidth. A grid 960 pixels wide gives ROPING TEAM
        // int(960 * 3900 / 9750) = 384 pixels, and PRIZE int(960 * 1050 / 9750) = 103 once prizes
        // are shown.
        const int pixels = design <= 1 ? 1 : int(gridWidth * design / kScaleWidth);
        grid_->setColumnWidth(c, std::max(1, pixels));
    }
}

void TRResult::showRows()
{
    // Setting the row count drops or adds rows. showRow then reuses existing items and creates
    // only the missing ones.
    grid_->setRowCount(int(posting_.rows().size()));
    for (int r = 0; r < grid_->rowCount(); ++r)
        showRow(r);
}

void TRResult::showRow(int r)
{
    const ResultRow& row = posting_.rows()[r];
    for (int c = 0; c < ResultPosting::ColumnCount; ++c) {
        auto* item = grid_->item(r, c);
        if (!item) {
            item = new QTableWidgetItem;
            grid_->setItem(r, c, item);
        }
        item->setText(ResultPosting::cell(row, c));
        if (c == ResultPosting::TeamColumn)
            item->setBackground(palette().button());
    }
}

void TRResult::showState()
{
    title_->setText(posting_.eventName());
    roping_->setText(posting_.ropingText());
    progressive_->setVisible(posting_.progressiveShown());
    progressiveRoping_->setVisible(posting_.progressiveShown());
    goRound_->setText(posting_.caption());
    goRound_->setEnabled(posting_.goRoundEnabled());
    print_->setEnabled(posting_.printEnabled());
    setColumnWidths();
}

void TRResult::reloadEvent()
{
    cancelEntry();
    posting_.reload();
    showRows();
    showState();
}

void TRResult::refreshTitle()
{
    title_->setText(posting_.eventName());
}

void TRResult::clearScreen()
{
    cancelEntry();
    // The deleted event's files must not be written again by a late entry.
    posting_.clear();
    showRows();
    showState();
    title_->clear();
    roping_->clear();
}

void TRResult::beginEntry(int row, int column)
{
    // currentRow() and currentColumn() give -1 when there is no current cell, and an empty grid
    // has no rows; both cases open nothing.
    if (row < 0 || row >= grid_->rowCount() || column < 0)
        return;
    editRow_ = row;
    editColumn_ = column;
    grid_->setCurrentCell(row, column);
    const QRect cell = grid_->visualRect(grid_->model()->index(row, column));
    // visualRect is in viewport coordinates, so it is mapped into the central widget, which is the
    // edit box's parent.
    const QPoint topLeft = grid_->viewport()->mapTo(centralWidget(), cell.topLeft());
    edit_->setGeometry(QRect(topLeft, cell.size()));
    edit_->setText(grid_->item(row, column) ? grid_->item(row, column)->text() : QString());
    edit_->selectAll();
    // The grid stays disabled while the box is open, so no click on it can start a second entry;
    // endEntry and cancelEntry enable it again.
    grid_->setEnabled(false);
    edit_->show();
    edit_->raise();
    edit_->setFocus();
}

void TRResult::endEntry()
{
    if (editRow_ < 0)
        return;
    const int row = editRow_;
    const int column = editColumn_;
    const QString text = edit_->text();
    // The entry state is cleared before anything else, so a second Return or a cancel that arrives
    // later finds no open entry and returns at once.
    editRow_ = editColumn_ = -1;
    edit_->hide();
    grid_->setEnabled(true);
    grid_->setFocus();
    // The row index and column are the grid's, which match posting_.rows() because showRows sizes
    // the grid from it.
    posting_.enter(row, column, text);
    // An entry changes its own row only; a large roping has tens of thousands of cells.
    showRow(row);
    if (column == ResultPosting::PrizeColumn && grid_->item(row, column))
        grid_->item(row, column)->setText(text); // shown, never stored
    grid_->setCurrentCell(row, column);
}

void TRResult::cancelEntry()
{
    if (editRow_ < 0)
        return;
    const int row = editRow_;
    const int column = editColumn_;
    editRow_ = editColumn_ = -1;
    edit_->hide();
    grid_->setEnabled(true);
    grid_->setFocus();
    grid_->setCurrentCell(row, column);
}

bool TRResult::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Return and Enter on the grid open the box on the current cell, whatever its column.
        // Returning true consumes the key.
        if (watched == grid_ && enter) {
            beginEntry(grid_->currentRow(), grid_->currentColumn());
            return true;
        }
        if (watched == edit_ && key == Qt::Key_Escape) {
            cancelEntry();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TRResult::goRound()
{
    // A half-typed entry is dropped, not posted, before the go-round replaces the rows.
    cancelEntry();
    // The callback lets pressGoRound open the jackpot screen when it asks for a jackpot to be
    // defined.
    posting_.pressGoRound([this] { defineJackpot(); });
    showRows();
    showState();
}

void TRResult::printResults()
{
    posting_.print();
}

void TRResult::exportResults()
{
    // With no rows there is nothing to export and no dialog opens.
    if (posting_.rows().isEmpty())
        return;
    const QString title = posting_.eventName() + QStringLiteral(" Results");
    exporter_.run(
        this, *ctx_.prompter, QStringLiteral("Export Results"),
        ctx_.state.pathOf(tableexport::fileNameFor(title, QStringLiteral(".html"))), title,
        {resultsexport::table(posting_.ropingText(), posting_.rows(), posting_.prizesShown())});
}

bool TRResult::payoutSheetReady()
{
    // prizesShown() is the sign that the final ranking stands and the payout sheet is filled.
    if (posting_.prizesShown())
        return true;
    ctx_.prompter->tell(QStringLiteral("Determine the Winner First: the payout sheet comes from "
                                       "the final ranking"),
                        QStringLiteral("Payout Sheet"), Prompter::Icon::Information);
    return false;
}

void TRResult::printPayoutSheet()
{
    if (payoutSheetReady())
        posting_.printPayoutSheet();
}

void TRResult::exportPayoutSheet()
{
    if (!payoutSheetReady())
        return;
    const QString title = posting_.eventName() + QStringLiteral(" Payout Sheet");
    exporter_.run(this, *ctx_.prompter, QStringLiteral("Export Payout Sheet"),
                  ctx_.state.pathOf(tableexport::fileNameFor(title, QStringLiteral(".html"))),
                  title, {payoutsheet::table(posting_.ropingText(), posting_.payoutSheet())});
}

void TRResult::defineJackpot()
{
    // The jackpot and progressive screens both need posting_'s nnn; while it is empty, these menu
    // items do nothing.
    if (posting_.nnn().isEmpty())
        return;
    JackpotWindow window(ctx_, posting_.nnn(), this);
    modal::run(ctx_, window);
}

void TRResult::setProgressive()
{
    if (posting_.nnn().isEmpty())
        return;
    Progresn window(ctx_, posting_.nnn(), this);
    modal::run(ctx_, window);
    // After the modal screen closes, the go-round state is read again so that the Progressive
    // labels follow the new count.
    posting_.reloadProgressive();
    showState();
}
