/*
 * Shows the tournament schedule as a read-only grid, with a details panel for the clicked row and
 * buttons and menu items that add, change or delete tournaments or start tournament work. The
 * chosen tournament lives in the shared ctx_.state.tournament: selectRow fills it, showDetails
 * draws the panel from it, and the details window and startWork read it too. reload rebuilds the
 * grid from TournamentStore each time the window is shown or activated, and after a details window
 * is destroyed, refreshing the selected record along the way. Outside the Qt calls, grid rows are
 * counted from 1, and rowIds_ maps them to record ids.
 */
#include "tournaments/schedule.h"

#include "platform/helpcontexts.h"
#include "platform/services.h"
#include "shell/appcontext.h"
#include "shell/designsize.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/twips.h"
#include "tournaments/scheduledetail.h"
#include "tournaments/schedulerules.h"
#include "tournaments/tournamentstore.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <cmath>

namespace {

// Design size of the form in twips; each column factor is a share of this width.
constexpr int kDesignWidth = 7350;
constexpr int kDesignHeight = 5970;

struct Column {
    const char* header;
    int designWidth;
};
// Design widths in twips, in the order the grid's columns and reload's values array use;
// setColumnWidths also measures the header text.
constexpr Column kColumns[] = {
    {"DATE", 900}, {"TIME", 575}, {"TOURNAMENT NAME", 2520}, {"TYPE", 1440}, {"LOCATION", 2520}};

QString title()
{
    return QStringLiteral("Rodeo Information");
}

// One row of the details panel: the caption and the read-only value.
struct DetailRow {
    const char* caption;
    const char* name;
};

} // namespace

// The widgets are built before sizing and geometry because designsize::apply and FormGeometry act
// on the finished central widget. Column widths are set before the first reload so the grid is
// laid out even when that read fails.
Schedule::Schedule(AppContext& ctx, QWidget* opener) : ctx_(ctx)
{
    setObjectName(QStringLiteral("Schedule"));
    setWindowTitle(title());
    setFont(twips::designFont(8.25));
    // A new schedule shows no details, so nothing counts as selected yet.
    ctx_.state.tournament.clear();

    buildControls();
    buildMenus();
    designsize::apply(this, kDesignHeight, kDesignWidth, designsize::MenuBar::Inside);
    // Each factor is the column's design width over the form's, rounded to four places: DATE gives
    // 900 / 7350 = 0.12245, stored as 0.1224.
    for (const Column& c : kColumns)
        columnFactors_.append(std::round(10000.0 * c.designWidth / kDesignWidth) / 10000.0);
    geometry_ = new FormGeometry(this, centralWidget(), ctx_, objectName());
    // Every rescale recomputes the column widths from the grid's new width; the connection is made
    // before load so any rescale during load reaches it.
    connect(geometry_, &FormGeometry::rescaled, this, &Schedule::setColumnWidths);
    geometry_->load();
    // HideParent ties this window to opener and the shared state; the event override reloads
    // whenever the window comes back into view.
    HideParent::attach(this, opener, ctx_.state);
    setColumnWidths();
    reload();
}

void Schedule::buildControls()
{
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas);

    auto* heading = new QLabel(QStringLiteral("Scheduled Rodeos"), canvas);
    heading->setObjectName(QStringLiteral("lblTitle"));
    heading->setFont(twips::designFont(12));
    heading->setAlignment(Qt::AlignCenter);
    twips::place(heading, 120, 60, 7110, 330);

    // The grid starts with one blank row; reload keeps at least one row even for an empty
    // schedule.
    grid_ = new QTableWidget(1, int(std::size(kColumns)), canvas);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // Rows are 255 twips high, the same step rowTop uses in the details panel.
    grid_->verticalHeader()->setDefaultSectionSize(twips::toPixels(255));
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        auto* header = new QTableWidgetItem(QLatin1String(kColumns[c].header));
        header->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        grid_->setHorizontalHeaderItem(c, header);
    }
    grid_->setFont(twips::designFont(8.25, false));
    twips::place(grid_, 120, 420, 7110, 2130);
    // Qt counts rows from 0 and selectRow counts from 1, so Qt row 0 is tournament 1.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { selectRow(row + 1); });
    // A double-click opens the details window in update mode; the click that begins it has already
    // selected the row.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { openDetails(false); });

    buildDetails(canvas);

    const struct {
        const char* name;
        const char* caption;
        int left;
    } buttons[] = {{"Command3D2", "Add", 120},
                   {"Command3D1", "Update", 1965},
                   {"Command3D3", "Delete", 3810},
                   {"Command3D4", "Exit", 5655}};
    // The buttons are made from the table and found again by object name for their connections, so
    // a name changed here must change below too.
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QLatin1String(b.caption), canvas);
        button->setObjectName(QLatin1String(b.name));
        twips::place(button, b.left, 4980, 1575, 495);
    }
    const auto button = [this](const char* name) {
        return findChild<QPushButton*>(QLatin1String(name));
    };
    // Add opens a window filled with club defaults; Update needs a selected tournament, which
    // openDetails checks.
    connect(button("Command3D2"), &QPushButton::clicked, this, [this] { openDetails(true); });
    connect(button("Command3D1"), &QPushButton::clicked, this, [this] { openDetails(false); });
    connect(button("Command3D3"), &QPushButton::clicked, this, &Schedule::deleteSelected);
    connect(button("Command3D4"), &QPushButton::clicked, this, &QWidget::close);
}

