/*
 * Opens, builds and drives the section screen window. `open` checks who opened it, opens the
 * tournament database, checks its numbers and builds the window. It then restores the stored
 * settings into the controls and section columns, and loads the player lists while the loading
 * message shows. Section i lives in `columns_[i]` because element 0 is a hidden template, so
 * `sectionCount` is the vector's size minus one. Adding or removing a section writes the database
 * first, then changes the columns, then refits the window width. Long actions are bracketed by
 * `setWorking` so the window cannot close meanwhile, and database errors are caught per action and
 * told through `tellFailure`.
 */
#include "sectionscreen/sectionscreen.h"

#include "rounds/placement.h"
#include "rounds/sectionpairing.h"
#include "sectionscreen/loadingmessage.h"
#include "sectionscreen/sectioncolumn.h"
#include "sectionscreen/sectiondirector.h"
#include "sectionscreen/sectionscreenlayout.h"
#include "shell/appcontext.h"
#include "shell/hideparent.h"
#include "shell/spinbutton.h"
#include "shell/twips.h"
#include "tournamentdata/playerrecords.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <new>
#include <optional>

namespace {

// Upper bound on sections: `restoreSettings` clamps the stored count into 1..7 and `addSection`
// does nothing once seven are shown.
constexpr int kMaxSections = 7;
// Floor for the canvas design width in twips: `fitWidth` never makes the window narrower than
// this, however few sections are shown.
constexpr int kFourColumns = SectionColumn::kTitleWidth * 4 + 840;
// Design height of the canvas in twips; it does not change with the number of sections, only the
// width does.
constexpr int kCanvasHeight = 6600;

} // namespace

QString SecDefs::title()
{
    return QStringLiteral("Corravin");
}

SecDefs* SecDefs::open(AppContext& ctx, QWidget* opener)
{
    // With no opener the name is empty, which fails the check below whenever a hidden parent is in
    // force.
    const QString by = opener ? opener->objectName() : QString();
    // While the hide-parent option is on, only an opener named "Schedule" or "Advanced" may open
    // the screen; any other is refused with a stop message and no window.
    if (ctx.state.hideParent && by != QLatin1String("Schedule") &&
        by != QLatin1String("Advanced")) {
        ctx.prompter->tell(QStringLiteral("SecDefParent not Specified"), title(),
                           Prompter::Icon::Stop);
        return nullptr;
    }
    // The database is opened and its numbers checked before any window exists, so a failure here
    // has nothing to delete.
    std::unique_ptr<Database> db;
    try {
        db =
            std::make_unique<Database>(tournamentdatabase::open(ctx.state.tournament.databasePath));
        tournamentdatabase::checkNumbers(*db);
    } catch (const DatabaseError& e) {
        ctx.prompter->tell(e.message(), title(), Prompter::Icon::Stop);
        return nullptr;
    }
    // The window takes the database; with WA_DeleteOnClose it deletes itself when closed, so
    // callers must not use the returned pointer after that.
    auto* window = new SecDefs(ctx, opener, std::move(db));
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The window was never shown, so a failure while restoring deletes it directly and returns no
    // window.
    try {
        window->restoreSettings();
    } catch (const DatabaseError& e) {
        ctx.prompter->tell(e.message(), title(), Prompter::Icon::Stop);
        delete window;
        return nullptr;
    } catch (const std::bad_alloc&) {
        ctx.prompter->tell(QStringLiteral("There is not enough memory to open the sections of "
                                          "this tournament."),
                           title(), Prompter::Icon::Stop);
        delete window;
        return nullptr;
    }
    // The window is shown and raised before the lists load so the loading message appears over it.
    // Exit stays disabled from `restoreSettings` until loading ends, and `closeEvent` ignores
    // closing until then.
    window->show();
    window->raise();
    window->activateWindow();
    window->wait_->showCentred();
    // Finished rounds are repaired only when the lists could be read; if they could not, the
    // failure has already been told and the window still opens.
    if (window->loadLists())
        window->repairFinishedRounds();
    window->exit_->setEnabled(true);
    window->wait_->hide();
    return window;
}

