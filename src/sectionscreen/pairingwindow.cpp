/*
 * A pairing dialog for one section. pairRound pairs the next round, either by the round-robin
 * schedule or by one of the Swiss methods, and reports any failure in a message box. It then fills
 * two grids, by player and by board, which share one place; only one is visible at a time, and the
 * choice is kept in the settings. fitGrid keeps the labels and grids centred at the same share of
 * the window width and resets their column widths whenever the window size or scale changes.
 */
#include "sectionscreen/pairingwindow.h"

#include "rounds/roundrobin.h"
#include "rounds/sectionpairing.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/twips.h"
#include "tournamentreports/pairingtrace.h"
#include "tournamentreports/tournamentprint.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {

constexpr int kDesignWidth = 8535;
constexpr int kDesignHeight = 5730;
// Share of the window width given to the title, the grids and the check labels, centred with equal
// margins.
constexpr double kGridShare = 0.9622;
// These shares add up to 0.92 of the grid's inner width, as do kBoardShares for the board view.
constexpr double kColumnShares[] = {0.21, 0.07, 0.09, 0.09, 0.21, 0.07, 0.09, 0.09};
constexpr double kBoardShares[] = {0.08, 0.27, 0.07, 0.08, 0.27, 0.07, 0.08};

QTableWidget* makeGrid(QWidget* parent, const char* name, const QStringList& headings)
{
    auto* grid = new QTableWidget(0, static_cast<int>(headings.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are picked to name the players of a change.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

void fill(QTableWidget* grid, const std::vector<QStringList>& rows)
{
    grid->clearContents();
    grid->setRowCount(static_cast<int>(rows.size()));
    // Cells beyond the grid's columns are dropped, and a short row leaves its last cells empty.
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QStringList& cells = rows[static_cast<size_t>(r)];
        for (int c = 0; c < grid->columnCount() && c < cells.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

template <std::size_t N> void share(QTableWidget* grid, int width, const double (&shares)[N])
{
    // The shares are of the grid's inner width, without its scroll bar.
    int inner = width - 2 * grid->frameWidth();
    // Example: an inner width of 800 gives the first player-grid column 0.21 × 800 = 168.
    if (grid->verticalScrollBar()->isVisible())
        inner -= grid->verticalScrollBar()->width();
    for (std::size_t c = 0; c < N; ++c)
        grid->setColumnWidth(static_cast<int>(c), static_cast<int>(inner * shares[c]));
}

} // namespace

Pair::Pair(AppContext& ctx, Database& db, Request request, QWidget* parent)
    : QDialog(parent), ctx_(ctx), db_(db), request_(std::move(request))
{
    setObjectName(QStringLiteral("Pair"));
    setWindowTitle(QStringLiteral("Pairing"));
    setFont(twips::designFont(8.25));
    buildControls();
    // The controls are built before the stored geometry loads, so any rescale it signals reaches
    // fitGrid with every control in place.
    twips::resizeWindow(this, kDesignHeight, kDesignWidth);
    geometry_ = new FormGeometry(this, this, ctx_, objectName());
    connect(geometry_, &FormGeometry::rescaled, this, &Pair::fitGrid);
    geometry_->load();
    fitGrid();
}

Pair::~Pair() = default;

void Pair::buildControls()
{
    buildMenus();
    const int gridWidth = static_cast<int>(kDesignWidth * kGridShare);
    const int left = (kDesignWidth - gridWidth) / 2;
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Label1"));
    title_->setFont(twips::designFont(12));
    title_->setAlignment(Qt::AlignCenter);
    twips::place(title_, left, 360, gridWidth, 360);

    grid_ = makeGrid(this, "Grid1", sectionpairing::gridHeadings());
    twips::place(grid_, left, 840, gridWidth, 3360);
    boards_ = makeGrid(this, "BoardGrid", sectionpairing::gameHeadings());
    // Both grids take the same rectangle; showByBoard decides which one is shown.
    twips::place(boards_, left, 840, gridWidth, 3360);

    // The check of the written round and the games far apart in score, under the grid.
    check_ = new QLabel(this);
    check_->setObjectName(QStringLiteral("PairingCheck"));
    check_->setWordWrap(true);
    check_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    twips::place(check_, left, 4230, gridWidth, 330);
    gaps_ = new QLabel(this);
    gaps_->setObjectName(QStringLiteral("ScoreGaps"));
    gaps_->setWordWrap(true);
    gaps_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    twips::place(gaps_, left, 4560, gridWidth, 330);

    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("Command3D1"));
    twips::place(print, 1800, 4920, 2055, 420);
    connect(print, &QPushButton::clicked, this, &Pair::print);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("Command3D2"));
    twips::place(exit, 4680, 4920, 2055, 420);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    // Any stored view other than "By Board" opens the player view. Calling showByBoard here shows
    // the view without writing the setting back.
    showByBoard(ctx_.settings->read(viewSetting()) == QLatin1String("By Board"));
}

void Pair::buildMenus()
{
    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("MenuBar"));
    QAction* setup = menu_->addAction(QStringLiteral("Printer &Setup"));
    setup->setObjectName(QStringLiteral("mnuPrinterSetup"));
    connect(setup, &QAction::triggered, this, [this] { ctx_.printing->setup(); });

    QMenu* view = menu_->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    // The group makes the two view actions exclusive, so exactly one of them is checked.
    auto* choice = new QActionGroup(this);
    byPlayer_ = view->addAction(QStringLiteral("By &Player"));
    byPlayer_->setObjectName(QStringLiteral("mnuByPlayer"));
    byBoard_ = view->addAction(QStringLiteral("By &Board"));
    byBoard_->setObjectName(QStringLiteral("mnuByBoard"));
    for (QAction* a : {byPlayer_, byBoard_}) {
        a->setCheckable(true);
        choice->addAction(a);
    }
    connect(byPlayer_, &QAction::triggered, this, [this] { chooseByBoard(false); });
    connect(byBoard_, &QAction::triggered, this, [this] { chooseByBoard(true); });

    QMenu* change = menu_->addMenu(QStringLiteral("&Change"));
    change->setObjectName(QStringLiteral("mnuChange"));
    const auto add = [this, change](const char* text, const char* name, void (Pair::*slot)()) {
        QAction* a = change->addAction(QLatin1String(text));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // A round-robin round follows its schedule: only taking a player out fits it.
    add("&Swap Two Players...", "mnuSwap", &Pair::swapPlayers)->setEnabled(!request_.roundRobin);
    add("&Pair Two Players...", "mnuPairByHand", &Pair::pairByHand)
        ->setEnabled(!request_.roundRobin);
    add("&Take Out and Pair Again...", "mnuTakeOut", &Pair::takeOut);
}

void Pair::showByBoard(bool on)
{
    byBoard_->setChecked(on);
    byPlayer_->setChecked(!on);
    grid_->setVisible(!on);
    boards_->setVisible(on);
}

void Pair::chooseByBoard(bool on)
{
    showByBoard(on);
    // Only a choice made from the menu is saved; fitGrid then resets the columns for the grid now
    // shown.
    ctx_.settings->write(viewSetting(),
                         on ? QStringLiteral("By Board") : QStringLiteral("By Player"));
    fitGrid();
}

void Pair::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitGrid();
}

void Pair::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitGrid();
}

