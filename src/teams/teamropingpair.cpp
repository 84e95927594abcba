/*
 * The team builder window. Grid1 shows roper rows built from the event's records, and Grid2 shows
 * `teams_` as read from the team file. Build hands Grid1's rows to `buildteams::build`. The shared
 * EventMenus switch, clear or rename the event and signal this window, and most of those signals
 * lead to `reload`, which rereads everything and drops a pending move. A move takes two presses on
 * Grid2: the first opens the context menu and, once the instructions are confirmed, sets
 * `moving_`; the second picks the target, and a confirmed move rewrites the team file.
 */
#include "teams/teamropingpair.h"

#include "events/eventmenus.h"
#include "platform/textfile.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/twips.h"
#include "teams/buildteams.h"
#include "teams/handicapwindow.h"
#include "teams/teamdrawing.h"
#include "teams/teamexceptions.h"
#include "teams/teammove.h"
#include "teams/teamprints.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The layout size in twips. The width is also the base that column widths are scaled against.
constexpr int kDesignWidth = 7470;
constexpr int kDesignHeight = 6150;
constexpr int kHelpContext = 300000;

const QString kCaption = QStringLiteral("Team Roping Team Builder");

// Cells are read-only and selection is one whole row. Row height is the font height plus 6 pixels.
// At least one heading is needed, because the header item of column 0 is used unchecked.
QTableWidget* grid(QWidget* parent, const QString& name, const QStringList& headings)
{
    auto* g = new QTableWidget(0, int(headings.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headings);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
    return g;
}

// Each call puts new items into the cells, replacing whatever items the row held.
void setRow(QTableWidget* g, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c)
        g->setItem(row, c, new QTableWidgetItem(cells[c]));
}

// Grid2 reports the row and button of every press, before any selection happens.
class PressFilter : public QObject {
public:
    // The grid is the filter's parent, so the filter is deleted with the grid.
    PressFilter(QTableWidget* grid, TeamRopingPair* window)
        : QObject(grid), grid_(grid), window_(window)
    {
        grid->viewport()->installEventFilter(this);
    }

protected:
    // The filter sits on the viewport, so the press position is in the same coordinates `rowAt`
    // expects. A press on a row is swallowed, so the grid never changes the selection itself;
    // `pressTeamRow` does that. Presses below the last row pass through.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* press = static_cast<QMouseEvent*>(event);
            const int row = grid_->rowAt(int(press->position().y()));
            if (row >= 0) {
                window_->pressTeamRow(row, press->button());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget* grid_;
    TeamRopingPair* window_;
};

} // namespace

TeamRopingPair::TeamRopingPair(AppContext& ctx, QWidget* opener) : ctx_(ctx)
{
    setObjectName(QStringLiteral("TeamRopingPair"));
    setWindowTitle(kCaption);
    setFont(twips::designFont(8.25, false));
    // The order matters. `installEventMenus` needs `fileMenu_` and `setHandicap_` from
    // `buildMenus`, the window size counts the menu bar's height, and column widths are taken from
    // the grids' sizes after the resize.
    buildControls();
    buildMenus();
    installEventMenus();
    twips::resizeWindow(this, kDesignHeight + twips::fromPixels(menuBar()->sizeHint().height()),
                        kDesignWidth);
    centralWidget()->resize(twips::toPixels(kDesignWidth), twips::toPixels(kDesignHeight));
    setColumnWidths();
    auto* geometry = new FormGeometry(this, centralWidget(), ctx_, objectName());
    geometry->load();
    HideParent::attach(this, opener, ctx_.state);

    // This is the default chooser. It blocks in `exec` and returns the chosen action's text.
    chooseFromContextMenu = [this](const QPoint& at) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("mnuMoveTeam"));
        menu.addAction(QStringLiteral("Cancel"));
        menu.addAction(QStringLiteral("Move Team"));
        const QAction* chosen = menu.exec(at);
        return chosen ? chosen->text() : QString();
    };
    // The team builder picks among existing events when none is current.
    ctx_.state.event.request = CurrentEvent::Request::Existing;
    // The event is opened first, then `reload` fills the titles and grids from whatever event is
    // current.
    menus_->openCurrentEvent();
    reload();
}

