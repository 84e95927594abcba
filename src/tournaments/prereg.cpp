#include "tournaments/prereg.h"

#include "members/membereditor.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/twips.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int kDesignWidth = 7320;
constexpr int kDesignHeight = 6165;

QString title()
{
    return QStringLiteral("Pre-Registration");
}

QList<int> selectedRows(const QListWidget* list)
{
    QList<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
        rows.append(index.row());
    return rows;
}

void paintText(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

PreReg* PreReg::open(AppContext& ctx, QWidget* opener)
{
    auto* window = new PreReg(ctx, opener);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setBusy(true);
    window->show();
    window->raise();
    window->activateWindow();
    // Painted before the lists fill, which can take a moment for a large club.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool filled = window->fill();
    window->setBusy(false);
    if (!filled)
        window->close();
    return window;
}

PreReg::PreReg(AppContext& ctx, QWidget* opener) : ctx_(ctx)
{
    setObjectName(QStringLiteral("PreReg"));
    setWindowTitle(title());
    setFont(twips::designFont(8.25));
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas);
    buildControls(canvas);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("Import Players..."), this, &PreReg::importPlayers);
    showFeeFlag();

    twips::resizeWindow(this, kDesignHeight, kDesignWidth);
    canvas->resize(twips::toPixels(kDesignWidth), twips::toPixels(kDesignHeight));
    geometry_ = new FormGeometry(this, canvas, ctx_, objectName());
    geometry_->load();
    HideParent::attach(this, opener, ctx_.state);
}

PreReg::~PreReg() = default;

void PreReg::buildControls(QWidget* canvas)
{
    const struct {
        const char* caption;
        QColor colour;
        QRect label;
        QRect list;
    } lists[] = {
        {"Non-Registered Players", Qt::black, {120, 120, 3000, 240}, {120, 360, 3000, 4500}},
        {"Non-Paid Registered Players", Qt::red, {4080, 120, 3120, 240}, {4080, 360, 3120, 2100}},
        {"Paid Registered Players", Qt::blue, {4080, 2580, 3120, 240}, {4080, 2820, 3120, 2580}},
    };
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QLatin1String(lists[i].caption), canvas);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        twips::place(label, lists[i].label.x(), lists[i].label.y(), lists[i].label.width(),
                     lists[i].label.height());
        auto* list = new QListWidget(canvas);
        list->setObjectName(QStringLiteral("List%1").arg(i + 1));
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setUniformItemSizes(true);
        paintText(list, lists[i].colour);
        twips::place(list, lists[i].list.x(), lists[i].list.y(), lists[i].list.width(),
                     lists[i].list.height());
        list_[i] = list;
    }
    connect(list_[0], &QListWidget::itemDoubleClicked, this,
            [this] { registerSelected(PreRegistration::Registration::Short); });
    connect(list_[1], &QListWidget::itemDoubleClicked, this,
            [this] { unregisterSelected(true, false); });
    connect(list_[2], &QListWidget::itemDoubleClicked, this,
            [this] { unregisterSelected(false, true); });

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
    for (const auto& move : moves) {
        QPushButton* b = button(canvas, move.number, {3300, move.top, 600, 600});
        b->setIcon(style()->standardIcon(move.picture));
        b->setToolTip(QLatin1String(move.tip));
    }
    connect(buttons_[0], &QPushButton::clicked, this, [this] { markSelected(true); });
    connect(buttons_[1], &QPushButton::clicked, this,
            [this] { registerSelected(PreRegistration::Registration::Full); });
    connect(buttons_[2], &QPushButton::clicked, this, [this] { unregisterSelected(true, true); });
    connect(buttons_[3], &QPushButton::clicked, this, [this] { markSelected(false); });

    feeFlag_ = button(canvas, 5, {120, 4980, 3000, 420});
    connect(feeFlag_, &QPushButton::clicked, this, &PreReg::switchFeeFlag);
    QPushButton* add = button(canvas, 9, {120, 5580, 2160, 480});
    add->setText(QStringLiteral("Add Player"));
    connect(add, &QPushButton::clicked, this, &PreReg::addPlayer);
    QPushButton* update = button(canvas, 8, {2580, 5580, 2160, 480});
    update->setText(QStringLiteral("Update Player"));
    connect(update, &QPushButton::clicked, this, &PreReg::updatePlayer);
    QPushButton* exit = button(canvas, 1, {5040, 5580, 2160, 480});
    exit->setText(QStringLiteral("Exit"));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

