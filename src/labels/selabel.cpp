/*
 * Runs the "Select Mailing Labels" window: the label stocks listed in LABELS.INI, the details and
 * scale drawing of the stock in ctx_.state.labelStock, the default stock, and File and Options
 * menus that print, pick a font and set who gets a label. Clicking or moving through the list
 * loads that entry's stock into the shared state. SELECT also stores the stock's name in the
 * settings as "Label Description". Each activation rebuilds the list and re-marks the current
 * stock. After Layout closes, layoutJustClosed_ stops that re-marking from reloading the stock
 * over Layout's values until the window is next deactivated.
 */
#include "labels/selabel.h"

#include "labels/labelchoices.h"
#include "labels/labelmembers.h"
#include "labels/labelprint.h"
#include "labels/layout.h"
#include "labels/sheetpreview.h"
#include "platform/helpcontexts.h"
#include "platform/numbertext.h"
#include "platform/qtfont.h"
#include "platform/services.h"
#include "shell/appcontext.h"
#include "shell/hideparent.h"
#include "shell/twips.h"

#include <QActionGroup>
#include <QEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr int kDesignWidth = 8460;
constexpr int kDesignHeight = 5505;
constexpr int kPreviewLeft = 4848;
constexpr int kPreviewTop = 1620;

// Writes the value as numbertext::signedForm does, followed by an inch mark.
QString inches(double value)
{
    return numbertext::signedForm(value) + u'"';
}

// Maps the stock's two-letter feed code to the caption shown for Label Type; any other code, empty
// included, gives an empty string.
QString feedTypeText(const QString& feedType)
{
    if (feedType == QLatin1String("LF"))
        return QStringLiteral("Laser Fed");
    if (feedType == QLatin1String("TF"))
        return QStringLiteral("Tractor Fed");
    if (feedType == QLatin1String("BF"))
        return QStringLiteral("Both");
    return {};
}

