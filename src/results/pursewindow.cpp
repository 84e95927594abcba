/*
 * A modal dialog works out a purse while the operator types, showing each step. The constructor
 * lays out one grid row per input, then five step rows and an error line. It reads the event's
 * purse file and fills the boxes before the first recompute. Every text change and every timing
 * toggle calls recompute, which runs purse::compute on the current boxes and shows either each
 * step's caption and amount, or the bare captions with the error. OK runs compute once more,
 * writes the inputs to the purse file and only then accepts, leaving the purse text for purseText.
 */
#include "results/pursewindow.h"

#include "events/eventfilenames.h"
#include "results/jackpot.h"
#include "shell/appcontext.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Indexed like the five steps shown: fees, stock charges, take-out, added money and purse. The
// names label the amount labels.
static const char* const kStepNames[5] = {"FeesStep", "StockStep", "TakeOutStep", "AddedStep",
                                          "PurseStep"};
// Shown when compute gives no steps, in place of the captions with figures.
static const char* const kStepCaptions[5] = {"Entry fees", "less stock charges", "less take-out",
                                             "plus added money", "Purse"};

PurseWindow::PurseWindow(AppContext& ctx, const QString& nnn, QWidget* opener)
    : QDialog(opener), ctx_(ctx), path_(ctx.state.pathOf(pursefile::fileName(nnn))),
      drawn_(purse::drawnTeams(ctx.state.pathOf(eventfiles::teamFile(nnn))))
{
    setObjectName(QStringLiteral("PURSE"));
    setWindowTitle(QStringLiteral("Calculate Purse"));
    setModal(true);
    // The grid becomes the dialog's layout here, and addBox fetches it back through layout(), so
    // no box can be added before this line.
    auto* grid = new QGridLayout(this);

    teams_ = addBox(
        QStringLiteral("Teams"),
        drawn_ ? QStringLiteral("Number of teams (drawn)") : QStringLiteral("Number of teams"), 0);
    // Once drawn, the count is shown read-only, and fill leaves it alone.
    if (drawn_) {
        teams_->setText(QString::number(*drawn_));
        teams_->setReadOnly(true);
        teams_->setToolTip(QStringLiteral("Counted from the drawn teams"));
    }
    fee_ = addBox(QStringLiteral("EntryFee"), QStringLiteral("Entry fee per team"), 1);
    stock_ = addBox(QStringLiteral("StockCharge"), QStringLiteral("Stock charge per team"), 2);
    takeOut_ = addBox(QStringLiteral("TakeOut"), QStringLiteral("Take-out (% of fees)"), 3);
    after_ = new QRadioButton(QStringLiteral("after stock charges"), this);
    after_->setObjectName(QStringLiteral("TakeOutAfter"));
    before_ = new QRadioButton(QStringLiteral("before stock charges"), this);
    before_->setObjectName(QStringLiteral("TakeOutBefore"));
    // Checked before the toggled connections exist, so this sets the default without a recompute.
    // Both buttons share a parent, so Qt makes them exclusive.
    after_->setChecked(true);
    grid->addWidget(after_, 4, 1);
    grid->addWidget(before_, 5, 1);
    // Each switch toggles both buttons, so recompute runs twice; it only rewrites labels.
    for (QRadioButton* option : {after_, before_})
        connect(option, &QRadioButton::toggled, this, &PurseWindow::recompute);
    added_ = addBox(QStringLiteral("AddedMoney"), QStringLiteral("Added money"), 6);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    grid->addWidget(rule, 7, 0, 1, 2);
    // Step rows take grid rows 8 to 12, below the inputs in rows 0 to 6 and the rule in row 7.
    for (int i = 0; i < 5; ++i) {
        stepCaptions_[i] = new QLabel(this);
        stepAmounts_[i] = new QLabel(this);
        stepAmounts_[i]->setObjectName(QLatin1String(kStepNames[i]));
        stepAmounts_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(stepCaptions_[i], 8 + i, 0);
        grid->addWidget(stepAmounts_[i], 8 + i, 1);
    }
    QFont bold = stepCaptions_[4]->font();
    bold.setBold(true);
    stepCaptions_[4]->setFont(bold);
    stepAmounts_[4]->setFont(bold);
    // recompute returns while error_ is null, so the textChanged signals raised while the boxes
    // are built and filled do nothing until this label exists.
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("PurseError"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #a00000"));
    grid->addWidget(error_, 13, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("PurseOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("PurseCancel"));
    grid->addWidget(buttons, 14, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &PurseWindow::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // A damaged file is reported and left as it is; the boxes stay empty and the file changes only
    // on a later save.
    const pursefile::ReadResult stored = pursefile::read(path_);
    if (stored.damaged)
        ctx_.prompter->tell(pursefile::damagedMessage(path_), QStringLiteral("Calculate Purse"),
                            Prompter::Icon::Warning);
    if (stored.inputs)
        fill(*stored.inputs);
    // Run once directly, so the step rows show even when no stored value changed a box.
    recompute();
}

QLineEdit* PurseWindow::addBox(const QString& name, const QString& caption, int row)
{
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(16);
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(box, row, 1);
    // textChanged also fires on setText, unlike textEdited, so filling in the stored values
    // recomputes too.
    connect(box, &QLineEdit::textChanged, this, &PurseWindow::recompute);
    return box;
}

void PurseWindow::fill(const purse::Inputs& stored)
{
    if (!drawn_)
        teams_->setText(stored.teams);
    fee_->setText(stored.entryFee);
    stock_->setText(stored.stockCharge);
    takeOut_->setText(stored.takeOut);
    (stored.takeOutAfterStock ? after_ : before_)->setChecked(true);
    added_->setText(stored.addedMoney);
}

purse::Inputs PurseWindow::inputs() const
{
    purse::Inputs in;
    // Once drawn, the team file counts the teams; a number typed before is not kept.
    in.teams = drawn_ ? QString() : teams_->text().trimmed();
    in.entryFee = fee_->text().trimmed();
    in.stockCharge = stock_->text().trimmed();
    in.takeOut = takeOut_->text().trimmed();
    in.takeOutAfterStock = after_->isChecked();
    in.addedMoney = added_->text().trimmed();
    return in;
}

void PurseWindow::recompute()
{
    if (!error_)
        return; // still being built
    // drawn_ is passed so that compute uses the drawn count, and the empty teams text from
    // inputs() is never read.
    const purse::Result result = purse::compute(inputs(), drawn_);
    error_->setText(result.error);
    // With no steps, s is all zeros, but only the bare captions are shown and the amounts are left
    // blank.
    const purse::Steps s = result.steps.value_or(purse::Steps{});
    const bool known = result.steps.has_value();
    // The take-out rate goes through typedAmount as basis points, so 725 reads "7.25 %"; the base
    // shown is the take-out base, before or after stock charges.
    const QString captions[5] = {
        QStringLiteral("Entry fees (%1 × %2)").arg(s.teams).arg(money::format(s.entryFee)),
        QStringLiteral("less stock charges (%1 × %2)")
            .arg(s.teams)
            .arg(money::format(s.stockCharge)),
        QStringLiteral("less take-out (%1 % of %2)")
            .arg(purse::typedAmount(s.takeOutBasisPoints), money::format(s.takeOutBase)),
        QStringLiteral("plus added money"),
        QStringLiteral("Purse"),
    };
    // Stock charges and take-out are negated so they show as deductions.
    const qint64 amounts[5] = {s.fees, -s.stockCharges, -s.takeOut, s.addedMoney, s.purse};
    for (int i = 0; i < 5; ++i) {
        stepCaptions_[i]->setText(known ? captions[i] : QLatin1String(kStepCaptions[i]));
        stepAmounts_[i]->setText(known ? money::format(amounts[i]) : QString());
    }
}

void PurseWindow::save()
{
    const purse::Inputs in = inputs();
    // Worked out again from the boxes, rather than relying on what recompute last showed.
    const purse::Result result = purse::compute(in, drawn_);
    if (!result.steps) {
        ctx_.prompter->beep();
        ctx_.prompter->tell(result.error, QStringLiteral("Calculate Purse"),
                            Prompter::Icon::Warning);
        return;
    }
    QString error;
    // On a write error the dialog stays open with the typed values intact.
    if (!pursefile::write(path_, in, &error)) {
        ctx_.prompter->tell(error, QStringLiteral("File Error"), Prompter::Icon::Stop);
        return;
    }
    // Set only after a successful write; example: 518000 cents gives "5180".
    purseText_ = purse::typedAmount(result.steps->purse);
    accept();
}
