/*
 * Builds and runs the Team Roping Registration window: two RoperColumns for the roper and his
 * buddy partner, pair times, the list of registered ropers, the Add and Exit buttons and a tip
 * line, all placed in twips on one canvas. The constructor builds the controls, then the menus,
 * then sizes the window and reads the current event and the ID types; EventMenus signals later
 * reload or clear the event. Buddy mode lives in ctx_.state.trBuddyPair, which setBuddyTeam also
 * saves to the settings and shows by hiding or showing partnerColumn_. Hover tips, Enter in an ID
 * number and the spin arrows are handled here.
 */
#include "registration/teamropingreg.h"

#include "events/eventgrid.h"
#include "events/eventmenus.h"
#include "events/keyfilter.h"
#include "members/meminfo.h"
#include "platform/numbertext.h"
#include "registration/ropercolumn.h"
#include "registration/roperlist.h"
#include "shell/appcontext.h"
#include "shell/designsize.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/settings.h"
#include "shell/spinbutton.h"
#include "shell/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace {

// The window's design size in twips; the width also serves as the inner width for the list's
// column proportions.
constexpr int kDesignWidth = 7455;
constexpr int kDesignHeight = 6060;

// An editable list that tells when its list is opened.
class IdTypeCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called just before the list opens; when empty nothing is called.
    std::function<void()> onPopup;
    void showPopup() override
    {
        if (onPopup)
            onPopup();
        QComboBox::showPopup();
    }
};

QString count(const QLineEdit* field)
{
    // The number is read up to any double quote.
    return field->text().section(u'"', 0, 0);
}

void setCount(QLineEdit* field, int value)
{
    field->setText(QString::number(value));
}

} // namespace

TeamRopingReg::TeamRopingReg(AppContext& ctx, QWidget* opener) : ctx_(ctx)
{
    setObjectName(QStringLiteral("TeamRopingReg"));
    setWindowTitle(QStringLiteral("Team Roping Registration"));
    // The window deletes itself once closed, so the close() in cancelOrExit ends it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas);
    // EventMenus has to exist before buildMenus adds its items and before the event is opened
    // below.
    menus_ = new EventMenus(ctx_, this);
    buildControls(canvas);
    buildMenus();

    // 1. Position list; the partner always ropes the other end.
    position_->addItems({QStringLiteral("HEADER"), QStringLiteral("HEELER")});
    position_->setCurrentIndex(0);
    // Sets the buddy's position label to HEELER, opposite the first item.
    positionChanged();

    // 2. Layout and Hide Parent.
    designsize::apply(this, kDesignHeight, kDesignWidth, designsize::MenuBar::Ignored);
    // Column widths are proportions of the design width, not of the current window.
    designInnerWidth_ = kDesignWidth;
    setColumnWidths();
    geometry_ = new FormGeometry(this, canvas, ctx_, QStringLiteral("TeamRopingReg"));
    // After each rescale the combos are placed again from the rescaled name fields and the list's
    // columns are refitted.
    connect(geometry_, &FormGeometry::rescaled, this, [this] {
        placeCombos();
        setColumnWidths();
    });
    geometry_->load();
    HideParent::attach(this, opener, ctx_.state);

    // 3. Buddy Team as last left.
    buddyItem_->setChecked(ctx_.state.trBuddyPair);
    // The state is applied directly rather than through setBuddyTeam, which would also write the
    // setting back and clear the partner fields.
    for (QWidget* w : partnerColumn_)
        w->setVisible(ctx_.state.trBuddyPair);

    // 4 to 6. The current event, asked for when there is none.
    // After a choice from the File menu an open roping reads "Open  Roping".
    connect(menus_, &EventMenus::eventChanged, this, [this] { loadEvent(true); });
    connect(menus_, &EventMenus::eventRenamed, this,
            [this] { title_->setText(ctx_.state.event.name); });
    connect(menus_, &EventMenus::eventCleared, this, &TeamRopingReg::clearEvent);
    connect(menus_, &EventMenus::ropingNumberChanged, this, [this] { showTitles(true); });
    // loadEvent(false) then shows whatever event openCurrentEvent left in ctx_.state.
    menus_->openCurrentEvent();
    loadEvent(false);

    // 7. The ID types.
    orgs_ = registration::Organisations::load(ctx_.state.programDirectory);
    refreshOrganisations();
    // Set after the lists are filled, since refreshOrganisations keeps whatever text each list
    // already had.
    roper_.idType->setCurrentText(QStringLiteral("USTRC"));
    partner_.idType->setCurrentText(QStringLiteral("USTRC"));
}