void Pair::fitGrid()
{
    // Only x and width are changed; every control keeps the top and height it was placed with.
    menu_->setGeometry(0, 0, this->width(), menu_->sizeHint().height());
    const int width = static_cast<int>(this->width() * kGridShare);
    const int left = (this->width() - width) / 2;
    title_->setGeometry(left, title_->y(), width, title_->height());
    for (QTableWidget* grid : {grid_, boards_}) {
        grid->resize(width, grid->height());
        grid->move(left, grid->y());
    }
    check_->setGeometry(left, check_->y(), width, check_->height());
    gaps_->setGeometry(left, gaps_->y(), width, gaps_->height());
    share(grid_, width, kColumnShares);
    share(boards_, width, kBoardShares);
}

bool Pair::pairRound()
{
    QString error;
    pairingcheck::Reasons reasons;
    try {
        // round_ is set before either method runs; title, grids, check and print all use it.
        round_ = sectionpairing::roundOf(db_, request_.section);
        if (round_ == 0) {
            error = sectionpairing::unableToLocateSection(request_.section);
        } else if (request_.roundRobin) {
            const roundrobin::Outcome rr = roundrobin::pairSection(
                db_, request_.section, roundrobin::scheduleFile(ctx_.state.programDirectory));
            error = rr.error;
        } else {
            // A trace exists only while printing of the pairing logic is switched on. The observer
            // collects the reasons either way, for the check below the grid.
            const std::unique_ptr<PairingTrace> trace =
                PairingTrace::whenOn(ctx_.state.printPairingLogic, ctx_.printing.get());
            pairingcheck::ReasonObserver observer(trace.get());
            const sectionpairing::Choice choice{request_.schoolLockout, request_.scoreGroupsFirst,
                                                request_.lockoutAvoidOnly};
            const sectionpairing::Outcome swiss =
                sectionpairing::pair(db_, request_.section, choice, *ctx_.random, &observer);
            error = swiss.error;
            reasons = observer.reasons();
        }
    } catch (const DatabaseError& e) {
        // A database error turns into the same message path as a pairing error.
        error = e.message() + QStringLiteral(" The round was not paired; nothing was changed.");
    }
    // On failure the screen is left unchanged and false is returned.
    if (!error.isEmpty()) {
        ctx_.prompter->tell(error, QStringLiteral("Corravin"), Prompter::Icon::Stop);
        return false;
    }
    title_->setText(sectionpairing::title(request_.title, round_));
    fillGrids();
    showCheck(reasons);
    return true;
}

void Pair::showCheck(const pairingcheck::Reasons& reasons)
{
    try {
        const pairingcheck::Report report =
            pairingcheck::check(db_, request_.section, round_, reasons);
        check_->setText(report.line());
        // A long list may not fit under the grid; the tip holds all of it.
        check_->setToolTip(report.line());
        gaps_->setText(report.gapsLine());
        gaps_->setToolTip(report.gapsLine());
    } catch (const DatabaseError& e) {
        check_->setText(e.message());
        gaps_->clear();
    }
}

void Pair::fillGrids()
{
    // Both grids share one try, so an error while building the player rows also leaves the board
    // grid unfilled.
    try {
        fill(grid_, sectionpairing::gridRows(db_, request_.section, round_));
        fill(boards_, sectionpairing::gameRows(db_, request_.section, round_));
    } catch (const DatabaseError& e) {
        ctx_.prompter->tell(e.message(), QStringLiteral("Corravin"), Prompter::Icon::Stop);
    }
    // The columns are fitted again after filling, since a vertical scroll bar may have appeared
    // and narrowed the inner width.
    fitGrid();
}

void Pair::print()
{
    try {
        // Prints the section's pairing list for round_ under the title now shown, with the clock's
        // current date and the tournament's name.
        tournamentprint::printPairingList(*ctx_.printing, ctx_.clock->now().date(), db_,
                                          request_.section, round_, title_->text(),
                                          ctx_.state.tournament.record.name);
    } catch (const DatabaseError& e) {
        ctx_.prompter->tell(e.message(), QStringLiteral("Corravin"), Prompter::Icon::Stop);
    }
}
