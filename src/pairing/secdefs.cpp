/*
 * Main window for running a tournament's sections: up to seven columns, each with a title,
 * players, active and completed games, rating and grade criteria and round buttons, all restored
 * from settings kept in the tournament database. open checks the opener, opens the database,
 * restores the saved state into the columns, then loads the lists and finishes any round whose
 * games were all posted. Positioning, pairing, starting, posting and ending each go through the
 * placement, pairing and round functions and write their settings inside a Transaction, so the
 * buttons enabled afterwards match what was committed. Entry 0 of columns_ is a hidden template,
 * so section i is always columns_[i]. setWorking keeps Exit and closing off while a long step
 * runs.
 */
#include "pairing/secdefs.h"

#include "pairing/attendance.h"
#include "pairing/loadmsg.h"
#include "pairing/pair.h"
#include "pairing/placement.h"
#include "pairing/post.h"
#include "pairing/roundplay.h"
#include "pairing/sectiondirector.h"
#include "pairing/standings.h"
#include "pairing/tournamentdatabase.h"
#include "pairing/tournamentprint.h"
#include "shell/appcontext.h"
#include "shell/hideparent.h"
#include "shell/spinbutton.h"
#include "shell/twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <new>
#include <optional>

namespace {

// Each entry carries its player record, for the actions on a player.
void keepRows(QListWidget* list, const std::vector<qint64>& rows)
{
    // Entry k gets rows[k]; the loop stops at the shorter of the two, so an entry beyond the rows
    // gets no data and showPlayerMenu reads 0 for it.
    for (int k = 0; k < list->count() && k < int(rows.size()); ++k)
        list->item(k)->setData(Qt::UserRole, rows[size_t(k)]);
}

// kMaxSections caps the columns; the other constants are layout sizes in the units fitWidth turns
// into pixels with twips::toPixels.
constexpr int kMaxSections = 7;
constexpr int kTitleWidth = 1572;
constexpr int kListWidth = 1575;
// One column step is a list's width plus a gap of 120: 1575 + 120 = 1695.
constexpr int kColumnStep = kListWidth + 120;
// The narrowest the window gets: 1572 * 4 + 840 = 7128.
constexpr int kFourColumns = kTitleWidth * 4 + 840;
constexpr int kCanvasHeight = 6600;

QString title()
{
    return QStringLiteral("Corravin");
}

// Section 1 starts at 120 and section 2 at 120 + 1695 = 1815.
int columnLeft(int section)
{
    return (section - 1) * kColumnStep + 120;
}

// Object names carry the section: named("List1", 2) gives "List1_2", and the template column's
// names end in "_0".
QString named(const char* name, int section)
{
    return QLatin1String(name) + QLatin1Char('_') + QString::number(section);
}

// Text, WindowText and ButtonText are all set so labels, edits and buttons alike show the colour.
void paintText(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// The pairing and result windows run modally, through the test's runner when one is set.
int runModal(AppContext& ctx, QDialog& dialog)
{
    // A set runner takes the place of exec and supplies the dialog's result.
    if (ctx.state.sectionScreen.runModal)
        return ctx.state.sectionScreen.runModal(dialog);
    return dialog.exec();
}

} // namespace

// Returns null, after telling the operator, when the opener is refused, the database cannot be
// opened or checked, or the settings cannot be restored; otherwise the shown window, which deletes
// itself on close.
SecDefs* SecDefs::open(AppContext& ctx, QWidget* opener)
{
    const QString by = opener ? opener->objectName() : QString();
    // With hideParent set, only the Schedule and Advanced windows may open this one; a null opener
    // has an empty name and is refused.
    if (ctx.state.hideParent && by != QLatin1String("Schedule") &&
        by != QLatin1String("Advanced")) {
        ctx.prompter->tell(QStringLiteral("SecDefParent not Specified"), title(),
                           Prompter::Icon::Stop);
        return nullptr;
    }
    // A failure to open the database or check its numbers returns before any window is built.
    std::unique_ptr<Database> db;
    try {
        db =
            std::make_unique<Database>(tournamentdatabase::open(ctx.state.tournament.databasePath));
        tournamentdatabase::checkNumbers(*db);
    } catch (const DatabaseError& e) {
        ctx.prompter->tell(e.message(), title(), Prompter::Icon::Stop);
        return nullptr;
    }
    auto* window = new SecDefs(ctx, opener, std::move(db));
    window->setAttribute(Qt::WA_DeleteOnClose);
    // restoreSettings builds the section columns, so a failure there deletes the half-built window
    // directly, since it was never shown.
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
    window->show();
    window->raise();
    window->activateWindow();
    // Exit stays off from restoreSettings until the lists are loaded, and closeEvent refuses while
    // it is off, so the window cannot close mid-load.
    window->wait_->showCentred();
    // Rounds are repaired only when the lists loaded; Exit is enabled either way.
    if (window->loadLists())
        window->repairFinishedRounds();
    window->exit_->setEnabled(true);
    window->wait_->hide();
    return window;
}

// settings_ is built over *db_, which relies on db_ being initialised before it.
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
    // The director is handed loadLists as its way to reload every list after it changes players or
    // results.
    director_ = new SectionDirector(ctx_, *db_, this, [this] { loadLists(); });
    buildMenus();
    buildControls(canvas_);
    wait_ = new LoadMsg(this);
    HideParent::attach(this, opener, ctx_.state);
}

