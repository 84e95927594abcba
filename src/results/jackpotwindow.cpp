/*
 * Edits one event's jackpot file: the purse, the number of paid places and each place's amount in
 * dollars or as a percentage. All thirty place blocks are built once and only the first places_
 * are shown, so hidden boxes keep their text while the count changes; definition() collects all
 * thirty and jackpotfile::write saves only the shown ones. Every change of places, amounts or kind
 * ends in recompute, which refreshes the Total Payout label. Keys typed into the boxes pass
 * through eventFilter first, and Save writes the file, closing the dialog only when writing
 * succeeds.
 */
#include "results/jackpotwindow.h"

#include "events/eventfilenames.h"
#include "events/modalrunner.h"
#include "platform/numbertext.h"
#include "results/payouttablewindow.h"
#include "results/pursewindow.h"
#include "shell/appcontext.h"
#include "shell/spinbutton.h"
#include "shell/twips.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>

using namespace jackpotscreen;

JackpotWindow::JackpotWindow(AppContext& ctx, const QString& nnn, QWidget* opener)
    : QDialog(opener), ctx_(ctx), nnn_(nnn), path_(ctx.state.pathOf(eventfiles::jackpotFile(nnn)))
{
    setObjectName(QStringLiteral("JACKPOT"));
    setWindowTitle(QStringLiteral("Define Jackpot"));
    setModal(true);
    setFont(twips::designFont(8.25, false));

    auto* placesLabel = new QLabel(QStringLiteral("Number of Places?"), this);
    placesLabel->setObjectName(QStringLiteral("Label1"));
    twips::place(placesLabel, 240, 300, 1560, 300);
    count_ = new QLabel(QStringLiteral("3"), this);
    count_->setObjectName(QStringLiteral("EF_SECTIONS"));
    count_->setFrameShape(QFrame::Box);
    count_->setAlignment(Qt::AlignCenter);
    twips::place(count_, 1800, 240, 435, 375);
    auto* spin = new SpinButton(this, QStringLiteral("Spin1"));
    twips::place(spin, 2235, 240, 255, 375);
    // The spin button changes only the number of shown places; the amounts stay as typed.
    connect(spin, &SpinButton::spinUp, this, &JackpotWindow::spinUp);
    connect(spin, &SpinButton::spinDown, this, &JackpotWindow::spinDown);

    auto* totalLabel = new QLabel(QStringLiteral("Total Jackpot"), this);
    totalLabel->setObjectName(QStringLiteral("Label2"));
    twips::place(totalLabel, 2760, 300, 1140, 300);
    total_ = new QLineEdit(this);
    total_->setObjectName(QStringLiteral("TotalJackpot"));
    // The filter lets eventFilter vet each key for the purse before the box takes it.
    total_->installEventFilter(this);
    twips::place(total_, 3900, 240, 1215, 315);
    auto* payoutLabel = new QLabel(QStringLiteral("Total Payout"), this);
    payoutLabel->setObjectName(QStringLiteral("Label4"));
    twips::place(payoutLabel, 2760, 660, 1140, 240);
    payout_ = new QLabel(money::format(0), this);
    payout_->setObjectName(QStringLiteral("Label5"));
    twips::place(payout_, 3900, 660, 1800, 240);

    presets_ = new QComboBox(this);
    presets_->setObjectName(QStringLiteral("CB_Preset"));
    presets_->setPlaceholderText(QStringLiteral("Payout Presets"));
    for (const payoutpresets::Preset& preset : payoutpresets::all())
        presets_->addItem(preset.caption);
    // Starts with nothing selected, so the placeholder caption shows.
    presets_->setCurrentIndex(-1);
    twips::place(presets_, 240, 630, 2250, 300);
    connect(presets_, &QComboBox::activated, this, &JackpotWindow::applyPreset);

    QFont narrow(QStringLiteral("Arial Narrow"));
    narrow.setPointSizeF(8.25);
    narrow.setBold(true);
    // All thirty blocks exist from the start; showPlaces hides those past places_ instead of
    // deleting them.
    for (int i = 0; i < JackpotDefinition::kMaxPlaces; ++i) {
        const int place = i + 1;
        const QString index = QString::number(place);
        placeLabels_[i] = new QLabel(placeCaption(place), this);
        placeLabels_[i]->setObjectName(QStringLiteral("Place_") + index);
        twips::place(placeLabels_[i], blockLeft(place), labelTop(place), 900, 240);
        amounts_[i] = new QLineEdit(this);
        amounts_[i]->setObjectName(QStringLiteral("Amount_") + index);
        amounts_[i]->installEventFilter(this);
        twips::place(amounts_[i], blockLeft(place), amountTop(place), 855, 315);
        // textEdited fires only on the operator's typing, not on setText, so code that fills boxes
        // calls recompute itself.
        connect(amounts_[i], &QLineEdit::textEdited, this, &JackpotWindow::recompute);
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("Frame1_") + index);
        frame->setFrameShape(QFrame::StyledPanel);
        frames_[i] = frame;
        twips::place(frame, blockLeft(place), frameTop(place), 855, 330);
        // Parented to the block's own frame, the two buttons are exclusive within their place
        // only.
        dollars_[i] = new QRadioButton(QStringLiteral("$"), frame);
        dollars_[i]->setObjectName(QStringLiteral("Dollar_") + index);
        percents_[i] = new QRadioButton(QStringLiteral("%"), frame);
        percents_[i]->setObjectName(QStringLiteral("Percent_") + index);
        for (QRadioButton* option : {dollars_[i], percents_[i]}) {
            option->setFont(narrow);
            // Switching a place between $ and % refreshes the total payout.
            connect(option, &QRadioButton::clicked, this, &JackpotWindow::recompute);
        }
        twips::place(dollars_[i], 15, 30, 420, 270);
        twips::place(percents_[i], 435, 30, 420, 270);
        dollars_[i]->setChecked(true);
    }

    auto* saveButton = new QPushButton(QStringLiteral("Save"), this);
    saveButton->setObjectName(QStringLiteral("Command3D1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command3D2"));
    buttons_[0] = saveButton;
    buttons_[1] = cancel;
    // Neither button is pressed by Enter; eventFilter maps Enter in a box to save.
    saveButton->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, &JackpotWindow::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A row of its own below Save and Cancel, so that no control of the screen moves.
    const QString captions[3] = {QStringLiteral("Calculate Purse..."),
                                 QStringLiteral("Apply Table"), QStringLiteral("Payout Table...")};
    const QString names[3] = {QStringLiteral("CalculatePurse"), QStringLiteral("ApplyTable"),
                              QStringLiteral("EditPayoutTable")};
    // The three purse buttons are built from parallel arrays of captions, object names and member
    // slots.
    void (JackpotWindow::*const slots[3])() = {
        &JackpotWindow::calculatePurse, &JackpotWindow::applyTable, &JackpotWindow::editTable};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(names[i]);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slots[i]);
        purseButtons_[i] = button;
    }

    // Without a file the screen keeps its defaults: 3 places, empty boxes, all in dollars, and a
    // payout of $0.00.
    if (const auto stored = jackpotfile::read(path_)) {
        places_ = stored->places;
        total_->setText(stored->totalJackpot);
        // Places past the stored list keep their empty dollar state.
        for (int i = 0; i < stored->amounts.size() && i < JackpotDefinition::kMaxPlaces; ++i) {
            amounts_[i]->setText(stored->amounts[i].amount);
            (stored->amounts[i].percent ? percents_[i] : dollars_[i])->setChecked(true);
        }
        // The payout is shown from the stored definition without recompute, so opening the screen
        // never prompts for the purse.
        payout_->setText(money::format(stored->totalPayoutCents()));
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 opens the context help for this screen.
    connect(help, &QShortcut::activated, this, [this] { ctx_.help->showContext(300100); });

    // Hides the unused blocks, places the buttons under the last row, and sizes and centres the
    // window.
    showPlaces();
}

