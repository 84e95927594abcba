/*
 * Report windows of the section screen that show a table, redraw it when their choices change, and
 * print or export it. SectionReport is the base. It holds the table, the Print, Export and Close
 * buttons, and the error reporting. Derived windows supply current() for the table and
 * printCurrent() for paper, and call finishLayout once their own choices row is built.
 * TeamStandings picks one section or all of them and a team size kept in the section settings;
 * WallPairings picks sections by check boxes and a round. Each open() builds its window through
 * showMade, which tells a DatabaseError and returns null instead of showing anything.
 */
#include "sectionscreen/sectionreports.h"

#include "sectionscreen/sectionoutputs.h"
#include "shell/appcontext.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/teamstandings.h"
#include "tournamentreports/wallpairings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Read fresh on every call, so captions and choices follow a renamed section.
QString sectionTitle(Database& db, int section)
{
    SectionSettings settings(db);
    return settings.read(SectionSettings::sectionValue(section, QStringLiteral(" Title")))
        .trimmed();
}

// The button gets no parent here; Qt reparents it when its layout is installed under the dialog.
QPushButton* addButton(QBoxLayout* row, const QString& text, const QString& name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
}

} // namespace

// ---- SectionReport ------------------------------------------------------------------------

SectionReport::SectionReport(AppContext& ctx, Database& db, QWidget* parent, const QString& name)
    : QDialog(parent), ctx_(ctx), db_(db)
{
    setObjectName(name);
    // Windows delete themselves when closed, so a pointer returned by open() dangles once its
    // window is closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Must run once, after the derived constructor has built its choices row and before the first
// refresh, because showTable writes to table_, which is made here. Child names derive from the
// window's, e.g. "TeamStandingsTable".
void SectionReport::finishLayout(QLayout* choices)
{
    table_ = new QTableWidget(this);
    table_->setObjectName(objectName() + QStringLiteral("Table"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setAlternatingRowColors(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString name = objectName();
    connect(addButton(buttons, QStringLiteral("&Print"), name + QStringLiteral("Print")),
            &QPushButton::clicked, this, &SectionReport::print);
    connect(addButton(buttons, QStringLiteral("&Export..."), name + QStringLiteral("Export")),
            &QPushButton::clicked, this, &SectionReport::exportTable);
    connect(addButton(buttons, QStringLiteral("Close"), name + QStringLiteral("Close")),
            &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    resize(860, 520);
}

void SectionReport::showTable(const ExportTable& table)
{
    // clear() drops the old items and headers; rows shorter than the headers leave their last
    // cells empty.
    table_->clear();
    table_->setColumnCount(int(table.headers.size()));
    table_->setHorizontalHeaderLabels(table.headers);
    table_->setRowCount(int(table.rows.size()));
    for (int r = 0; r < int(table.rows.size()); ++r) {
        const QStringList& row = table.rows[r];
        for (int c = 0; c < int(row.size()); ++c)
            table_->setItem(r, c, new QTableWidgetItem(row[c]));
    }
    table_->resizeColumnsToContents();
}

void SectionReport::tellFailure(const QString& text)
{
    ctx_.prompter->tell(text, windowTitle(), Prompter::Icon::Stop);
}

// Prefixes the trimmed tournament name, e.g. "Open" and "Round 2" give "Open - Round 2"; with no
// name only the caption remains.
QString SectionReport::pageTitle(const QString& caption) const
{
    const QString tournament = ctx_.state.tournament.record.name.trimmed();
    return tournament.isEmpty() ? caption : tournament + QStringLiteral(" - ") + caption;
}

void SectionReport::print()
{
    try {
        printCurrent();
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
}

void SectionReport::exportTable()
{
    try {
        // Reads a fresh table rather than the one on screen, so the export matches what the
        // database holds now.
        const ExportTable table = current();
        exporter_.run(this, *ctx_.prompter, windowTitle(),
                      tableexport::fileNameFor(pageTitle(table.caption), QStringLiteral(".html")),
                      pageTitle(table.caption), {table});
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
}

// Construction reads the database, so make() runs inside the try; on failure the message is told
// and null is returned, which the open() casts pass on as null.
SectionReport* SectionReport::showMade(AppContext& ctx, const std::function<SectionReport*()>& make)
{
    SectionReport* window = nullptr;
    try {
        window = make();
    } catch (const DatabaseError& e) {
        ctx.prompter->tell(e.message(), QStringLiteral("Corravin"), Prompter::Icon::Stop);
        return nullptr;
    }
    window->show();
    window->raise();
    return window;
}

// ---- TeamStandings ------------------------------------------------------------------------

TeamStandings* TeamStandings::open(AppContext& ctx, Database& db, int sections, QWidget* parent)
{
    return static_cast<TeamStandings*>(
        showMade(ctx, [&] { return new TeamStandings(ctx, db, sections, parent); }));
}

TeamStandings::TeamStandings(AppContext& ctx, Database& db, int sections, QWidget* parent)
    : SectionReport(ctx, db, parent, QStringLiteral("TeamStandings"))
{
    // At least one section, so the box always offers a real section beside "All Sections".
    sections_ = std::max(1, sections);
    setWindowTitle(QStringLiteral("Team Standings"));
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("TeamSection"));
    for (int s = 1; s <= sections_; ++s)
        choice_->addItem(QStringLiteral("Section %1: %2").arg(s).arg(sectionTitle(db, s)), s);
    // Data 0 stands for every section, as choose() and chosenSections() read it.
    choice_->addItem(QStringLiteral("All Sections"), 0);
    size_ = new QSpinBox(this);
    size_->setObjectName(QStringLiteral("TeamSize"));
    size_->setRange(1, teamstandings::kMaxTeamSize);
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Teams of")));
    choices->addWidget(choice_);
    choices->addSpacing(24);
    choices->addWidget(new QLabel(QStringLiteral("Best scores counted")));
    choices->addWidget(size_);
    choices->addStretch();
    finishLayout(choices);
    // activated fires only on the operator's pick, not on setCurrentIndex, so choose() setting the
    // index does not call itself again.
    connect(choice_, &QComboBox::activated, this,
            [this](int index) { choose(choice_->itemData(index).toInt()); });
    connect(size_, &QSpinBox::valueChanged, this, &TeamStandings::setTeamSize);
    // Starts on section 1, which loads its team size and draws the first table.
    choose(1);
}

void TeamStandings::choose(int section)
{
    // Clamped to 0..sections_, e.g. 7 with 4 sections becomes 4.
    section_ = std::clamp(section, 0, sections_);
    choice_->setCurrentIndex(choice_->findData(section_));
    try {
        SectionSettings settings(db_);
        // The blocker keeps the new value from reaching setTeamSize and writing back what was just
        // read.
        const QSignalBlocker quiet(size_);
        size_->setValue(teamstandings::teamSize(settings, section_));
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
    // Redraws even when the size could not be read.
    refresh();
}

// Writes the size for the chosen section, where 0 means all. It can also be called directly;
// setting the box under a blocker shows the size without re-entering this slot.
void TeamStandings::setTeamSize(int size)
{
    try {
        SectionSettings settings(db_);
        teamstandings::writeTeamSize(settings, section_, size);
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
    const QSignalBlocker quiet(size_);
    size_->setValue(size);
    refresh();
}

std::vector<int> TeamStandings::chosenSections() const
{
    // 0 expands to every section, e.g. 3 sections gives {1, 2, 3}.
    if (section_ > 0)
        return {section_};
    std::vector<int> all;
    for (int s = 1; s <= sections_; ++s)
        all.push_back(s);
    return all;
}

QString TeamStandings::caption() const
{
    return section_ > 0 ? QStringLiteral("Team Standings ") + sectionTitle(db_, section_)
                        : QStringLiteral("Team Standings All Sections");
}

ExportTable TeamStandings::current()
{
    // Teams are ranked with the size in the box; the last argument marks the all-sections view.
    return teamstandings::table(
        teamstandings::rank(teamstandings::members(db_, chosenSections()), size_->value()),
        caption(), section_ == 0);
}

void TeamStandings::refresh()
{
    try {
        showTable(current());
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
}

void TeamStandings::printCurrent()
{
    // Ranks again from the database rather than reusing the shown table; errors rise to print(),
    // which tells them.
    const auto teams =
        teamstandings::rank(teamstandings::members(db_, chosenSections()), size_->value());
    tournamentprint::Heading heading = printHeading(ctx_);
    heading.title =
        QStringLiteral("Team Standings - ") +
        (section_ > 0 ? tournamentprint::sectionName(section_, sectionTitle(db_, section_))
                      : QStringLiteral("All Sections"));
    auto printer =
        ctx_.printing->open(tournamentprint::jobTitle(heading.tournament, heading.title));
    teamstandings::print(*printer, heading, teams, section_ == 0);
}

// ---- WallPairings -------------------------------------------------------------------------

WallPairings* WallPairings::open(AppContext& ctx, Database& db, int sections, QWidget* parent)
{
    return static_cast<WallPairings*>(
        showMade(ctx, [&] { return new WallPairings(ctx, db, sections, parent); }));
}

WallPairings::WallPairings(AppContext& ctx, Database& db, int sections, QWidget* parent)
    : SectionReport(ctx, db, parent, QStringLiteral("WallPairings"))
{
    sections_ = std::max(1, sections);
    setWindowTitle(QStringLiteral("Wall Pairings by Name"));
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Sections")));
    // One check box per section, in section order, each redrawing the table when toggled.
    for (int s = 1; s <= sections_; ++s) {
        auto* box = new QCheckBox(QStringLiteral("%1: %2").arg(s).arg(sectionTitle(db, s)), this);
        box->setObjectName(QStringLiteral("WallSection_%1").arg(s));
        // Checked before the connection is made, so no refresh runs before table_ exists.
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &WallPairings::refresh);
        choices->addWidget(box);
        chosen_.push_back(box);
    }
    choices->addSpacing(24);
    choices->addWidget(new QLabel(QStringLiteral("Round")));
    round_ = new QSpinBox(this);
    round_->setObjectName(QStringLiteral("WallRound"));
    // These defaults stand if the database read fails, so the window still opens, on round 1.
    int rounds = 1;
    int latest = 1;
    try {
        rounds = std::max(1, tournamentdatabase::roundsWithFields(db));
        latest = wallpairings::latestPairedRound(db, chosenSections());
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
    round_->setRange(1, rounds);
    // Starts on the latest paired round of the checked sections, held within the range.
    round_->setValue(std::min(latest, rounds));
    // Connected only after the first setValue, since an earlier refresh would reach a table_ not
    // yet made.
    connect(round_, &QSpinBox::valueChanged, this, &WallPairings::refresh);
    choices->addWidget(round_);
    choices->addStretch();
    finishLayout(choices);
    refresh();
}

void WallPairings::setSectionChosen(int section, bool on)
{
    // Sections outside 1..sections are ignored; an actual change of state redraws through the
    // box's signal.
    if (section >= 1 && section <= int(chosen_.size()))
        chosen_[size_t(section - 1)]->setChecked(on);
}

void WallPairings::setRound(int round)
{
    // The spin box holds the value within its range; a change redraws through valueChanged.
    round_->setValue(round);
}

std::vector<int> WallPairings::chosenSections() const
{
    // Box i is section i + 1; with nothing checked the list is empty.
    std::vector<int> sections;
    for (size_t i = 0; i < chosen_.size(); ++i)
        if (chosen_[i]->isChecked())
            sections.push_back(int(i) + 1);
    return sections;
}

QString WallPairings::caption() const
{
    return QStringLiteral("Pairings by Name Round %1").arg(round_->value());
}

ExportTable WallPairings::current()
{
    return wallpairings::table(wallpairings::rows(db_, chosenSections(), round_->value()),
                               caption());
}

void WallPairings::refresh()
{
    try {
        showTable(current());
    } catch (const DatabaseError& e) {
        tellFailure(e.message());
    }
}

void WallPairings::printCurrent()
{
    const auto rows = wallpairings::rows(db_, chosenSections(), round_->value());
    tournamentprint::Heading heading = printHeading(ctx_);
    // The heading names only the checked sections, joined by commas after "Pairings by Name -
    // Round N - ".
    QStringList sections;
    for (const int s : chosenSections())
        sections << tournamentprint::sectionName(s, sectionTitle(db_, s));
    heading.title = QStringLiteral("Pairings by Name - Round %1 - ").arg(round_->value()) +
                    sections.join(QStringLiteral(", "));
    auto printer =
        ctx_.printing->open(tournamentprint::jobTitle(heading.tournament, heading.title));
    wallpairings::print(*printer, heading, rows);
}
