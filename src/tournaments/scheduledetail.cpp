/*
 * A tournament details window that either adds tournaments one after another, starting from the
 * club defaults in ctx_.state, or edits the record selected in ctx_.state.tournament. The
 * constructor builds the controls, then fills them according to the mode; save checks the form
 * with schedulerules::checkSave and writes it through TournamentStore. Field object names double
 * as keys: schedulerules::recordFields maps each name to a TournamentRecord member, so showRecord
 * and fieldsRecord move values between record and edits without a per-field list. The colour is
 * kept per mode and applied to the window, canvas and captions.
 */
#include "tournaments/scheduledetail.h"

#include "members/ruleedit.h"
#include "platform/helpcontexts.h"
#include "platform/services.h"
#include "shell/appcontext.h"
#include "shell/modewindow.h"
#include "shell/textlimit.h"
#include "shell/twips.h"
#include "tournaments/advanced.h"
#include "tournaments/schedulerules.h"
#include "tournaments/tournamentstore.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using keyrules::Rule;

// Design size in twips, passed to modewindow::place.
constexpr int kDesignWidth = 7560;
constexpr int kDesignHeight = 6045;

// Left column: captions, then fields; right column likewise.
constexpr int kCaptionLeft = 120;
// Left captions end at 120 + 1500 = 1620 twips, leaving 120 twips before the fields at 1740.
constexpr int kCaptionWidth = 1500;
constexpr int kFieldLeft = 1740;
constexpr int kFieldWidth = 2880;
constexpr int kRightCaption = 4740;
constexpr int kRightField = 5820;
constexpr int kRightWidth = 1620;
constexpr int kButtonTop = 5130;
constexpr int kButtonWidth = 1905;

int row(int i)
{
    return 120 + i * 315;
}

QString title()
{
    return QStringLiteral("Tournament Details");
}

// Stored colours are kept per mode, so add and update windows can differ.
modecolour::Mode colourMode(SchedDtl::Mode mode)
{
    return mode == SchedDtl::Mode::Add ? modecolour::Mode::Add : modecolour::Mode::Update;
}

} // namespace

// The QMainWindow base gets no parent; opener is only handed to modewindow::place.
SchedDtl::SchedDtl(Mode mode, AppContext& ctx, QWidget* opener) : mode_(mode), ctx_(ctx)
{
    setObjectName(QStringLiteral("SchedDtl"));
    setWindowTitle(title());
    setFont(twips::designFont(8.25));
    // A default colour dialog is installed; setColourPicker can replace it.
    picker_ = modewindow::colourDialog(this);

    buildControls();
    buildMenus();
    geometry_ = modewindow::place(this, ctx_, opener, kDesignHeight, kDesignWidth);

    // A colour stored for this mode is applied before any field is filled.
    if (const auto stored = modewindow::storedColour(*ctx_.settings, colourMode(mode_)))
        paint(*stored);
    if (mode_ == Mode::Add) {
        fillClubDefaults();
    } else if (!loadRecord()) {
        findChild<QPushButton*>(QStringLiteral("Command1"))->setEnabled(false);
        QTimer::singleShot(0, this, &QWidget::close);
    }
    // The first field created is EF_TournamentName, so focus starts on the rodeo name.
    fields_.first()->setFocus();
}

// Captions are right-aligned, word-wrapped and collected in captions_ so paint can recolour them.
QLabel* SchedDtl::caption(const char* name, const QString& text, int left, int top, int width,
                          int height)
{
    auto* l = new QLabel(text, centralWidget());
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setWordWrap(true);
    l->setAutoFillBackground(true);
    // The 15-twip drop centres the default 255-twip caption against a 285-twip field: (285 - 255)
    // / 2 = 15.
    twips::place(l, left, top + 15, width, height);
    captions_.append(l);
    return l;
}

RuleEdit* SchedDtl::field(const char* name, int maxLength, int left, int top, int width)
{
    auto* e = new RuleEdit(centralWidget());
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    twips::place(e, left, top, width, 285);
    // A refused keystroke always beeps; a message box follows only for rules schedulerules gives
    // text for.
    connect(e, &RuleEdit::refused, this, [this](Rule rule) {
        ctx_.prompter->beep();
        const QString message = schedulerules::refusalMessage(rule);
        if (!message.isEmpty())
            ctx_.prompter->tell(message, title());
    });
    // fields_ keeps creation order; its first entry takes focus and clearFields empties every
    // entry.
    fields_.append(e);
    return e;
}