JackpotDefinition JackpotWindow::definition() const
{
    JackpotDefinition def;
    def.places = places_;
    def.totalJackpot = total_->text();
    // Hidden places are collected too; write keeps only the first places_ of them.
    for (int i = 0; i < JackpotDefinition::kMaxPlaces; ++i)
        def.amounts.append({amounts_[i]->text(), percents_[i]->isChecked()});
    return def;
}

void JackpotWindow::showPlaces()
{
    count_->setText(QString::number(places_));
    for (int i = 0; i < JackpotDefinition::kMaxPlaces; ++i) {
        const bool shown = i < places_;
        placeLabels_[i]->setVisible(shown);
        amounts_[i]->setVisible(shown);
        frames_[i]->setVisible(shown);
    }
    // Buttons follow the last shown row of blocks: three places put Save and Cancel at 2280 twips
    // and the purse row at 2760.
    const int top = buttonTop(places_);
    twips::place(buttons_[0], 2040, top, 1095, 375);
    twips::place(buttons_[1], 3240, top, 1095, 375);
    const int purseTop = purseButtonTop(places_);
    twips::place(purseButtons_[0], 240, purseTop, 1800, 375);
    twips::place(purseButtons_[1], 2160, purseTop, 1335, 375);
    twips::place(purseButtons_[2], 3615, purseTop, 1500, 375);
    fitWindow();
    twips::centreOnScreen(this);
}

void JackpotWindow::fitWindow()
{
    // The flag tells resizeEvent that this resize is the screen's own and must not be corrected.
    fitting_ = true;
    twips::resizeWindow(this, windowHeight(places_), windowWidth(places_));
    fitting_ = false;
}

void JackpotWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only resizes made by the operator are corrected, and none while minimised.
    if (fitting_ || isMinimized())
        return;
    // The width is pinned to what the places need, while the height may be changed freely.
    if (width() != twips::toPixels(windowWidth(places_))) {
        fitting_ = true;
        resize(twips::toPixels(windowWidth(places_)), height());
        fitting_ = false;
    }
}

