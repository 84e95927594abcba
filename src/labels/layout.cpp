/*
 * Shows the current stock for editing in place: stock_ refers to the stock held in the application
 * state, not a copy. Each field's typing and spin arrows go through layoutrules::set or
 * layoutrules::spin, which may refit other fields, so every change redisplays all fields from the
 * stock and redraws the preview. The constructor takes kept_ only after every rule has been
 * applied, and CANCEL restores it. OK checks the name, reparses any field whose text differs from
 * its stored value's text, then writes LABELS.INI and the list before closing.
 */
#include "labels/layout.h"

#include "labels/labelstore.h"
#include "labels/sheetpreview.h"
#include "platform/helpcontexts.h"
#include "platform/services.h"
#include "shell/appcontext.h"
#include "shell/hideparent.h"
#include "shell/spinbutton.h"
#include "shell/twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using layoutrules::Field;

namespace {

// The window's size in twips, turned into a fixed pixel size in the constructor.
constexpr int kDesignWidth = 9375;
constexpr int kDesignHeight = 5490;

// One number field: its control, spin button, frame and caption.
struct FieldControl {
    Field field;
    const char* edit;
    const char* spin;
    int frame; // index into kFrames
    const char* caption;
    int left, top; // within the frame
};

struct Frame {
    const char* caption;
    int left, top, width, height;
};

// Positions are in twips within the window; a control's frame number in kControls indexes this
// array, so the order here is the order buildFrame(i) is called in.
constexpr Frame kFrames[] = {
    {"Label Sheet Size", 120, 540, 2640, 1035},         {"Label Size", 2880, 540, 2640, 1035},
    {"Top Left Label", 120, 1680, 2640, 1035},          {"Labels Per Page", 2880, 1680, 2640, 1035},
    {"Distance Between Labels", 120, 2820, 2640, 1035}, {"Label Margins", 120, 3960, 5400, 1035},
};
// The "Label Type" frame holds radio buttons rather than number fields, so it is placed on its
// own.
constexpr int kFeedFrameLeft = 2880;
constexpr int kFeedFrameTop = 2820;

// Left and top are within the frame; 2760 starts the second column of the "Label Margins" frame.
// fields_ is indexed by Field, so a Field without an entry here leaves field() returning null for
// it.
constexpr FieldControl kControls[] = {
    {Field::PageWidth, "EF_2", "Spin13", 0, "Width:", 120, 300},
    {Field::PageHeight, "EF_3", "Spin14", 0, "Height:", 120, 660},
    {Field::LabelWidth, "EF_4", "Spin1", 1, "Width:", 120, 300},
    {Field::LabelHeight, "EF_5", "Spin2", 1, "Height:", 120, 660},
    {Field::MarginT, "EF_10", "Spin9", 2, "Top Edge:", 120, 300},
    {Field::MarginL, "EF_11", "Spin10", 2, "Left Edge:", 120, 660},
    {Field::Columns, "EF_6", "Spin3", 3, "Columns:", 120, 300},
    {Field::Rows, "EF_7", "Spin4", 3, "Rows:", 120, 660},
    {Field::ColumnSpacing, "EF_12", "Spin11", 4, "Columns:", 120, 300},
    {Field::RowSpacing, "EF_13", "Spin12", 4, "Rows:", 120, 660},
    {Field::OffSetL, "EF_8", "Spin5", 5, "Left:", 120, 300},
    {Field::OffSetT, "EF_9", "Spin6", 5, "Top:", 120, 660},
    {Field::OffSetR, "EF_14", "Spin7", 5, "Right:", 2760, 300},
    {Field::OffSetB, "EF_15", "Spin8", 5, "Botom:", 2760, 660},
};

// Same order as feed_ and as the checks in chosenFeedType.
const char* kFeedTypes[] = {"LF", "TF", "BF"};

// Only trailing white space goes; leading spaces stay.
QString trimmedRight(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

Layout::Layout(AppContext& ctx, QWidget* opener) : ctx_(ctx), stock_(ctx.state.labelStock)
{
    setObjectName(QStringLiteral("Layout"));
    setWindowTitle(QStringLiteral("Label Customization"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(twips::designFont(8.25));
    buildControls();
    const QSize size = twips::toPixels(0, 0, kDesignWidth, kDesignHeight).size();
    setFixedSize(size);
    twips::centreOnScreen(this);
    HideParent::attach(this, opener, ctx_.state);

    // Filling a field applies its rules: a stock that does not fit is put right here.
    name_->setText(trimmedRight(stock_.name));
    // Setting each field to its own value runs its fit rule, so a stock read with labels
    // overrunning the sheet gets a shrunk label width or height before kept_ is taken; CANCEL
    // returns that fitted stock.
    for (Field f : layoutrules::kFields)
        layoutrules::set(stock_, f, layoutrules::value(stock_, f));
    showFields();
    showFeedType();
    kept_ = stock_;
}

QLineEdit* Layout::field(Field field) const
{
    // Null until buildFrame has filled the slot for that field.
    return fields_[static_cast<int>(field)];
}

void Layout::buildControls()
{
    auto* caption = new QLabel(QStringLiteral("Label Description"), this);
    twips::place(caption, 120, 150, 1680, 255);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("EF_1"));
    twips::place(name_, 1800, 105, 3720, 315);
    // The name goes into the stock as typed; trailing spaces are removed only when OK is pressed.
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& text) { stock_.name = text; });

    for (int i = 0; i < int(std::size(kFrames)); ++i)
        buildFrame(i);

    auto* feed = new QGroupBox(QStringLiteral("Label Type"), this);
    twips::place(feed, kFeedFrameLeft, kFeedFrameTop, 2640, 1035);
    const char* feedCaptions[] = {"Laser", "Tractor-Fed", "Both"};
    for (int i = 0; i < 3; ++i) {
        feed_[i] = new QRadioButton(QLatin1String(feedCaptions[i]), feed);
        feed_[i]->setObjectName(QStringLiteral("RB_%1").arg(i + 1));
        // Two buttons per row: Laser at (120, 270), Tractor-Fed at (1380, 270), Both at (120,
        // 630).
        twips::place(feed_[i], 120 + (i % 2) * 1260, 270 + (i / 2) * 360, 1320, 300);
    }

    const char* buttons[] = {"OK", "CANCEL", "HELP"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QLatin1String(buttons[i]), this);
        button->setObjectName(QStringLiteral("PB_%1").arg(i + 1));
        button->setAutoDefault(false);
        // The buttons run across the top right at x = 5760, 6990 and 8220.
        twips::place(button, 5760 + i * 1230, 300, 1140, 450);
        if (i == 0)
            connect(button, &QPushButton::clicked, this, &Layout::ok);
        else if (i == 1)
            connect(button, &QPushButton::clicked, this, &Layout::cancel);
        else
            connect(button, &QPushButton::clicked, this,
                    [this] { ctx_.help->showContext(helpcontext::kLabelCustomization); });
    }