QPushButton* PreReg::button(QWidget* canvas, int number, const QRect& design)
{
    auto* b = new QPushButton(canvas);
    b->setObjectName(QStringLiteral("Command3D%1").arg(number));
    twips::place(b, design.x(), design.y(), design.width(), design.height());
    buttons_.append(b);
    return b;
}

void PreReg::showFeeFlag()
{
    feeFlag_->setText(prereg::feeFlagCaption(ctx_.state.feeFlag));
    paintText(feeFlag_, ctx_.state.feeFlag ? Qt::blue : Qt::red);
}

void PreReg::setBusy(bool busy)
{
    for (QPushButton* b : buttons_)
        b->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool PreReg::fill()
{
    try {
        auto lists = std::make_unique<PreRegistration>(ctx_.state.mainDatabasePath,
                                                       ctx_.state.tournament.databasePath);
        lists->load();
        lists_ = std::move(lists);
    } catch (const DatabaseError& e) {
        ctx_.prompter->tell(e.message(), title(), Prompter::Icon::Stop);
        return false;
    }
    showLists();
    return true;
}

void PreReg::showLists()
{
    using List = PreRegistration::List;
    const List order[] = {List::NonRegistered, List::NonPaid, List::Paid};
    for (int i = 0; i < 3; ++i) {
        QStringList texts;
        texts.reserve(lists_->list(order[i]).size());
        for (const PreRegEntry& e : lists_->list(order[i]))
            texts.append(e.text);
        list_[i]->clear();
        list_[i]->addItems(texts);
    }
}

void PreReg::run(const std::function<void()>& move)
{
    if (!lists_)
        return;
    try {
        move();
    } catch (const DatabaseError& e) {
        ctx_.prompter->tell(e.message(), title(), Prompter::Icon::Stop);
    }
    showLists();
}

void PreReg::registerSelected(PreRegistration::Registration kind)
{
    // The double click registers without holding the buttons.
    const bool full = kind == PreRegistration::Registration::Full;
    if (full)
        setBusy(true);
    run([&] { lists_->registerMembers(selectedRows(list_[0]), ctx_.state.feeFlag, kind); });
    if (full)
        setBusy(false);
}

void PreReg::unregisterSelected(bool nonPaid, bool paid)
{
    using List = PreRegistration::List;
    setBusy(true);
    const QList<int> nonPaidRows = nonPaid ? selectedRows(list_[1]) : QList<int>();
    const QList<int> paidRows = paid ? selectedRows(list_[2]) : QList<int>();
    run([&] {
        lists_->unregister(List::NonPaid, nonPaidRows);
        lists_->unregister(List::Paid, paidRows);
    });
    setBusy(false);
}

void PreReg::markSelected(bool paid)
{
    setBusy(true);
    run([&] { lists_->markPaid(selectedRows(list_[paid ? 1 : 2]), paid); });
    setBusy(false);
}

void PreReg::switchFeeFlag()
{
    prereg::switchFeeFlag(ctx_.state, *ctx_.settings);
    showFeeFlag();
}

void PreReg::addPlayer()
{
    auto* window = new Add(ctx_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void PreReg::importPlayers()
{
    if (importer_.run(this, ctx_.state.mainDatabasePath, *ctx_.prompter))
        fill();
}

void PreReg::updatePlayer()
{
    const QList<int> rows = selectedRows(list_[0]);
    if (!lists_ || rows.isEmpty())
        return;
    const PreRegEntry& e = lists_->list(
        PreRegistration::List::NonRegistered)[*std::min_element(rows.begin(), rows.end())];
    try {
        lists_->handOver(e, ctx_.state.members);
    } catch (const DatabaseError& error) {
        ctx_.prompter->tell(error.message(), title(), Prompter::Icon::Stop);
        return;
    }
    auto* window = new CHANGE(ctx_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}