// Drops trailing whitespace only; leading spaces stay, so padding at the end of either text does
// not spoil the match in markCurrent.
QString trimmedRight(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

SeLabel* SeLabel::open(AppContext& ctx, QWidget* opener)
{
    auto* window = new SeLabel(ctx, opener);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

SeLabel::SeLabel(AppContext& ctx, QWidget* opener) : ctx_(ctx)
{
    setObjectName(QStringLiteral("SeLabel"));
    setWindowTitle(QStringLiteral("Select Mailing Labels"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFont(twips::designFont(8.25));
    // choices_ is read before the menus are built because buildOptionsMenu ends with showChoices,
    // which marks the items from it.
    choices_ = labelchoices::read(*ctx_.settings);
    buildControls();
    buildMenu();
    buildOptionsMenu();
    // Fixed border: the design size is the inner area below the menu.
    const QSize inner = twips::toPixels(0, 0, kDesignWidth, kDesignHeight).size();
    setFixedSize(inner.width(), inner.height() + menuBar()->sizeHint().height());
    twips::centreOnScreen(this);
    HideParent::attach(this, opener, ctx_.state);

    // The labels print in the font the printer starts with until "Change Font" picks another.
    labelFont_ = Printer::Font();
    // Remembered so that activate can restore this name whenever the shared stock's name has
    // become empty.
    openingName_ = ctx_.state.labelStock.name;
    // Runs before the list is read, so a recreated LABELS.INI is the file that gets listed.
    ensureStockFile();
    entries_ = labelstore::readList(ctx_.state.pathOf(labelstore::fileName()));
    // Called here once by hand; after this, every WindowActivate event calls it again.
    activate();
    // Only SELECT and a stock written in Layout change it; a click or coming back does not.
    current_->setText(labelstore::shownName(ctx_.state.labelStock.name));
}

Layout* SeLabel::layoutWindow() const
{
    return layout_;
}

void SeLabel::buildControls()
{
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas);

    auto* listCaption = new QLabel(QStringLiteral("LABELS"), canvas);
    twips::place(listCaption, 120, 120, 4560, 255);
    list_ = new QListWidget(canvas);
    list_->setObjectName(QStringLiteral("LB_1"));
    twips::place(list_, 120, 390, 4560, 1935);
    // A click calls entryClicked even on the row that is already current, which currentRowChanged
    // alone would not do.
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { entryClicked(list_->row(item)); });
    // The arrow keys move the highlight: the details, drawing and buttons follow it.
    connect(list_, &QListWidget::currentRowChanged, this, &SeLabel::entryClicked);

    auto* detailsCaption = new QLabel(QStringLiteral("LABEL DETAILS"), canvas);
    twips::place(detailsCaption, 120, 2445, 4560, 255);
    auto* frame = new QFrame(canvas);
    frame->setObjectName(QStringLiteral("Frame3D2"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    twips::place(frame, 120, 2715, 4560, 1335);
    const char* captions[] = {"Sheet Size:", "Label Size:", "Number of Labels:", "Label Type:"};
    // details_[0] to details_[3] hold sheet size, label size, label count and feed type, in the
    // order showDetails fills them; their object names run from DT_5 to DT_8.
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(QLatin1String(captions[i]), frame);
        twips::place(caption, 120, 90 + i * 300, 1800, 255);
        details_[i] = new QLabel(frame);
        details_[i]->setObjectName(QStringLiteral("DT_%1").arg(i + 5));
        twips::place(details_[i], 1980, 90 + i * 300, 2460, 255);
    }

    auto* currentCaption = new QLabel(QStringLiteral("Currently Selected Default Label:"), canvas);
    twips::place(currentCaption, kPreviewLeft, 120, 3612, 255);
    current_ = new QLabel(canvas);
    current_->setObjectName(QStringLiteral("Label3"));
    current_->setStyleSheet(QStringLiteral("color: red"));
    current_->setAlignment(Qt::AlignCenter);
    twips::place(current_, kPreviewLeft, 420, 3612, 285);

    struct Button {
        const char* name;
        const char* caption;
        void (SeLabel::*action)();
        int left, top;
    };
    const Button buttons[] = {
        {"PB_4", "CREATE", &SeLabel::create, 120, 4170},
        {"PB_5", "DELETE", &SeLabel::remove, 1680, 4170},
        {"PB_1", "EDIT ", &SeLabel::edit, 3240, 4170},
        {"PB_6", "SELECT", &SeLabel::select, 120, 4740},
        {"PB_2", "CANCEL", nullptr, 1680, 4740},
        {"PB_3", "HELP", nullptr, 3240, 4740},
    };
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QLatin1String(b.caption), canvas);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoDefault(false);
        twips::place(button, b.left, b.top, 1440, 450);
        // Of the entries with no member function, PB_2 closes the window and the other, PB_3,
        // opens the mailing-labels help.
        if (b.action)
            connect(button, &QPushButton::clicked, this, b.action);
        else if (QLatin1String(b.name) == QLatin1String("PB_2"))
            connect(button, &QPushButton::clicked, this, &QWidget::close);
        else
            connect(button, &QPushButton::clicked, this,
                    [this] { ctx_.help->showContext(helpcontext::kMailingLabels); });
    }

    preview_ = new SheetPreview(canvas, ctx_.state.labelStock, kPreviewLeft, kPreviewTop);
    // Lowered to the bottom of the canvas's stacking order, beneath its sibling widgets.
    preview_->lower();
}

void SeLabel::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(QStringLiteral("&Print"), this, &SeLabel::print)
        ->setObjectName(QStringLiteral("mnuPrint"));
    file->addAction(QStringLiteral("Print &Test Page"), this, &SeLabel::printTestPage)
        ->setObjectName(QStringLiteral("mnuPrintTestPage"));
    file->addAction(QStringLiteral("Print &Setup"), this, &SeLabel::printSetup)
        ->setObjectName(QStringLiteral("mnuPrintSetup"));
    file->addAction(QStringLiteral("Change &Font"), this, &SeLabel::changeFont)
        ->setObjectName(QStringLiteral("mnuChangeFont"));
}

