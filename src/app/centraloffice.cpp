/*
 * Builds the main window at a fixed design size in twips: a banner, a caption panel, four command
 * buttons and a status line with the program directory, plus Events, Options and Help menus.
 * Captions, enabled event items and the checked option and kind items all come from applyMode.
 * applyMode recomputes the mode from the event-kind flags in the shared program state and runs at
 * start and after every kind choice, refused or not. Option toggles and the kind choice write to
 * the settings store as well as to the state. Each button and menu item opens a work window that
 * deletes itself on close; what the first three buttons open depends on whether the mode is team
 * roping.
 */
#include "app/centraloffice.h"

#include "app/defaultsettings.h"
#include "app/prodinfo.h"
#include "labels/layout.h" // SeLabel holds a pointer to it
#include "labels/mailform.h"
#include "labels/selabel.h"
#include "members/meminfo.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "registration/teamropingreg.h"
#include "results/trresult.h"
#include "sectionscreen/sectionscreen.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/hideparent.h"
#include "shell/settings.h"
#include "shell/twips.h"
#include "teams/teamropingpair.h"
#include "tournaments/checkin.h"
#include "tournaments/prereg.h"
#include "tournaments/schedule.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Design size of the Central Office, in twips.
constexpr int kDesignWidth = 7335;
constexpr int kDesignHeight = 5880;

// Makes a named child label in the design font at the given point size.
QLabel* label(QWidget* parent, const QString& name, const QString& text, double points)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(twips::designFont(points));
    return l;
}

// A raised panel; callers that need a sunken one change the shadow afterwards.
QFrame* panel(QWidget* parent, const QString& name)
{
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    return p;
}

} // namespace

CentralOffice::CentralOffice(AppContext& ctx) : ctx_(ctx)
{
    setObjectName(QStringLiteral("Rodeo"));
    // Closing the main window also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(twips::designFont(8.25));
    buildControls();
    buildMenus();
    // resizeWindow takes height before width, while the canvas resize below takes width first.
    twips::resizeWindow(this, kDesignHeight, kDesignWidth);
    centralWidget()->resize(twips::toPixels(kDesignWidth), twips::toPixels(kDesignHeight));

    // The geometry service needs the built canvas, so it comes after the controls; record runs on
    // every start here, while the work windows call load instead.
    geometry_ = new FormGeometry(this, centralWidget(), ctx_, QStringLiteral("Rodeo"));
    geometry_->record(); // the Central Office records at every start
    version_->setText(QStringLiteral("Version ") + ProdInfo::versionText());
    // applyMode needs the menus and buttons to exist, so it runs after both builders.
    applyMode();
    // With resizing allowed the saved geometry is restored; otherwise the window is centred at its
    // design size.
    if (ctx_.state.allowResize)
        geometry_->restore();
    else
        twips::centreOnScreen(this);
}

