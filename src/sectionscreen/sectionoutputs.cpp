/*
 * Builds the crosstable and export actions of the section screen's File menu and carries each one
 * out. Each action asks for a section through the screen's askSection callback and stops on 0. It
 * then reads that section from the database into a text, a table or file bytes, and tells a
 * DatabaseError through the prompter instead of writing anything. Tables for the web or CSV go
 * through the ExportChooser. The report file's path comes from chooseReportFile, which starts as
 * askForReportFile and may be replaced. titleOf and suggested give every output a fallback title
 * and a default file name.
 */
#include "sectionscreen/sectionoutputs.h"

#include "shell/appcontext.h"
#include "tournamentreports/crosstable.h"
#include "tournamentreports/sectiontables.h"
#include "tournamentreports/trfreport.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Default chooser for the report file's path: a save dialog filtered to .trf and .txt. An empty
// result means the operator cancelled.
QString askForReportFile(QWidget* parent, const QString& title, const QString& suggestedName)
{
    // The program asks about replacing a file itself, once, through the prompter.
    QString path = QFileDialog::getSaveFileName(
        parent, title, suggestedName, QStringLiteral("Tournament report file (*.trf *.txt)"),
        nullptr, QFileDialog::DontConfirmOverwrite);
    // A name with no suffix gets .trf, e.g. "spring" becomes "spring.trf", while "spring.txt" is
    // kept; the empty check keeps a cancelled dialog empty so callers stop.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".trf");
    return path;
}

} // namespace

// Fills the heading in member order: the trimmed tournament name, an empty second field, the
// held-on text built from the record's date, and today's date from the context clock.
tournamentprint::Heading printHeading(const AppContext& ctx)
{
    const TournamentRecord& record = ctx.state.tournament.record;
    return {
        record.name.trimmed(), {}, tournamentprint::heldOn(record.date), ctx.clock->now().date()};
}

// Parented to the screen's window, so Qt deletes it with that window; chooseReportFile starts as
// the file dialog and may be swapped before an export runs.
SectionOutputs::SectionOutputs(AppContext& ctx, Database& db, Screen screen)
    : QObject(screen.window), chooseReportFile(askForReportFile), ctx_(ctx), db_(db),
      screen_(std::move(screen))
{
}

// Every action is connected to this object, so it runs only while this object lives; the object
// names give each item a fixed handle for lookups.
void SectionOutputs::addTo(QMenu* file)
{
    file->addAction(QStringLiteral("&Crosstable"), this, &SectionOutputs::printCrosstable)
        ->setObjectName(QStringLiteral("mnuCrosstable"));
    file->addAction(QStringLiteral("Crosstable on Scree&n"), this, &SectionOutputs::showCrosstable)
        ->setObjectName(QStringLiteral("mnuCrosstableScreen"));
    QMenu* out = file->addMenu(QStringLiteral("E&xport"));
    out->setObjectName(QStringLiteral("mnuExport"));
    out->addAction(QStringLiteral("&Standings..."), this, &SectionOutputs::exportStandings)
        ->setObjectName(QStringLiteral("mnuExportStandings"));
    out->addAction(QStringLiteral("&Crosstable..."), this, &SectionOutputs::exportCrosstable)
        ->setObjectName(QStringLiteral("mnuExportCrosstable"));
    out->addAction(QStringLiteral("&Pairings of a Round..."), this, &SectionOutputs::exportPairings)
        ->setObjectName(QStringLiteral("mnuExportPairings"));
    out->addAction(QStringLiteral("Tournament &Report File (TRF)..."), this,
                   &SectionOutputs::exportReportFile)
        ->setObjectName(QStringLiteral("mnuExportTrf"));
}

int SectionOutputs::askSection(const QString& work, const QString& question)
{
    return screen_.askSection(work, question);
}