// `settings_` is built from `*db_` in the initialiser list, which works because `db_` is declared
// before `settings_`. `buildMenus` runs before `restoreSettings` needs `trace_` and the format
// actions. The layout is created after `buildMenus` and `buildControls`, so its first `recordNew`
// notes every control already placed.
SecDefs::SecDefs(AppContext& ctx, QWidget* opener, std::unique_ptr<Database> db)
    : ctx_(ctx), db_(std::move(db)), settings_(std::make_unique<SectionSettings>(*db_))
{
    setObjectName(QStringLiteral("SecDefs"));
    setWindowTitle(title());
    setFont(twips::designFont(8.25));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("Canvas"));
    canvas_->setAutoFillBackground(true);
    setCentralWidget(canvas_);
    // The director is given two callbacks into this window: one reloads all lists and one pairs
    // the section it names.
    director_ = new SectionDirector(
        ctx_, *db_, this, [this] { loadLists(); }, [this](int i) { pairPlayers(i); });
    buildMenus();
    buildControls(canvas_);
    layout_ = new SectionScreenLayout(canvas_, ctx_.state.allowResize);
    layout_->recordNew();
    wait_ = new LoadMsg(this);
    HideParent::attach(this, opener, ctx_.state);
}

SecDefs::~SecDefs() = default;

void SecDefs::buildControls(QWidget* canvas)
{
    // Helper that places a caption label at twips x, y with width w and a fixed height of 255
    // twips.
    auto caption = [canvas](const QString& text, int x, int y, int w) {
        auto* label = new QLabel(text, canvas);
        twips::place(label, x, y, w, 255);
        return label;
    };
    caption(QStringLiteral("Number of Sections?"), 240, 190, 2100);
    sectionsShown_ = new QLabel(canvas);
    sectionsShown_->setObjectName(QStringLiteral("EF_SECTIONS"));
    sectionsShown_->setAlignment(Qt::AlignCenter);
    sectionsShown_->setFrameShape(QFrame::Panel);
    sectionsShown_->setFrameShadow(QFrame::Sunken);
    twips::place(sectionsShown_, 2400, 160, 495, 255);
    spin_ = new SpinButton(canvas, QStringLiteral("Spin1"));
    twips::place(spin_, 3000, 120, 252, 372);
    // The spin button's up and down arrows add or remove the last section.
    connect(spin_, &SpinButton::spinUp, this, &SecDefs::addSection);
    connect(spin_, &SpinButton::spinDown, this, &SecDefs::removeSection);
    nonPlacedList_ = new QListWidget(canvas);
    nonPlacedList_->setObjectName(QStringLiteral("List2"));
    nonPlacedList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(nonPlacedList_, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showPlayerMenu(nonPlacedList_, at); });
    twips::place(nonPlacedList_, 3360, 120, 1695, 420);
    lockout_ = new QCheckBox(QStringLiteral("School Lockout"), canvas);
    lockout_->setObjectName(QStringLiteral("Check3D1"));
    twips::place(lockout_, 5160, 120, 1572, 252);
    connect(lockout_, &QCheckBox::clicked, this, &SecDefs::switchSchoolLockout);
    caption(QStringLiteral("Pairing Method"), 240, 600, 1400);
    method_ = new QComboBox(canvas);
    method_->setObjectName(QStringLiteral("Combo1"));
    // Each method in the list carries its own explanation as the tooltip of its item, and the box
    // as a whole explains all of them.
    method_->addItems(sectionstate::pairingMethods());
    for (int m = 0; m < method_->count(); ++m)
        method_->setItemData(m, sectionpairing::methodExplained(method_->itemText(m)),
                             Qt::ToolTipRole);
    method_->setToolTip(sectionpairing::methodsExplained());
    method_->setWhatsThis(sectionpairing::methodsExplained());
    // The longest method's name does not fit the box: its list opens wide enough to read it.
    method_->view()->setMinimumWidth(method_->view()->sizeHintForColumn(0) + 24);
    twips::place(method_, 1680, 600, 1572, 315);
    // `activated` fires only on the operator's choice, so setting the index in `restoreSettings`
    // does not write the method back.
    connect(method_, &QComboBox::activated, this, &SecDefs::choosePairingMethod);
    caption(QStringLiteral("Non-Placed"), 3360, 684, 1100);
    nonPlacedCount_ = new QLabel(canvas);
    nonPlacedCount_->setObjectName(QStringLiteral("NonPlaced"));
    nonPlacedCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SectionColumn::paintText(nonPlacedCount_, Qt::red);
    twips::place(nonPlacedCount_, 4560, 648, 492, 288);

    position_ = new QPushButton(QStringLiteral("Position Players"), canvas);
    position_->setObjectName(QStringLiteral("Command3D5"));
    twips::place(position_, 1080, 6120, 2175, 375);
    connect(position_, &QPushButton::clicked, this, &SecDefs::positionPlayers);
    exit_ = new QPushButton(QStringLiteral("Exit"), canvas);
    exit_->setObjectName(QStringLiteral("Command3D1"));
    twips::place(exit_, 3720, 6120, 2175, 375);
    connect(exit_, &QPushButton::clicked, this, &QWidget::close);

    // Element 0 of every control array is a template that is never shown.
    columns_.push_back(std::make_unique<SectionColumn>(canvas, 0));
}