void TeamRopingPair::buildControls()
{
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas);

    title_ = new QLabel(canvas);
    title_->setObjectName(QStringLiteral("lblTitle"));
    title_->setFont(twips::designFont(13.5, true));
    title_->setAlignment(Qt::AlignCenter);
    twips::place(title_, 120, 60, 7230, 375);
    roping_ = new QLabel(canvas);
    roping_->setObjectName(QStringLiteral("lblRopingNumber"));
    roping_->setFont(twips::designFont(12, true));
    roping_->setAlignment(Qt::AlignCenter);
    twips::place(roping_, 120, 450, 7230, 330);

    auto* ropers = new QLabel(QStringLiteral("Registered Ropers"), canvas);
    ropers->setObjectName(QStringLiteral("lblRopers"));
    twips::place(ropers, 120, 840, 7230, 255);
    // The grid has ten columns. Only the first four are shown. The hidden columns 6 and 7 carry
    // buddy and pair tag from `fillRopers` back to `roperRows`.
    grid1_ = grid(canvas, QStringLiteral("Grid1"),
                  {"NAME", "RATING", "POSITION", "ENTRIES", "", "", "", "", "", ""});
    twips::place(grid1_, 120, 1110, 7230, 1650);

    auto* teams = new QLabel(QStringLiteral("Roping Teams"), canvas);
    teams->setObjectName(QStringLiteral("lblTeams"));
    twips::place(teams, 120, 2850, 7230, 255);
    grid2_ = grid(canvas, QStringLiteral("Grid2"), {"TEAM #", "HEADER", "HEELER"});
    twips::place(grid2_, 120, 3120, 7230, 1650);
    new PressFilter(grid2_, this);

    build_ = new QPushButton(QStringLiteral("Build Roping Teams"), canvas);
    build_->setObjectName(QStringLiteral("Command3D2"));
    twips::place(build_, 120, 4980, 2700, 495);
    print_ = new QPushButton(QStringLiteral("Print Teams"), canvas);
    print_->setObjectName(QStringLiteral("PB_1"));
    twips::place(print_, 2940, 4980, 2100, 495);
    auto* exit = new QPushButton(QStringLiteral("Exit"), canvas);
    exit->setObjectName(QStringLiteral("PB_4"));
    twips::place(exit, 5160, 4980, 2190, 495);
    connect(build_, &QPushButton::clicked, this, &TeamRopingPair::buildTeams);
    connect(print_, &QPushButton::clicked, this, &TeamRopingPair::printTeams);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// Example: on a grid 747 pixels wide, NAME gets 747 × 3900 / 7470 = 390 pixels.
void TeamRopingPair::setColumnWidths()
{
    // Fractions of the design width, set once; rescaling leaves them.
    auto width = [](QTableWidget* g, int designWidth) {
        return int(g->width() * double(designWidth) / kDesignWidth);
    };
    const int widths1[] = {3900, 1000, 1200, 1000};
    for (int c = 0; c < 4; ++c)
        grid1_->setColumnWidth(c, width(grid1_, widths1[c]));
    for (int c = 4; c < 10; ++c)
        grid1_->setColumnHidden(c, true); // the seventh and eighth hold buddy flag and pair tag
    const int widths2[] = {1000, 3050, 3050};
    for (int c = 0; c < 3; ++c)
        grid2_->setColumnWidth(c, width(grid2_, widths2[c]));
}

void TeamRopingPair::buildMenus()
{
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("mnuFile"));
    // "Print Setup" must be the first File action, because `installEventMenus` inserts ahead of
    // action 0.
    QAction* setup = fileMenu_->addAction(QStringLiteral("Print Setup"));
    setup->setObjectName(QStringLiteral("mnuPrintSetup"));
    connect(setup, &QAction::triggered, this, [this] { ctx_.printing->setup(); });

    // `setHandicap_` is kept as the anchor that "Numbered Roping" is inserted before.
    setHandicap_ = menuBar()->addAction(QStringLiteral("Set Handicap"));
    setHandicap_->setObjectName(QStringLiteral("mnuSetHandicap"));
    connect(setHandicap_, &QAction::triggered, this, &TeamRopingPair::setHandicap);
    QAction* exceptions = menuBar()->addAction(QStringLiteral("Exceptions"));
    exceptions->setObjectName(QStringLiteral("mnuExceptions"));
    connect(exceptions, &QAction::triggered, this, &TeamRopingPair::showExceptions);
    QAction* help = menuBar()->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, [this] { ctx_.help->showContext(kHelpContext); });

    // Never shown: the technique follows from the roping number alone.
    QMenu* options = menuBar()->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    options->addAction(QStringLiteral("Trace Pairing"))->setObjectName("mnuTracePairing");
    options->menuAction()->setVisible(false);
    QMenu* formTeam = menuBar()->addMenu(QStringLiteral("Form Team"));
    formTeam->setObjectName(QStringLiteral("mnuFormTeam"));
    formTeam->addAction(QStringLiteral("by Rating"))->setObjectName("mnuByRating");
    formTeam->addAction(QStringLiteral("by Random"))->setObjectName("mnuByRandom");
    formTeam->menuAction()->setVisible(false);
}

