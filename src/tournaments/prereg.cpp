/*
 * Runs the pre-registration window: three list views show the non-registered, non-paid and paid
 * lists of a PreRegistration, and buttons, double clicks and the File menu turn into its moves.
 * Every move goes through run, which ignores it until lists are loaded, hands it to tryChange and
 * then redraws all three views from lists_. Selections are read from the views as row numbers into
 * the matching list. The fee flag kept in the program state decides whether newly registered
 * players go to the paid or the non-paid list.
 */
#include "tournaments/prereg.h"

#include "members/membereditor.h"
#include "platform/prompter.h"
#include "shell/appcontext.h"

#include <QApplication>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

PreReg* PreReg::open(AppContext& ctx, QWidget* opener)
{
    auto* window = new PreReg(ctx, opener);
    showAndFill(window);
    return window;
}

// Controls are built before showFeeFlag runs, because it writes to feeFlag_, which buildControls
// creates.
PreReg::PreReg(AppContext& ctx, QWidget* opener)
    : PlayerListsWindow(ctx, QStringLiteral("PreReg"), QStringLiteral("Pre-Registration"))
{
    buildControls();
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Import Players..."), this, &PreReg::importPlayers);
    showFeeFlag();
    place(opener);
}

PreReg::~PreReg() = default;

