#include "registration/teamropingreg.h"

#include "events/eventgrid.h"
#include "events/eventmenus.h"
#include "events/keyfilter.h"
#include "members/meminfo.h"
#include "platform/numbertext.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/settings.h"
#include "shell/spinbutton.h"
#include "shell/twips.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <functional>

using registration::Field;

namespace {

constexpr int kDesignWidth = 7455;
constexpr int kDesignHeight = 6060;
constexpr int kRowHeight = 315;
constexpr int kLeftLabel = 120;
constexpr int kLeftField = 1380;
constexpr int kRightLabel = 3780;
constexpr int kRightField = 5040;
constexpr int kFieldWidth = 2160;
constexpr int kNumberWidth = 600;
constexpr int kIdTop = 951;

// Grid columns: design widths, as fractions of the window's inner width at load.
constexpr int kColumnWidths[4] = {3900, 1000, 1200, 1000};
constexpr int kColumns = 10;

// An editable list that tells when its list is opened.
class IdTypeCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onPopup;
    void showPopup() override
    {
        if (onPopup)
            onPopup();
        QComboBox::showPopup();
    }
};

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    twips::place(l, left, top, width, kRowHeight);
    return l;
}

// A plain editable list: what is typed, pasted or chosen is the ID type as it stands, with no
// completion to change it. The lists are narrow by design; a slightly smaller type and no inner
// margins keep a five-letter type such as "USTRC" readable beside the list's arrow.
void setUpIdType(QComboBox* combo, const char* name, int left, Prompter& prompter)
{
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    refuseSemicolons(combo->lineEdit(), prompter);
    twips::place(combo, left, kIdTop, 979, kRowHeight);
    QFont font = combo->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    combo->setFont(font);
    combo->lineEdit()->setTextMargins(0, 0, 0, 0);
}