void CentralOffice::buildControls()
{
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    setCentralWidget(canvas);

    QFrame* banner = panel(canvas, QStringLiteral("Panel3D1"));
    banner->setStyleSheet(
        QStringLiteral("QFrame#Panel3D1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                       "stop:0 #5a3417, stop:0.55 #a0652c, stop:1 #e3c48d); }"));
    // Coordinates are left, top, width, height in twips; the banner spans the full design width
    // and is 2775 twips tall.
    twips::place(banner, 0, 0, kDesignWidth, 2775);
    QLabel* product = label(canvas, QStringLiteral("lblProduct"), QStringLiteral("Corravin"), 30);
    product->setStyleSheet(QStringLiteral("color: #fff8e8;"));
    twips::place(product, 360, 600, 5400, 900);
    // Left empty here; the constructor fills it with the version text once the controls exist.
    version_ = label(canvas, QStringLiteral("lblBannerVersion"), QString(), 10);
    version_->setStyleSheet(QStringLiteral("color: #fff8e8;"));
    twips::place(version_, 400, 1560, 4000, 360);
    QLabel* tagline =
        label(canvas, QStringLiteral("lblTagline"), QStringLiteral("The rodeo office"), 10);
    tagline->setStyleSheet(QStringLiteral("color: #fff8e8;"));
    twips::place(tagline, 400, 1980, 4000, 360);

    QFrame* left = panel(canvas, QStringLiteral("Panel3D2"));
    twips::place(left, 60, 2850, 4215, 2460);
    title_ = label(left, QStringLiteral("lblTitle"), QStringLiteral("Central Office"), 18);
    twips::place(title_, 120, 120, 3975, 480);
    QLabel* versionTitle =
        label(left, QStringLiteral("lblVersionTitle"), QStringLiteral("Version"), 13.5);
    twips::place(versionTitle, 120, 720, 3975, 420);
    QLabel* contact = label(left, QStringLiteral("lblContact"),
                            QStringLiteral("Brindlecove Software\nRodeo office programs\n"
                                           "Support: see the help file"),
                            8.25);
    contact->setFont(twips::designFont(8.25, false));
    twips::place(contact, 120, 1260, 3975, 1080);

    QFrame* right = panel(canvas, QStringLiteral("Panel3D3"));
    twips::place(right, 4335, 2850, 2940, 2460);
    // The buttons sit 585 twips apart, each 495 tall: the first at 120, the fourth at 120 + 3 ×
    // 585 = 1875.
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(right);
        button->setObjectName(QStringLiteral("Command3D%1").arg(i + 1));
        button->setFont(twips::designFont(8.25));
        twips::place(button, 70, 120 + i * 585, 2800, 495);
        buttons_[i] = button;
    }
    // Captions come from applyMode; only the fourth button's action is fixed, closing the window.
    connect(buttons_[0], &QPushButton::clicked, this, &CentralOffice::openFirst);
    connect(buttons_[1], &QPushButton::clicked, this, &CentralOffice::openSecond);
    connect(buttons_[2], &QPushButton::clicked, this, &CentralOffice::openThird);
    connect(buttons_[3], &QPushButton::clicked, this, &QWidget::close);

    QFrame* status = panel(canvas, QStringLiteral("Panel3D4"));
    status->setFrameShadow(QFrame::Sunken);
    twips::place(status, 0, 5400, kDesignWidth, 480);
    QLabel* statusText = label(status, QStringLiteral("lblStatus"), QString(), 8.25);
    statusText->setFont(twips::designFont(8.25, false));
    statusText->setText(ctx_.state.programDirectory);
    twips::place(statusText, 120, 90, 7000, 300);
}

void CentralOffice::buildMenus()
{
    eventsMenu_ = menuBar()->addMenu(QStringLiteral("&Events"));
    eventsMenu_->setObjectName(QStringLiteral("mnuEvents"));
    const QStringList kinds = OfficeMode::eventKindCaptions();
    // One menu item per event kind, in the order of the captions list, which must hold at least
    // kEventKinds entries.
    for (int i = 0; i < OfficeMode::kEventKinds; ++i) {
        eventItems_[i] = eventsMenu_->addAction(kinds[i]);
        eventItems_[i]->setObjectName(QStringLiteral("mnuEventsItem%1").arg(i + 1));
    }

    optionsMenu_ = menuBar()->addMenu(QStringLiteral("&Options"));
    optionsMenu_->setObjectName(QStringLiteral("mnuOptions"));
    const QStringList options = {QStringLiteral("Hide Parent"), QStringLiteral("Confirm Delete"),
                                 QStringLiteral("Allow Resize")};
    for (int i = 0; i < 3; ++i) {
        optionItems_[i] = optionsMenu_->addAction(options[i]);
        optionItems_[i]->setObjectName(QStringLiteral("mnuOptionsItem%1").arg(i));
        optionItems_[i]->setCheckable(true);
        // The captured index is the one toggleOption uses to pick both the flag and the settings
        // name.
        connect(optionItems_[i], &QAction::triggered, this, [this, i] { toggleOption(i); });
    }
    QMenu* kindMenu = optionsMenu_->addMenu(QStringLiteral("Installation Kind"));
    kindMenu->setObjectName(QStringLiteral("mnuInstallationKind"));
    const struct {
        const char* name;
        const char* caption;
        OfficeMode::Kind kind;
    } kindItems[2] = {{"mnuKindTeamRoping", "Team Roping", OfficeMode::Kind::TeamRoping},
                      {"mnuKindTournament", "Tournament Mode", OfficeMode::Kind::Tournament}};
    for (int i = 0; i < 2; ++i) {
        kindItems_[i] = kindMenu->addAction(QLatin1String(kindItems[i].caption));
        kindItems_[i]->setObjectName(QLatin1String(kindItems[i].name));
        kindItems_[i]->setCheckable(true);
        const OfficeMode::Kind kind = kindItems[i].kind;
        connect(kindItems_[i], &QAction::triggered, this, [this, kind] { chooseKind(kind); });
    }
    QAction* defaults = optionsMenu_->addAction(QStringLiteral("Default Settings"));
    defaults->setObjectName(QStringLiteral("Defaults"));
    connect(defaults, &QAction::triggered, this, &CentralOffice::openDefaults);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelpSubjects"));
    QAction* contents = help->addAction(QStringLiteral("Help Contents"));
    contents->setObjectName(QStringLiteral("mnuHelp"));
    // The help viewer is reached through the context when the item is triggered; runProgram resets
    // it after the event loop ends.
    connect(contents, &QAction::triggered, this, [this] { ctx_.help->showContents(); });
    QAction* about = help->addAction(QStringLiteral("About Corravin"));
    about->setObjectName(QStringLiteral("mnuProdInfo"));
    connect(about, &QAction::triggered, this, &CentralOffice::openProductInfo);
}

void CentralOffice::applyMode()
{
    // The mode comes only from the stored event-kind flags, and the active event it picks is
    // written back into the shared state.
    mode_ = OfficeMode::fromFlags(ctx_.state.eventKinds);
    ctx_.state.activeEvent = mode_.activeEvent;
    eventsMenu_->menuAction()->setVisible(mode_.eventsMenuVisible);
    for (int i = 0; i < OfficeMode::kEventKinds; ++i)
        eventItems_[i]->setEnabled(mode_.eventEnabled[i]);
    setWindowTitle(mode_.caption);
    title_->setText(mode_.title);
    for (int i = 0; i < 4; ++i)
        buttons_[i]->setText(mode_.buttons[i]);
    // Same order as the option items: hide parent, confirm delete, allow resize.
    const bool flags[3] = {ctx_.state.hideParent, ctx_.state.confirmDelete, ctx_.state.allowResize};
    for (int i = 0; i < 3; ++i)
        optionItems_[i]->setChecked(flags[i]);
    const OfficeMode::Kind kind = OfficeMode::kindOf(ctx_.state.eventKinds);
    kindItems_[0]->setChecked(kind == OfficeMode::Kind::TeamRoping);
    kindItems_[1]->setChecked(kind == OfficeMode::Kind::Tournament);
}

void CentralOffice::chooseKind(OfficeMode::Kind kind)
{
    // Choosing the kind already in force asks nothing; applyMode re-checks the item, which
    // triggering a checked item had unchecked.
    if (OfficeMode::kindOf(ctx_.state.eventKinds) == kind) {
        applyMode(); // the item stays checked
        return;
    }
    const bool yes =
        ctx_.prompter->ask({OfficeMode::changeQuestion(kind), QStringLiteral("Installation Kind"),
                            Prompter::Icon::Question, Prompter::Buttons::YesNo, 1}) ==
        Prompter::Answer::Yes;
    // A refusal also runs applyMode, so the clicked item's check mark returns to the kind in
    // force.
    if (!yes) {
        applyMode();
        return;
    }
    // The settings are written before anything changes; if the write fails, the windows and the
    // state stay as they were.
    if (!ctx_.settings->write(settings::eventKindsName(), OfficeMode::flagsOf(kind))) {
        ctx_.prompter->tell(QStringLiteral("The installation kind could not be saved in the "
                                           "settings file. The program stays as it is."),
                            QStringLiteral("Installation Kind"), Prompter::Icon::Stop);
        applyMode();
        return;
    }
    // The mode is the installation's: every window of the old one goes.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Every other visible top-level window is closed before the state changes; those opened
        // with delete-on-close are deleted too.
        if (w != this && w->isVisible())
            w->close();
    }
    // The state takes the new flags only after the old windows are gone; applyMode then relabels
    // this window and show brings it up again.
    ctx_.state.eventKinds = OfficeMode::flagsOf(kind);
    applyMode();
    show();
}

