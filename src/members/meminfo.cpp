/*
 * Runs the "Personal Information" window: the member fields, a Record Locator, a spin button and
 * Add, Update, Delete and Exit buttons, with one member shown at a time through a MemberBrowser
 * over a MemberStore. Database actions run through guarded(), which reports a DatabaseError and
 * then redraws the current record. Add and Update open separate windows and pass data through
 * ctx_.state.members; when this window is shown or activated again, takeHandover reads their added
 * or updated flags and has the browser find the saved member.
 */
#include "members/meminfo.h"

#include "members/memberbrowser.h"
#include "members/membereditor.h"
#include "members/memberstore.h"
#include "members/ruleedit.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/spinbutton.h"
#include "shell/twips.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Design size in twips; resizeWindow takes the height first.
constexpr int kDesignWidth = 7350;
constexpr int kDesignHeight = 6375;

QString caption()
{
    return QStringLiteral("Personal Information");
}

} // namespace

MemInfo::MemInfo(AppContext& ctx, QWidget* opener) : ctx_(ctx)
{
    setObjectName(QStringLiteral("MemInfo"));
    setWindowTitle(caption());
    setFont(twips::designFont(8.25));
    buildControls();
    twips::resizeWindow(this, kDesignHeight, kDesignWidth);
    geometry_ = new FormGeometry(this, this, ctx_, objectName());
    geometry_->load();
    HideParent::attach(this, opener, ctx_.state);

    // If the store cannot be opened, the message is shown, only Exit stays enabled, and the close
    // is queued with a zero timer so it happens after the constructor returns; showCurrent runs
    // only on success.
    try {
        store_ = std::make_unique<MemberStore>(ctx_.state.mainDatabasePath);
        browser_ = std::make_unique<MemberBrowser>(*store_);
        browser_->showFirst();
    } catch (const DatabaseError& e) {
        store_.reset();
        browser_.reset();
        ctx_.prompter->tell(e.message(), QStringLiteral("Error"), Prompter::Icon::Stop);
        setButtonsEnabled(false);
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    showCurrent();
}

MemInfo::~MemInfo() = default;

// Does nothing without a browser or when the importer reports nothing done; after an import the
// first member is shown.
void MemInfo::importPlayers()
{
    if (!browser_ || !importer_.run(this, ctx_.state.mainDatabasePath, *ctx_.prompter))
        return;
    guarded([this] { browser_->showFirst(); });
}

void MemInfo::buildControls()
{
    fields_ = MemberFields::build(this, ctx_, false);
    // Tournament mode shows what only tournaments keep below the fields; the rest moves down.
    int shift = 0;
    // Outside team roping mode the tournament fields sit at 4110 twips, everything placed below
    // moves down by their height plus 60, and only then is the Import action added.
    if (!ctx_.state.teamRopingMode()) {
        fields_.buildTournament(this, ctx_, false, 4110);
        shift = MemberFields::kTournamentHeight + 60;
        // The window has no menu bar to spare room for; its menu is the right-click one.
        auto* import = new QAction(QStringLiteral("Import Players..."), this);
        import->setObjectName(QStringLiteral("mnuImportPlayers"));
        connect(import, &QAction::triggered, this, &MemInfo::importPlayers);
        addAction(import);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    auto* locator = new QFrame(this);
    locator->setObjectName(QStringLiteral("pnlRecordLocator"));
    locator->setFrameShape(QFrame::Panel);
    locator->setFrameShadow(QFrame::Raised);
    // Positions are in twips; the label, box and button below are placed relative to this frame,
    // not the window.
    twips::place(locator, 120, 4170 + shift, 5760, 780);
    auto* title = new QLabel(QStringLiteral("Record Locator"), locator);
    title->setObjectName(QStringLiteral("lblRecordLocator"));
    twips::place(title, 120, 60, 2400, 255);
    searchBox_ = new RuleEdit(locator);
    searchBox_->setObjectName(QStringLiteral("EF_Search"));
    twips::place(searchBox_, 120, 360, 4200, 285);
    searchButton_ = new QPushButton(QStringLiteral("Search"), locator);
    searchButton_->setObjectName(QStringLiteral("PB_Search"));
    twips::place(searchButton_, 4440, 330, 1200, 345);
    connect(searchButton_, &QPushButton::clicked, this, &MemInfo::search);
    connect(searchBox_, &QLineEdit::returnPressed, this, &MemInfo::search);

    spin_ = new SpinButton(this, QStringLiteral("Spin1"));
    twips::place(spin_, 6240, 4200 + shift, 480, 720);
    connect(spin_, &SpinButton::spinUp, this, &MemInfo::stepUp);
    connect(spin_, &SpinButton::spinDown, this, &MemInfo::stepDown);

    const QString texts[4] = {QStringLiteral("Add"), QStringLiteral("Update"),
                              QStringLiteral("Delete"), QStringLiteral("Exit")};
    // Buttons PB_1 to PB_4 are 1800 twips apart: x = 120, 1920, 3720 and 5520.
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new QPushButton(texts[i], this);
        buttons_[i]->setObjectName(QStringLiteral("PB_%1").arg(i + 1));
        twips::place(buttons_[i], 120 + i * 1800, 5160 + shift, 1620, 450);
    }
    connect(buttons_[0], &QPushButton::clicked, this, &MemInfo::addMember);
    connect(buttons_[1], &QPushButton::clicked, this, &MemInfo::updateMember);
    connect(buttons_[2], &QPushButton::clicked, this, &MemInfo::deleteMember);
    connect(buttons_[3], &QPushButton::clicked, this, &QWidget::close);
}

void MemInfo::tell(const QString& text)
{
    ctx_.prompter->tell(text, caption(), Prompter::Icon::Information);
}

// A no-op without a browser; showCurrent runs after the action whether or not it failed, so the
// screen always follows the browser's current record.
template <typename Action> void MemInfo::guarded(Action action)
{
    if (!browser_)
        return;
    try {
        action();
    } catch (const DatabaseError& e) {
        ctx_.prompter->tell(e.message(), QStringLiteral("Error"), Prompter::Icon::Stop);
    }
    showCurrent();
}

// Tournament values are read separately, so a failure there still shows the member. With no
// current record, an empty record is shown with the second argument false.
void MemInfo::showCurrent()
{
    if (browser_ && browser_->current()) {
        fields_.show(*browser_->current(), true);
        playerregister::TournamentFields own;
        try {
            own = store_->tournamentFields(browser_->current()->id);
        } catch (const DatabaseError&) {
            // The record itself is shown; its tournament values stay blank.
        }
        fields_.showTournament(own);
    } else {
        MemberRecord none;
        fields_.show(none, false);
        fields_.showTournament({});
    }
}

void MemInfo::search()
{
    guarded([this] {
        const auto result = browser_->search(searchBox_->text());
        // The screen is redrawn before the message box so the operator sees the record the message
        // refers to.
        if (result != MemberBrowser::SearchResult::Found) {
            showCurrent();
            tell(MemberBrowser::message(result));
        }
    });
}

void MemInfo::stepUp()
{
    guarded([this] { browser_->stepUp(); });
}

void MemInfo::stepDown()
{
    guarded([this] { browser_->stepDown(); });
}

void MemInfo::addMember()
{
    // The add window is not modal; it frees itself when closed.
    ctx_.state.members.opener = objectName();
    auto* window = new Add(ctx_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void MemInfo::updateMember()
{
    if (!browser_ || !browser_->current()) {
        tell(QStringLiteral("No Record Available for Update"));
        return;
    }
    // The names, row id and address are copied into the handover before the update window opens;
    // findHandedOver later uses the row id together with the names.
    const MemberRecord& r = *browser_->current();
    MemberHandover& h = ctx_.state.members;
    h.firstName = r.firstName;
    h.lastName = r.lastName;
    h.recordId = r.id;
    h.idNumber = r.idNumber;
    h.address1 = r.address1;
    h.address2 = r.address2;
    h.city = r.city;
    h.state = r.state;
    h.zipCode = r.zipCode;
    h.opener = objectName();
    auto* window = new CHANGE(ctx_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void MemInfo::setButtonsEnabled(bool enabled)
{
    for (QPushButton* button : buttons_)
        button->setEnabled(enabled);
    if (!browser_) // without the table only Exit works
        buttons_[3]->setEnabled(true);
}

void MemInfo::deleteMember()
{
    if (!browser_ || !browser_->current()) {
        tell(QStringLiteral("No Record Selected for Delete"));
        return;
    }
    // The buttons stay disabled during the question and the delete, so a second click cannot start
    // another delete; any answer but Yes re-enables them and returns.
    setButtonsEnabled(false);
    if (ctx_.state.confirmDelete) {
        const auto answer = ctx_.prompter->ask(
            {QStringLiteral("Delete this Member?"), QStringLiteral("Confirm Delete"),
             Prompter::Icon::Question, Prompter::Buttons::YesNo, 1});
        if (answer != Prompter::Answer::Yes) {
            setButtonsEnabled(true);
            return;
        }
    }
    guarded([this] {
        if (browser_->deleteCurrent() == MemberBrowser::DeleteResult::OnlyRecord)
            tell(QStringLiteral("The only record in the data base cannot be deleted."));
    });
    setButtonsEnabled(true);
}

void MemInfo::takeHandover()
{
    MemberHandover& h = ctx_.state.members;
    if (!browser_ || !(h.memberAdded || h.memberUpdated))
        return;
    // The flags are cleared before the search, so a failed search is not retried on every later
    // activation.
    h.memberAdded = false;
    h.memberUpdated = false;
    guarded([this, &h] { browser_->findAgain(h); });
}

bool MemInfo::event(QEvent* event)
{
    // Both events are checked, so the first showing and a return from the add or update window
    // each pick up a pending handover.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        takeHandover();
    return QWidget::event(event);
}