void TeamRopingReg::buildControls(QWidget* canvas)
{
    title_ = new QLabel(canvas);
    title_->setObjectName(QStringLiteral("Title"));
    title_->setFont(twips::designFont(13.5));
    title_->setStyleSheet(QStringLiteral("color: magenta;"));
    title_->setAlignment(Qt::AlignCenter);
    twips::place(title_, 120, 60, 7215, 360);
    ropingNumber_ = new QLabel(canvas);
    ropingNumber_->setObjectName(QStringLiteral("RopingNumber"));
    ropingNumber_->setFont(twips::designFont(12));
    ropingNumber_->setStyleSheet(QStringLiteral("color: magenta;"));
    ropingNumber_->setAlignment(Qt::AlignCenter);
    twips::place(ropingNumber_, 120, 420, 7215, 330);

    // Only the roper's column gets the list that shows a tip when opened; the partner's is a plain
    // QComboBox.
    auto* idType = new IdTypeCombo(canvas);
    idType->onPopup = [this] {
        showTip(QStringLiteral(
            "Select from existing, or enter new ID Type - New types will be added to list"));
    };
    // Columns gives the caption, field and ID-number lefts in twips; the partner's column below
    // starts at 3780, right of the roper's.
    roper_ = RoperColumn::build(
        canvas, idType,
        {"Combo2", "EF_IDNumber", "EF_FirstName", "EF_MiddleName", "EF_LastName", "Handicap",
         "EF_Chances", "Spin1"},
        {120, 1380, 2400},
        [this, canvas](int) {
            // The callback keeps the list in position_ as build creates it.
            position_ = new QComboBox(canvas);
            position_->setObjectName(QStringLiteral("Combo1"));
            return position_;
        },
        *ctx_.prompter);

    partner_ = RoperColumn::build(
        canvas, new QComboBox(canvas),
        {"Combo3", "Buddy_IDNumber", "Buddy_FirstName", "Buddy_MiddleName", "Buddy_LastName",
         "Buddy_Handicap", "Buddy_Chances", "Spin3"},
        {3780, 5040, 6060},
        [this, canvas](int) {
            // The buddy's position is a sunken label that is never edited; positionChanged sets it
            // opposite position_.
            buddyPosition_ = new QLabel(canvas);
            buddyPosition_->setObjectName(QStringLiteral("Buddy_Position"));
            buddyPosition_->setFrameShape(QFrame::Panel);
            buddyPosition_->setFrameShadow(QFrame::Sunken);
            buddyPosition_->setProperty(
                "tip", QStringLiteral("Cannot be changed - Always opposite of roping partner"));
            return buddyPosition_;
        },
        *ctx_.prompter);
    // Pair times take the seventh row, under the partner's entries, in the partner's field column.
    const int pairTimesTop = RoperColumn::kRows[6];
    auto* pairTimesCaption = new QLabel(QStringLiteral("Pair  Times"), canvas);
    twips::place(pairTimesCaption, 3780, pairTimesTop, 1200, RoperColumn::kRowHeight);
    pairTimes_ = new QLineEdit(canvas);
    pairTimes_->setObjectName(QStringLiteral("Buddy_PairTimes"));
    twips::place(pairTimes_, 5040, pairTimesTop, RoperColumn::kNumberWidth,
                 RoperColumn::kRowHeight);
    pairTimes_->setProperty(
        "tip", QStringLiteral("Enter number of times this Header and Heeler will be paired"));
    spinPairTimes_ = new SpinButton(canvas, QStringLiteral("Spin2"));
    twips::place(spinPairTimes_, 5040 + RoperColumn::kNumberWidth + 15, pairTimesTop, 240,
                 RoperColumn::kRowHeight);
    pairTimes_->setText(QStringLiteral("1"));
    // The widgets shown or hidden with buddy mode: the partner column plus the pair-times caption,
    // field and arrows.
    partnerColumn_ = partner_.widgets;
    partnerColumn_ << pairTimesCaption << pairTimes_ << spinPairTimes_;

    // Key rules: Enter in a number field adds the roper.
    const QString title = windowTitle();
    for (QLineEdit* f : {roper_.rating, partner_.rating})
        (new KeyFilter(f, *ctx_.prompter, keys::decimal(),
                       QStringLiteral("Handicap Must Be Numeric"), title))
            ->onEnter([this] { addRoper(); });
    for (QLineEdit* f : {roper_.entries, partner_.entries, pairTimes_})
        (new KeyFilter(f, *ctx_.prompter, keys::digits(), QStringLiteral("Chances Must Be Numeric"),
                       title))
            ->onEnter([this] { addRoper(); });
    // Enter in either ID number looks up the member in eventFilter.
    roper_.idNumber->installEventFilter(this);
    partner_.idNumber->installEventFilter(this);
    connect(position_, &QComboBox::currentTextChanged, this, &TeamRopingReg::positionChanged);
    // Each arrow passes its own SpinButton and a step of +1 or -1 to spin, which picks the field
    // from the button.
    connect(roper_.spinEntries, &SpinButton::spinUp, this, [this] { spin(roper_.spinEntries, 1); });
    connect(roper_.spinEntries, &SpinButton::spinDown, this,
            [this] { spin(roper_.spinEntries, -1); });
    connect(partner_.spinEntries, &SpinButton::spinUp, this,
            [this] { spin(partner_.spinEntries, 1); });
    connect(partner_.spinEntries, &SpinButton::spinDown, this,
            [this] { spin(partner_.spinEntries, -1); });
    connect(spinPairTimes_, &SpinButton::spinUp, this, [this] { spin(spinPairTimes_, 1); });
    connect(spinPairTimes_, &SpinButton::spinDown, this, [this] { spin(spinPairTimes_, -1); });

    // The list.
    auto* listLabel = new QLabel(QStringLiteral("Registered Ropers"), canvas);
    listLabel->setObjectName(QStringLiteral("Label11"));
    listLabel->setAlignment(Qt::AlignCenter);
    twips::place(listLabel, 120, 3870, 7215, 240);
    grid_ = new RoperList(canvas);
    grid_->setProperty("tip", QStringLiteral("Click on row to delete, modify, or copy data."));
    twips::place(grid_, 120, 4140, 7215, 1140);
    // Only a left-button press opens the row menu; other buttons open none.
    connect(grid_, &QTableWidget::cellPressed, this, [this](int row, int) {
        if (QGuiApplication::mouseButtons() & Qt::LeftButton)
            rowPressed(row);
    });

    add_ = new QPushButton(QStringLiteral("Add Roper"), canvas);
    add_->setObjectName(QStringLiteral("Command3D2"));
    twips::place(add_, 1680, 5370, 1800, 405);
    connect(add_, &QPushButton::clicked, this, &TeamRopingReg::addRoper);
    exit_ = new QPushButton(QStringLiteral("Exit"), canvas);
    exit_->setObjectName(QStringLiteral("PB_4"));
    twips::place(exit_, 3975, 5370, 1800, 405);
    connect(exit_, &QPushButton::clicked, this, &TeamRopingReg::cancelOrExit);

    tip_ = new QLabel(canvas);
    tip_->setObjectName(QStringLiteral("xTipPanel"));
    tip_->setFrameShape(QFrame::Panel);
    tip_->setFrameShadow(QFrame::Sunken);
    // The tip line spans the whole design width at the bottom of the canvas.
    twips::place(tip_, 0, 5820, kDesignWidth, 240);

    // The canvas and these widgets are watched so their tips show on hover; the ID numbers were
    // hooked above and show theirs the same way.
    canvas->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(buddyPosition_), static_cast<QWidget*>(pairTimes_),
                       static_cast<QWidget*>(grid_)})
        w->installEventFilter(this);
}