void TeamRopingPair::installEventMenus()
{
    menus_ = new EventMenus(ctx_, this);
    menus_->setOpenRopingHandicapWarning(true);
    menus_->setKeepItemsForOpenRoping(true);
    // File: "Select Another Roping", "Print Setup", "File Utilities"; "Numbered Roping" ahead of
    // "Set Handicap".
    QAction* printSetup = fileMenu_->actions().value(0);
    // Inserting before "Print Setup" puts "Select Another Roping" first in the menu.
    fileMenu_->insertAction(printSetup, menus_->addSelectAnother(fileMenu_));
    menus_->addFileUtilities(fileMenu_);
    numberedRoping_ = menus_->addNumberedRoping(menuBar());
    menuBar()->insertAction(setHandicap_, numberedRoping_->menuAction());

    // A new event and a cleared event both go through `reload`.
    connect(menus_, &EventMenus::eventChanged, this, &TeamRopingPair::reload);
    connect(menus_, &EventMenus::eventCleared, this, &TeamRopingPair::reload);
    connect(menus_, &EventMenus::eventRenamed, this,
            [this] { title_->setText(ctx_.state.event.name); });
    connect(menus_, &EventMenus::ropingNumberChanged, this, &TeamRopingPair::showNewRopingNumber);
}

void TeamRopingPair::reload()
{
    // Clearing `moving_` stops a pending move from picking a target in another event's teams.
    // `source_` is set again on the next first press.
    moving_ = false;
    const CurrentEvent& event = ctx_.state.event;
    title_->setText(event.name);
    showRopingLabel(false);
    menus_->refreshNumberedRoping();
    numberedRoping_->setEnabled(menus_->hasEventFile());
    fillRopers();
    // A missing team file shows as an empty list.
    teams_ = teamfile::read(buildteams::teamFilePath(ctx_.state, event.file)).value_or(TeamList());
    fillTeams();
    // Print needs at least one team, and Build needs an event file.
    print_->setEnabled(!teams_.isEmpty());
    build_->setEnabled(!event.file.isEmpty());
}

void TeamRopingPair::showNewRopingNumber()
{
    // The menus warned about handicaps and rewrote the registration file.
    showRopingLabel(true);
}

void TeamRopingPair::showRopingLabel(bool chosenFromMenu)
{
    const CurrentEvent& event = ctx_.state.event;
    // The label stays empty while no event file is open.
    roping_->setText(event.file.isEmpty()
                         ? QString()
                         : EventMenus::ropingCaption(event.ropingNumber, chosenFromMenu));
}

void TeamRopingPair::fillRopers()
{
    // Each row gets ten cells. The unused hidden ones are empty.
    const QList<RoperRow> rows = roperrows::fromRecords(ctx_.state.event.records);
    grid1_->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const RoperRow& row = rows[r];
        setRow(grid1_, r,
               {row.name, row.rating, row.position, row.entries, "", "", row.buddy, row.pairTag, "",
                ""});
    }
}

QList<RoperRow> TeamRopingPair::roperRows() const
{
    QList<RoperRow> rows;
    // The rows are read back from the grid. A cell without an item reads as empty text.
    for (int r = 0; r < grid1_->rowCount(); ++r) {
        auto cell = [this, r](int c) {
            const QTableWidgetItem* item = grid1_->item(r, c);
            return item ? item->text() : QString();
        };
        rows.append({cell(0), cell(1), cell(2), cell(3), cell(6), cell(7)});
    }
    return rows;
}

void TeamRopingPair::fillTeams()
{
    grid2_->setRowCount(int(teams_.size()));
    for (int r = 0; r < teams_.size(); ++r)
        setRow(grid2_, r, {teams_[r].number, teams_[r].header, teams_[r].heeler});
}

void TeamRopingPair::buildTeams()
{
    const CurrentEvent& event = ctx_.state.event;
    // Without an event file nothing is built.
    if (event.file.isEmpty())
        return;
    setCursor(Qt::WaitCursor);
    const buildteams::Result result =
        buildteams::build(ctx_, event.file, roperRows(), event.ropingNumber);
    unsetCursor();
    // A build that did not go through leaves `teams_` and Grid2 as they were.
    if (!result.built)
        return;
    moving_ = false;
    teams_ = result.teams;
    fillTeams();
    // This check is stricter than the one in `reload`: the first team must also have a header.
    print_->setEnabled(!teams_.isEmpty() && !teams_.first().header.isEmpty());
    if (result.showExceptions)
        openExceptionScreen();
}