    preview_ = new SheetPreview(this, stock_, 5760, 1440);
    // Puts the preview beneath the other children, so it never covers a control it overlaps.
    preview_->lower();
}

void Layout::buildFrame(int index)
{
    const Frame& f = kFrames[index];
    auto* frame = new QGroupBox(QLatin1String(f.caption), this);
    twips::place(frame, f.left, f.top, f.width, f.height);
    for (const FieldControl& c : kControls) {
        if (c.frame != index)
            continue;
        auto* caption = new QLabel(QLatin1String(c.caption), frame);
        twips::place(caption, c.left, c.top + 30, 1080, 255);
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QLatin1String(c.edit));
        twips::place(edit, c.left + 1140, c.top, 960, 315);
        fields_[static_cast<int>(c.field)] = edit;
        // Each lambda keeps its own copy of the table entry, so it knows which field it serves.
        connect(edit, &QLineEdit::textEdited, this, [this, c] { edited(c.field); });
        auto* spin = new SpinButton(frame, QLatin1String(c.spin));
        twips::place(spin, c.left + 2100, c.top, 255, 315);
        connect(spin, &SpinButton::spinUp, this, [this, c] { spun(c.field, true); });
        connect(spin, &SpinButton::spinDown, this, [this, c] { spun(c.field, false); });
    }
}

