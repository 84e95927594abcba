/*
 * Builds the File, Options and Help menus on the menu bar. `SectionOutputs` is constructed there
 * with callbacks into this window, and `trace_` and the three format actions are created there
 * too; `restoreSettings` later sets their marks. The lockout-avoid and open-sections submenus are
 * rebuilt each time they open, so they list the sections shown at that moment. Option writes catch
 * database errors and tell them. The pairing method is written under a transaction, and a display
 * format change is stored and then reloads the lists.
 */
#include "rounds/attendance.h"
#include "sectionscreen/loadingmessage.h"
#include "sectionscreen/sectioncolumn.h"
#include "sectionscreen/sectiondirector.h"
#include "sectionscreen/sectionoutputs.h"
#include "sectionscreen/sectionreports.h"
#include "sectionscreen/sectionscreen.h"
#include "shell/appcontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

// The section screen's menus, the options they switch and the player menu of its lists.

void SecDefs::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(QStringLiteral("Print &Setup"), this, [this] { ctx_.printing->setup(); })
        ->setObjectName(QStringLiteral("mnuPrintSetup"));
    file->addAction(QStringLiteral("Print Summary &Report"), this, [this] { printSummaryOf(); })
        ->setObjectName(QStringLiteral("mnuPrintSummary"));
    file->addAction(QStringLiteral("S&tandings"), this, [this] { printStandings(); })
        ->setObjectName(QStringLiteral("mnuStandings"));
    file->addAction(QStringLiteral("Standings on Scr&een"), this,
                    [this] {
                        // A cancelled or invalid answer gives 0, and nothing is shown.
                        if (const int section = askSection(QStringLiteral("Standings")))
                            director_->showStandings(section, sectionValue(section, " Title"));
                    })
        ->setObjectName(QStringLiteral("mnuStandingsScreen"));
    // The report is opened for the sections shown now; the returned window is not kept here.
    file->addAction(QStringLiteral("Team Standin&gs..."), this,
                    [this] { TeamStandings::open(ctx_, *db_, sectionCount(), this); })
        ->setObjectName(QStringLiteral("mnuTeamStandings"));
    file->addAction(QStringLiteral("Wall Pairings by &Name..."), this,
                    [this] { WallPairings::open(ctx_, *db_, sectionCount(), this); })
        ->setObjectName(QStringLiteral("mnuWallPairings"));
    // The outputs get this window, a way to ask for a section, a section's title and the current
    // pairing method, then add their own items to File after Wall Pairings.
    outputs_ = new SectionOutputs(
        ctx_, *db_,
        {this, [this](const QString& work, const QString& q) { return askSection(work, q); },
         [this](int section) { return sectionValue(section, " Title"); },
         [this] { return method_->currentText(); }});
    outputs_->addTo(file);
    file->addAction(QStringLiteral("Restore an &Earlier State..."), this,
                    &SecDefs::restoreEarlierState)
        ->setObjectName(QStringLiteral("mnuRestoreState"));
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    trace_ =
        options->addAction(QStringLiteral("&Trace Pairing"), this, &SecDefs::switchTracePairing);
    trace_->setObjectName(QStringLiteral("mnuTracePairing"));
    trace_->setCheckable(true);
    QMenu* format = options->addMenu(QStringLiteral("Section &Display Format"));
    format->setObjectName(QStringLiteral("mnuDisplayFormat"));
    // The two first formats switch to each other; from "By Score" each chooses its own.
    byName_ = format->addAction(QStringLiteral("By &Name"), this, [this] {
        format_ == DisplayFormat::ByScore ? chooseDisplayFormat(DisplayFormat::ByName)
                                          : switchDisplayFormat();
    });
    byName_->setObjectName(QStringLiteral("mnuByName"));
    byRating_ = format->addAction(QStringLiteral("By &Rating and Grade/Player Rank"), this, [this] {
        format_ == DisplayFormat::ByScore ? chooseDisplayFormat(DisplayFormat::ByRatingAndGrade)
                                          : switchDisplayFormat();
    });
    byRating_->setObjectName(QStringLiteral("mnuByRating"));
    byScore_ = format->addAction(QStringLiteral("By &Score"), this,
                                 [this] { chooseDisplayFormat(DisplayFormat::ByScore); });
    byScore_->setObjectName(QStringLiteral("mnuByScore"));
    // Qt flips a checkable action's mark when triggered. Each handler here ends in
    // `chooseDisplayFormat`, whose `showFormatMarks` sets the three marks again from `format_`.
    for (QAction* a : {byName_, byRating_, byScore_})
        a->setCheckable(true);
    options
        ->addAction(QStringLiteral("Correct a &Result..."), this,
                    [this] {
                        if (const int section = askSection(QStringLiteral("Correct a Result")))
                            director_->correctEarlier(section, format_);
                    })
        ->setObjectName(QStringLiteral("mnuCorrectResult"));
    options
        ->addAction(QStringLiteral("Requested &Bye Score..."), this,
                    [this] { director_->chooseRequestedByeScore(sectionCount()); })
        ->setObjectName(QStringLiteral("mnuRequestedByeScore"));
    options
        ->addAction(QStringLiteral("&Pairing Bye Score..."), this,
                    [this] { director_->choosePairingByeScore(sectionCount()); })
        ->setObjectName(QStringLiteral("mnuPairingByeScore"));
    QAction* forfeits = options->addAction(QStringLiteral("Round Robin &Forfeits"));
    forfeits->setObjectName(QStringLiteral("mnuForfeits"));
    forfeits->setCheckable(true);
    // The initial mark comes from section 1's setting and is set before the connection, so it
    // writes nothing; a toggle then applies to every section shown.
    forfeits->setChecked(attendance::forfeitsAbsentGames(*settings_, 1));
    connect(forfeits, &QAction::toggled, this,
            [this](bool on) { director_->setForfeits(sectionCount(), on); });
    QMenu* avoid = options->addMenu(QStringLiteral("School Lockout &Avoided When Possible"));
    avoid->setObjectName(QStringLiteral("mnuLockoutAvoid"));
    // The submenus are refilled on each opening, so sections added or removed since then are
    // listed correctly.
    connect(avoid, &QMenu::aboutToShow, this, [this, avoid] { fillLockoutAvoidMenu(avoid); });
    QMenu* open = options->addMenu(QStringLiteral("&Open Sections"));
    open->setObjectName(QStringLiteral("mnuOpenSection"));
    connect(open, &QMenu::aboutToShow, this, [this, open] { fillOpenMenu(open); });
    QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, [this] { ctx_.help->showContents(); });
}