void JackpotWindow::spinUp()
{
    // places_ stays between 1 and kMaxPlaces; at either end the button does nothing, not even
    // recompute.
    if (places_ >= JackpotDefinition::kMaxPlaces)
        return;
    ++places_;
    showPlaces();
    recompute();
}

void JackpotWindow::spinDown()
{
    if (places_ <= 1)
        return;
    --places_;
    showPlaces();
    recompute();
}

void JackpotWindow::recompute()
{
    // The shared rule warns when the purse is 0 or less; the focus then goes to the purse box so
    // it can be typed at once.
    const qint64 cents = jackpotscreen::recompute(definition(), *ctx_.prompter);
    if (numbertext::decimalValue(total_->text()) <= 0)
        total_->setFocus();
    payout_->setText(money::format(cents));
}

void JackpotWindow::applyPreset(int index)
{
    // An index outside the preset list changes nothing.
    if (index < 0 || index >= payoutpresets::all().size())
        return;
    // Starting from the screen's own definition keeps the purse and the amounts of places beyond
    // the preset.
    JackpotDefinition def = definition();
    payoutpresets::apply(def, payoutpresets::all()[index]);
    places_ = def.places;
    for (int i = 0; i < places_; ++i) {
        amounts_[i]->setText(def.amounts[i].amount);
        percents_[i]->setChecked(true);
    }
    // Back to the caption: after a change of any place the splits no longer describe it.
    presets_->setCurrentIndex(-1);
    showPlaces();
    recompute();
}

void JackpotWindow::calculatePurse()
{
    PurseWindow window(ctx_, nnn_, this);
    // A cancelled purse calculation leaves the purse box as it was.
    if (modal::run(ctx_, window) != QDialog::Accepted)
        return;
    total_->setText(window.purseText());
    recompute();
}

void JackpotWindow::applyTable()
{
    const auto teams = purse::eventTeams(ctx_.state.pathOf(eventfiles::teamFile(nnn_)),
                                         ctx_.state.pathOf(pursefile::fileName(nnn_)));
    // When no team count is known, the operator is told how to supply one and nothing on the
    // screen changes.
    if (!teams) {
        ctx_.prompter->tell(QStringLiteral("The number of teams is not known yet: draw the teams, "
                                           "or type it in Calculate Purse"),
                            QStringLiteral("Define Jackpot"), Prompter::Icon::Warning);
        return;
    }
    const auto row = payouttable::rowFor(payouttable::load(*ctx_.settings), *teams);
    // A table with no row for this team count likewise leaves the screen unchanged.
    if (!row) {
        ctx_.prompter->tell(QStringLiteral("The payout table has no row for %1 teams").arg(*teams),
                            QStringLiteral("Define Jackpot"), Prompter::Icon::Warning);
        return;
    }
    JackpotDefinition def = definition();
    payouttable::apply(def, *row);
    places_ = def.places;
    // Each shown place takes the row's amount and is marked as a percentage.
    for (int i = 0; i < places_; ++i) {
        amounts_[i]->setText(def.amounts[i].amount);
        percents_[i]->setChecked(true);
    }
    showPlaces();
    recompute();
}

void JackpotWindow::editTable()
{
    PayoutTableWindow window(ctx_, this);
    // The outcome is not used here; applyTable loads the table afresh each time it runs.
    modal::run(ctx_, window);
}

void JackpotWindow::save()
{
    QString error;
    // On a write failure the error is shown and the dialog stays open with everything as typed.
    if (!jackpotfile::write(path_, definition(), &error)) {
        ctx_.prompter->tell(error, QStringLiteral("File Error"), Prompter::Icon::Stop);
        return;
    }
    accept();
}

// The text the box would hold once the key replaces its selection or goes in at the cursor.
static QString textAfterKey(const QLineEdit& edit, const QString& key)
{
    QString text = edit.text();
    int at = edit.cursorPosition();
    if (edit.hasSelectedText()) {
        at = edit.selectionStart();
        // "12.5" with "2." selected and "9" typed gives "195"; with no selection, the key goes in
        // at the cursor.
        text.remove(at, edit.selectedText().size());
    }
    return text.insert(at, key);
}

bool JackpotWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Return or Enter in any box saves, as Save would.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                save();
                return true;
            }
            const QString text = key->text();
            // Backspace and keys with no printable character, such as the arrows, pass unchecked;
            // a printable key is swallowed when it is not a digit or "." or when the amount it
            // would make is beyond kMaxCents.
            if (key->key() != Qt::Key_Backspace && text.size() == 1 && text[0].isPrint() &&
                (!acceptKey(text[0], edit == total_, *ctx_.prompter) ||
                 !acceptAmount(textAfterKey(*edit, text), *ctx_.prompter)))
                return true;
        }
    }
    // Every other event goes on to the dialog's normal handling.
    return QDialog::eventFilter(watched, event);
}