SecDefs::~SecDefs() = default;

void SecDefs::buildControls(QWidget* canvas)
{
    // All captions share a height of 255.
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
    // The up arrow adds a section, the down arrow removes the last one.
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
    method_->addItems(sectionstate::pairingMethods());
    // The longest method's name does not fit the box: its list opens wide enough to read it.
    method_->view()->setMinimumWidth(method_->view()->sizeHintForColumn(0) + 24);
    twips::place(method_, 1680, 600, 1572, 315);
    // activated fires only on the user's choice, not on setCurrentIndex in restoreSettings, so
    // restoring never writes the method back.
    connect(method_, &QComboBox::activated, this, &SecDefs::choosePairingMethod);
    caption(QStringLiteral("Non-Placed"), 3360, 684, 1100);
    nonPlacedCount_ = new QLabel(canvas);
    nonPlacedCount_->setObjectName(QStringLiteral("NonPlaced"));
    nonPlacedCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paintText(nonPlacedCount_, Qt::red);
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
    columns_.append(makeColumn(0));
    for (QWidget* w : columns_[0].all)
        w->hide();
}

void SecDefs::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(QStringLiteral("Print &Setup"), this, [this] { ctx_.printing->setup(); })
        ->setObjectName(QStringLiteral("mnuPrintSetup"));
    file->addAction(QStringLiteral("Print Summary &Report"), this, [this] { printSummaryOf(); })
        ->setObjectName(QStringLiteral("mnuPrintSummary"));
    file->addAction(QStringLiteral("S&tandings"), this, [this] { printStandings(); })
        ->setObjectName(QStringLiteral("mnuStandings"));
    file->addAction(QStringLiteral("Standings on Scr&een"), this,
                    [this] {
                        // askSection returns 0 on cancel or a bad number, which skips the
                        // standings.
                        if (const int section = askSection(QStringLiteral("Standings")))
                            director_->showStandings(section, sectionValue(section, " Title"));
                    })
        ->setObjectName(QStringLiteral("mnuStandingsScreen"));
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    trace_ =
        options->addAction(QStringLiteral("&Trace Pairing"), this, &SecDefs::switchTracePairing);
    trace_->setObjectName(QStringLiteral("mnuTracePairing"));
    trace_->setCheckable(true);
    QMenu* format = options->addMenu(QStringLiteral("Section &Display Format"));
    format->setObjectName(QStringLiteral("mnuDisplayFormat"));
    // The two first formats switch to each other; from "By Score" each chooses its own.
    byName_ = format->addAction(QStringLiteral("By &Name"), this, [this] {
        // In By Name or By Rating either item toggles between those two: in By Name, choosing By
        // Name again switches to By Rating.
        format_ == DisplayFormat::ByScore ? chooseDisplayFormat(DisplayFormat::ByName)
                                          : switchDisplayFormat();
    });
    byName_->setObjectName(QStringLiteral("mnuByName"));
    byRating_ = format->addAction(QStringLiteral("By &Rating and Grade/Player Rank"), this, [this] {
        format_ == DisplayFormat::ByScore ? chooseDisplayFormat(DisplayFormat::ByRatingAndGrade)
                                          : switchDisplayFormat();
    });
    byRating_->setObjectName(QStringLiteral("mnuByRating"));
    byScore_ = format->addAction(QStringLiteral("By &Score"), this,
                                 [this] { chooseDisplayFormat(DisplayFormat::ByScore); });
    byScore_->setObjectName(QStringLiteral("mnuByScore"));
    for (QAction* a : {byName_, byRating_, byScore_})
        a->setCheckable(true);
    options
        ->addAction(QStringLiteral("Correct a &Result..."), this,
                    [this] {
                        if (const int section = askSection(QStringLiteral("Correct a Result")))
                            director_->correctEarlier(section, format_);
                    })
        ->setObjectName(QStringLiteral("mnuCorrectResult"));
    options
        ->addAction(QStringLiteral("Requested &Bye Score..."), this,
                    [this] { director_->chooseRequestedByeScore(sectionCount()); })
        ->setObjectName(QStringLiteral("mnuRequestedByeScore"));
    QAction* forfeits = options->addAction(QStringLiteral("Round Robin &Forfeits"));
    forfeits->setObjectName(QStringLiteral("mnuForfeits"));
    forfeits->setCheckable(true);
    // The check mark starts from section 1's setting; toggling hands the director the current
    // section count.
    forfeits->setChecked(attendance::forfeitsAbsentGames(*settings_, 1));
    connect(forfeits, &QAction::toggled, this,
            [this](bool on) { director_->setForfeits(sectionCount(), on); });
    QMenu* avoid = options->addMenu(QStringLiteral("School Lockout &Avoided When Possible"));
    avoid->setObjectName(QStringLiteral("mnuLockoutAvoid"));
    // The submenu is rebuilt each time it opens, so it lists the sections present at that moment.
    connect(avoid, &QMenu::aboutToShow, this, [this, avoid] { fillLockoutAvoidMenu(avoid); });
    QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, [this] { ctx_.help->showContents(); });
}