void TeamRopingReg::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    menus_->addCreateNew(file);
    menus_->addSelectAnother(file);
    menus_->addFileUtilities(file);
    QMenu* database = file->addMenu(QStringLiteral("Registration Data Base"));
    database->setObjectName(QStringLiteral("mnuRegDB"));
    QAction* members = database->addAction(QStringLiteral("Add, Modify, Delete Ropers"));
    members->setObjectName(QStringLiteral("mnuRegDBItem"));
    connect(members, &QAction::triggered, this, &TeamRopingReg::openMemberRecords);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    buddyItem_ = options->addAction(QStringLiteral("Buddy Team"));
    buddyItem_->setObjectName(QStringLiteral("mnuBuddyTeam"));
    buddyItem_->setCheckable(true);
    // The item flips the state rather than reading its own check mark; setBuddyTeam then sets the
    // mark to match.
    connect(buddyItem_, &QAction::triggered, this,
            [this] { setBuddyTeam(!ctx_.state.trBuddyPair); });

    numberedRoping_ = menus_->addNumberedRoping(menuBar());

    QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, [this] { ctx_.help->showContext(200000); });
}

void TeamRopingReg::openMemberRecords()
{
    // Each choice opens a new window that is not modal and deletes itself once closed.
    auto* records = new MemInfo(ctx_, this);
    records->setAttribute(Qt::WA_DeleteOnClose);
    records->show();
    records->raise();
    records->activateWindow();
}