QLineEdit* field(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    twips::place(f, left, top, width, kRowHeight);
    return f;
}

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
    setAttribute(Qt::WA_DeleteOnClose);
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas);
    menus_ = new EventMenus(ctx_, this);
    buildControls(canvas);
    buildMenus();

    // 1. Position list; the partner always ropes the other end.
    position_->addItems({QStringLiteral("HEADER"), QStringLiteral("HEELER")});
    position_->setCurrentIndex(0);
    positionChanged();

    // 2. Layout and Hide Parent.
    twips::resizeWindow(this, kDesignHeight, kDesignWidth);
    canvas->resize(twips::toPixels(kDesignWidth), twips::toPixels(kDesignHeight));
    designInnerWidth_ = kDesignWidth;
    setColumnWidths();
    geometry_ = new FormGeometry(this, canvas, ctx_, QStringLiteral("TeamRopingReg"));
    connect(geometry_, &FormGeometry::rescaled, this, [this] {
        placeCombos();
        setColumnWidths();
    });
    geometry_->load();
    HideParent::attach(this, opener, ctx_.state);

    // 3. Buddy Team as last left.
    buddyItem_->setChecked(ctx_.state.trBuddyPair);
    for (QWidget* w : partnerColumn_)
        w->setVisible(ctx_.state.trBuddyPair);

    // 4 to 6. The current event, asked for when there is none.
    // After a choice from the File menu an open roping reads "Open  Roping".
    connect(menus_, &EventMenus::eventChanged, this, [this] { loadEvent(true); });
    connect(menus_, &EventMenus::eventRenamed, this,
            [this] { title_->setText(ctx_.state.event.name); });
    connect(menus_, &EventMenus::eventCleared, this, &TeamRopingReg::clearEvent);
    connect(menus_, &EventMenus::ropingNumberChanged, this, [this] { showTitles(true); });
    menus_->openCurrentEvent();
    loadEvent(false);

    // 7. The ID types.
    orgs_ = registration::Organisations::load(ctx_.state.programDirectory);
    refreshOrganisations();
    idType_->setCurrentText(QStringLiteral("USTRC"));
    buddyIdType_->setCurrentText(QStringLiteral("USTRC"));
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

    const QString tipId =
        QStringLiteral("To retrieve existing information, enter ID # and hit enter key.");
    const int rows[7] = {1350, 1710, 2070, 2430, 2790, 3150, 3510};

    // The roper.
    caption(canvas, QStringLiteral("ID Type"), kLeftField, 720, 960);
    caption(canvas, QStringLiteral("ID #"), 2400, 720, 1140);
    auto* idType = new IdTypeCombo(canvas);
    idType->onPopup = [this] {
        showTip(QStringLiteral(
            "Select from existing, or enter new ID Type - New types will be added to list"));
    };
    idType_ = idType;
    setUpIdType(idType_, "Combo2", kLeftField, *ctx_.prompter);
    idNumber_ = field(canvas, "EF_IDNumber", 2400, kIdTop, 1140);
    refuseSemicolons(idNumber_, *ctx_.prompter);
    idNumber_->setProperty("tip", tipId);
    caption(canvas, QStringLiteral("First Name"), kLeftLabel, rows[0], 1200);
    first_ = field(canvas, "EF_FirstName", kLeftField, rows[0], kFieldWidth);
    caption(canvas, QStringLiteral("Middle Name"), kLeftLabel, rows[1], 1200);
    middle_ = field(canvas, "EF_MiddleName", kLeftField, rows[1], kFieldWidth);
    caption(canvas, QStringLiteral("Last Name"), kLeftLabel, rows[2], 1200);
    last_ = field(canvas, "EF_LastName", kLeftField, rows[2], kFieldWidth);
    caption(canvas, QStringLiteral("Position"), kLeftLabel, rows[3], 1200);
    position_ = new QComboBox(canvas);
    position_->setObjectName(QStringLiteral("Combo1"));
    twips::place(position_, kLeftField, rows[3], kFieldWidth, kRowHeight);
    caption(canvas, QStringLiteral("Rating"), kLeftLabel, rows[4], 1200);
    rating_ = field(canvas, "Handicap", kLeftField, rows[4], kNumberWidth);
    caption(canvas, QStringLiteral("Entries"), kLeftLabel, rows[5], 1200);
    entries_ = field(canvas, "EF_Chances", kLeftField, rows[5], kNumberWidth);
    entries_->setText(QStringLiteral("1"));
    spinEntries_ = new SpinButton(canvas, QStringLiteral("Spin1"));
    twips::place(spinEntries_, kLeftField + kNumberWidth + 15, rows[5], 240, kRowHeight);
    for (QLineEdit* name : {first_, middle_, last_}) {
        name->setMaxLength(30);
        refuseSemicolons(name, *ctx_.prompter);
    }

    // The partner.
    partnerColumn_ = {caption(canvas, QStringLiteral("ID Type"), kRightField, 720, 960),
                      caption(canvas, QStringLiteral("ID #"), 6060, 720, 1140)};
    buddyIdType_ = new QComboBox(canvas);
    setUpIdType(buddyIdType_, "Combo3", kRightField, *ctx_.prompter);
    buddyIdNumber_ = field(canvas, "Buddy_IDNumber", 6060, kIdTop, 1140);
    refuseSemicolons(buddyIdNumber_, *ctx_.prompter);
    buddyIdNumber_->setProperty("tip", tipId);
    partnerColumn_ << buddyIdType_ << buddyIdNumber_;
    partnerColumn_ << caption(canvas, QStringLiteral("First Name"), kRightLabel, rows[0], 1200);
    buddyFirst_ = field(canvas, "Buddy_FirstName", kRightField, rows[0], kFieldWidth);
    partnerColumn_ << caption(canvas, QStringLiteral("Middle Name"), kRightLabel, rows[1], 1200);
    buddyMiddle_ = field(canvas, "Buddy_MiddleName", kRightField, rows[1], kFieldWidth);
    partnerColumn_ << caption(canvas, QStringLiteral("Last Name"), kRightLabel, rows[2], 1200);
    buddyLast_ = field(canvas, "Buddy_LastName", kRightField, rows[2], kFieldWidth);
    partnerColumn_ << caption(canvas, QStringLiteral("Position"), kRightLabel, rows[3], 1200);
    buddyPosition_ = new QLabel(canvas);
    buddyPosition_->setObjectName(QStringLiteral("Buddy_Position"));
    buddyPosition_->setFrameShape(QFrame::Panel);
    buddyPosition_->setFrameShadow(QFrame::Sunken);
    buddyPosition_->setProperty(
        "tip", QStringLiteral("Cannot be changed - Always opposite of roping partner"));
    twips::place(buddyPosition_, kRightField, rows[3], kFieldWidth, kRowHeight);
    partnerColumn_ << caption(canvas, QStringLiteral("Rating"), kRightLabel, rows[4], 1200);
    buddyRating_ = field(canvas, "Buddy_Handicap", kRightField, rows[4], kNumberWidth);
    partnerColumn_ << caption(canvas, QStringLiteral("Entries"), kRightLabel, rows[5], 1200);
    buddyEntries_ = field(canvas, "Buddy_Chances", kRightField, rows[5], kNumberWidth);
    spinBuddyEntries_ = new SpinButton(canvas, QStringLiteral("Spin3"));
    twips::place(spinBuddyEntries_, kRightField + kNumberWidth + 15, rows[5], 240, kRowHeight);
    partnerColumn_ << caption(canvas, QStringLiteral("Pair  Times"), kRightLabel, rows[6], 1200);
    pairTimes_ = field(canvas, "Buddy_PairTimes", kRightField, rows[6], kNumberWidth);
    pairTimes_->setProperty(
        "tip", QStringLiteral("Enter number of times this Header and Heeler will be paired"));
    spinPairTimes_ = new SpinButton(canvas, QStringLiteral("Spin2"));
    twips::place(spinPairTimes_, kRightField + kNumberWidth + 15, rows[6], 240, kRowHeight);
    for (QLineEdit* name : {buddyFirst_, buddyMiddle_, buddyLast_}) {
        name->setMaxLength(30);
        refuseSemicolons(name, *ctx_.prompter);
    }
    buddyEntries_->setText(QStringLiteral("1"));
    pairTimes_->setText(QStringLiteral("1"));
    partnerColumn_ << buddyFirst_ << buddyMiddle_ << buddyLast_ << buddyPosition_ << buddyRating_
                   << buddyEntries_ << spinBuddyEntries_ << pairTimes_ << spinPairTimes_;

    // Key rules: Enter in a number field adds the roper.
    const QString title = windowTitle();
    for (QLineEdit* f : {rating_, buddyRating_})
        (new KeyFilter(f, *ctx_.prompter, keys::decimal(),
                       QStringLiteral("Handicap Must Be Numeric"), title))
            ->onEnter([this] { addRoper(); });
    for (QLineEdit* f : {entries_, buddyEntries_, pairTimes_})
        (new KeyFilter(f, *ctx_.prompter, keys::digits(), QStringLiteral("Chances Must Be Numeric"),
                       title))
            ->onEnter([this] { addRoper(); });
    idNumber_->installEventFilter(this);
    buddyIdNumber_->installEventFilter(this);
    connect(position_, &QComboBox::currentTextChanged, this, &TeamRopingReg::positionChanged);
    connect(spinEntries_, &SpinButton::spinUp, this, [this] { spin(spinEntries_, 1); });
    connect(spinEntries_, &SpinButton::spinDown, this, [this] { spin(spinEntries_, -1); });
    connect(spinBuddyEntries_, &SpinButton::spinUp, this, [this] { spin(spinBuddyEntries_, 1); });
    connect(spinBuddyEntries_, &SpinButton::spinDown, this,
            [this] { spin(spinBuddyEntries_, -1); });
    connect(spinPairTimes_, &SpinButton::spinUp, this, [this] { spin(spinPairTimes_, 1); });
    connect(spinPairTimes_, &SpinButton::spinDown, this, [this] { spin(spinPairTimes_, -1); });

    // The list.
    auto* listLabel = new QLabel(QStringLiteral("Registered Ropers"), canvas);
    listLabel->setObjectName(QStringLiteral("Label11"));
    listLabel->setAlignment(Qt::AlignCenter);
    twips::place(listLabel, 120, 3870, 7215, 240);
    grid_ = new QTableWidget(1, kColumns, canvas);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("NAME"), QStringLiteral("RATING"),
                                      QStringLiteral("POSITION"), QStringLiteral("ENTRIES")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 4; c < kColumns; ++c)
        grid_->setColumnHidden(c, true);
    grid_->setProperty("tip", QStringLiteral("Click on row to delete, modify, or copy data."));
    twips::place(grid_, 120, 4140, 7215, 1140);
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
    twips::place(tip_, 0, 5820, kDesignWidth, 240);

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
    connect(buddyItem_, &QAction::triggered, this,
            [this] { setBuddyTeam(!ctx_.state.trBuddyPair); });

    numberedRoping_ = menus_->addNumberedRoping(menuBar());

    QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, [this] { ctx_.help->showContext(200000); });
}