void TeamRopingPair::printTeams()
{
    const CurrentEvent& event = ctx_.state.event;
    std::optional<HandicapTable> handicaps;
    const QString handicapPath = buildteams::handicapFilePath(ctx_.state, event.file);
    // The table is only loaded when there is a handicap path. The open-roping case is settled
    // inside `printRunSheet`.
    if (!handicapPath.isEmpty())
        handicaps = HandicapTable::load(handicapPath);
    auto printer = ctx_.printing->open(QStringLiteral("Roping Teams"));
    // When no printer is opened, nothing is printed.
    if (!printer)
        return;
    teamprints::printRunSheet(*printer, event.name, event.ropingNumber, teams_, handicaps);
}

void TeamRopingPair::setHandicap()
{
    // The open-roping notice comes before the event-file check, so it shows even without an event
    // file.
    if (ctx_.state.event.isOpenRoping()) {
        ctx_.prompter->tell(QStringLiteral("Handicap Values Not Allowed for Open Roping"), kCaption,
                            Prompter::Icon::Information);
        return;
    }
    if (ctx_.state.event.file.isEmpty())
        return;
    // The Handicap window deletes itself when closed.
    auto* window = new Handicap(ctx_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void TeamRopingPair::showExceptions()
{
    const QString path = buildteams::exceptionFilePath(ctx_.state, ctx_.state.event.file);
    // The screen only opens when the report file exists and has at least one line.
    const auto lines = path.isEmpty() ? std::nullopt : textfile::readLines(path);
    if (!lines || lines->isEmpty()) {
        ctx_.prompter->tell(QStringLiteral("No Exception Report Found"), kCaption,
                            Prompter::Icon::Information);
        return;
    }
    openExceptionScreen();
}

void TeamRopingPair::openExceptionScreen()
{
    // The screen deletes itself when closed.
    auto* screen = new TRExcpt(ctx_, this);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->open(); // modal without a nested event loop
}

void TeamRopingPair::pressTeamRow(int row, Qt::MouseButton button)
{
    // Rows outside `teams_` are ignored. Grid2 has exactly one row per team after `fillTeams`.
    if (row < 0 || row >= teams_.size())
        return;
    if (!moving_) {
        // `source_` is recorded even for a right press or with fewer than two teams, but then no
        // menu opens.
        source_ = row;
        if (teams_.size() < 2 || button != Qt::LeftButton)
            return;
        grid2_->selectRow(row);
        // The menu opens at the bottom left of the row's first cell.
        const QRect cell = grid2_->visualItemRect(grid2_->item(row, 0));
        const QString choice =
            chooseFromContextMenu(grid2_->viewport()->mapToGlobal(cell.bottomLeft()));
        if (choice != QLatin1String("Move Team"))
            return;
        const auto answer =
            ctx_.prompter->ask({QStringLiteral("Click on the Row You Wish This Team Moved After"),
                                QStringLiteral("Team Move Instructions"),
                                Prompter::Icon::Information, Prompter::Buttons::OkCancel, 0});
        // Only OK in the instructions arms the move. Any other answer leaves `moving_` false.
        moving_ = answer == Prompter::Answer::Ok;
        return;
    }

    // This is the second press, and any mouse button picks the target here.
    grid2_->selectRow(row);
    const auto answer =
        ctx_.prompter->ask({QStringLiteral("Move Team \n\n") + teammove::rowText(teams_[source_]) +
                                QStringLiteral("\n\nAfter This Team?"),
                            QStringLiteral("Proceed With Move?"), Prompter::Icon::Question,
                            Prompter::Buttons::YesNoCancel, 0});
    if (answer == Prompter::Answer::Cancel) {
        moving_ = false;
        return;
    }
    // No keeps the move armed so that another row can be picked, while Cancel ends it.
    if (answer != Prompter::Answer::Yes)
        return;
    // Picking the source itself only warns, and the move stays armed.
    if (row == source_) {
        ctx_.prompter->tell(QStringLiteral("Invalid Move Specified - Select Different Row"),
                            QStringLiteral("Team Move Instructions"), Prompter::Icon::Warning);
        return;
    }
    // Example with teams numbered 1 to 5 in rows 0 to 4: moving row 1 after row 3 gives it " 4A",
    // so the order becomes 1, 3, 4, 4A, 5.
    teammove::move(teams_, source_, row);
    moving_ = false;
    fillTeams();
    buildteams::writeTeamFile(ctx_, ctx_.state.event.file, teams_);
}