bool TeamRopingReg::buddyTeam() const
{
    return ctx_.state.trBuddyPair;
}

void TeamRopingReg::setBuddyTeam(bool on)
{
    // The mode is saved to the settings as soon as it changes, as well as in the shared state.
    ctx_.state.trBuddyPair = on;
    ctx_.settings->write(QStringLiteral("TRBuddyPair"), settings::flagText(on));
    buddyItem_->setChecked(on);
    for (QWidget* w : partnerColumn_)
        w->setVisible(on);
    // Turning buddy mode on starts from an empty partner and pair times of 1; turning it off only
    // hides the partner fields, which keep their text.
    if (on)
        clearPartner();
}

void TeamRopingReg::loadEvent(bool fromMenu)
{
    // Any change in progress is dropped, since its rows belong to the previous event.
    leaveChanging();
    showTitles(fromMenu);
    menus_->refreshNumberedRoping();
    fillGrid();
    // Without an event there is nothing to register into; the File menu still offers one.
    const bool has = menus_->hasEventFile();
    add_->setEnabled(has);
    grid_->setEnabled(has);
    numberedRoping_->setEnabled(has);
}

void TeamRopingReg::clearEvent()
{
    leaveChanging();
    title_->clear();
    ropingNumber_->clear();
    grid_->clearRecords();
}

void TeamRopingReg::showTitles(bool chosenFromMenu)
{
    const CurrentEvent& event = ctx_.state.event;
    title_->setText(event.name);
    // With neither name nor file there is no event, so the roping line is emptied.
    if (event.name.isEmpty() && event.file.isEmpty()) {
        ropingNumber_->clear();
        return;
    }
    ropingNumber_->setText(EventMenus::ropingCaption(event.ropingNumber, chosenFromMenu));
    ropingNumber_->show();
}

void TeamRopingReg::fillGrid()
{
    grid_->showRecords(ctx_.state.event.records);
}

void TeamRopingReg::setColumnWidths()
{
    grid_->fitColumns(designInnerWidth_);
}

