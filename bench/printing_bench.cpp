// Print Results and the run sheet of the largest roping (8,642 teams of 3,800 ropers) into PDF,
// each against a plain QPainter drawing of the same rows on the same printer; and one Enter of
// result posting at that size.
#include "platform/qtprinter.h"
#include "platform/scriptedprompter.h"
#include "platform/textfile.h"
#include "results/resultsprint.h"
#include "results/trresult.h"
#include "shell/appcontext.h"
#include "teams/teamprints.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kTeams = 8642;
constexpr int kRopers = 3800;

// Ropers with first, sometimes middle, and last names of ordinary lengths; a few long enough
// that a team's name must be cut.
QStringList ropers()
{
    static const char* const first[] = {"JOHN", "BOB",     "AL", "CHRISTOPHER", "TY",
                                        "JIM",  "MAXIMUS", "ED", "BARTHOLOMEW", "WADE"};
    static const char* const middle[] = {"", "", "", "LEE", "RAY", "ALEXANDER"};
    static const char* const last[] = {"SMITH", "JOHNSON",     "WILLIAMS", "BROWN",
                                       "JONES", "WORTHINGTON", "GARCIA",   "MCALLISTER",
                                       "DAVIS", "VANDERHOEVEN"};
    // Fixed seeds here and in teams() and ranked() make every run build the same names, teams and
    // times, so the timings compare like with like.
    std::mt19937 gen(9);
    QStringList names;
    for (int i = 0; i < kRopers; ++i) {
        // An empty middle name leaves two spaces between the first and last names, and
        // simplified() closes them, so "JOHN", "" and "SMITH" give "JOHN SMITH".
        names.append(QStringLiteral("%1 %2 %3")
                         .arg(QString::fromLatin1(first[gen() % 10]),
                              QString::fromLatin1(middle[gen() % 6]),
                              QString::fromLatin1(last[gen() % 10]))
                         .simplified());
    }
    return names;
}

TeamList teams()
{
    const QStringList names = ropers();
    std::mt19937 gen(11);
    TeamList list;
    for (int i = 0; i < kTeams; ++i) {
        // The team number gets a leading space, so team 1 becomes " 1". Each entry's rating is 1 +
        // (gen() % 10) / 2.0, from 1 to 5.5 in halves; a draw of 7 gives 4.5. Each name is drawn
        // from all 3,800, so a roper can appear on many teams.
        list.append({u' ' + QString::number(i + 1),
                     entrytext::make(1 + int(gen() % 10) / 2.0, names[int(gen() % kRopers)]),
                     entrytext::make(1 + int(gen() % 10) / 2.0, names[int(gen() % kRopers)])});
    }
    return list;
}

// The final ranking: times of 5 to 30 seconds, penalties now and then, prizes for 30 places.
ResultRows ranked()
{
    ResultRows rows = results::fromTeams(
        teams(), HandicapTable({"0", "0", "0", ".5", "1", "1.5", "2", "2.5", "3", "3.5"}));
    std::mt19937 gen(13);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ResultRow& row = rows[i];
        // gen() % 250 is 0 to 249, and dividing by 10 and adding 5 gives times from 5.0 to 29.9; a
        // draw of 123 gives "17.3".
        row.time = QString::number(5 + int(gen() % 250) / 10.0);
        // About one row in five gets a penalty, since gen() % 5 is 0 for one of its five values.
        row.penalty = gen() % 5 == 0 ? QStringLiteral("5") : QString();
        // The total is worked out only after time and penalty are set, because
        // results::enteredTotal reads the row's entered fields.
        row.total = results::totalText(results::enteredTotal(row));
        // Only the first 30 rows win prizes: row 0 gets $1,000.00 and rows 1 to 29 get $250.00
        // each.
        if (i < 30)
            row.prize = i == 0 ? QStringLiteral("$1,000.00") : QStringLiteral("$250.00");
    }
    return rows;
}

// The printer the program prints with when the machine has none: a PDF of the program
// directory.
struct PdfPrinting {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // Members are built in the order they are declared, so dir and prompter exist before service
    // reads dir.path() and takes prompter.
    QtPrintService service{dir.path() + u'/', prompter};
};