QPlainTextEdit* SchedDtl::lines(const char* name, int maxLength, int top, int height)
{
    auto* e = new QPlainTextEdit(centralWidget());
    e->setObjectName(QLatin1String(name));
    // Tab moves focus instead of typing a tab character.
    e->setTabChangesFocus(true);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Multi-line boxes run from the field column to 7440 twips, 5700 wide.
    twips::place(e, kFieldLeft, top, 7440 - kFieldLeft, height);
    // limitTextLength takes over the length limit, since QPlainTextEdit has no maxLength of its
    // own.
    limitTextLength(e, maxLength, *ctx_.prompter);
    return e;
}

void SchedDtl::buildControls()
{
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    canvas->setAutoFillBackground(true);
    setCentralWidget(canvas);

    const auto left = [this](int i, const char* label, const QString& text) {
        caption(label, text, kCaptionLeft, row(i), kCaptionWidth);
    };
    left(0, "lblTournamentName", QStringLiteral("Rodeo Name"));
    field("EF_TournamentName", 25, kFieldLeft, row(0), kFieldWidth);
    left(1, "lblTournamentType", QStringLiteral("Rodeo Type"));
    // The types come from schedulerules; index -1 leaves nothing chosen, so an empty type is saved
    // unless the user picks one.
    type_ = new QComboBox(canvas);
    type_->setObjectName(QStringLiteral("Combo1"));
    type_->addItems(schedulerules::tournamentTypes());
    type_->setCurrentIndex(-1);
    twips::place(type_, kFieldLeft, row(1), kFieldWidth, 285);
    left(2, "lblLocation", QStringLiteral("Location"));
    field("EF_Location", 25, kFieldLeft, row(2), kFieldWidth);
    left(3, "lblAddress", QStringLiteral("Address"));
    field("EF_Address1", 30, kFieldLeft, row(3), kFieldWidth);
    field("EF_Address2", 30, kFieldLeft, row(4), kFieldWidth);
    left(5, "lblCity", QStringLiteral("City"));
    field("EF_City", 30, kFieldLeft, row(5), kFieldWidth);
    left(6, "lblState", QStringLiteral("State"));
    field("EF_State", 2, kFieldLeft, row(6), 420);
    left(7, "lblZipCode", QStringLiteral("Zip Code"));
    // Zip code takes five characters under the Digits rule.
    field("EF_ZipCode", 5, kFieldLeft, row(7), 780)->setRule(Rule::Digits);
    left(8, "lblDirector", QStringLiteral("Rodeo Director"));
    field("EF_Director", 30, kFieldLeft, row(8), kFieldWidth);
    left(9, "lblStaff", QStringLiteral("Rodeo Staff"));
    field("EF_Official2", 30, kFieldLeft, row(9), kFieldWidth);
    field("EF_Official3", 30, kFieldLeft, row(10), kFieldWidth);
    left(11, "lblDirections", QStringLiteral("Directions"));
    directions_ = lines("EF_Directions", 100, row(11), 600);
    caption("lblComments", QStringLiteral("Additional Comments"), kCaptionLeft, 4275, kCaptionWidth,
            480);
    comments_ = lines("EF_Comments", 200, 4275, 720);

    const auto right = [this](int i, const char* label, const QString& text) {
        // Right captions end 60 twips before the right fields: 5820 - 60 - 4740 = 1020 twips wide.
        caption(label, text, kRightCaption, row(i), kRightField - 60 - kRightCaption);
    };
    right(0, "lblDate", QStringLiteral("Date"));
    field("EF_Date", 10, kRightField, row(0), kRightWidth)->setRule(Rule::Date);
    right(1, "lblTime", QStringLiteral("Time"));
    field("EF_Time", 5, kRightField, row(1), kRightWidth)->setRule(Rule::Time);
    right(2, "lblEntryFee", QStringLiteral("Entry Fee"));
    field("EF_EntryFee", 10, kRightField, row(2), kRightWidth)->setRule(Rule::Money);
    const char* const prizeNames[] = {"EF_FirstPrize", "EF_SecondPrize", "EF_ThirdPrize"};
    const char* const places[] = {"1st", "2nd", "3rd"};
    for (int i = 0; i < 3; ++i) {
        // The temporary QByteArray lives to the end of the full expression, so constData stays
        // valid through the call; the names come out as lblPlace1 to lblPlace3.
        caption(QByteArray("lblPlace").append(char('1' + i)).constData(), QLatin1String(places[i]),
                kRightCaption, row(3 + i), 420);
        // The word Prize follows the place caption, 1020 - 420 = 600 twips wide, starting at 5160.
        caption(QByteArray("lblPrize").append(char('1' + i)).constData(), QStringLiteral("Prize"),
                kRightCaption + 420, row(3 + i), kRightField - 60 - kRightCaption - 420);
        field(prizeNames[i], 10, kRightField, row(3 + i), kRightWidth)->setRule(Rule::Money);
    }

    // In add mode there is no record to act on, so Advanced Functions is hidden and the other two
    // buttons are spaced differently.
    const bool adding = mode_ == Mode::Add;
    auto* saveButton = new QPushButton(
        adding ? QStringLiteral("Add Tournament") : QStringLiteral("Update Information"), canvas);
    saveButton->setObjectName(QStringLiteral("Command1"));
    auto* advanced = new QPushButton(QStringLiteral("Advanced Functions"), canvas);
    advanced->setObjectName(QStringLiteral("Command3D1"));
    auto* leave =
        new QPushButton(adding ? QStringLiteral("Cancel Add") : QStringLiteral("Exit"), canvas);
    leave->setObjectName(QStringLiteral("Command2"));
    if (adding) {
        twips::place(saveButton, 1198, kButtonTop, kButtonWidth, 495);
        twips::place(leave, 4451, kButtonTop, kButtonWidth, 495);
        advanced->hide();
    } else {
        twips::place(saveButton, 360, kButtonTop, kButtonWidth, 495);
        twips::place(advanced, 2828, kButtonTop, kButtonWidth, 495);
        twips::place(leave, 5295, kButtonTop, kButtonWidth, 495);
    }
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(advanced, &QPushButton::clicked, this, &SchedDtl::openAdvanced);
    connect(leave, &QPushButton::clicked, this, &QWidget::close);
}

