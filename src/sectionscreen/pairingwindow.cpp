#include "sectionscreen/pairingwindow.h"

#include "rounds/roundrobin.h"
#include "rounds/sectionpairing.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/twips.h"
#include "tournamentreports/pairingtrace.h"
#include "tournamentreports/tournamentprint.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kDesignWidth = 8535;
constexpr int kDesignHeight = 5730;
constexpr double kGridShare = 0.9622;
constexpr double kColumnShares[] = {0.08, 0.27, 0.07, 0.08, 0.27, 0.07, 0.08};
constexpr int kColumns = 7;

} // namespace

Pair::Pair(AppContext& ctx, Database& db, Request request, QWidget* parent)
    : QDialog(parent), ctx_(ctx), db_(db), request_(std::move(request))
{
    setObjectName(QStringLiteral("Pair"));
    setWindowTitle(QStringLiteral("Pairing"));
    setFont(twips::designFont(8.25));
    buildControls();
    twips::resizeWindow(this, kDesignHeight, kDesignWidth);
    geometry_ = new FormGeometry(this, this, ctx_, objectName());
    connect(geometry_, &FormGeometry::rescaled, this, &Pair::fitGrid);
    geometry_->load();
    fitGrid();
}

Pair::~Pair() = default;

void Pair::buildControls()
{
    menu_ = new QMenuBar(this);
    QMenuBar* menu = menu_;
    menu->setObjectName(QStringLiteral("MenuBar"));
    QAction* setup = menu->addAction(QStringLiteral("Printer &Setup"));
    setup->setObjectName(QStringLiteral("mnuPrinterSetup"));
    connect(setup, &QAction::triggered, this, [this] { ctx_.printing->setup(); });

    const int gridWidth = static_cast<int>(kDesignWidth * kGridShare);
    const int left = (kDesignWidth - gridWidth) / 2;
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Label1"));
    title_->setFont(twips::designFont(12));
    title_->setAlignment(Qt::AlignCenter);
    twips::place(title_, left, 360, gridWidth, 360);

    grid_ = new QTableWidget(0, kColumns, this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setHorizontalHeaderLabels(sectionpairing::gameHeadings());
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->horizontalHeader()->setHighlightSections(false);
    twips::place(grid_, left, 840, gridWidth, 3420);

    // The check of the written round, right under the grid.
    check_ = new QLabel(this);
    check_->setObjectName(QStringLiteral("PairingCheck"));
    check_->setWordWrap(true);
    check_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    twips::place(check_, left, 4320, gridWidth, 540);

    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("Command3D1"));
    twips::place(print, 1800, 4920, 2055, 420);
    connect(print, &QPushButton::clicked, this, &Pair::print);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("Command3D2"));
    twips::place(exit, 4680, 4920, 2055, 420);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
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
    menu_->setGeometry(0, 0, this->width(), menu_->sizeHint().height());
    const int width = static_cast<int>(this->width() * kGridShare);
    grid_->resize(width, grid_->height());
    title_->setGeometry((this->width() - width) / 2, title_->y(), width, title_->height());
    grid_->move((this->width() - width) / 2, grid_->y());
    check_->setGeometry(grid_->x(), check_->y(), width, check_->height());
    // The shares are of the grid's inner width, so the last column ends at the border.
    int inner = width - 2 * grid_->frameWidth();
    if (grid_->verticalScrollBar()->isVisible())
        inner -= grid_->verticalScrollBar()->width();
    for (int c = 0; c < kColumns; ++c)
        grid_->setColumnWidth(c, static_cast<int>(inner * kColumnShares[c]));
}

bool Pair::pairRound()
{
    QString error;
    pairingcheck::Reasons reasons;
    try {
        round_ = sectionpairing::roundOf(db_, request_.section);
        if (round_ == 0) {
            error = sectionpairing::unableToLocateSection(request_.section);
        } else if (request_.roundRobin) {
            const roundrobin::Outcome rr = roundrobin::pairSection(
                db_, request_.section, roundrobin::scheduleFile(ctx_.state.programDirectory));
            error = rr.error;
        } else {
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
        error = e.message() + QStringLiteral(" The round was not paired; nothing was changed.");
    }
    if (!error.isEmpty()) {
        ctx_.prompter->tell(error, QStringLiteral("Corravin"), Prompter::Icon::Stop);
        return false;
    }
    title_->setText(sectionpairing::title(request_.title, round_));
    fillGrid();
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
    } catch (const DatabaseError& e) {
        check_->setText(e.message());
    }
}

void Pair::fillGrid()
{
    std::vector<QStringList> rows;
    try {
        rows = sectionpairing::gameRows(db_, request_.section, round_);
    } catch (const DatabaseError& e) {
        ctx_.prompter->tell(e.message(), QStringLiteral("Corravin"), Prompter::Icon::Stop);
    }
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const QStringList& cells = rows[static_cast<size_t>(r)];
        for (int c = 0; c < kColumns && c < cells.size(); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void Pair::print()
{
    try {
        tournamentprint::printPairingList(*ctx_.printing, ctx_.clock->now().date(), db_,
                                          request_.section, round_, title_->text(),
                                          ctx_.state.tournament.record.name);
    } catch (const DatabaseError& e) {
        ctx_.prompter->tell(e.message(), QStringLiteral("Corravin"), Prompter::Icon::Stop);
    }
}
