/*
 * Builds and drives one section's column of controls on a shared canvas. build creates each
 * control with its name suffixed by the section number and places it in twips at the column's
 * offset. It records every control in all_, and the destructor deletes them from there. Section 0
 * builds a hidden template that has no signal connections. connectControls turns edits, clicks and
 * menu requests into signals. restore, showLists, showRoundFinished, showNextRound and showOpen
 * set texts, visibility and enabled state from the screen's state. "Pair Players" and "Next Round"
 * share one spot, and "Start Round" and "End Tournament" share another, so these calls show one of
 * each pair.
 */
#include "sectionscreen/sectioncolumn.h"

#include "rounds/placement.h"
#include "sectionscreen/sectiondirector.h"
#include "shell/twips.h"
#include "tournamentdata/sectionstate.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace {

// The list width plus a 120-twip gap: 1575 + 120 = 1695 twips per column.
constexpr int kColumnStep = SectionColumn::kListWidth + 120;

// For example, named("List1", 3) gives "List1_3".
QString named(const char* name, int section)
{
    return QLatin1String(name) + QLatin1Char('_') + QString::number(section);
}

} // namespace

SectionColumn::SectionColumn(QWidget* canvas, int section)
{
    build(canvas, section);
    if (section > 0)
        connectControls();
}

// Deleting a widget also removes it from the canvas's children, so the canvas does not delete it a
// second time.
SectionColumn::~SectionColumn()
{
    qDeleteAll(all_);
}

// Example: section 1 starts at 120 twips, section 2 at 1815, section 3 at 3510.
int SectionColumn::left(int section)
{
    return (section - 1) * kColumnStep + 120;
}

// All three roles are set so that labels, line edits and buttons all take the colour.
void SectionColumn::paintText(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// Data is attached by position: entry k gets rows[k], stored under Qt::UserRole. Entries beyond
// the end of rows carry no record. This is also why the players list is built with sorting off.
void SectionColumn::fillPlayers(QListWidget* list, const QStringList& entries,
                                const std::vector<qint64>& rows)
{
    list->clear();
    list->addItems(entries);
    for (int k = 0; k < list->count() && k < int(rows.size()); ++k)
        list->item(k)->setData(Qt::UserRole, rows[size_t(k)]);
}

void SectionColumn::build(QWidget* canvas, int section)
{
    // The template column 0 is placed where column 1 goes.
    const int x = left(std::max(section, 1));
    // Every control gets its suffixed name and twips rectangle, is shown only for a real section,
    // and is kept in all_ for the destructor.
    auto place = [this, section](QWidget* w, const char* name, int left, int top, int width,
                                 int height) {
        w->setObjectName(named(name, section));
        twips::place(w, left, top, width, height);
        w->setVisible(section > 0);
        all_.append(w);
    };
    auto label = [&](const char* name, const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, canvas);
        place(l, name, left, top, width, 255);
        return l;
    };
    auto list = [&](const char* name, int top, int height, bool sorted) {
        auto* l = new QListWidget(canvas);
        l->setSortingEnabled(sorted);
        place(l, name, x, top, kListWidth, height);
        return l;
    };
    auto button = [&](const char* name, const QString& text, int left, int top, int width,
                      int height) {
        auto* b = new QPushButton(text, canvas);
        place(b, name, left, top, width, height);
        return b;
    };
    auto edit = [&](const char* name, int left, int top, int width, Qt::Alignment align) {
        auto* e = new QLineEdit(canvas);
        e->setAlignment(align);
        place(e, name, left, top, width, 288);
        return e;
    };

    title = edit("Text1", x, 1080, kTitleWidth, Qt::AlignCenter);
    title->setMaxLength(30);
    // The game lists below sit inside the players list's rectangle, 1440 to 4005 twips.
    // showLists(bool, bool) decides which of the two is visible.
    players = list("List1", 1440, 2565, false);
    activeCaption = label("Label8", QStringLiteral("Active Games"), x, 1440, kListWidth);
    activeCaption->setAlignment(Qt::AlignCenter);
    paintText(activeCaption, Qt::blue);
    active = list("List3", 1680, 1005, true);
    doneCaption = label("Label9", QStringLiteral("Completed Games"), x, 2760, kListWidth);
    doneCaption->setAlignment(Qt::AlignCenter);
    paintText(doneCaption, Qt::red);
    done = list("List4", 3000, 1005, true);
    playersCaption = label("Label6", QStringLiteral("Players"), x, 4080, 700);
    count = label("Label7", QString(), x + 720, 4080, 855);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paintText(count, Qt::blue);
    ratingCaption = label("Label2", QStringLiteral("Rating"), x, 4440, 700);
    ratingComparator = button("Command3D3", QStringLiteral("<"), x + 720, 4440, 252, 252);
    rating = edit("Text2", x + kListWidth - 492, 4440, 492, Qt::AlignRight);
    gradeCaption = label("Label4", QStringLiteral("Grade"), x, 4800, 700);
    gradeComparator = button("Command3D4", QStringLiteral("<"), x + 720, 4800, 252, 252);
    grade = edit("Text3", x + kListWidth - 372, 4800, 372, Qt::AlignRight);
    // Next takes the same rectangle as Pair, and End the same as Start.
    pair = button("Command3D2", QStringLiteral("Pair Players"), x, 5160, kTitleWidth, 372);
    next = button("Command3D7", QStringLiteral("Next Round"), x, 5160, kTitleWidth, 372);
    start = button("Command3D6", QStringLiteral("Start Round 1"), x, 5640, kTitleWidth, 372);
    end = button("Command3D8", QStringLiteral("End Tournament"), x, 5640, kTitleWidth, 372);
}