void Layout::edited(Field f)
{
    // The rule may change other fields as well (a wider label can shrink back to fit), so all of
    // them are shown again, and the field being typed in keeps its cursor.
    layoutrules::set(stock_, f, layoutrules::parse(field(f)->text()));
    showFields(field(f));
    preview_->update();
}

void Layout::spun(Field f, bool up)
{
    layoutrules::spin(stock_, f, up);
    showFields();
    preview_->update();
}

void Layout::showFields(const QLineEdit* typing)
{
    for (Field f : layoutrules::kFields) {
        QLineEdit* edit = field(f);
        const QString text = layoutrules::format(f, layoutrules::value(stock_, f));
        // An unchanged field is left alone, so its cursor and selection are not disturbed.
        if (edit->text() == text)
            continue;
        const int cursor = edit->cursorPosition();
        edit->setText(text);
        // Typing rewrites the text in its field's format. For example, typing "1." in the page
        // width shows 1.0" with the cursor kept at 2, before the inch mark rather than after it.
        if (edit == typing) // the cursor stays where it was, before the inch mark
            edit->setCursorPosition(
                std::min<int>(cursor, text.endsWith(u'"') ? text.size() - 1 : text.size()));
    }
}

void Layout::showFeedType()
{
    // A feed type matching none of the three leaves every button unchecked.
    for (int i = 0; i < 3; ++i)
        feed_[i]->setChecked(stock_.feedType == QLatin1String(kFeedTypes[i]));
}

QString Layout::chosenFeedType() const
{
    // With no button checked, the stock is saved as "BF".
    if (feed_[0]->isChecked())
        return QStringLiteral("LF");
    if (feed_[1]->isChecked())
        return QStringLiteral("TF");
    return QStringLiteral("BF");
}

void Layout::ok()
{
    const QString name = trimmedRight(name_->text());
    if (const QString problem = labelstore::nameProblem(name); !problem.isEmpty()) {
        ctx_.prompter->tell(problem, windowTitle(), Prompter::Icon::Warning);
        return;
    }
    stock_.name = name;
    stock_.feedType = chosenFeedType();
    // A field still showing its value keeps the value's full precision (0.15625 shows 0.156).
    for (Field f : layoutrules::kFields) {
        const QString text = field(f)->text();
        // The reparsed fields are set in kFields order, so a later field's rule can refit a field
        // handled before it.
        if (text != layoutrules::format(f, layoutrules::value(stock_, f)))
            layoutrules::set(stock_, f, layoutrules::parse(text));
    }
    const QString ini = ctx_.state.pathOf(labelstore::fileName());
    // The list is added to only after the stock's section has been written; on either failure the
    // window stays open with the edits in place.
    if (!labelstore::writeStock(ini, *ctx_.settings, stock_) ||
        !labelstore::addToList(ini, stock_.name)) {
        ctx_.prompter->tell(QStringLiteral("The label stock could not be written to LABELS.INI."),
                            windowTitle(), Prompter::Icon::Stop);
        return;
    }
    close();
}

void Layout::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Sent after OK, after CANCEL and after a close from the title bar alike; the last does not
    // restore kept_, so the stock stays as edited.
    Q_EMIT closed();
}

void Layout::cancel()
{
    // Puts the shared stock back to what it was once the window's rules had been applied on
    // opening.
    stock_ = kept_;
    close();
}