void Schedule::buildDetails(QWidget* canvas)
{
    auto* panel = new QFrame(canvas);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    twips::place(panel, 120, 2640, 7110, 2220);

    // Captions take their object name from their text without spaces, e.g. "Rodeo Name" becomes
    // lblRodeoName.
    const auto caption = [panel](const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, panel);
        l->setObjectName(QStringLiteral("lbl") + QString(text).remove(u' '));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        twips::place(l, left, top, width, 240);
        return l;
    };
    // Value labels are drawn sunken on the base colour and registered in details_ under their
    // object name, which is how showDetails finds the label for each record field.
    const auto value = [this, panel](const char* name, int left, int top, int width) {
        auto* l = new QLabel(panel);
        l->setObjectName(QLatin1String(name));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Base);
        twips::place(l, left, top, width, 240);
        details_.insert(l->objectName(), l);
    };
    // Rows step 255 twips from 90: row 3 is at 90 + 3 * 255 = 855.
    const auto rowTop = [](int i) { return 90 + i * 255; };

    const DetailRow left[] = {{"Rodeo Name", "EF_TournamentName"},
                              {"Rodeo Type", "EF_TournamentType"},
                              {"Location", "EF_Location"},
                              {"Address", "EF_Address1"},
                              {"", "EF_Address2"},
                              {"City", "EF_City"},
                              {"State", "EF_State"},
                              {"Zip Code", "EF_ZipCode"}};
    for (int i = 0; i < int(std::size(left)); ++i) {
        // The second address line has an empty caption, so it gets only its value label, directly
        // under Address.
        if (*left[i].caption)
            caption(QLatin1String(left[i].caption), 45, rowTop(i), 1230);
        value(left[i].name, 1350, rowTop(i), 3000);
    }
    const DetailRow right[] = {
        {"Date", "EF_Date"}, {"Time", "EF_Time"}, {"Entry Fee", "EF_EntryFee"}};
    for (int i = 0; i < int(std::size(right)); ++i) {
        caption(QLatin1String(right[i].caption), 4440, rowTop(i), 1050);
        value(right[i].name, 5580, rowTop(i), 1380);
    }
    const DetailRow prizes[] = {
        {"1st", "EF_FirstPrize"}, {"2nd", "EF_SecondPrize"}, {"3rd", "EF_ThirdPrize"}};
    for (int i = 0; i < int(std::size(prizes)); ++i) {
        // By text alone, all three "Prize" captions would be named lblPrize, so each pair is
        // renamed lblPrize1 and lblPrizeWord1 and so on. They sit in rows 3 to 5, under Date, Time
        // and Entry Fee.
        caption(QLatin1String(prizes[i].caption), 4440, rowTop(3 + i), 420)
            ->setObjectName(QStringLiteral("lblPrize%1").arg(i + 1));
        caption(QStringLiteral("Prize"), 4860, rowTop(3 + i), 630)
            ->setObjectName(QStringLiteral("lblPrizeWord%1").arg(i + 1));
        value(prizes[i].name, 5580, rowTop(3 + i), 1380);
    }
}