// Builds section i's column and restores it from that section's stored settings. Each connection
// captures i, so every column reports its own section to this window and to the director.
void SecDefs::addColumn(int i)
{
    columns_.push_back(std::make_unique<SectionColumn>(canvas_, i));
    SectionColumn* c = columns_.back().get();
    c->restore(sectionstate::read(*settings_, i));
    connect(
        c, &SectionColumn::settingEdited, this,
        [this, i](const QString& suffix, const QString& text) { writeSection(i, suffix, text); });
    connect(c, &SectionColumn::pairClicked, this, [this, i] { pairPlayers(i); });
    connect(c, &SectionColumn::startClicked, this, [this, i] { startRound(i); });
    connect(c, &SectionColumn::nextClicked, this, [this, i] { nextRound(i); });
    connect(c, &SectionColumn::endClicked, this, [this, i] { endTournament(i); });
    connect(c, &SectionColumn::activeGameChosen, this,
            [this, i](const QString& entry) { postResult(i, entry); });
    connect(c, &SectionColumn::completedGameChosen, this,
            [this, i](const QString& entry) { director_->correctCompleted(i, entry, format_); });
    connect(c, &SectionColumn::playerMenuRequested, this,
            [this, i](const QPoint& at) { showPlayerMenu(column(i).players, at); });
    // `layout_` is null until the constructor creates it; once it exists, the new column's
    // controls are noted at their design places and scaled to the window.
    if (layout_)
        layout_->recordNew();
}

// Reads the per-section setting whose key `SectionSettings` builds from the section number and
// suffix, as `sectionValue(2, " Title")` does for section 2's title.
QString SecDefs::sectionValue(int section, const char* suffix) const
{
    return settings_->read(SectionSettings::sectionValue(section, QLatin1String(suffix)));
}