void SeLabel::buildOptionsMenu()
{
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    // Each item is a checkable action. When triggered, it copies choices_, applies change to the
    // copy and passes the copy to choose, so the settings are written and every mark is redrawn
    // together. Actions in one QActionGroup are exclusive.
    const auto item = [this, options](const char* name, QActionGroup* group, auto change) {
        QAction* action = options->addAction(QString());
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        if (group)
            group->addAction(action);
        connect(action, &QAction::triggered, this, [this, change](bool on) {
            LabelChoices c = choices_;
            change(c, on);
            choose(c);
        });
        return action;
    };
    using Who = LabelChoices::Who;
    using Order = LabelChoices::Order;
    auto* who = new QActionGroup(options);
    everyMember_ =
        item("mnuEveryMember", who, [](LabelChoices& c, bool) { c.who = Who::EveryMember; });
    registered_ =
        item("mnuRegisteredPlayers", who, [](LabelChoices& c, bool) { c.who = Who::Registered; });
    checkedIn_ =
        item("mnuCheckedInPlayers", who, [](LabelChoices& c, bool) { c.who = Who::CheckedIn; });
    options->addSeparator();
    auto* order = new QActionGroup(options);
    zipCodeOrder_ =
        item("mnuZipCodeOrder", order, [](LabelChoices& c, bool) { c.order = Order::ZipCode; });
    nameOrder_ = item("mnuNameOrder", order, [](LabelChoices& c, bool) { c.order = Order::Name; });
    options->addSeparator();
    leadPage_ = item("mnuLeadPage", nullptr, [](LabelChoices& c, bool on) { c.leadPage = on; });
    // The two tournament items get their text in showChoices, which adds the tournament's name.
    everyMember_->setText(QStringLiteral("Labels for &Every Member"));
    zipCodeOrder_->setText(QStringLiteral("In &Zip Code Order"));
    nameOrder_->setText(QStringLiteral("In &Name Order"));
    leadPage_->setText(QStringLiteral("&Lead Page Before the Labels"));
    // The tournament may be another, or have its database made, by the time the menu opens.
    connect(options, &QMenu::aboutToShow, this, &SeLabel::showChoices);
    // Called once here so the items have their text and marks before the menu is first opened.
    showChoices();
}

void SeLabel::showChoices()
{
    const ProgramState& state = ctx_.state;
    const labelmembers::TournamentFile file = labelmembers::tournamentFile(state);
    QString whose;
    // Example: a selected tournament named "A & B" with no database path gives " of A & B (No
    // Database)". The replace below turns that into " of A && B (No Database)".
    if (!state.tournament.isSelected())
        whose = QStringLiteral(" (No Tournament Selected)");
    else if (file.path.isEmpty())
        whose = QStringLiteral(" of %1 (No Database)").arg(state.tournament.record.name);
    else
        whose = QStringLiteral(" of %1").arg(state.tournament.record.name);
    // An ampersand of the name is shown, not taken for a shortcut.
    whose.replace(u'&', QStringLiteral("&&"));
    registered_->setText(QStringLiteral("Labels for &Registered Players") + whose);
    checkedIn_->setText(QStringLiteral("Labels for &Checked-In Players") + whose);
    // The two tournament items can be picked only when labelmembers reports no problem with the
    // tournament file; disabling them does not change which choice is checked.
    registered_->setEnabled(file.problem.isEmpty());
    checkedIn_->setEnabled(file.problem.isEmpty());

    using Who = LabelChoices::Who;
    everyMember_->setChecked(choices_.who == Who::EveryMember);
    registered_->setChecked(choices_.who == Who::Registered);
    checkedIn_->setChecked(choices_.who == Who::CheckedIn);
    zipCodeOrder_->setChecked(choices_.order == LabelChoices::Order::ZipCode);
    nameOrder_->setChecked(choices_.order == LabelChoices::Order::Name);
    leadPage_->setChecked(choices_.leadPage);
}