SecDefs::Column SecDefs::makeColumn(int section)
{
    Column c;
    // The template column 0 is laid out where section 1 sits.
    const int x = columnLeft(std::max(section, 1));
    auto place = [&c, section](QWidget* w, const char* name, int left, int top, int width,
                               int height) {
        w->setObjectName(named(name, section));
        twips::place(w, left, top, width, height);
        // Only real sections are shown; every widget of column 0 stays hidden.
        w->setVisible(section > 0);
        // Every widget goes into c.all, which removeSection deletes one by one.
        c.all.append(w);
    };
    auto label = [&](const char* name, const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, canvas_);
        place(l, name, left, top, width, 255);
        return l;
    };
    auto list = [&](const char* name, int top, int height, bool sorted) {
        auto* l = new QListWidget(canvas_);
        l->setSortingEnabled(sorted);
        place(l, name, x, top, kListWidth, height);
        return l;
    };
    auto button = [&](const char* name, const QString& text, int left, int top, int width,
                      int height) {
        auto* b = new QPushButton(text, canvas_);
        place(b, name, left, top, width, height);
        return b;
    };
    auto edit = [&](const char* name, int left, int top, int width, Qt::Alignment align) {
        auto* e = new QLineEdit(canvas_);
        e->setAlignment(align);
        place(e, name, left, top, width, 288);
        return e;
    };

    c.title = edit("Text1", x, 1080, kTitleWidth, Qt::AlignCenter);
    // A section title holds at most 30 characters.
    c.title->setMaxLength(30);
    // The players list fills the same area as the two game lists with their captions, 1440 to
    // 4005; showLists shows one or the other.
    c.players = list("List1", 1440, 2565, false);
    c.activeCaption = label("Label8", QStringLiteral("Active Games"), x, 1440, kListWidth);
    c.activeCaption->setAlignment(Qt::AlignCenter);
    paintText(c.activeCaption, Qt::blue);
    c.active = list("List3", 1680, 1005, true);
    c.doneCaption = label("Label9", QStringLiteral("Completed Games"), x, 2760, kListWidth);
    c.doneCaption->setAlignment(Qt::AlignCenter);
    paintText(c.doneCaption, Qt::red);
    c.done = list("List4", 3000, 1005, true);
    c.playersCaption = label("Label6", QStringLiteral("Players"), x, 4080, 700);
    c.count = label("Label7", QString(), x + 720, 4080, 855);
    c.count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paintText(c.count, Qt::blue);
    c.ratingCaption = label("Label2", QStringLiteral("Rating"), x, 4440, 700);
    c.ratingComparator = button("Command3D3", QStringLiteral("<"), x + 720, 4440, 252, 252);
    // The rating box ends at the column's right edge: its left is x + 1575 - 492.
    c.rating = edit("Text2", x + kListWidth - 492, 4440, 492, Qt::AlignRight);
    c.gradeCaption = label("Label4", QStringLiteral("Grade"), x, 4800, 700);
    c.gradeComparator = button("Command3D4", QStringLiteral("<"), x + 720, 4800, 252, 252);
    c.grade = edit("Text3", x + kListWidth - 372, 4800, 372, Qt::AlignRight);
    // Pair and Next share one place, as do Start and End; restoreColumn and the round steps keep
    // only one of each pair visible.
    c.pair = button("Command3D2", QStringLiteral("Pair Players"), x, 5160, kTitleWidth, 372);
    c.next = button("Command3D7", QStringLiteral("Next Round"), x, 5160, kTitleWidth, 372);
    c.start = button("Command3D6", QStringLiteral("Start Round 1"), x, 5640, kTitleWidth, 372);
    c.end = button("Command3D8", QStringLiteral("End Tournament"), x, 5640, kTitleWidth, 372);
    return c;
}

// The slots capture the section number, not the Column, and look columns_[i] up when they run;
// textEdited fires only on the user's edits, so restoreColumn's setText writes nothing back.
void SecDefs::connectColumn(int i)
{
    const Column& c = columns_[i];
    connect(c.title, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { writeSection(i, " Title", text); });
    connect(c.rating, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { writeSection(i, " Rating Value", text); });
    connect(c.grade, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { writeSection(i, " Grade Value", text); });
    connect(c.ratingComparator, &QPushButton::clicked, this,
            [this, i] { cycleComparator(i, false); });
    connect(c.gradeComparator, &QPushButton::clicked, this,
            [this, i] { cycleComparator(i, true); });
    connect(c.pair, &QPushButton::clicked, this, [this, i] { pairPlayers(i); });
    connect(c.start, &QPushButton::clicked, this, [this, i] { startRound(i); });
    connect(c.next, &QPushButton::clicked, this, [this, i] { nextRound(i); });
    connect(c.end, &QPushButton::clicked, this, [this, i] { endTournament(i); });
    connect(c.active, &QListWidget::itemClicked, this,
            [this, i](QListWidgetItem* item) { postResult(i, item->text()); });
    // Enter on an active game posts it as a click does.
    SectionDirector::takeEnter(c.active, [this, i](const QString& entry) { postResult(i, entry); });
    connect(c.done, &QListWidget::itemClicked, this, [this, i](QListWidgetItem* item) {
        director_->correctCompleted(i, item->text(), format_);
    });
    c.players->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c.players, &QListWidget::customContextMenuRequested, this,
            [this, i](const QPoint& at) { showPlayerMenu(columns_[i].players, at); });
}