void Schedule::buildMenus()
{
    using Work = tournamentwork::Work;
    const struct {
        const char* name;
        const char* caption;
        Work work;
    } items[] = {{"mnuFlyers", "&Flyers", Work::Flyers},
                 {"mnuLabels", "&Labels", Work::Labels},
                 {"mnuPreReg", "&Pre-Reg", Work::PreRegistration},
                 {"mnuCheckIn", "&Check-In", Work::CheckIn},
                 {"mnuPairing", "P&AIRing", Work::Pairing}};
    // Each work item is an action placed straight on the menu bar, not an entry in a menu.
    for (const auto& item : items) {
        QAction* action = menuBar()->addAction(QLatin1String(item.caption));
        action->setObjectName(QLatin1String(item.name));
        // The work is copied out of the loop element so each lambda captures its own value.
        const Work work = item.work;
        // The schedule is the opener here; from a details window the opener arrives through
        // workRequested instead.
        connect(action, &QAction::triggered, this, [this, work] { startWork(work, this); });
    }
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(QStringLiteral("Help on This Window"), this,
                    [this] { ctx_.help->showContext(helpcontext::kSchedule); })
        ->setObjectName(QStringLiteral("mnuHelpWindow"));
}

bool Schedule::event(QEvent* event)
{
    // Back from a window that hid this one, or from any other: the schedule may have changed.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        reload();
    return QMainWindow::event(event);
}

void Schedule::setColumnWidths()
{
    // The screen fonts are wider than the ones the widths were made for: a column is never
    // narrower than its widest text, so dates and types are not cut off.
    const int width = grid_->width();
    // sizeHintForColumn is protected in QTableView but public in QAbstractItemView, so it is
    // called through the base pointer.
    const QAbstractItemView* view = grid_;
    // Example: factor 0.1224 on a 500-pixel grid gives 61 pixels, but if the widest date or the
    // DATE header needs 70, the column gets 70. The widths can then add up to more than the grid.
    for (int c = 0; c < columnFactors_.size(); ++c)
        grid_->setColumnWidth(c, std::max(int(columnFactors_[c] * width),
                                          std::max(view->sizeHintForColumn(c),
                                                   grid_->horizontalHeader()->sectionSizeHint(c))));
}