void CentralOffice::toggleOption(int index)
{
    // Settings names in the order of the option items; the third is spelt AllowReSize in the
    // store.
    static const char* const names[3] = {"HideParent", "ConfirmDelete", "AllowReSize"};
    bool* flags[3] = {&ctx_.state.hideParent, &ctx_.state.confirmDelete, &ctx_.state.allowResize};
    // The new value is the opposite of the flag as it stood.
    const bool on = !*flags[index];
    *flags[index] = on;
    // The state and the check mark change whatever this write returns.
    ctx_.settings->write(QLatin1String(names[index]), settings::flagText(on));
    optionItems_[index]->setChecked(on);
}

void CentralOffice::showWorkWindow(QWidget* window)
{
    if (!window)
        return;
    // Every work window deletes itself when closed, and is raised and activated so it comes in
    // front.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
}

void CentralOffice::openFirst()
{
    if (mode_.teamRoping) {
        showWorkWindow(new TeamRopingReg(ctx_, this));
    } else {
        showWorkWindow(new MemInfo(ctx_, this));
    }
}

void CentralOffice::openSecond()
{
    if (mode_.teamRoping) {
        showWorkWindow(new TeamRopingPair(ctx_, this));
    } else {
        // The schedule is a child of this window; each request it sends is answered here by
        // opening the matching window with the opener the schedule supplies.
        auto* schedule = new Schedule(ctx_, this);
        // The other windows of the schedule's work come later; their requests go unanswered.
        connect(schedule, &Schedule::flyersRequested, this,
                [this](QWidget* opener) { MailForm::open(ctx_, opener); });
        connect(schedule, &Schedule::labelsRequested, this,
                [this](QWidget* opener) { SeLabel::open(ctx_, opener); });
        connect(schedule, &Schedule::preRegRequested, this,
                [this](QWidget* opener) { PreReg::open(ctx_, opener); });
        connect(schedule, &Schedule::pairingRequested, this,
                [this](QWidget* opener) { SecDefs::open(ctx_, opener); });
        connect(schedule, &Schedule::checkInRequested, this,
                [this](QWidget* opener) { CheckIn::open(ctx_, opener); });
        showWorkWindow(schedule);
    }
}

void CentralOffice::openThird()
{
    if (mode_.teamRoping)
        showWorkWindow(new TRResult(ctx_, this));
    // "Reporting" does nothing in tournament mode.
}

void CentralOffice::openDefaults()
{
    // Each trigger creates a new window with this one as opener, so repeated clicks give several
    // copies.
    showWorkWindow(new DfltOpts(ctx_, this));
}

void CentralOffice::openProductInfo()
{
    showWorkWindow(new ProdInfo(ctx_, this));
}