void SecDefs::showPlayerMenu(QListWidget* list, const QPoint& at)
{
    // A click away from every entry shows no menu.
    QListWidgetItem* item = list->itemAt(at);
    if (item == nullptr)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPlayer"));
    // The player record that keepRows stored; 0 for an entry that got none.
    const qint64 row = item->data(Qt::UserRole).toLongLong();
    // Non-placed players offer only Enter Late; placed players get the director's menu.
    if (list == nonPlacedList_) {
        menu.addAction(QStringLiteral("Enter Late..."), this,
                       [this, row] { director_->enterLate(row); })
            ->setObjectName(QStringLiteral("mnuEnterLate"));
    } else {
        director_->fillPlayerMenu(menu, row);
    }
    menu.exec(list->viewport()->mapToGlobal(at));
}

QString SecDefs::sectionValue(int section, const char* suffix) const
{
    return settings_->read(SectionSettings::sectionValue(section, QLatin1String(suffix)));
}

// Write failures are told to the operator rather than thrown, so an edit slot never raises.
void SecDefs::writeSection(int section, const char* suffix, const QString& text)
{
    try {
        settings_->write(SectionSettings::sectionValue(section, QLatin1String(suffix)), text);
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
}

void SecDefs::tellFailure(const QString& text)
{
    ctx_.prompter->tell(text, title(), Prompter::Icon::Stop);
}

void SecDefs::restoreSettings()
{
    trace_->setChecked(ctx_.state.printPairingLogic);
    // The stored count is clamped to 1 to 7: a stored 0 gives one column and 9 gives seven.
    const int sections = std::clamp(settings_->number(QStringLiteral("Sections")), 1, kMaxSections);
    // A round count of 0 is stored as 1.
    if (settings_->number(QStringLiteral("Rounds")) == 0)
        settings_->write(QStringLiteral("Rounds"), QStringLiteral("1"));
    // The stored board count only sizes the tables, which grow as games are recorded: no more
    // boards than players are ever needed.
    const int players = static_cast<int>(db_->count(tournamentdatabase::playerTable()));
    // Example: 40 players and a stored 100 size the tables at 41; a stored value of 0 or less
    // takes the size initialMaxBoard gives for the player count.
    int maxBoard = settings_->number(QStringLiteral("MaxBoardNum"));
    if (maxBoard <= 0)
        maxBoard = BoardTables::initialMaxBoard(players);
    boards_.resize(std::min(maxBoard, players + 1));
    const QString method = settings_->read(QStringLiteral("Pairing Method"));
    // A stored method not in the list makes findText return -1, raised to 0, the first method.
    method_->setCurrentIndex(std::max(0, method_->findText(method)));
    format_ = sectionstate::displayFormat(*settings_);
    showFormatMarks();
    method_->setEnabled(settings_->flag(QStringLiteral("Combo1 Enabled")));
    spin_->setEnabled(settings_->flag(QStringLiteral("Spin Enabled")));
    lockout_->setChecked(settings_->flag(QStringLiteral("School Lockout")));
    // Columns 1 to sections follow the template, so index i is section i.
    for (int i = 1; i <= sections; ++i) {
        columns_.append(makeColumn(i));
        connectColumn(i);
        restoreColumn(i);
    }
    sectionsShown_->setText(QString::number(sections));
    fitWidth();
    position_->setEnabled(settings_->flag(QStringLiteral("Position Players Enabled")));
    // Exit stays off until open has loaded the lists.
    exit_->setEnabled(false);
}

void SecDefs::restoreColumn(int i)
{
    Column& c = columns_[i];
    const SectionState s = sectionstate::read(*settings_, i);
    c.title->setText(s.title);
    c.rating->setText(s.criteria.ratingValue);
    c.grade->setText(s.criteria.gradeValue);
    const QString& ratingBy = s.criteria.ratingComparator;
    // Rating shows only ">" or "<"; any other stored sign shows "<".
    c.ratingComparator->setText(ratingBy == QLatin1String(">") ? ratingBy : QStringLiteral("<"));
    const QString& gradeBy = s.criteria.gradeComparator;
    // Grade also keeps "=", any other stored sign shows "<".
    c.gradeComparator->setText(gradeBy == QLatin1String("=") || gradeBy == QLatin1String(">")
                                   ? gradeBy
                                   : QStringLiteral("<"));
    c.start->setText(QStringLiteral("Start Round ") + QString::number(s.currentRound));
    c.pair->setEnabled(s.pair);
    c.start->setEnabled(s.start);
    // Next and Pair are never shown together, nor End and Start.
    c.next->setVisible(s.nextRoundVisible);
    c.next->setEnabled(s.nextRoundEnabled);
    c.pair->setVisible(!s.nextRoundVisible);
    c.end->setVisible(s.endTournamentVisible);
    c.end->setEnabled(s.endTournamentEnabled);
    c.start->setVisible(!s.endTournamentVisible);
    c.players->setVisible(s.list1Enabled);
    c.active->setVisible(s.list3Enabled);
    c.activeCaption->setVisible(s.list3Enabled);
    c.done->setVisible(s.list4Enabled);
    c.doneCaption->setVisible(s.list4Enabled);
    // The count is left empty for the list load to fill.
    c.count->clear();
}

void SecDefs::fitWidth()
{
    const int last = sectionCount();
    // Width grows with the last column: for 7 sections columnLeft is 10290, plus 1572 and 240
    // gives 12102; up to four sections the 7128 floor applies.
    const int width = std::max(kFourColumns, columnLeft(last) + kTitleWidth + 240);
    // The menu bar's height is added so the canvas keeps its full height of 6600.
    resize(twips::toPixels(width), twips::toPixels(kCanvasHeight) + menuBar()->sizeHint().height());
    twips::centreOnScreen(this);
}

void SecDefs::showLists(int section, bool players, bool games)
{
    Column& c = columns_[section];
    // The players list and the game lists with their captions share one area; each caller shows
    // one and hides the other.
    c.players->setVisible(players);
    for (QWidget* w : {static_cast<QWidget*>(c.active), static_cast<QWidget*>(c.activeCaption),
                       static_cast<QWidget*>(c.done), static_cast<QWidget*>(c.doneCaption)})
        w->setVisible(games);
}

void SecDefs::showRoundFinished(int i, bool roundsLeft)
{
    Column& c = columns_[i];
    showLists(i, true, false);
    c.active->clear();
    c.done->clear();
    c.pair->hide();
    c.start->hide();
    c.next->show();
    // Next Round is enabled only when rounds remain, End Tournament always.
    c.next->setEnabled(roundsLeft);
    c.end->show();
    c.end->setEnabled(true);
    // Once any section finishes a round, Position Players is turned off.
    position_->setEnabled(false);
}

void SecDefs::repairFinishedRounds()
{
    // A round whose games were all posted but whose finish was never recorded is finished now.
    for (int i = 1; i <= sectionCount(); ++i) {
        const Column& c = columns_[i];
        // Only a section showing its active list with no games left qualifies; a hidden list means
        // no round is in play there.
        if (c.active->isHidden() || c.active->count() > 0)
            continue;
        try {
            // A failed check skips this section and goes on to the next.
            roundplay::checkRoundFields(*db_, i);
        } catch (const DatabaseError& e) {
            tellFailure(e.message() + QStringLiteral(" The round in play was left as it was."));
            continue;
        }
        try {
            const bool more = roundplay::roundsLeft(*db_, i);
            // The column is shown finished before the finish is written.
            showRoundFinished(i, more);
            Transaction t(*db_);
            roundplay::writeRoundFinished(*settings_, i, more);
            t.commit();
        } catch (const DatabaseError& e) {
            tellFailure(e.message());
        }
    }
}

void SecDefs::setWorking(bool working)
{
    // "Position Players" comes back only where it was usable: once a round has started,
    // positioning again would wipe the scores.
    if (working)
        positionUsable_ = position_->isEnabled();
    working_ = working;
    exit_->setEnabled(!working);
    position_->setEnabled(!working && positionUsable_);
    // Calls must come in true-then-false pairs, each pushing or popping the wait cursor once.
    if (working)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void SecDefs::writeGlobalFlag(const char* name, bool on)
{
    try {
        settings_->setFlag(QLatin1String(name), on);
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
}

void SecDefs::addSection()
{
    // No section beyond the seventh is added.
    if (sectionCount() >= kMaxSections)
        return;
    const int i = sectionCount() + 1;
    try {
        Transaction t(*db_);
        // The new section's settings commit before its column is built, so a failed write adds no
        // column.
        sectionstate::writeAdded(*settings_, i);
        t.commit();
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
        return;
    }
    columns_.append(makeColumn(i));
    connectColumn(i);
    restoreColumn(i);
    sectionsShown_->setText(QString::number(i));
    fitWidth();
}

void SecDefs::removeSection()
{
    const int last = sectionCount();
    // Section 1 is never removed.
    if (last <= 1)
        return;
    setWorking(true);
    try {
        // What removeLast returns is added to the non-placed count; the column's widgets are
        // deleted only when it succeeds.
        nonPlaced_ += sectionstate::removeLast(*db_, *settings_, last);
        // Deleting each widget in c.all takes the whole column off the canvas before its entry is
        // dropped.
        for (QWidget* w : columns_[last].all)
            delete w;
        columns_.removeLast();
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
    // The labels and width are refreshed even after a failure.
    sectionsShown_->setText(QString::number(sectionCount()));
    nonPlacedCount_->setText(QString::number(nonPlaced_));
    fitWidth();
    setWorking(false);
}

void SecDefs::cycleComparator(int i, bool grade)
{
    QPushButton* b = grade ? columns_[i].gradeComparator : columns_[i].ratingComparator;
    const QString now = b->text();
    QString next;
    // Grade cycles through <, = and >; rating alternates < and >; any other sign becomes "<".
    if (grade)
        next = now == QLatin1String("<")   ? QStringLiteral("=")
               : now == QLatin1String("=") ? QStringLiteral(">")
                                           : QStringLiteral("<");
    else
        next = now == QLatin1String("<") ? QStringLiteral(">") : QStringLiteral("<");
    b->setText(next);
    writeSection(i, grade ? " Grade Comparator" : " Rating Comparator", next);
}

void SecDefs::choosePairingMethod()
{
    const QString chosen = method_->currentText();
    try {
        Transaction t(*db_);
        // A false from writePairingMethod leaves the transaction uncommitted and every button as
        // it was.
        if (!sectionstate::writePairingMethod(*settings_, chosen, sectionCount()))
            return;
        t.commit();
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
        return;
    }
    // Round Robin unticks the School Lockout box.
    if (chosen == QLatin1String("Round Robin"))
        lockout_->setChecked(false);
    // After a new method every section must be paired again before a round can start.
    for (int i = 1; i <= sectionCount(); ++i) {
        columns_[i].pair->setEnabled(true);
        columns_[i].start->setEnabled(false);
    }
}

// One check item per section: schoolmates may meet there when nothing else seats everyone.
void SecDefs::fillLockoutAvoidMenu(QMenu* menu)
{
    menu->clear();
    for (int i = 1; i <= sectionCount(); ++i) {
        QAction* item = menu->addAction(QStringLiteral("Section %1").arg(i));
        item->setObjectName(QStringLiteral("mnuLockoutAvoid_%1").arg(i));
        item->setCheckable(true);
        try {
            // A read failure stops filling, leaving the items added so far.
            item->setChecked(sectionstate::lockoutAvoidOnly(*settings_, i));
        } catch (const DatabaseError& e) {
            tellFailure(e.message());
            return;
        }
        // Each item writes its own section's setting when toggled.
        connect(item, &QAction::toggled, this, [this, i](bool on) {
            try {
                sectionstate::writeLockoutAvoidOnly(*settings_, i, on);
            } catch (const DatabaseError& e) {
                tellFailure(e.message());
            }
        });
    }
}

void SecDefs::switchSchoolLockout()
{
    // Round Robin refuses the lockout: the box is unticked and nothing is written.
    if (lockout_->isChecked() && method_->currentText() == QLatin1String("Round Robin")) {
        lockout_->setChecked(false);
        ctx_.prompter->tell(
            QStringLiteral("In a Round Robin Tournament, All Players Must Play One Another"),
            title(), Prompter::Icon::Information);
        return;
    }
    writeGlobalFlag("School Lockout", lockout_->isChecked());
}

void SecDefs::switchDisplayFormat()
{
    // From By Score this also gives By Name.
    format_ =
        format_ == DisplayFormat::ByName ? DisplayFormat::ByRatingAndGrade : DisplayFormat::ByName;
    chooseDisplayFormat(format_);
}

void SecDefs::chooseDisplayFormat(DisplayFormat format)
{
    format_ = format;
    showFormatMarks();
    // The lists reload in the new format even when the write failed.
    try {
        sectionstate::writeDisplayFormat(*settings_, format_);
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
    wait_->showCentred();
    loadLists();
    wait_->hide();
}

void SecDefs::switchTracePairing()
{
    ctx_.state.printPairingLogic = !ctx_.state.printPairingLogic;
    // Stored as "-1" for on and "0" for off.
    ctx_.settings->write(QStringLiteral("Print Pairing Logic"),
                         ctx_.state.printPairingLogic ? QStringLiteral("-1") : QStringLiteral("0"));
    trace_->setChecked(ctx_.state.printPairingLogic);
}

void SecDefs::showFormatMarks()
{
    byName_->setChecked(format_ == DisplayFormat::ByName);
    byRating_->setChecked(format_ == DisplayFormat::ByRatingAndGrade);
    byScore_->setChecked(format_ == DisplayFormat::ByScore);
}

bool SecDefs::loadLists(bool place)
{
    // With place true the players are positioned into sections (Mode::Complete); otherwise the
    // lists are only read. Returns false only after a database failure, once it has been told.
    const auto mode = place ? placement::Mode::Complete : placement::Mode::ListOnly;
    placement::SectionLists lists;
    bool bound = true;
    try {
        const auto criteria = sectionstate::criteria(*settings_, sectionCount());
        bound = placement::anyBound(criteria);
        lists = placement::positionPlayers(*db_, mode, criteria, format_, boards_,
                                           [this](const QString& step) { wait_->setStep(step); });
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
        return false;
    }
    showLoaded(lists);
    director_->refreshStandings();
    // No checked-in players is told in place of the unbound warning.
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
    showColumn(i, l);
}

void SecDefs::showColumn(int i, const placement::SectionList& l)
{
    Column& c = columns_[i];
    c.players->clear();
    c.players->addItems(l.players);
    // The players list does not sort, so entry k still matches playerRows[k]; the game lists sort
    // and keep no rows.
    keepRows(c.players, l.playerRows);
    c.active->clear();
    c.active->addItems(l.activeGames);
    c.done->clear();
    c.done->addItems(l.completedGames);
    c.count->setText(QString::number(l.count));
}

void SecDefs::showLoaded(const placement::SectionLists& lists)
{
    for (int i = 1; i <= sectionCount(); ++i)
        showColumn(i, lists.sections[static_cast<size_t>(i)]);
    nonPlacedList_->clear();
    nonPlacedList_->addItems(lists.nonPlaced);
    keepRows(nonPlacedList_, lists.nonPlacedRows);
    nonPlaced_ = lists.nonPlacedCount;
    nonPlacedCount_->setText(QString::number(nonPlaced_));
}

void SecDefs::positionPlayers()
{
    setWorking(true);
    wait_->showCentred();
    // The positions and the buttons they enable commit as one.
    bool placed = false;
    try {
        Transaction t(*db_);
        // loadLists catches its own database errors and returns false, which leaves the
        // transaction uncommitted.
        placed = loadLists(true);
        if (placed) {
            sectionstate::writePositioned(*settings_, sectionCount());
            t.commit();
        }
    } catch (const DatabaseError& e) {
        placed = false;
        tellFailure(e.message() +
                    QStringLiteral(" The players were not positioned; nothing was changed."));
        // After a failed commit the lists are reread as stored.
        loadLists();
    }
    setWorking(false);
    wait_->hide();
    if (!placed)
        return;
    // Every section then waits to be paired, its players list showing.
    for (int i = 1; i <= sectionCount(); ++i) {
        columns_[i].pair->setEnabled(true);
        columns_[i].start->setEnabled(false);
        showLists(i, true, false);
    }
    spin_->setEnabled(true);
    method_->setEnabled(true);
}

void SecDefs::pairPlayers(int i)
{
    // With fewer than two players nothing is paired.
    if (columns_[i].players->count() < 2) {
        ctx_.prompter->tell(
            QStringLiteral("Not Enough Players In Selected Section to Pair. Specify Rating "
                           "and/or Grade selection, then press <Position Players> button to "
                           "assign players to section(s)"),
            title(), Prompter::Icon::Information);
        return;
    }
    setWorking(true);
    QList<QPair<bool, bool>> remembered;
    // Every section's pair and start states are remembered, remembered[k - 1] for section k, and
    // both buttons are turned off while pairing runs.
    for (int k = 1; k <= sectionCount(); ++k) {
        remembered.append({columns_[k].pair->isEnabled(), columns_[k].start->isEnabled()});
        enableStartRoundButtons(k, false);
    }
    auto restore = [this, &remembered] {
        for (int k = 1; k <= sectionCount(); ++k) {
            columns_[k].pair->setEnabled(remembered[k - 1].first);
            columns_[k].start->setEnabled(remembered[k - 1].second);
        }
    };
    const bool roundRobin = method_->currentText() == QLatin1String("Round Robin");
    // Round robin takes at most 24 players; the other sections get their buttons back and this one
    // may be paired again.
    if (roundRobin && columns_[i].players->count() > 24) {
        ctx_.prompter->tell(QStringLiteral("Round Robin Tournaments DO NOT Support More than 24 "
                                           "Players in a Section"),
                            title(), Prompter::Icon::Information);
        restore();
        columns_[i].pair->setEnabled(true);
        columns_[i].start->setEnabled(false);
        setWorking(false);
        return;
    }
    Pair::Request request{i, columns_[i].title->text(), roundRobin, lockout_->isChecked()};
    request.scoreGroupsFirst = method_->currentText() == sectionstate::scoreGroupsFirst();
    try {
        // A read failure is told and pairing goes on with lockoutAvoidOnly as the request was
        // built.
        request.lockoutAvoidOnly = sectionstate::lockoutAvoidOnly(*settings_, i);
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
    Pair pair(ctx_, *db_, request, this);
    // The round and the Start flag commit as one.
    bool paired = false;
    try {
        Transaction t(*db_);
        paired = pair.pairRound();
        if (paired) {
            sectionstate::writePaired(*settings_, i);
            t.commit();
        }
    } catch (const DatabaseError& e) {
        paired = false;
        tellFailure(e.message() +
                    QStringLiteral(" The round was not paired; nothing was changed."));
    }
    // The pairing window opens only after the round has committed.
    if (paired)
        runModal(ctx_, pair);
    restore();
    // Start Round is enabled only for a committed pairing.
    if (paired)
        columns_[i].start->setEnabled(true);
    setWorking(false);
}

void SecDefs::enableStartRoundButtons(int i, bool on)
{
    columns_[i].pair->setEnabled(on);
    columns_[i].start->setEnabled(on);
}

void SecDefs::startRound(int i)
{
    Column& c = columns_[i];
    enableStartRoundButtons(i, false);
    setWorking(true);
    roundplay::StartOutcome started;
    try {
        started = roundplay::startRound(*db_, i, *ctx_.prompter, boards_, format_);
    } catch (const DatabaseError& e) {
        started.error = e.message();
    }
    // An error and a nothing-to-play message may both be told.
    if (!started.error.isEmpty())
        tellFailure(started.error);
    // Nothing to play: the round is shown finished with no rounds left.
    if (!started.nothingToPlay.isEmpty()) {
        ctx_.prompter->tell(started.nothingToPlay, title(), Prompter::Icon::Information);
        setWorking(false);
        showRoundFinished(i, false);
        return;
    }
    // A round that did not start gives both buttons back.
    if (!started.started) {
        enableStartRoundButtons(i, true);
        setWorking(false);
        return;
    }
    showLists(i, false, true);
    c.active->clear();
    c.active->addItems(started.activeGames);
    c.done->clear();
    // While a round runs, the section count, the method and positioning are locked.
    spin_->setEnabled(false);
    method_->setEnabled(false);
    setWorking(false);
    position_->setEnabled(false);
    // A round robin's games with an absent player were settled as forfeits when it started.
    if (started.activeGames.isEmpty())
        showRoundFinished(i, started.roundsLeft);
    // Every section's lists are reloaded to show the round in play.
    loadLists();
}

void SecDefs::postResult(int i, const QString& entry)
{
    roundplay::GameLookup found;
    try {
        found = roundplay::findGame(*db_, i, entry, boards_);
    } catch (const DatabaseError& e) {
        found.error = e.message();
    }
    // No game matched the entry; found.error says why.
    if (!found.game) {
        tellFailure(found.error);
        return;
    }
    const roundplay::Game game = *found.game;
    bool finished = false;
    bool roundsLeft = true;
    // The Post window calls this for the chosen outcome; it returns the completed-games entry, or
    // nothing after an error, and hands the round's state back through the captured flags. Any
    // outcome other than WhiteWon or Draw counts as BlackWon.
    auto poster = [this, &game, &finished,
                   &roundsLeft](Post::Outcome outcome) -> std::optional<QString> {
        const GameResult result = outcome == Post::Outcome::WhiteWon ? GameResult::WhiteWon
                                  : outcome == Post::Outcome::Draw   ? GameResult::Draw
                                                                     : GameResult::BlackWon;
        roundplay::PostOutcome posted;
        try {
            posted = roundplay::postResult(*db_, game, result, format_);
        } catch (const DatabaseError& e) {
            posted.error = e.message();
        }
        if (!posted.error.isEmpty()) {
            tellFailure(posted.error);
            return std::nullopt;
        }
        finished = posted.roundFinished;
        roundsLeft = posted.roundsLeft;
        return posted.entry;
    };
    Post post(
        ctx_,
        {sectionValue(i, " Title") + QStringLiteral("  - Round ") + QString::number(game.round),
         game.board, game.whiteName, game.whiteRating, game.blackName, game.blackRating,
         std::nullopt},
        poster, this);
    runModal(ctx_, post);
    // A cancelled Post adds nothing.
    if (post.result() == QLatin1String("Cancel"))
        return;
    director_->refreshStandings();
    Column& c = columns_[i];
    c.done->addItem(post.result());
    // Only the first active entry with this exact text is removed.
    for (QListWidgetItem* item : c.active->findItems(entry, Qt::MatchExactly)) {
        delete item;
        break;
    }
    // The round ends when the poster reports it or the last active game is gone.
    if (finished || c.active->count() == 0) {
        showRoundFinished(i, roundsLeft);
        // The players list now reads as the standings after the round; the other sections are
        // as they were.
        showSection(i);
    }
}

void SecDefs::nextRound(int i)
{
    Column& c = columns_[i];
    // Both round buttons stay off while the step runs and come back on an error.
    c.next->setEnabled(false);
    c.end->setEnabled(false);
    roundplay::NextRoundOutcome next;
    try {
        next = roundplay::nextRound(*db_, i);
    } catch (const DatabaseError& e) {
        next.error = e.message();
    }
    if (!next.error.isEmpty()) {
        tellFailure(next.error);
        c.next->setEnabled(true);
        c.end->setEnabled(true);
        return;
    }
    // The caption names the new round, such as "Start Round 3".
    c.start->setText(QStringLiteral("Start Round ") + QString::number(next.round));
    c.pair->show();
    c.pair->setEnabled(true);
    c.start->show();
    c.start->setEnabled(false);
    c.next->hide();
    c.end->hide();
}

void SecDefs::endTournament(int i)
{
    const roundplay::EndChoice choice = roundplay::askEndTournament(*ctx_.prompter);
    if (choice == roundplay::EndChoice::Cancel)
        return;
    // A print failure is told, but the end is still written.
    if (choice == roundplay::EndChoice::Print)
        printSummary(i);
    try {
        Transaction t(*db_);
        roundplay::writeEnded(*settings_, i);
        t.commit();
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
        return;
    }
    columns_[i].next->setEnabled(false);
    columns_[i].end->setEnabled(false);
}

void SecDefs::printSummary(int section)
{
    QString message;
    try {
        message = tournamentprint::printSummary(ctx_, *db_, section);
    } catch (const DatabaseError& e) {
        message = e.message();
    }
    if (!message.isEmpty())
        tellFailure(message);
}

int SecDefs::askSection(const QString& work, const QString& question)
{
    const int count = sectionCount();
    // With one section nothing is asked and section 1 is returned.
    if (count <= 1)
        return 1;
    const QString range = QStringLiteral("1 to %1").arg(count);
    // question takes the range in %1, such as "1 to 3"; a cancelled answer returns 0.
    const std::optional<QString> answer =
        ctx_.prompter->askText(question.arg(range), work, QStringLiteral("1"));
    if (!answer)
        return 0;
    bool ok = false;
    // Blanks around the number are allowed: " 2 " gives 2; anything else out of range returns 0
    // after a message.
    const int section = answer->trimmed().toInt(&ok);
    if (!ok || section < 1 || section > count) {
        tellFailure(QStringLiteral("Enter a section number from %1.").arg(range));
        return 0;
    }
    return section;
}

void SecDefs::printSummaryOf()
{
    // Any section, ended or not: a summary can always be printed again.
    if (const int section = askSection(QStringLiteral("Print Summary Report"),
                                       QStringLiteral("Print the summary of which section (%1)?")))
        printSummary(section);
}

void SecDefs::printStandings()
{
    const int section = askSection(QStringLiteral("Standings"),
                                   QStringLiteral("Print the standings of which section (%1)?"));
    if (section == 0)
        return;
    try {
        standings::print(
            ctx_, *db_, section,
            settings_->read(SectionSettings::sectionValue(section, QStringLiteral(" Title"))));
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
}

void SecDefs::closeEvent(QCloseEvent* event)
{
    // Closing is refused while work runs or Exit is off, which also covers the load in open.
    if (working_ || !exit_->isEnabled()) {
        event->ignore();
        return;
    }
    wait_->hide();
    QMainWindow::closeEvent(event);
}