void TeamRopingReg::openMemberRecords()
{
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
    ctx_.state.trBuddyPair = on;
    ctx_.settings->write(QStringLiteral("TRBuddyPair"), settings::flagText(on));
    buddyItem_->setChecked(on);
    for (QWidget* w : partnerColumn_)
        w->setVisible(on);
    if (on)
        clearPartner();
}

void TeamRopingReg::loadEvent(bool fromMenu)
{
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
    grid_->setRowCount(0);
    grid_->setRowCount(1);
}

void TeamRopingReg::showTitles(bool chosenFromMenu)
{
    const CurrentEvent& event = ctx_.state.event;
    title_->setText(event.name);
    if (event.name.isEmpty() && event.file.isEmpty()) {
        ropingNumber_->clear();
        return;
    }
    ropingNumber_->setText(EventMenus::ropingCaption(event.ropingNumber, chosenFromMenu));
    ropingNumber_->show();
}

void TeamRopingReg::fillGrid()
{
    const QStringList& records = ctx_.state.event.records;
    grid_->clearContents();
    grid_->setRowCount(std::max<int>(1, static_cast<int>(records.size())));
    for (int row = 0; row < records.size(); ++row) {
        const RoperRecord r = RoperRecord::parse(records[row]);
        const QString cells[kColumns] = {r.displayName(),
                                         r.rating,
                                         r.position,
                                         r.entries,
                                         QString(30, u' '),
                                         records[row],
                                         r.isBuddy() ? QStringLiteral("Y") : QStringLiteral("N"),
                                         r.pairTag,
                                         u' ' + r.idType,
                                         u' ' + r.idNumber};
        for (int c = 0; c < kColumns; ++c)
            grid_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
}

void TeamRopingReg::setColumnWidths()
{
    const int width = grid_->width();
    for (int c = 0; c < 4; ++c) {
        const double fraction =
            std::round(kColumnWidths[c] / designInnerWidth_ * 10000.0) / 10000.0;
        grid_->setColumnWidth(c, static_cast<int>(fraction * width));
    }
}

void TeamRopingReg::placeCombos()
{
    const QRect last = last_->geometry();
    const QRect buddyLast = buddyLast_->geometry();
    position_->setGeometry(last.left(), buddyPosition_->y(), last.width(), position_->height());
    const int top = static_cast<int>(0.157 * centralWidget()->height());
    idType_->setGeometry(last.left(), top, static_cast<int>(0.4534 * last.width()),
                         idType_->height());
    buddyIdType_->setGeometry(buddyLast.left(), top, static_cast<int>(0.4534 * buddyLast.width()),
                              buddyIdType_->height());
}

void TeamRopingReg::rowPressed(int row)
{
    if (changing() || row < 0 || row >= ctx_.state.event.records.size())
        return;
    grid_->selectRow(row);
    QMenu menu(this);
    menu.addAction(QStringLiteral("Cancel"));
    QAction* modify = menu.addAction(QStringLiteral("Modify Entry"));
    QAction* remove = menu.addAction(QStringLiteral("Delete Entry"));
    QAction* copy = menu.addAction(QStringLiteral("Copy Data"));
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen == modify)
        modifyEntry(row);
    else if (chosen == remove)
        deleteEntry(row);
    else if (chosen == copy)
        copyData(row);
}