void SeLabel::choose(const LabelChoices& choices)
{
    choices_ = choices;
    // The settings are written before showChoices runs, so the menu marks match what has been
    // stored.
    labelchoices::write(*ctx_.settings, choices_);
    showChoices();
}

void SeLabel::ensureStockFile()
{
    // Each of the three outcomes returns. Present says nothing; the other two tell the user
    // through the prompter, under the window's title.
    switch (labelstore::ensureFile(ctx_.state.programDirectory)) {
    case labelstore::Ensure::Present:
        return;
    case labelstore::Ensure::Recreated:
        tell(QStringLiteral("LABELS.INI was missing from the program directory and has been "
                            "recreated with the standard label stocks."),
             int(Prompter::Icon::Information));
        return;
    case labelstore::Ensure::Failed:
        tell(QStringLiteral("LABELS.INI is missing from the program directory and could not be "
                            "recreated there."),
             int(Prompter::Icon::Warning));
        return;
    }
}

bool SeLabel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        activate();
    else if (event->type() == QEvent::WindowDeactivate && isVisible() && !layout_)
        layoutJustClosed_ = false;
    return QMainWindow::event(event);
}

void SeLabel::activate()
{
    LabelStock& stock = ctx_.state.labelStock;
    // An empty name falls back to the stock that was current when this window opened.
    if (stock.name.isEmpty())
        stock.name = openingName_;
    {
        // Rebuilding and marking read the stock only as markCurrent() says.
        const QSignalBlocker quiet(list_);
        // The rows are built only from entries_, so row i always stands for entries_[i].
        list_->clear();
        for (const labelstore::ListEntry& entry : entries_)
            list_->addItem(entry.description());
    }
    // With click true, the marked entry is reloaded from LABELS.INI through entryClicked. With
    // click false, the stock in memory is kept as it is.
    markCurrent(!layoutJustClosed_);
    showDetails();
    preview_->update();
}

void SeLabel::markCurrent(bool click)
{
    // Each row is tested for containing the shown name, after trailing spaces are cut from both.
    // The last row that contains it is marked, and no match leaves no current row (-1).
    const QString shown = trimmedRight(labelstore::shownName(ctx_.state.labelStock.name));
    int marked = -1;
    for (int row = 0; row < list_->count(); ++row) {
        if (trimmedRight(list_->item(row)->text()).contains(shown))
            marked = row;
    }
    {
        // Signals are blocked so that setting the row does not emit currentRowChanged and load the
        // stock; only the click argument decides that.
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(marked);
    }
    if (marked >= 0 && click)
        entryClicked(marked);
}

void SeLabel::entryClicked(int row)
{
    // Rejects -1, which currentRowChanged sends when the list loses its current row, and any row
    // past the end of entries_.
    if (row < 0 || row >= entries_.size())
        return;
    LabelStock& stock = ctx_.state.labelStock;
    stock.name = entries_[row].stockName();
    labelstore::readStock(ctx_.state.pathOf(labelstore::fileName()), stock);
    // The details follow the drawing, so the two never describe different stocks.
    showDetails();
    preview_->update();
}

void SeLabel::showDetails()
{
    const LabelStock& s = ctx_.state.labelStock;
    // Width comes before height in both sizes, and columns before rows in the label count.
    details_[0]->setText(inches(s.pageWidth) + QStringLiteral(" X ") + inches(s.pageHeight));
    details_[1]->setText(inches(s.labelWidth) + QStringLiteral(" X ") + inches(s.labelHeight));
    details_[2]->setText(numbertext::signedForm(s.columns) + QStringLiteral(" X ") +
                         numbertext::signedForm(s.rows));
    details_[3]->setText(feedTypeText(s.feedType));
}

QString SeLabel::selectedStock() const
{
    const int row = list_->currentRow();
    // A current row counts only while its item is also selected; a current but unselected row
    // gives an empty name, which SELECT and EDIT refuse.
    const bool selected = row >= 0 && row < entries_.size() && list_->currentItem() &&
                          list_->currentItem()->isSelected();
    return selected ? entries_[row].stockName() : QString();
}