void Schedule::reload()
{
    if (unreadable_)
        return; // said once; the window is on its way out
    QList<TournamentStore::Row> rows;
    std::optional<TournamentRecord> selected;
    SelectedTournament& s = ctx_.state.tournament;
    try {
        // One store serves both the row list and the selected record; the grid and selection are
        // untouched until both reads succeed.
        TournamentStore store(ctx_.state.mainDatabasePath);
        rows = store.rows();
        if (s.isSelected())
            selected = store.record(s.recordId);
    } catch (const DatabaseError& e) {
        // Every close of the message would activate this window and read again: say it once and
        // go back to the Central Office.
        unreadable_ = true;
        ctx_.prompter->tell(e.message(), title(), Prompter::Icon::Stop);
        // The close is posted to the event loop rather than made here, because reload runs inside
        // event handling and from the constructor.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    rowIds_.clear();
    grid_->clearContents();
    // A schedule with no tournaments still shows one blank row; selectRow ignores clicks on it
    // because rowIds_ is empty.
    grid_->setRowCount(std::max<int>(1, int(rows.size())));
    for (int r = 0; r < rows.size(); ++r) {
        const TournamentStore::Row& row = rows[r];
        const QString values[] = {row.date, row.time, row.name, row.type, row.location};
        for (int c = 0; c < int(std::size(values)); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(values[c].trimmed()));
        // rowIds_[r] holds the id for grid row r + 1.
        rowIds_.append(row.id);
    }
    // Widths are set again after filling, since the content size hints changed with the new text.
    setColumnWidths();
    // A tournament changed in the details window shows its new values.
    if (selected) {
        // Only the record is refreshed; s.row, s.recordId and the databasePath saved here keep
        // their values.
        const QString path = s.databasePath;
        s.record = *selected;
        s.databasePath = path;
        showDetails();
    }
}

void Schedule::selectRow(int row)
{
    if (row < 1 || row > rowIds_.size())
        return; // the blank row of an empty schedule
    SelectedTournament& s = ctx_.state.tournament;
    try {
        TournamentStore store(ctx_.state.mainDatabasePath);
        // The record is read fresh from the store, since the grid holds only five trimmed columns.
        const std::optional<TournamentRecord> record = store.record(rowIds_[row - 1]);
        // If the id is no longer in the store, the previous selection and panel stay.
        if (!record)
            return;
        // clear runs first so nothing from the previous selection survives beside the new row, id
        // and record.
        s.clear();
        s.row = row;
        s.recordId = rowIds_[row - 1];
        s.record = *record;
    } catch (const DatabaseError& e) {
        // On a read error the previous selection stays and the panel is not redrawn.
        ctx_.prompter->tell(e.message(), title(), Prompter::Icon::Stop);
        return;
    }
    showDetails();
}

void Schedule::showDetails()
{
    const TournamentRecord& r = ctx_.state.tournament.record;
    // recordFields pairs object names with TournamentRecord members; a name with no label in this
    // panel gives a null from details_ and is skipped.
    for (const auto& [name, value] : schedulerules::recordFields()) {
        if (QLabel* shown = details_.value(QLatin1String(name)))
            shown->setText(r.*value);
    }
}

void Schedule::openDetails(bool adding)
{
    // Adding needs no selection; updating does, since the details window loads the selected
    // recordId.
    if (!adding && !ctx_.state.tournament.isSelected()) {
        ctx_.prompter->tell(QStringLiteral("A Tournament Must Be Selected"), title());
        return;
    }
    // SchedDtl does not pass opener to its QMainWindow base, so it is a separate top-level window;
    // it deletes itself on close.
    auto* details = new SchedDtl(adding ? SchedDtl::Mode::Add : SchedDtl::Mode::Update, ctx_, this);
    details->setAttribute(Qt::WA_DeleteOnClose);
    // Its destruction triggers reload so an added or changed tournament shows in the grid.
    connect(details, &QObject::destroyed, this, [this] { reload(); });
    connect(details, &SchedDtl::workRequested, this, &Schedule::startWork);
    // Having no parent, the details window would outlive the schedule; this closes it, and so
    // deletes it, when the schedule goes.
    connect(this, &QObject::destroyed, details, &QWidget::close);
    details->show();
    details->raise();
    details->activateWindow();
}

// row is 1-based; with on false, or a row of 0 or past rowCount, this only clears the selection.
void Schedule::highlightRow(int row, bool on)
{
    grid_->clearSelection();
    if (on && row >= 1 && row <= grid_->rowCount())
        grid_->setRangeSelected(
            QTableWidgetSelectionRange(row - 1, 0, row - 1, grid_->columnCount() - 1), true);
}

void Schedule::deleteSelected()
{
    SelectedTournament& s = ctx_.state.tournament;
    if (!s.isSelected()) {
        ctx_.prompter->tell(QStringLiteral("A Tournament Must Be Selected"), title());
        return;
    }
    // With confirmDelete on, the row is highlighted while the question is open so the user sees
    // which tournament goes; any answer other than Yes removes the highlight and deletes nothing.
    if (ctx_.state.confirmDelete) {
        highlightRow(s.row, true);
        const auto answer = ctx_.prompter->ask(
            {QStringLiteral("Delete this Tournament Record?"), QStringLiteral("Confirm Delete"),
             Prompter::Icon::Question, Prompter::Buttons::YesNo, 1});
        if (answer != Prompter::Answer::Yes) {
            highlightRow(s.row, false);
            return;
        }
    }
    try {
        TournamentStore(ctx_.state.mainDatabasePath).remove(s.recordId);
    } catch (const DatabaseError& e) {
        ctx_.prompter->tell(e.message(), title(), Prompter::Icon::Stop);
        // On a failed removal the selection and any highlight stay.
        return;
    }
    // The selection is cleared before reload so reload does not look up the deleted record;
    // showDetails then redraws the panel from the cleared record, and row 0 only clears the
    // highlight.
    s.clear();
    reload();
    highlightRow(0, false);
    showDetails();
}

void Schedule::startWork(tournamentwork::Work work, QWidget* opener)
{
    using Work = tournamentwork::Work;
    // prepare runs the checks for the work; when it returns false no window is requested.
    if (!tournamentwork::prepare(work, ctx_))
        return;
    // Each work kind has its own signal, and opener is passed on unchanged so the receiver can
    // parent the new window to whichever window asked.
    switch (work) {
    case Work::Flyers:
        Q_EMIT flyersRequested(opener);
        break;
    case Work::Labels:
        Q_EMIT labelsRequested(opener);
        break;
    case Work::PreRegistration:
        Q_EMIT preRegRequested(opener);
        break;
    case Work::CheckIn:
        Q_EMIT checkInRequested(opener);
        break;
    case Work::Pairing:
        Q_EMIT pairingRequested(opener);
        break;
    }
}