void TeamRopingReg::fillFrom(int row, bool roper)
{
    const RoperRecord r = RoperRecord::parse(ctx_.state.event.records[row]);
    if (roper) {
        idType_->setCurrentText(r.idType);
        idNumber_->setText(r.idNumber);
        first_->setText(r.firstName);
        middle_->setText(r.middleName);
        last_->setText(r.lastName);
        rating_->setText(r.rating);
        entries_->setText(r.entries);
        const int index = position_->findText(r.position);
        position_->setCurrentIndex(index < 0 ? 0 : index);
    } else {
        buddyIdType_->setCurrentText(r.idType);
        buddyIdNumber_->setText(r.idNumber);
        buddyFirst_->setText(r.firstName);
        buddyMiddle_->setText(r.middleName);
        buddyLast_->setText(r.lastName);
        buddyRating_->setText(r.rating);
        buddyEntries_->setText(r.entries);
        pairTimes_->setText(numbertext::plainForm(r.pairTimes()));
    }
}

void TeamRopingReg::modifyEntry(int row)
{
    const QStringList& records = ctx_.state.event.records;
    if (changing() || row < 0 || row >= records.size())
        return;
    const int partner = registration::partnerRowOf(records, row);
    fillFrom(row, true);
    if (partner >= 0) {
        setBuddyTeam(true);
        fillFrom(partner, false);
    } else {
        setBuddyTeam(false);
    }
    target_ = {row, partner};
    grid_->setEnabled(false);
    add_->setText(QStringLiteral("Modify Roper"));
    exit_->setText(QStringLiteral("Cancel"));
    idNumber_->setFocus();
}