void TeamRopingReg::placeCombos()
{
    // The lists are placed from the rescaled name fields, so they follow the form's scaling.
    const QRect last = roper_.last->geometry();
    const QRect buddyLast = partner_.last->geometry();
    // The position list takes the last-name field's left and width and the top of the buddy
    // position label, which shares its row.
    position_->setGeometry(last.left(), buddyPosition_->y(), last.width(), position_->height());
    // For example, a canvas 400 pixels high puts both ID types at top 62, and a last-name field
    // 144 pixels wide gives them a width of 65.
    const int top = static_cast<int>(0.157 * centralWidget()->height());
    roper_.idType->setGeometry(last.left(), top, static_cast<int>(0.4534 * last.width()),
                               roper_.idType->height());
    partner_.idType->setGeometry(buddyLast.left(), top,
                                 static_cast<int>(0.4534 * buddyLast.width()),
                                 partner_.idType->height());
}

void TeamRopingReg::lookUpId(bool partner)
{
    RoperColumn& column = partner ? partner_ : roper_;
    // With an empty ID number, no match or an unreadable database nothing is found, and the three
    // name fields are emptied.
    column.showMember(registration::findMember(
        ctx_.state.mainDatabasePath, column.idType->currentText(), column.idNumber->text()));
}

void TeamRopingReg::positionChanged()
{
    // Any text other than HEELER, HEADER included, makes the partner a HEELER.
    buddyPosition_->setText(position_->currentText() == QLatin1String("HEELER")
                                ? QStringLiteral("HEADER")
                                : QStringLiteral("HEELER"));
}

void TeamRopingReg::spin(SpinButton* which, int step)
{
    // All three counts are read whichever arrow was pressed, because lowering entries can lower
    // pair times.
    const int entries = numbertext::wholeValue(count(roper_.entries));
    const int buddyEntries = numbertext::wholeValue(count(partner_.entries));
    const int times = numbertext::wholeValue(count(pairTimes_));
    if (which == spinPairTimes_) {
        // Pair times rise by one but never above the roper's entries and never below 1: with
        // entries 3 and pair times 3, up leaves 3; with entries 0, up gives 1.
        if (step > 0)
            setCount(pairTimes_, std::max(std::min(times + 1, entries), 1));
        else
            setCount(pairTimes_, std::max(times - 1, 1));
        return;
    }
    QLineEdit* field = which == roper_.spinEntries ? roper_.entries : partner_.entries;
    const int value = which == roper_.spinEntries ? entries : buddyEntries;
    if (step > 0) {
        // Raising entries has no upper bound and leaves pair times alone.
        setCount(field, value + 1);
        return;
    }
    const int lowered = std::max(value - 1, 1);
    setCount(field, lowered);
    // Lowering the partner's entries, or the roper's in buddy mode, pulls pair times down to the
    // new count: entries 3 and pair times 3 become 2 and 2. Entries stop at 1.
    if ((which == partner_.spinEntries || ctx_.state.trBuddyPair) && times > lowered)
        setCount(pairTimes_, lowered);
}

void TeamRopingReg::refreshOrganisations()
{
    const QStringList types = orgs_.sorted();
    for (QComboBox* combo : {roper_.idType, partner_.idType}) {
        const QString text = combo->currentText();
        // Signals are blocked so refilling the list emits no text or index changes, and the typed
        // text saved above is put back after clear() and addItems.
        combo->blockSignals(true);
        combo->clear();
        combo->addItems(types);
        combo->setCurrentText(text);
        combo->blockSignals(false);
    }
}

void TeamRopingReg::showTip(const QString& tip)
{
    tip_->setText(tip);
}

bool TeamRopingReg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress &&
        (watched == roper_.idNumber || watched == partner_.idNumber)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is consumed, so Enter goes no further than the lookup.
            lookUpId(watched == partner_.idNumber);
            return true;
        }
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter) {
        // Moving onto the bare canvas empties the tip line; a watched widget with a tip property
        // shows its tip, and one without leaves the line as it was.
        if (watched == centralWidget())
            showTip(QString());
        else if (auto* w = qobject_cast<QWidget*>(watched); w && w->property("tip").isValid())
            showTip(w->property("tip").toString());
    }
    // Every event, the hovers just handled included, still goes on to the base filter.
    return QMainWindow::eventFilter(watched, event);
}