void SecDefs::showPlayerMenu(QListWidget* list, const QPoint& at)
{
    // A right-click off any item opens no menu.
    QListWidgetItem* item = list->itemAt(at);
    if (item == nullptr)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPlayer"));
    // Each item carries its player's row in `UserRole`, read as a 64-bit number.
    const qint64 row = item->data(Qt::UserRole).toLongLong();
    // The non-placed list offers only late entry; section lists get the director's player items.
    if (list == nonPlacedList_) {
        menu.addAction(QStringLiteral("Enter Late..."), this,
                       [this, row] { director_->enterLate(row); })
            ->setObjectName(QStringLiteral("mnuEnterLate"));
    } else {
        director_->fillPlayerMenu(menu, row);
    }
    menu.exec(list->viewport()->mapToGlobal(at));
}

void SecDefs::writeGlobalFlag(const char* name, bool on)
{
    try {
        settings_->setFlag(QLatin1String(name), on);
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
}

// Stores the chosen method for every section, under one transaction.
void SecDefs::choosePairingMethod()
{
    const QString chosen = method_->currentText();
    try {
        Transaction t(*db_);
        // When `writePairingMethod` returns false, nothing is committed and the buttons are left
        // as they were.
        if (!sectionstate::writePairingMethod(*settings_, chosen, sectionCount()))
            return;
        t.commit();
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
        return;
    }
    // Round Robin clears the lockout box. `setChecked` does not emit `clicked`, so
    // `switchSchoolLockout` does not run and the stored flag is not written here.
    if (chosen == QLatin1String("Round Robin"))
        lockout_->setChecked(false);
    // As after positioning, each section's Pair button is enabled and its Start button disabled.
    for (int i = 1; i <= sectionCount(); ++i) {
        column(i).pair->setEnabled(true);
        column(i).start->setEnabled(false);
    }
}

// One check item per section: schoolmates may meet there when nothing else seats everyone.
void SecDefs::fillLockoutAvoidMenu(QMenu* menu)
{
    // The menu owns these actions, so clearing deletes them and their connections before the items
    // are made again.
    menu->clear();
    for (int i = 1; i <= sectionCount(); ++i) {
        QAction* item = menu->addAction(QStringLiteral("Section %1").arg(i));
        item->setObjectName(QStringLiteral("mnuLockoutAvoid_%1").arg(i));
        item->setCheckable(true);
        try {
            // A failed read stops the filling, so later sections get no item until the menu opens
            // again.
            item->setChecked(sectionstate::lockoutAvoidOnly(*settings_, i));
        } catch (const DatabaseError& e) {
            tellFailure(e.message());
            return;
        }
        // Connected after the initial mark is set, so building the menu writes nothing.
        connect(item, &QAction::toggled, this, [this, i](bool on) {
            try {
                sectionstate::writeLockoutAvoidOnly(*settings_, i, on);
            } catch (const DatabaseError& e) {
                tellFailure(e.message());
            }
        });
    }
}

// One check item per section: an open section takes, when players are positioned, every
// checked-in player whom no other section takes.
void SecDefs::fillOpenMenu(QMenu* menu)
{
    menu->clear();
    for (int i = 1; i <= sectionCount(); ++i) {
        QAction* item = menu->addAction(QStringLiteral("Section %1").arg(i));
        item->setObjectName(QStringLiteral("mnuOpenSection_%1").arg(i));
        item->setCheckable(true);
        // The mark comes from the column's shown state, not from the database.
        item->setChecked(column(i).isOpen());
        connect(item, &QAction::toggled, this, [this, i](bool on) {
            try {
                sectionstate::writeOpen(*settings_, i, on);
            } catch (const DatabaseError& e) {
                tellFailure(e.message());
                return;
            }
            // The column shows the change only once the write succeeded.
            column(i).showOpen(on);
        });
    }
}

void SecDefs::switchSchoolLockout()
{
    // Checking the box under Round Robin is undone and explained, and nothing is stored; any other
    // click stores the box's current state.
    if (lockout_->isChecked() && method_->currentText() == QLatin1String("Round Robin")) {
        lockout_->setChecked(false);
        ctx_.prompter->tell(
            QStringLiteral("In a Round Robin Tournament, All Players Must Play One Another"),
            title(), Prompter::Icon::Information);
        return;
    }
    writeGlobalFlag("School Lockout", lockout_->isChecked());
}

void SecDefs::switchDisplayFormat()
{
    // By Name becomes By Rating and Grade; any other format, By Score included, becomes By Name.
    format_ =
        format_ == DisplayFormat::ByName ? DisplayFormat::ByRatingAndGrade : DisplayFormat::ByName;
    chooseDisplayFormat(format_);
}

void SecDefs::chooseDisplayFormat(DisplayFormat format)
{
    // The format and its marks take effect even if storing it fails, and the lists are reloaded in
    // the new format either way.
    format_ = format;
    showFormatMarks();
    try {
        sectionstate::writeDisplayFormat(*settings_, format_);
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
    wait_->showCentred();
    loadLists();
    wait_->hide();
}

void SecDefs::switchTracePairing()
{
    ctx_.state.printPairingLogic = !ctx_.state.printPairingLogic;
    // The application-wide flag is stored as "-1" for on and "0" for off.
    ctx_.settings->write(QStringLiteral("Print Pairing Logic"),
                         ctx_.state.printPairingLogic ? QStringLiteral("-1") : QStringLiteral("0"));
    trace_->setChecked(ctx_.state.printPairingLogic);
}

void SecDefs::showFormatMarks()
{
    byName_->setChecked(format_ == DisplayFormat::ByName);
    byRating_->setChecked(format_ == DisplayFormat::ByRatingAndGrade);
    byScore_->setChecked(format_ == DisplayFormat::ByScore);
}