void PreReg::buildControls()
{
    // The index in list_ is the PreRegistration::List value shown in that view (0 non-registered,
    // 1 non-paid, 2 paid); showLists and every handler rely on that match.
    list_[0] = addList(1, "Non-Registered Players", Qt::black, {120, 120, 3000, 240},
                       {120, 360, 3000, 4500});
    list_[1] = addList(2, "Non-Paid Registered Players", Qt::red, {4080, 120, 3120, 240},
                       {4080, 360, 3120, 2100});
    list_[2] = addList(3, "Paid Registered Players", Qt::blue, {4080, 2580, 3120, 240},
                       {4080, 2820, 3120, 2580});
    // Double clicks act on one side only: the left list registers the short way without the busy
    // state, and each right list unregisters only its own selection.
    connect(list_[0], &QListView::doubleClicked, this,
            [this] { registerSelected(PreRegistration::Registration::Short); });
    connect(list_[1], &QListView::doubleClicked, this, [this] { unregisterSelected(true, false); });
    connect(list_[2], &QListView::doubleClicked, this, [this] { unregisterSelected(false, true); });

    const struct {
        int number;
        QStyle::StandardPixmap picture;
        const char* tip;
        int top;
    } moves[] = {
        {7, QStyle::SP_ArrowDown, "Mark the selected players as paid", 480},
        {2, QStyle::SP_ArrowRight, "Register the selected members", 1800},
        {3, QStyle::SP_ArrowLeft, "Unregister the selected players", 3000},
        {4, QStyle::SP_ArrowUp, "Mark the selected players as not paid", 4320},
    };
    // moves_ keeps the table's order, which the connects below rely on: down marks paid, right
    // registers fully, left unregisters from both right lists, up marks not paid.
    for (int i = 0; i < 4; ++i) {
        moves_[i] = button(moves[i].number, {3300, moves[i].top, 600, 600});
        moves_[i]->setIcon(picture(moves[i].picture));
        moves_[i]->setToolTip(QLatin1String(moves[i].tip));
    }
    connect(moves_[0], &QPushButton::clicked, this, [this] { markSelected(true); });
    connect(moves_[1], &QPushButton::clicked, this,
            [this] { registerSelected(PreRegistration::Registration::Full); });
    connect(moves_[2], &QPushButton::clicked, this, [this] { unregisterSelected(true, true); });
    connect(moves_[3], &QPushButton::clicked, this, [this] { markSelected(false); });

    feeFlag_ = button(5, {120, 4980, 3000, 420});
    connect(feeFlag_, &QPushButton::clicked, this, &PreReg::switchFeeFlag);
    QPushButton* add = button(9, {120, 5580, 2160, 480});
    add->setText(QStringLiteral("Add Player"));
    connect(add, &QPushButton::clicked, this, &PreReg::addPlayer);
    QPushButton* update = button(8, {2580, 5580, 2160, 480});
    update->setText(QStringLiteral("Update Player"));
    connect(update, &QPushButton::clicked, this, &PreReg::updatePlayer);
    QPushButton* exit = button(1, {5040, 5580, 2160, 480});
    exit->setText(QStringLiteral("Exit"));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

void PreReg::showFeeFlag()
{
    // The caption names the mark the next registration gives, since registerSelected passes this
    // flag as feePaid; blue stands for fee paid, red for not paid.
    feeFlag_->setText(prereg::feeFlagCaption(ctx_.state.feeFlag));
    paintText(feeFlag_, ctx_.state.feeFlag ? Qt::blue : Qt::red);
}

bool PreReg::fill()
{
    // Each fill hands loadLists a factory that builds a new PreRegistration over the current main
    // and tournament database paths.
    return loadLists(lists_, [this] {
        return std::make_unique<PreRegistration>(ctx_.state.mainDatabasePath,
                                                 ctx_.state.tournament.databasePath);
    });
}

void PreReg::showLists()
{
    using List = PreRegistration::List;
    showEntries(list_[0], lists_->list(List::NonRegistered));
    showEntries(list_[1], lists_->list(List::NonPaid));
    showEntries(list_[2], lists_->list(List::Paid));
}

void PreReg::run(const std::function<void()>& move)
{
    // Moves are ignored while lists_ holds nothing. The views are redrawn after the move whether
    // or not tryChange reports a failure.
    if (!lists_)
        return;
    tryChange(move);
    showLists();
}

void PreReg::registerSelected(PreRegistration::Registration kind)
{
    // The double click registers without holding the buttons.
    const bool full = kind == PreRegistration::Registration::Full;
    if (full)
        setBusy(true);
    // The lambda captures by reference, which holds because run calls it before returning. The fee
    // flag decides whether the new players land in the paid or the non-paid list.
    run([&] { lists_->registerMembers(selectedRows(list_[0]), ctx_.state.feeFlag, kind); });
    if (full)
        setBusy(false);
}

void PreReg::unregisterSelected(bool nonPaid, bool paid)
{
    using List = PreRegistration::List;
    setBusy(true);
    // A list not asked for adds no rows, so a double click on one right list leaves the other's
    // selection alone.
    const QList<int> nonPaidRows = nonPaid ? selectedRows(list_[1]) : QList<int>();
    const QList<int> paidRows = paid ? selectedRows(list_[2]) : QList<int>();
    QStringList refused;
    run([&] {
        lists_->unregister(List::NonPaid, nonPaidRows, &refused);
        lists_->unregister(List::Paid, paidRows, &refused);
    });
    setBusy(false);
    // Players refused because a round is paired or played are told in one message, after the busy
    // state ends.
    if (!refused.isEmpty())
        ctx_.prompter->tell(prereg::pairedRefusal(refused), windowTitle(),
                            Prompter::Icon::Information);
}

void PreReg::markSelected(bool paid)
{
    setBusy(true);
    // Marking paid takes rows from the non-paid view (list_[1]); marking not paid takes them from
    // the paid view (list_[2]).
    run([&] { lists_->markPaid(selectedRows(list_[paid ? 1 : 2]), paid); });
    setBusy(false);
}

void PreReg::switchFeeFlag()
{
    prereg::switchFeeFlag(ctx_.state, *ctx_.settings);
    // The button is repainted so its caption and colour follow the flipped flag.
    showFeeFlag();
}

void PreReg::addPlayer()
{
    auto* window = new Add(ctx_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Whoever was added there is listed at once.
    connect(window, &QObject::destroyed, this, [this] { fill(); });
    window->show();
}

void PreReg::importPlayers()
{
    // The lists are filled again only when the import reports success.
    if (importer_.run(this, ctx_.state.mainDatabasePath, *ctx_.prompter))
        fill();
}

void PreReg::updatePlayer()
{
    const QList<int> rows = selectedRows(list_[0]);
    if (!lists_ || rows.isEmpty())
        return;
    // With several players selected, the lowest row, the topmost in the view, is the one handed
    // over.
    const PreRegEntry& e = lists_->list(
        PreRegistration::List::NonRegistered)[*std::min_element(rows.begin(), rows.end())];
    try {
        lists_->handOver(e, ctx_.state.members);
    } catch (const DatabaseError& error) {
        tellFailure(error);
        return;
    }
    auto* window = new CHANGE(ctx_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}