// The plain drawing: the same page frame and rows with QPainter alone, in the same fonts.
class PlainDrawing {
public:
    // Coordinates are in 1/1440 inch, and scale_ turns them into device pixels; at a resolution of
    // 1200, x = 1440 lands at pixel 1200.
    explicit PlainDrawing(const QString& file) : printer_(QPrinter::HighResolution)
    {
        printer_.setPageSize(QPageSize(QPageSize::Letter));
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(file);
        // The page size, format and file name are set first, because begin() opens the output with
        // them.
        painter_.begin(&printer_);
        scale_ = printer_.resolution() / 1440.0;
    }

    void font(double size)
    {
        QFont f(QStringLiteral("Courier New"));
        f.setPointSizeF(size);
        painter_.setFont(f);
    }
    void text(double x, double y, const QString& s)
    {
        // Callers give y as the top of the text, while drawText places text on its baseline, so
        // the font's ascent (in device pixels) is added after scaling.
        painter_.drawText(QPointF(x * scale_, y * scale_ + painter_.fontMetrics().ascent()), s);
    }
    void line(double x1, double y1, double x2, double y2, Qt::PenStyle style = Qt::SolidLine)
    {
        // The pen is 15 units wide, about 1/96 inch, scaled the same way as the coordinates.
        painter_.setPen(QPen(Qt::black, 15 * scale_, style));
        painter_.drawLine(QPointF(x1, y1) * scale_, QPointF(x2, y2) * scale_);
    }
    void head(const QString& event, const QString& roping, const QStringList& headings,
              const QList<double>& xs, const QList<double>& rules)
    {
        font(24);
        text(3000, 720, event);
        font(18);
        text(4000, 1400, roping);
        painter_.setPen(QPen(Qt::black, 15 * scale_));
        // The page frame runs from a half-inch left margin (720) down to 14860, and the column
        // rules below span its full height.
        painter_.drawRect(QRectF(QPointF(720, 2520) * scale_, QPointF(11322, 14860) * scale_));
        font(12);
        // Each heading is placed at the matching entry of xs, so xs needs at least as many entries
        // as headings.
        for (qsizetype i = 0; i < headings.size(); ++i)
            text(xs[i], 2620, headings[i]);
        line(720, 2900, 11322, 2900);
        for (const double x : rules)
            line(x, 2520, x, 14860);
        // The row font is set again at 12 points, because line() changes only the pen, so rows
        // draw in this size.
        font(12);
    }
    // One row: texts at their places and the dotted rule under them.
    void row(int onPage, const QList<double>& xs, const QStringList& texts)
    {
        // Rows start at 3070 and sit 360 units apart, with the dotted rule 300 below each row's
        // top; for onPage 2 the top is 3790 and the rule is at 4090.
        const double top = 3070 + 360.0 * onPage;
        for (qsizetype i = 0; i < texts.size(); ++i)
            text(xs[i], top, texts[i]);
        line(720, top + 300, 11322, top + 300, Qt::DotLine);
    }
    void newPage() { printer_.newPage(); }
    void end() { painter_.end(); }

private:
    QPrinter printer_;
    QPainter painter_;
    double scale_ = 1;
};

void BM_PrintResults(benchmark::State& state)
{
    const ResultRows rows = ranked();
    PdfPrinting printing;
    for (auto _ : state) {
        // A new printer is opened on each pass, so each timed pass covers one whole document, from
        // opening the file to the last page.
        auto printer = printing.service.open(QStringLiteral("Spring Jackpot Results"));
        resultsprint::print(*printer, QStringLiteral("Spring Jackpot"),
                            QStringLiteral("#  8  Roping"), rows);
    }
}

void BM_PlainResults(benchmark::State& state)
{
    const ResultRows rows = ranked();
    QTemporaryDir dir;
    // These are the row texts' x positions; the team name starts at 2100 while its heading sits at
    // 3735.
    const QList<double> xs = {820, 2100, 7290, 8090, 8760, 9470, 10190};
    for (auto _ : state) {
        // The drawing is built inside the loop, so opening the PDF is timed here just as
        // service.open is in BM_PrintResults.
        PlainDrawing plain(dir.filePath(QStringLiteral("plain.pdf")));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Breaking pages after the same number of rows as resultsprint::kTeamsPerPage gives
            // both versions the same page count.
            const int onPage = int(i % resultsprint::kTeamsPerPage);
            if (onPage == 0) {
                // The first page already exists once begin() runs, so a new page is added only
                // before later pages.
                if (i > 0)
                    plain.newPage();
                plain.head(QStringLiteral("Spring Jackpot"), QStringLiteral("#  8  Roping"),
                           {"Team", "TEAM NAME", "Time", "PEN", "HND", "TOT", "PRIZE"},
                           {945, 3735, 7290, 8090, 8760, 9470, 10190},
                           {1980, 7200, 7920, 8640, 9360, 10080});
            }
            const ResultRow& r = rows[i];
            plain.row(onPage, xs,
                      {r.team, r.ropingTeam, r.time, r.penalty, r.handicap, r.total, r.prize});
        }
        plain.end();
    }
}

