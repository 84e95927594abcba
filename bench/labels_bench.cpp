// 10,000 mailing labels printed into a PDF from a register of 10,000 players, against drawing the
// same text at the same places with QPainter straight into a PDF.
#include "labels/labelprint.h"
#include "labels/labelstore.h"
#include "platform/database.h"
#include "platform/qtprinter.h"
#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "shell/appcontext.h"
#include "shell/maindatabase.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Players written into the register, and the count each iteration of both benchmarks reports as
// items processed.
constexpr int kMembers = 10000;

// A program directory with the shipped stocks and a register of kMembers players.
struct Register {
    // Holds the program directory, the database, the settings file and every PDF written;
    // QTemporaryDir deletes it all when the Register is destroyed at exit.
    QTemporaryDir dir;
    AppContext ctx;

    Register()
    {
        // The program directory must be set before the print service is built and before
        // labelstore::ensureFile, since both are handed this path.
        ctx.state.programDirectory = dir.path() + u'/';
        ctx.state.mainDatabasePath = dir.filePath(QStringLiteral("Rodeo.MDB"));
        ctx.prompter = std::make_unique<ScriptedPrompter>();
        ctx.settings = std::make_unique<SettingsStore>(dir.filePath(SettingsStore::fileName()));
        ctx.printing = std::make_unique<QtPrintService>(ctx.state.programDirectory, *ctx.prompter);
        // The stock the label printer uses; the QPainter floor draws at the places of this same
        // stock.
        ctx.state.labelStock.name = QStringLiteral("Avery - 5160");
        labelstore::ensureFile(ctx.state.programDirectory);
        maindatabase::create(ctx.state.mainDatabasePath);
        Database db = maindatabase::open(ctx.state.mainDatabasePath);
        // All kMembers inserts run in this one transaction, committed once after the loop.
        Transaction tx(db);
        Statement st = db.prepare(QStringLiteral(
            "INSERT INTO Players (\"First Name\", \"Last Name\", \"Address 1\", \"Address 2\", "
            "City, State, \"Zip Code\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
        for (int i = 1; i <= kMembers; ++i) {
            // The prepared statement is reset before each rebind so it can run again.
            st.reset();
            // Every third player gets an Address 2 and the others get a null value. For i = 3 this
            // binds First3, O'Last3, 3 Main Street, Box 3, Elko, NV and zip 10000 + 23757 % 89999
            // = 33757; zips fall in 10000..99998.
            st.bindAll({QStringLiteral("First%1").arg(i), QStringLiteral("O'Last%1").arg(i),
                        QStringLiteral("%1 Main Street").arg(i),
                        i % 3 == 0 ? QVariant(QStringLiteral("Box %1").arg(i)) : QVariant(),
                        QStringLiteral("Elko"), QStringLiteral("NV"),
                        QString::number(10000 + (i * 7919) % 89999)});
            st.run();
        }
        tx.commit();
    }

    // Called with timing paused, so deleting the PDFs is not measured and each iteration starts
    // with no earlier output in the directory.
    void removePdfs() const
    {
        QDir d(dir.path());
        for (const QString& f : d.entryList({QStringLiteral("*.pdf")}))
            d.remove(f);
    }
};

// A function-local static, so the register is built once, on the first benchmark's first call, and
// both benchmarks share it.
Register& theRegister()
{
    static Register r;
    return r;
}

const Printer::Font kFont{QStringLiteral("Arial"), 9};

void BM_MailingLabelsToPdf(benchmark::State& state)
{
    Register& r = theRegister();
    for (auto _ : state) {
        // Any outcome other than Printed marks the run as failed.
        if (labelprint::printMailingLabels(r.ctx, kFont) != labelprint::Outcome::Printed)
            state.SkipWithError("labels not printed");
        state.PauseTiming();
        r.removePdfs();
        state.ResumeTiming();
    }
    // Counted per label, so the reported rate reads as labels per second.
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_MailingLabelsToPdf)->Unit(benchmark::kMillisecond);

// The floor: the same lines, measured and drawn at the same places of 5160 sheets, with the
// texts made up in memory instead of read from the register.
void BM_SameTextWithQPainter(benchmark::State& state)
{
    Register& r = theRegister();
    // A single file, overwritten by every iteration.
    const QString pdf = r.dir.filePath(QStringLiteral("plain.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QPainter painter(&printer);
        QFont font(kFont.name);
        font.setPointSizeF(kFont.size);
        painter.setFont(font);
        // Positions below are in units of 1/1440 inch; printer.resolution() is dots per inch, so
        // this turns them into device units.
        const double scale = printer.resolution() / 1440.0;
        const QFontMetricsF metrics(font, &printer);
        for (int i = 1; i <= kMembers; ++i) {
            // 30 labels to a sheet; for i = 31, onSheet is 0 again and a new page begins.
            const int onSheet = (i - 1) % 30;
            if (i > 1 && onSheet == 0)
                printer.newPage();
            QStringList lines{QStringLiteral("First%1 O'Last%1").arg(i),
                              QStringLiteral("%1 Main Street").arg(i)};
            if (i % 3 == 0)
                lines.append(QStringLiteral("Box %1").arg(i));
            lines.append(QStringLiteral("Elko, NV  %1").arg(10000 + (i * 7919) % 89999));
            // Three columns of ten rows. For onSheet = 25, column 2 and row 5 give left = 8190 and
            // y = 7920 before scaling.
            const double left = (270 + (onSheet / 10) * 3960) * scale;
            double y = (720 + (onSheet % 10) * 1440) * scale;
            for (const QString& line : lines) {
                // Each line is centred in a label 3780 units wide.
                const double x = left + (3780 * scale - metrics.horizontalAdvance(line)) / 2;
                // drawText places the baseline, so adding the ascent puts the top of the line at
                // y.
                painter.drawText(QPointF(x, y + metrics.ascent()), line);
                y += metrics.height();
            }
        }
        // Ending the painter finishes the PDF file, so writing the file is timed too.
        painter.end();
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_SameTextWithQPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Runs without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QPainter and the font metrics need a QGuiApplication to exist.
    QGuiApplication app(argc, argv);
    installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