// Each setting signal carries a suffix beginning with a space, the same form SectionDirector
// passes to SectionSettings::sectionValue. Only the active list answers Enter, through
// SectionDirector::takeEnter; the completed list answers clicks only.
void SectionColumn::connectControls()
{
    connect(title, &QLineEdit::textEdited, this,
            [this](const QString& text) { Q_EMIT settingEdited(QStringLiteral(" Title"), text); });
    connect(rating, &QLineEdit::textEdited, this, [this](const QString& text) {
        Q_EMIT settingEdited(QStringLiteral(" Rating Value"), text);
    });
    connect(grade, &QLineEdit::textEdited, this, [this](const QString& text) {
        Q_EMIT settingEdited(QStringLiteral(" Grade Value"), text);
    });
    connect(ratingComparator, &QPushButton::clicked, this, [this] { cycleComparator(false); });
    connect(gradeComparator, &QPushButton::clicked, this, [this] { cycleComparator(true); });
    connect(pair, &QPushButton::clicked, this, &SectionColumn::pairClicked);
    connect(start, &QPushButton::clicked, this, &SectionColumn::startClicked);
    connect(next, &QPushButton::clicked, this, &SectionColumn::nextClicked);
    connect(end, &QPushButton::clicked, this, &SectionColumn::endClicked);
    connect(active, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT activeGameChosen(item->text()); });
    SectionDirector::takeEnter(active,
                               [this](const QString& entry) { Q_EMIT activeGameChosen(entry); });
    connect(done, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT completedGameChosen(item->text()); });
    // The menu request carries a point in the players list's own coordinates.
    players->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(players, &QListWidget::customContextMenuRequested, this,
            &SectionColumn::playerMenuRequested);
}

// The rating comparator toggles between "<" and ">". The grade comparator cycles "<", "=", ">" and
// back to "<". Any other text becomes "<". The new text is emitted as the setting.
void SectionColumn::cycleComparator(bool byGrade)
{
    QPushButton* b = byGrade ? gradeComparator : ratingComparator;
    const QString now = b->text();
    QString next;
    if (byGrade)
        next = now == QLatin1String("<")   ? QStringLiteral("=")
               : now == QLatin1String("=") ? QStringLiteral(">")
                                           : QStringLiteral("<");
    else
        next = now == QLatin1String("<") ? QStringLiteral(">") : QStringLiteral("<");
    b->setText(next);
    Q_EMIT settingEdited(
        byGrade ? QStringLiteral(" Grade Comparator") : QStringLiteral(" Rating Comparator"), next);
}