void SchedDtl::buildMenus()
{
    QAction* colour = menuBar()->addAction(QStringLiteral("Set &Color"));
    colour->setObjectName(QStringLiteral("mnuColor"));
    connect(colour, &QAction::triggered, this, &SchedDtl::chooseColour);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(QStringLiteral("Help on This Window"), this,
                    [this] { ctx_.help->showContext(helpcontext::kTournamentDetails); })
        ->setObjectName(QStringLiteral("mnuHelpWindow"));
}

// Only the club's name, location, address, staff, directions and comments are copied; type, date,
// time, fee and prizes keep the default record's values.
void SchedDtl::fillClubDefaults()
{
    const ClubDefaults& c = ctx_.state.club;
    TournamentRecord r;
    r.name = c.name;
    r.location = c.location;
    r.address1 = c.address1;
    r.address2 = c.address2;
    r.city = c.city;
    r.state = c.state;
    r.zipCode = c.zipCode;
    // The club director goes into official1 and the two staff entries into official2 and
    // official3.
    r.official1 = c.director;
    r.official2 = c.staff1;
    r.official3 = c.staff2;
    r.directions = c.directions;
    r.comments = c.comments;
    showRecord(r);
}

bool SchedDtl::loadRecord()
{
    // The id is taken once, at opening; a later change of selection does not move this window to
    // another record.
    recordId_ = ctx_.state.tournament.recordId;
    try {
        TournamentStore store(ctx_.state.mainDatabasePath);
        if (const auto record = store.record(recordId_)) {
            // loaded_ is the base that fieldsRecord builds on, so members with no control on the
            // form keep their stored values.
            loaded_ = *record;
            showRecord(loaded_);
            return true;
        }
        // A selected id with no record in the store is reported as no selection.
        ctx_.prompter->tell(QStringLiteral("A Tournament Must Be Selected"), title());
    } catch (const DatabaseError& e) {
        ctx_.prompter->tell(e.message(), title(), Prompter::Icon::Stop);
    }
    return false;
}

void SchedDtl::showRecord(const TournamentRecord& r)
{
    for (const auto& [name, value] : schedulerules::recordFields()) {
        auto* shown = findChild<RuleEdit*>(QLatin1String(name));
        if (!shown)
            continue;
        // registrationFee is shown through feeText; every other field gets its member text
        // unchanged.
        const bool fee = value == &TournamentRecord::registrationFee;
        shown->setText(fee ? schedulerules::feeText(r.*value) : r.*value);
    }
    directions_->setPlainText(r.directions);
    comments_->setPlainText(r.comments);
    // The type must match a list entry exactly, case included; an empty type leaves nothing
    // chosen.
    int index = type_->findText(r.type, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0 && !r.type.isEmpty()) {
        // A type outside the list is shown, so that saving keeps it.
        type_->addItem(r.type);
        index = type_->count() - 1;
    }
    type_->setCurrentIndex(index);
}