void TeamRopingReg::copyData(int row)
{
    const QStringList& records = ctx_.state.event.records;
    if (changing() || row < 0 || row >= records.size())
        return;
    const int partner = registration::partnerRowOf(records, row);
    bool withPartner = false;
    if (partner >= 0) {
        const QString name = RoperRecord::parse(records[partner]).displayName();
        withPartner = ctx_.prompter->confirmYes(QStringLiteral("Copy Data from ") + name +
                                                    QStringLiteral(" Too?"),
                                                QStringLiteral("Copy Roping Partner Info?"));
    }
    fillFrom(row, true);
    setBuddyTeam(withPartner);
    if (withPartner)
        fillFrom(partner, false);
    idNumber_->setFocus();
}

void TeamRopingReg::deleteEntry(int row)
{
    if (changing())
        return;
    if (registration::deleteEntry(ctx_, row))
        fillGrid();
}

registration::Entry TeamRopingReg::collect() const
{
    registration::Entry e;
    e.roper = {idType_->currentText(), idNumber_->text(), first_->text(),  middle_->text(),
               last_->text(),          rating_->text(),   entries_->text()};
    e.position = position_->currentText();
    e.buddyTeam = ctx_.state.trBuddyPair;
    e.partner = {buddyIdType_->currentText(), buddyIdNumber_->text(), buddyFirst_->text(),
                 buddyMiddle_->text(),        buddyLast_->text(),     buddyRating_->text(),
                 buddyEntries_->text()};
    e.pairTimes = pairTimes_->text();
    return e;
}

void TeamRopingReg::addRoper()
{
    if (!add_->isEnabled())
        return;
    const registration::Entry entry = collect();
    const registration::Result result = changing()
                                            ? registration::changeEntry(ctx_, entry, target_, orgs_)
                                            : registration::addEntry(ctx_, entry, orgs_);
    refreshOrganisations();
    if (!result.done) {
        focusField(result.focus);
        return;
    }
    clearRoper();
    if (ctx_.state.trBuddyPair)
        clearPartner();
    leaveChanging();
    fillGrid();
    first_->setFocus();
    menus_->refreshNumberedRoping();
}

void TeamRopingReg::clearRoper()
{
    idNumber_->clear();
    first_->clear();
    middle_->clear();
    last_->clear();
    rating_->clear();
    entries_->setText(QStringLiteral("1"));
}