// A failed write is told to the operator; nothing here puts the column's edited text back.
void SecDefs::writeSection(int section, const QString& suffix, const QString& text)
{
    try {
        settings_->write(SectionSettings::sectionValue(section, suffix), text);
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
}

void SecDefs::tellFailure(const QString& text)
{
    ctx_.prompter->tell(text, title(), Prompter::Icon::Stop);
}

// Called once from `open`, before the window is shown.
void SecDefs::restoreSettings()
{
    trace_->setChecked(ctx_.state.printPairingLogic);
    // A stored count outside 1..7 is pulled into range: 0 shows one section and 9 shows seven.
    const int sections = std::clamp(settings_->number(QStringLiteral("Sections")), 1, kMaxSections);
    if (settings_->number(QStringLiteral("Rounds")) == 0)
        settings_->write(QStringLiteral("Rounds"), QStringLiteral("1"));
    // The stored board count only sizes the tables, which grow as games are recorded: no more
    // boards than players are ever needed.
    const int players = static_cast<int>(playerrecords::playerCount(*db_));
    // The board tables hold at most one more entry than there are players. A stored 40 with 12
    // players gives 13; a stored value of 0 or less uses the initial size for 12 players, again
    // capped at 13.
    int maxBoard = settings_->number(QStringLiteral("MaxBoardNum"));
    if (maxBoard <= 0)
        maxBoard = BoardTables::initialMaxBoard(players);
    boards_.resize(std::min(maxBoard, players + 1));
    const QString method = settings_->read(QStringLiteral("Pairing Method"));
    // A stored method not in the list makes `findText` return -1, which becomes the first item.
    method_->setCurrentIndex(std::max(0, method_->findText(method)));
    format_ = sectionstate::displayFormat(*settings_);
    showFormatMarks();
    method_->setEnabled(settings_->flag(QStringLiteral("Combo1 Enabled")));
    spin_->setEnabled(settings_->flag(QStringLiteral("Spin Enabled")));
    lockout_->setChecked(settings_->flag(QStringLiteral("School Lockout")));
    // Columns 1 to `sections` are appended in order, and `sectionCount` grows with each one.
    for (int i = 1; i <= sections; ++i)
        addColumn(i);
    sectionsShown_->setText(QString::number(sections));
    fitWidth();
    position_->setEnabled(settings_->flag(QStringLiteral("Position Players Enabled")));
    exit_->setEnabled(false);
}

void SecDefs::fitWidth()
{
    // The width reaches past the last column by one title width plus 240 twips, but never below
    // the four-column floor.
    const int last = sectionCount();
    const int width =
        std::max(kFourColumns, SectionColumn::left(last) + SectionColumn::kTitleWidth + 240);
    // A window the operator enlarged keeps its scale: the new columns come at the same size.
    const QSize design(twips::toPixels(width), twips::toPixels(kCanvasHeight));
    const double scaleX = layout_->scaleX();
    const double scaleY = layout_->scaleY();
    layout_->setDesignSize(design);
    resize(static_cast<int>(design.width() * scaleX),
           static_cast<int>(design.height() * scaleY) + menuBar()->sizeHint().height());
    // A maximised window keeps its size: its columns are laid out again all the same.
    layout_->apply();
    twips::centreOnScreen(this);
}

// `positionUsable_` is captured only on entering work, before the button is disabled, so leaving
// work restores the state it had. Every `setWorking(true)` must be paired with
// `setWorking(false)`, because each call pushes or pops one override cursor.
void SecDefs::setWorking(bool working)
{
    // "Position Players" comes back only where it was usable: once a round has started,
    // positioning again would wipe the scores.
    if (working)
        positionUsable_ = position_->isEnabled();
    working_ = working;
    exit_->setEnabled(!working);
    position_->setEnabled(!working && positionUsable_);
    if (working)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void SecDefs::addSection()
{
    // At seven sections the spin up does nothing.
    if (sectionCount() >= kMaxSections)
        return;
    // The new section is numbered one past the last, so with three sections shown it becomes
    // section 4.
    const int i = sectionCount() + 1;
    try {
        // The column is added only after the commit, so a failed write leaves both the screen and
        // the database at the old count.
        Transaction t(*db_);
        sectionstate::writeAdded(*settings_, i);
        t.commit();
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
        return;
    }
    addColumn(i);
    sectionsShown_->setText(QString::number(i));
    fitWidth();
}

void SecDefs::removeSection()
{
    // A single section cannot be removed.
    const int last = sectionCount();
    if (last <= 1)
        return;
    setWorking(true);
    try {
        // `removeLast` returns how many players left with the last section, and they join the
        // non-placed count. The column is dropped only if the database step succeeded; the labels
        // and width are refreshed either way.
        nonPlaced_ += sectionstate::removeLast(*db_, *settings_, last);
        columns_.pop_back();
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
    sectionsShown_->setText(QString::number(sectionCount()));
    nonPlacedCount_->setText(QString::number(nonPlaced_));
    fitWidth();
    setWorking(false);
}

bool SecDefs::loadLists(bool place)
{
    // Placing positions and ranks the players first; otherwise the stored positions are only
    // listed.
    const auto mode = place ? placement::Mode::Complete : placement::Mode::ListOnly;
    placement::SectionLists lists;
    bool bound = true;
    try {
        const auto criteria = sectionstate::criteria(*settings_, sectionCount());
        bound = placement::anyBound(criteria);
        // The callback puts each step's name on the loading message while the work runs.
        lists = placement::positionPlayers(*db_, mode, criteria, format_, boards_,
                                           [this](const QString& step) { wait_->setStep(step); });
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
        return false;
    }
    showLoaded(lists);
    director_->refreshStandings();
    // When no player is checked in, that message alone is given; the unbound-section message
    // appears only while placing.
    if (lists.noPlayersCheckedIn())
        ctx_.prompter->tell(placement::noPlayersCheckedInMessage(), title(),
                            Prompter::Icon::Information);
    else if (place && !bound)
        ctx_.prompter->tell(placement::noSectionBoundMessage(), title(),
                            Prompter::Icon::Information);
    return true;
}

void SecDefs::showSection(int i)
{
    placement::SectionList l;
    try {
        l = placement::sectionList(*db_, i, format_, boards_);
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
        return;
    }
    column(i).showLists(l);
}

void SecDefs::showLoaded(const placement::SectionLists& lists)
{
    // `lists.sections` is indexed from 1 like the columns, so section i's lists go to `column(i)`.
    for (int i = 1; i <= sectionCount(); ++i)
        column(i).showLists(lists.sections[static_cast<size_t>(i)]);
    SectionColumn::fillPlayers(nonPlacedList_, lists.nonPlaced, lists.nonPlacedRows);
    nonPlaced_ = lists.nonPlacedCount;
    nonPlacedCount_->setText(QString::number(nonPlaced_));
}

// Positions the players and enables each section's Pair button; from then on the screen runs the
// sections' rounds.
void SecDefs::positionPlayers()
{
    setWorking(true);
    wait_->showCentred();
    // The positions and the buttons they enable commit as one.
    bool placed = false;
    try {
        Transaction t(*db_);
        // `loadLists` catches its own database errors and returns false, leaving the transaction
        // uncommitted. The catch below covers `writePositioned` and the commit.
        placed = loadLists(true);
        if (placed) {
            sectionstate::writePositioned(*settings_, sectionCount());
            t.commit();
        }
    } catch (const DatabaseError& e) {
        placed = false;
        tellFailure(e.message() +
                    QStringLiteral(" The players were not positioned; nothing was changed."));
        // After a failure the lists are read again without placing, so the screen shows what the
        // database holds.
        loadLists();
    }
    setWorking(false);
    wait_->hide();
    if (!placed)
        return;
    // Each section can now be paired but not started, and sections and the pairing method can be
    // changed again.
    for (int i = 1; i <= sectionCount(); ++i) {
        column(i).pair->setEnabled(true);
        column(i).start->setEnabled(false);
        column(i).showLists(true, false);
    }
    spin_->setEnabled(true);
    method_->setEnabled(true);
}

int SecDefs::askSection(const QString& work, const QString& question)
{
    const int count = sectionCount();
    // With one section, 1 is returned without asking.
    if (count <= 1)
        return 1;
    // The question's %1 becomes the range, so with three sections the default asks "Which section
    // (1 to 3)?".
    const QString range = QStringLiteral("1 to %1").arg(count);
    const std::optional<QString> answer =
        ctx_.prompter->askText(question.arg(range), work, QStringLiteral("1"));
    // Cancelling returns 0 silently; an answer that is not a number from 1 to the count is told
    // and also gives 0.
    if (!answer)
        return 0;
    bool ok = false;
    const int section = answer->trimmed().toInt(&ok);
    if (!ok || section < 1 || section > count) {
        tellFailure(QStringLiteral("Enter a section number from %1.").arg(range));
        return 0;
    }
    return section;
}

void SecDefs::closeEvent(QCloseEvent* event)
{
    // Closing is ignored while work runs or while Exit is disabled, which covers the loading in
    // `open`.
    if (working_ || !exit_->isEnabled()) {
        event->ignore();
        return;
    }
    wait_->hide();
    QMainWindow::closeEvent(event);
}