// A blank or whitespace-only title falls back to the number, e.g. section 3 titled "  " gives
// "Section 3".
QString SectionOutputs::titleOf(int section) const
{
    const QString title = screen_.sectionTitle(section).trimmed();
    return title.isEmpty() ? QStringLiteral("Section %1").arg(section) : title;
}

// Turns a title and suffix into a file name through tableexport and resolves it with the state's
// pathOf, for use as the save dialog's default.
QString SectionOutputs::suggested(const QString& title, const QString& suffix) const
{
    return ctx_.state.pathOf(tableexport::fileNameFor(title, suffix));
}

void SectionOutputs::tell(const QString& text)
{
    ctx_.prompter->tell(text, QStringLiteral("Corravin"), Prompter::Icon::Stop);
}

// The text is built before any window exists, so a database error leaves no empty window behind;
// the window is shown modeless and deletes itself on close, so several can stay open.
void SectionOutputs::showCrosstable()
{
    const int section = askSection(QStringLiteral("Crosstable"),
                                   QStringLiteral("Show the crosstable of which section (%1)?"));
    if (section == 0)
        return;
    QStringList lines;
    try {
        const crosstable::Table table = crosstable::read(db_, section);
        // The heading comes first, then a blank line, so lines.first() below is always the
        // heading.
        lines << crosstable::headingLine(table.rounds) << QString();
        for (const crosstable::Line& line : table.lines)
            lines << crosstable::textLine(table, line);
    } catch (const DatabaseError& e) {
        tell(e.message());
        return;
    }
    auto* window = new QDialog(screen_.window);
    window->setObjectName(QStringLiteral("Crosstable"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Crosstable ") + titleOf(section));
    auto* text = new QPlainTextEdit(lines.join(u'\n'), window);
    text->setObjectName(QStringLiteral("CrosstableText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* close = new QPushButton(QStringLiteral("Close"), window);
    close->setObjectName(QStringLiteral("CrosstableClose"));
    connect(close, &QPushButton::clicked, window, &QDialog::close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(text);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Width is the heading's length plus 4, measured as that many '0' characters in the fixed
    // font, plus 60 pixels; e.g. a 70-character heading sizes for 74 zeros. Height is fixed at
    // 420.
    const int widest = int(lines.first().size()) + 4;
    window->resize(text->fontMetrics().horizontalAdvance(QString(widest, u'0')) + 60, 420);
    window->show();
}

// Prints through the context's printing service under the shared heading; on a DatabaseError the
// message is told and nothing is printed.
void SectionOutputs::printCrosstable()
{
    const int section = askSection(QStringLiteral("Crosstable"),
                                   QStringLiteral("Print the crosstable of which section (%1)?"));
    if (section == 0)
        return;
    try {
        crosstable::print(*ctx_.printing, printHeading(ctx_), db_, section,
                          screen_.sectionTitle(section));
    } catch (const DatabaseError& e) {
        tell(e.message());
    }
}

// Ranking and table building sit inside the try, so a database failure stops before the export
// dialog opens.
void SectionOutputs::exportStandings()
{
    const int section = askSection(QStringLiteral("Export Standings"),
                                   QStringLiteral("Export the standings of which section (%1)?"));
    if (section == 0)
        return;
    const QString title = QStringLiteral("Standings ") + titleOf(section);
    ExportTable table;
    try {
        table = sectiontables::standings(standings::rank(standings::sectionPlayers(db_, section)),
                                         titleOf(section));
    } catch (const DatabaseError& e) {
        tell(e.message());
        return;
    }
    exporter_.run(screen_.window, *ctx_.prompter, QStringLiteral("Export Standings"),
                  suggested(title, QStringLiteral(".html")), title, {table});
}

void SectionOutputs::exportCrosstable()
{
    const int section = askSection(QStringLiteral("Export Crosstable"),
                                   QStringLiteral("Export the crosstable of which section (%1)?"));
    if (section == 0)
        return;
    const QString title = QStringLiteral("Crosstable ") + titleOf(section);
    ExportTable table;
    try {
        table = crosstable::exportTable(crosstable::read(db_, section), titleOf(section));
    } catch (const DatabaseError& e) {
        tell(e.message());
        return;
    }
    exporter_.run(screen_.window, *ctx_.prompter, QStringLiteral("Export Crosstable"),
                  suggested(title, QStringLiteral(".html")), title, {table});
}

// Returns the round to export, or 0 to stop. With no round paired it says so; with only round 1
// paired it asks nothing. Otherwise it offers the last paired round as the default; e.g. with last
// 5 it asks "1 to 5" and rejects 0, 6 or text with a message.
int SectionOutputs::askRound(int section)
{
    const int last = sectiontables::lastPairedRound(db_, section);
    if (last == 0) {
        ctx_.prompter->tell(QStringLiteral("No round of this section has been paired yet."),
                            QStringLiteral("Export Pairings"), Prompter::Icon::Information);
        return 0;
    }
    if (last == 1)
        return 1;
    const QString range = QStringLiteral("1 to %1").arg(last);
    const std::optional<QString> answer = ctx_.prompter->askText(
        QStringLiteral("Export the pairings of which round (%1)?").arg(range),
        QStringLiteral("Export Pairings"), QString::number(last));
    if (!answer)
        return 0;
    bool ok = false;
    const int round = answer->trimmed().toInt(&ok);
    if (!ok || round < 1 || round > last) {
        tell(QStringLiteral("Enter a round number from %1.").arg(range));
        return 0;
    }
    return round;
}

void SectionOutputs::exportPairings()
{
    const int section = askSection(QStringLiteral("Export Pairings"),
                                   QStringLiteral("Export the pairings of which section (%1)?"));
    if (section == 0)
        return;
    int round = 0;
    ExportTable table;
    try {
        // askRound also reads the database, so it stays inside the try together with the table
        // read.
        round = askRound(section);
        if (round == 0)
            return;
        table = sectiontables::pairings(
            db_, section, round, titleOf(section) + QStringLiteral(" - Round %1").arg(round));
    } catch (const DatabaseError& e) {
        tell(e.message());
        return;
    }
    // Built after the try, so it names the round actually chosen; the table's own caption uses " -
    // Round" while this file title uses " Round".
    const QString title =
        QStringLiteral("Pairings ") + titleOf(section) + QStringLiteral(" Round %1").arg(round);
    exporter_.run(screen_.window, *ctx_.prompter, QStringLiteral("Export Pairings"),
                  suggested(title, QStringLiteral(".html")), title, {table});
}

// The file bytes are built before the path is asked, so a database error never opens the file
// dialog.
void SectionOutputs::exportReportFile()
{
    const QString work = QStringLiteral("Export Tournament Report File");
    const int section =
        askSection(work, QStringLiteral("Write the report file of which section (%1)?"));
    if (section == 0)
        return;
    const TournamentRecord& record = ctx_.state.tournament.record;
    const QDate date = trfreport::scheduleDate(record.date);
    // The event name joins the trimmed tournament name and the section title; the same schedule
    // date is passed twice.
    trfreport::Header header{record.name.trimmed() + u' ' + titleOf(section),
                             record.city,
                             date,
                             date,
                             screen_.pairingMethod(),
                             record.official1};
    QByteArray bytes;
    try {
        bytes = trfreport::file(header, crosstable::read(db_, section));
    } catch (const DatabaseError& e) {
        tell(e.message());
        return;
    }
    const QString path = chooseReportFile(
        screen_.window, work,
        suggested(record.name.trimmed() + u' ' + titleOf(section), QStringLiteral(".trf")));
    // An empty path means cancelled; saving, with the prompter for any question, is left to
    // tableexport::save.
    if (!path.isEmpty())
        tableexport::save(path, bytes, *ctx_.prompter, work);
}
