/*
 * The Check-In window shows a registered list and a checked-in list, backed by a CheckInLists that
 * holds the connections and the lists. Every change goes through run(), which reloads the lists
 * after a failure and always shows them again. Add and update open a member window and wait for
 * what it leaves in ctx_.state.members. takeHandover consumes that when this window is activated
 * or shown, or when the member window is destroyed, and then refreshes the updated record or
 * registers the added members. The File menu prints or exports the fees ledger.
 */
#include "tournaments/checkin.h"

#include "members/membereditor.h"
#include "platform/prompter.h"
#include "shell/appcontext.h"
#include "tournaments/feesledger.h"

#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <utility>

namespace {

// The hourglass stays over the window while check-in runs, but the operator answers its
// questions with the normal pointer.
class PointerWhileAsking : public Prompter {
public:
    explicit PointerWhileAsking(Prompter& inner) : inner_(inner) {}
    Answer ask(const Message& message) override
    {
        // The arrow cursor is pushed over the hourglass for the question and popped afterwards, so
        // the cursor stack is left as it was; askText passes through unchanged.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const Answer answer = inner_.ask(message);
        QApplication::restoreOverrideCursor();
        return answer;
    }
    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& initial) override
    {
        return inner_.askText(prompt, title, initial);
    }
    void beep() override { inner_.beep(); }

private:
    Prompter& inner_;
};

} // namespace

CheckIn* CheckIn::open(AppContext& ctx, QWidget* opener)
{
    auto* window = new CheckIn(ctx, opener);
    showAndFill(window);
    return window;
}

CheckIn::CheckIn(AppContext& ctx, QWidget* opener)
    : PlayerListsWindow(ctx, QStringLiteral("CheckIn"), QStringLiteral("Check-In"))
{
    buildControls();
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(QStringLiteral("Print Fees &Ledger"), this, &CheckIn::printFeesLedger)
        ->setObjectName(QStringLiteral("mnuPrintFeesLedger"));
    file->addAction(QStringLiteral("&Export Fees Ledger..."), this, &CheckIn::exportFeesLedger)
        ->setObjectName(QStringLiteral("mnuExportFeesLedger"));
    place(opener);
}

CheckIn::~CheckIn() = default;

void CheckIn::buildControls()
{
    // list_ is indexed by int(CheckInLists::List), and updatePlayer relies on that. Registered
    // must therefore stay at 0 and CheckedIn at 1.
    list_[0] =
        addList(1, "Registered Players", Qt::black, {120, 120, 3000, 240}, {120, 360, 3000, 5040});
    list_[1] = addList(2, "Checked-In Players", QColor(128, 0, 128), {4200, 120, 3000, 240},
                       {4200, 360, 3000, 5040});
    connect(list_[0], &QListView::doubleClicked, this, &CheckIn::checkInSelected);
    connect(list_[1], &QListView::doubleClicked, this, &CheckIn::checkOutSelected);

    QPushButton* in = button(2, {3360, 1800, 600, 600});
    in->setIcon(picture(QStyle::SP_ArrowRight));
    in->setToolTip(QStringLiteral("Check in the selected players"));
    connect(in, &QPushButton::clicked, this, &CheckIn::checkInSelected);
    QPushButton* out = button(3, {3360, 3000, 600, 600});
    out->setIcon(picture(QStyle::SP_ArrowLeft));
    out->setToolTip(QStringLiteral("Check out the selected players"));
    connect(out, &QPushButton::clicked, this, &CheckIn::checkOutSelected);

    QPushButton* add = button(4, {120, 5580, 2160, 480});
    add->setText(QStringLiteral("Add Player"));
    connect(add, &QPushButton::clicked, this, &CheckIn::addPlayer);
    QPushButton* update = button(8, {2580, 5580, 2160, 480});
    update->setText(QStringLiteral("Update Player"));
    connect(update, &QPushButton::clicked, this, &CheckIn::updatePlayer);
    QPushButton* exit = button(1, {5040, 5580, 2160, 480});
    exit->setText(QStringLiteral("Exit"));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

bool CheckIn::fill()
{
    // The lists are built from both database paths and from the entry fee parsed out of the
    // tournament record's text.
    return loadLists(lists_, [this] {
        return std::make_unique<CheckInLists>(
            ctx_.state.mainDatabasePath, ctx_.state.tournament.databasePath,
            checkin::entryFee(ctx_.state.tournament.record.registrationFee));
    });
}

void CheckIn::showLists()
{
    using List = CheckInLists::List;
    showEntries(list_[0], lists_->list(List::Registered));
    showEntries(list_[1], lists_->list(List::CheckedIn));
}

void CheckIn::run(const std::function<void()>& change)
{
    // Nothing runs before the lists exist.
    if (!lists_)
        return;
    // If reloading fails as well, the error is swallowed and the in-memory lists are shown as they
    // are.
    if (!tryChange(change)) {
        try {
            lists_->load(); // what reached the file before the failure shows
        } catch (const DatabaseError&) {
        }
    }
    showLists();
}

void CheckIn::checkInSelected()
{
    setBusy(true);
    // Those refused stay unselected: the lists are shown anew.
    run([this] {
        // The prompter lives for this one change and wraps the shared one.
        PointerWhileAsking prompter(*ctx_.prompter);
        lists_->checkIn(selectedRows(list_[0]), prompter);
    });
    setBusy(false);
}

void CheckIn::checkOutSelected()
{
    // Check-out sets the wait cursor directly instead of calling setBusy.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    run([this] {
        PointerWhileAsking prompter(*ctx_.prompter);
        lists_->checkOut(selectedRows(list_[1]), prompter);
    });
    QApplication::restoreOverrideCursor();
}