TournamentRecord SchedDtl::fieldsRecord() const
{
    // In add mode loaded_ is never assigned, so only what the form holds is saved.
    TournamentRecord r = loaded_;
    for (const auto& [name, value] : schedulerules::recordFields()) {
        if (const auto* edited = findChild<RuleEdit*>(QLatin1String(name)))
            r.*value = edited->text();
    }
    // With no type chosen, currentText is empty.
    r.type = type_->currentText();
    r.directions = directions_->toPlainText();
    r.comments = comments_->toPlainText();
    return r;
}

void SchedDtl::clearFields()
{
    // After a successful add the form is emptied, not refilled with club defaults.
    for (RuleEdit* e : fields_)
        e->clear();
    directions_->clear();
    comments_->clear();
    type_->setCurrentIndex(-1);
}

bool SchedDtl::save()
{
    const TournamentRecord r = fieldsRecord();
    // The checks run against today's date from ctx_.clock; a returned problem is shown and stops
    // the save.
    if (const auto problem = schedulerules::checkSave(r, ctx_.clock->now().date())) {
        using F = schedulerules::Field;
        ctx_.prompter->tell(problem->text, title());
        // Focus goes to the field the problem names; a problem about any other field leaves focus
        // where it is.
        const char* focus = problem->field == F::Name       ? "EF_TournamentName"
                            : problem->field == F::Date     ? "EF_Date"
                            : problem->field == F::Time     ? "EF_Time"
                            : problem->field == F::Location ? "EF_Location"
                            : problem->field == F::City     ? "EF_City"
                                                            : nullptr;
        if (focus)
            findChild<RuleEdit*>(QLatin1String(focus))->setFocus();
        return false;
    }
    try {
        TournamentStore store(ctx_.state.mainDatabasePath);
        if (mode_ == Mode::Add) {
            // Each add is stamped with the current time, and the form is cleared for the next
            // tournament.
            store.add(r, ctx_.clock->now());
            clearFields();
        } else {
            store.update(recordId_, r, ctx_.clock->now());
            // loaded_ takes the saved values, so a second save in the same window builds on them.
            loaded_ = r;
            // The work started from here acts on what was just saved.
            SelectedTournament& selected = ctx_.state.tournament;
            // The shared selection is refreshed from the store only while it still points at this
            // record.
            if (selected.recordId == recordId_) {
                if (const auto saved = store.record(recordId_))
                    selected.record = *saved;
            }
        }
    } catch (const DatabaseError& e) {
        ctx_.prompter->tell(e.message(), title(), Prompter::Icon::Stop);
        return false;
    }
    // After either kind of save, focus returns to the rodeo name.
    fields_.first()->setFocus();
    return true;
}

void SchedDtl::openAdvanced()
{
    auto* advanced = new Advanced(ctx_, this);
    advanced->setAttribute(Qt::WA_DeleteOnClose);
    // workRequested is forwarded signal to signal; the schedule connects it to startWork, which
    // runs the checks.
    connect(advanced, &Advanced::workRequested, this, &SchedDtl::workRequested);
    // It acts for this window, so it goes with it (when HideParent is off both can be open).
    connect(this, &QObject::destroyed, advanced, &QWidget::close);
    advanced->show();
    advanced->raise();
    advanced->activateWindow();
}

void SchedDtl::paint(const QColor& colour)
{
    // colour_ is what backColour returns and where chooseColour starts.
    colour_ = colour;
    const auto paintOne = [&colour](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
    };
    paintOne(this);
    paintOne(centralWidget());
    // Only the window, the canvas and the captions take the colour; value fields and the type box
    // keep their own palettes.
    for (QLabel* l : captions_)
        paintOne(l);
}

void SchedDtl::chooseColour()
{
    // The picker starts from the last painted colour, or from the canvas colour when none was set.
    const QColor start = colour_.isValid() ? colour_ : centralWidget()->palette().window().color();
    // With no picker the chosen colour is invalid; modewindow::keep decides whether to store it,
    // and the window is repainted only when keep returns true.
    const QColor chosen = picker_ ? picker_(start) : QColor();
    if (modewindow::keep(*ctx_.settings, colourMode(mode_), chosen))
        paint(chosen);
}