// Stored comparators that this column cannot show are displayed as "<". When Next is visible, Pair
// is hidden; when End is visible, Start is hidden. The count is cleared until showLists fills it.
void SectionColumn::restore(const SectionState& s)
{
    title->setText(s.title);
    rating->setText(s.criteria.ratingValue);
    grade->setText(s.criteria.gradeValue);
    const QString& ratingBy = s.criteria.ratingComparator;
    ratingComparator->setText(ratingBy == QLatin1String(">") ? ratingBy : QStringLiteral("<"));
    const QString& gradeBy = s.criteria.gradeComparator;
    gradeComparator->setText(gradeBy == QLatin1String("=") || gradeBy == QLatin1String(">")
                                 ? gradeBy
                                 : QStringLiteral("<"));
    start->setText(QStringLiteral("Start Round ") + QString::number(s.currentRound));
    pair->setEnabled(s.pair);
    start->setEnabled(s.start);
    next->setVisible(s.nextRoundVisible);
    next->setEnabled(s.nextRoundEnabled);
    pair->setVisible(!s.nextRoundVisible);
    end->setVisible(s.endTournamentVisible);
    end->setEnabled(s.endTournamentEnabled);
    start->setVisible(!s.endTournamentVisible);
    players->setVisible(s.list1Enabled);
    active->setVisible(s.list3Enabled);
    activeCaption->setVisible(s.list3Enabled);
    done->setVisible(s.list4Enabled);
    doneCaption->setVisible(s.list4Enabled);
    count->clear();
    showOpen(s.criteria.open);
}

// Replaces all three lists. The count shown comes from the loaded lists, not from the number of
// entries.
void SectionColumn::showLists(const placement::SectionList& l)
{
    fillPlayers(players, l.players, l.playerRows);
    active->clear();
    active->addItems(l.activeGames);
    done->clear();
    done->addItems(l.completedGames);
    count->setText(QString::number(l.count));
}

// Changes visibility only and leaves the lists' contents alone.
void SectionColumn::showLists(bool showPlayers, bool games)
{
    players->setVisible(showPlayers);
    for (QWidget* w : {static_cast<QWidget*>(active), static_cast<QWidget*>(activeCaption),
                       static_cast<QWidget*>(done), static_cast<QWidget*>(doneCaption)})
        w->setVisible(games);
}

// Empties and hides the game lists. Next is enabled only when rounds are left, while End is always
// enabled.
void SectionColumn::showRoundFinished(bool roundsLeft)
{
    showLists(true, false);
    active->clear();
    done->clear();
    pair->hide();
    start->hide();
    next->show();
    next->setEnabled(roundsLeft);
    end->show();
    end->setEnabled(true);
}

// Start shows the new round's number but stays disabled until a later call, such as
// enablePairAndStart, turns it on.
void SectionColumn::showNextRound(int round)
{
    start->setText(QStringLiteral("Start Round ") + QString::number(round));
    pair->show();
    pair->setEnabled(true);
    start->show();
    start->setEnabled(false);
    next->hide();
    end->hide();
}

// An open section disables and explains its rating and grade bounds. A closed one re-enables them
// and clears the tip. The title stays editable in both cases and only gets the tip.
void SectionColumn::showOpen(bool open)
{
    open_ = open;
    const QString tip = open ? QStringLiteral("An open section takes every checked-in player "
                                              "whom no other section takes.")
                             : QString();
    for (QWidget* w : {static_cast<QWidget*>(ratingComparator), static_cast<QWidget*>(rating),
                       static_cast<QWidget*>(gradeComparator), static_cast<QWidget*>(grade)}) {
        w->setEnabled(!open);
        w->setToolTip(tip);
    }
    title->setToolTip(tip);
}

void SectionColumn::enablePairAndStart(bool on)
{
    pair->setEnabled(on);
    start->setEnabled(on);
}