void TeamRopingReg::clearPartner()
{
    buddyIdNumber_->clear();
    buddyFirst_->clear();
    buddyMiddle_->clear();
    buddyLast_->clear();
    buddyRating_->clear();
    buddyEntries_->setText(QStringLiteral("1"));
    pairTimes_->setText(QStringLiteral("1"));
}

void TeamRopingReg::leaveChanging()
{
    target_ = {};
    grid_->setEnabled(menus_->hasEventFile());
    add_->setText(QStringLiteral("Add Roper"));
    exit_->setText(QStringLiteral("Exit"));
}

void TeamRopingReg::cancelOrExit()
{
    if (!changing()) {
        close();
        return;
    }
    leaveChanging();
    clearRoper();
    clearPartner();
    idNumber_->setFocus();
}

void TeamRopingReg::lookUpId(bool partner)
{
    QComboBox* type = partner ? buddyIdType_ : idType_;
    QLineEdit* number = partner ? buddyIdNumber_ : idNumber_;
    QLineEdit* names[3] = {partner ? buddyFirst_ : first_, partner ? buddyMiddle_ : middle_,
                           partner ? buddyLast_ : last_};
    const std::optional<registration::MemberNames> found =
        registration::findMember(ctx_.state.mainDatabasePath, type->currentText(), number->text());
    // The member table takes a ";", which would split the roper's record.
    const QString texts[3] = {found ? found->firstName : QString(),
                              found ? found->middleName : QString(),
                              found ? found->lastName : QString()};
    for (int i = 0; i < 3; ++i)
        names[i]->setText(QString(texts[i]).remove(u';'));
}

void TeamRopingReg::focusField(Field f)
{
    QWidget* target = nullptr;
    switch (f) {
    case Field::None:
        return;
    case Field::FirstName:
        target = first_;
        break;
    case Field::LastName:
        target = last_;
        break;
    case Field::Rating:
        target = rating_;
        break;
    case Field::Entries:
        target = entries_;
        break;
    case Field::PartnerFirstName:
        target = buddyFirst_;
        break;
    case Field::PartnerLastName:
        target = buddyLast_;
        break;
    case Field::PartnerRating:
        target = buddyRating_;
        break;
    case Field::PartnerEntries:
        target = buddyEntries_;
        break;
    case Field::PairTimes:
        target = pairTimes_;
        break;
    }
    target->setFocus();
}

void TeamRopingReg::positionChanged()
{
    buddyPosition_->setText(position_->currentText() == QLatin1String("HEELER")
                                ? QStringLiteral("HEADER")
                                : QStringLiteral("HEELER"));
}

void TeamRopingReg::spin(SpinButton* which, int step)
{
    const int entries = numbertext::wholeValue(count(entries_));
    const int buddyEntries = numbertext::wholeValue(count(buddyEntries_));
    const int times = numbertext::wholeValue(count(pairTimes_));
    if (which == spinPairTimes_) {
        if (step > 0)
            setCount(pairTimes_, std::max(std::min(times + 1, entries), 1));
        else
            setCount(pairTimes_, std::max(times - 1, 1));
        return;
    }
    QLineEdit* field = which == spinEntries_ ? entries_ : buddyEntries_;
    const int value = which == spinEntries_ ? entries : buddyEntries;
    if (step > 0) {
        setCount(field, value + 1);
        return;
    }
    const int lowered = std::max(value - 1, 1);
    setCount(field, lowered);
    if ((which == spinBuddyEntries_ || ctx_.state.trBuddyPair) && times > lowered)
        setCount(pairTimes_, lowered);
}

void TeamRopingReg::refreshOrganisations()
{
    const QStringList types = orgs_.sorted();
    for (QComboBox* combo : {idType_, buddyIdType_}) {
        const QString text = combo->currentText();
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
    if (event->type() == QEvent::KeyPress && (watched == idNumber_ || watched == buddyIdNumber_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lookUpId(watched == buddyIdNumber_);
            return true;
        }
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter) {
        if (watched == centralWidget())
            showTip(QString());
        else if (auto* w = qobject_cast<QWidget*>(watched); w && w->property("tip").isValid())
            showTip(w->property("tip").toString());
    }
    return QMainWindow::eventFilter(watched, event);
}