void CheckIn::openMemberWindow(QWidget* window)
{
    // The window deletes itself on close. That fires destroyed, which clears memberWindow_ and
    // lets takeHandover run.
    window->setAttribute(Qt::WA_DeleteOnClose);
    memberWindow_ = window;
    awaitingHandover_ = true;
    // Without Hide Parent this window may never be activated again: the closing counts too.
    connect(window, &QObject::destroyed, this, [this] {
        memberWindow_ = nullptr;
        takeHandover();
    });
    window->show();
}

void CheckIn::addPlayer()
{
    // No record is handed to the add window, so a later refresh cannot target an old record.
    updatedRecord_ = 0;
    // What an earlier member window left is not this visit's.
    ctx_.state.members.memberAdded = false;
    ctx_.state.members.memberUpdated = false;
    openMemberWindow(new Add(ctx_, this));
}

void CheckIn::updatePlayer()
{
    if (!lists_)
        return;
    using List = CheckInLists::List;
    // The first list with a selection wins, Registered before CheckedIn, and within it the lowest
    // selected row.
    for (const List which : {List::Registered, List::CheckedIn}) {
        const QList<int> rows = selectedRows(list_[int(which)]);
        if (rows.isEmpty())
            continue;
        const PreRegEntry e = lists_->list(which)[*std::min_element(rows.begin(), rows.end())];
        try {
            // This fills ctx_.state.members before the update window opens. On failure no window
            // opens and nothing awaits a handover.
            lists_->handOver(e, ctx_.state.members);
        } catch (const DatabaseError& error) {
            tellFailure(error);
            return;
        }
        updatedRecord_ = e.recordKey;
        ctx_.state.members.memberAdded = false;
        ctx_.state.members.memberUpdated = false;
        openMemberWindow(new CHANGE(ctx_, this));
        return;
    }
}

void CheckIn::takeHandover()
{
    // This runs at most once per opened member window, and only once that window is gone or
    // hidden. It is called both from event() and from the destroyed handler.
    if (!awaitingHandover_ || (memberWindow_ && memberWindow_->isVisible()) || !lists_)
        return;
    // The flag is cleared before any change, so an activation caused by a prompt below does not
    // handle the same handover twice.
    awaitingHandover_ = false;
    MemberHandover& h = ctx_.state.members;
    if (h.memberUpdated) {
        h.memberUpdated = false;
        // The record key is read and reset in one step.
        const qint64 record = std::exchange(updatedRecord_, 0);
        auto done = CheckInLists::Refresh::NotFound;
        run([&] { done = lists_->refresh(record, h); });
        // KeptRated means the rating changed but the player stays placed, so the operator is told
        // when it takes effect.
        if (done == CheckInLists::Refresh::KeptRated)
            ctx_.prompter->tell(checkin::ratingLaterMessage(h.firstName, h.lastName), windowTitle(),
                                Prompter::Icon::Information);
    } else if (h.memberAdded) {
        h.memberAdded = false;
        // The ids are taken and the list emptied. With no ids, one member is registered by
        // recordId and names; otherwise each id is registered with empty names, so only the id
        // matches.
        QList<qint64> added = std::exchange(h.addedIds, {});
        run([&] {
            if (added.isEmpty())
                lists_->registerMember(h.recordId, h.lastName, h.firstName);
            for (const qint64 id : added)
                lists_->registerMember(id, QString(), QString());
        });
    }
}

bool CheckIn::event(QEvent* event)
{
    // Both events trigger the handover, since activation alone may not come.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        takeHandover();
    return QMainWindow::event(event);
}

namespace {

feesledger::Ledger readLedger(AppContext& ctx)
{
    // The ledger uses the same paths and entry fee as the lists.
    return feesledger::read(ctx.state.mainDatabasePath, ctx.state.tournament.databasePath,
                            checkin::entryFee(ctx.state.tournament.record.registrationFee));
}

QString ledgerTitle(AppContext& ctx)
{
    return QStringLiteral("Fees Ledger ") + ctx.state.tournament.record.name.trimmed();
}

} // namespace

void CheckIn::printFeesLedger()
{
    // tryChange covers failures both in reading the ledger and in printing it.
    tryChange([this] {
        const feesledger::Ledger ledger = readLedger(ctx_);
        const TournamentRecord& record = ctx_.state.tournament.record;
        const tournamentprint::Heading heading{record.name, QStringLiteral("Fees Ledger"),
                                               tournamentprint::heldOn(record.date),
                                               ctx_.clock->now().date()};
        auto printer =
            ctx_.printing->open(tournamentprint::jobTitle(heading.tournament, heading.title));
        feesledger::print(*printer, heading, ledger);
    });
}

void CheckIn::exportFeesLedger()
{
    tryChange([this] {
        const QString title = ledgerTitle(ctx_);
        // The suggested file name is the ledger title with ".csv".
        exporter_.run(this, *ctx_.prompter, QStringLiteral("Export Fees Ledger"),
                      tableexport::fileNameFor(title, QStringLiteral(".csv")), title,
                      feesledger::tables(readLedger(ctx_)));
    });
}