void SeLabel::tell(const QString& text, int icon)
{
    // icon arrives as an int and is cast back to Prompter::Icon here.
    ctx_.prompter->tell(text, windowTitle(), Prompter::Icon(icon));
}

void SeLabel::create()
{
    tell(QStringLiteral("Unable to Create Labels Definitions"), int(Prompter::Icon::Information));
}

void SeLabel::remove()
{
    tell(QStringLiteral("Unable to Delete Label Definitions"), int(Prompter::Icon::Information));
}

void SeLabel::select()
{
    const QString name = selectedStock();
    if (name.isEmpty()) {
        tell(QStringLiteral("You must Select a Label Before Attempting to Select"),
             int(Prompter::Icon::Information));
        return;
    }
    LabelStock& stock = ctx_.state.labelStock;
    stock.name = name;
    // Unlike a click, SELECT also updates the red default label and stores the name as "Label
    // Description".
    current_->setText(labelstore::shownName(name));
    labelstore::readStock(ctx_.state.pathOf(labelstore::fileName()), stock);
    ctx_.settings->write(QStringLiteral("Label Description"), name);
    showDetails();
    preview_->update();
}

void SeLabel::edit()
{
    // layout_ is a QPointer, so it is null once Layout is destroyed; the closed handler also
    // clears it.
    if (layout_) { // one customisation at a time
        layout_->raise();
        layout_->activateWindow();
        return;
    }
    const QString name = selectedStock();
    if (name.isEmpty()) {
        tell(QStringLiteral("You must Select a Label Before Attempting to Edit"),
             int(Prompter::Icon::Information));
        return;
    }
    LabelStock& stock = ctx_.state.labelStock;
    stock.name = name;
    // Layout starts from the stock as just read from LABELS.INI, not from values left by an
    // earlier click.
    labelstore::readStock(ctx_.state.pathOf(labelstore::fileName()), stock);
    layout_ = new Layout(ctx_, this);
    connect(layout_, &Layout::closed, this, [this] {
        // Cleared first so that activate and the next deactivation both see no Layout open.
        layout_ = nullptr;
        layoutJustClosed_ = true; // its values stay in memory
        // A stock written under a new name has joined the list.
        entries_ = labelstore::readList(ctx_.state.pathOf(labelstore::fileName()));
        activate();
        // OK wrote the stock and made it the current one.
        const QString written = ctx_.settings->read(QStringLiteral("Label Description"));
        // The default label changes only when the stored description equals the stock now in
        // memory; otherwise it keeps its text.
        if (written == ctx_.state.labelStock.name)
            current_->setText(labelstore::shownName(written));
    });
    layout_->show();
}

void SeLabel::print()
{
    // labelFont_ and choices_ are this window's own; nothing in this file stores the font in the
    // settings.
    labelprint::printMailingLabels(ctx_, labelFont_, choices_);
}

void SeLabel::printTestPage()
{
    labelprint::printTestPage(ctx_);
}

void SeLabel::printSetup()
{
    ctx_.printing->setup();
}

void SeLabel::changeFont()
{
    std::optional<Printer::Font> chosen;
    // A set chooseFont replaces the dialog entirely, and an empty answer from it counts as Cancel.
    if (chooseFont) {
        chosen = chooseFont(labelFont_);
    } else {
        // The dialog lists the faces the machine has: it opens on the face the labels print in,
        // which may stand in for the one they name.
        QFont inUse = qtFont(labelFont_);
        // Example: if labelFont_ names a face the machine lacks, the dialog opens on the face that
        // stands in for it. Choosing that face again keeps the original name in labelFont_.
        inUse.setFamily(QFontInfo(inUse).family());
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, inUse, this, QStringLiteral("Change Font"));
        if (ok) {
            chosen = printerFont(font);
            if (font.family() == inUse.family()) // the same face keeps its name
                chosen->name = labelFont_.name;
        }
    }
    if (chosen) // a cancelled dialog keeps the font
        labelFont_ = *chosen;
}