void BM_PrintRunSheet(benchmark::State& state)
{
    const TeamList list = teams();
    const HandicapTable handicaps({"0", "0", "0", ".5", "1", "1.5", "2", "2.5", "3", "3.5"});
    PdfPrinting printing;
    for (auto _ : state) {
        auto printer = printing.service.open(QStringLiteral("Roping Teams"));
        teamprints::printRunSheet(*printer, QStringLiteral("Spring Jackpot"), 8, list, handicaps);
    }
}

void BM_PlainRunSheet(benchmark::State& state)
{
    const TeamList list = teams();
    const HandicapTable handicaps({"0", "0", "0", ".5", "1", "1.5", "2", "2.5", "3", "3.5"});
    QTemporaryDir dir;
    // Only four texts are drawn per row against seven headings; the handicap text takes the place
    // at 10020.
    const QList<double> xs = {820, 2100, 5340, 10020};
    for (auto _ : state) {
        PlainDrawing plain(dir.filePath(QStringLiteral("plain.pdf")));
        for (qsizetype i = 0; i < list.size(); ++i) {
            const int onPage = int(i % teamprints::kTeamsPerPage);
            if (onPage == 0) {
                if (i > 0)
                    plain.newPage();
                plain.head(QStringLiteral("Spring Jackpot"), QStringLiteral("#  8  Roping"),
                           {"Team", "HEADER", "HEELER", "Time", "PEN", "HND", "TOT"},
                           {945, 3015, 6255, 8550, 9350, 10020, 10730},
                           {1980, 5220, 8460, 9180, 9900, 10620});
            }
            const Team& t = list[i];
            plain.row(onPage, xs,
                      {t.number, entrytext::name(t.header), entrytext::name(t.heeler),
                       teamprints::handicapText(handicaps, t)});
        }
        plain.end();
    }
}

// One Enter in result posting: the entry is written to the go-round's file and shown.
void BM_PostingEnter(benchmark::State& state)
{
    QTemporaryDir dir;
    AppContext ctx;
    ctx.state.programDirectory = dir.path() + u'/';
    ctx.state.event.name = QStringLiteral("Spring Jackpot");
    ctx.state.event.file = QStringLiteral("R$TR001.DAT");
    ctx.state.event.ropingNumber = 8;
    ctx.prompter = std::make_unique<ScriptedPrompter>();
    ctx.help = std::make_unique<RecordingHelpViewer>();
    ctx.printing = std::make_unique<RecordingPrintService>();
    ctx.settings =
        std::make_unique<SettingsStore>(ctx.state.programDirectory + SettingsStore::fileName());
    // Before the window opens, the event's file and its team file are written into the temporary
    // program directory, so TRResult has 8,642 teams to post against.
    textfile::writeLines(ctx.state.pathOf(QStringLiteral("R$TR001.DAT")),
                         {QStringLiteral("TR#= 8; 1; 5; 3")});
    teamfile::write(ctx.state.pathOf(QStringLiteral("R#tr001.DAT")), teams());

    TRResult window(ctx, nullptr);
    window.show();
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    int row = 0;
    for (auto _ : state) {
        window.beginEntry(row, ResultPosting::TimeColumn);
        // row % 200 / 10.0 runs from 0 to 19.9, so times run from 5 to 24.9; row 997 gives 197 /
        // 10 + 5 = 24.7.
        edit->setText(QString::number(5 + row % 200 / 10.0));
        window.endEntry();
        // Because 997 and 8642 share no factor, this step visits all 8,642 rows before any row
        // repeats: 0, 997, 1994, and onward.
        row = (row + 997) % kTeams;
    }
    window.close();
}

} // namespace

BENCHMARK(BM_PrintResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintRunSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRunSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostingEnter)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The offscreen platform lets the window and printers run without a display, unless the caller
    // has chosen another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication must exist before any widget, font or printer is made, so it is built
    // before any benchmark runs.
    QApplication app(argc, argv);
    installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
