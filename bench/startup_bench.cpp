// The start of the program, as a process from exec to the Central Office on the screen, on a
// fresh program directory (first start: first-run defaults, main database) and on one used
// before, each beside the start of a process that shows a bare Qt window, all in the same run.
// Run with QT_QPA_PLATFORM=offscreen when there is no display. Loading a settings file damaged
// into many names shows that the load grows linearly.
#include "app/centraloffice.h"
#include "app/startup.h"
#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "shell/appcontext.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

QString self;

int showAndQuit(QWidget& window)
{
    window.show();
    QCoreApplication::processEvents();
    return 0;
}

// What the child processes do: a bare window, or the program's start in a directory.
int bareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(498, 438); // the Central Office's design size
    return showAndQuit(window);
}

int programStart(int argc, char** argv, const QString& directory)
{
    QApplication app(argc, argv);
    AppContext ctx;
    ctx.prompter = std::make_unique<ScriptedPrompter>();
    startup::run(ctx, directory);
    CentralOffice office(ctx);
    return showAndQuit(office);
}

void runChild(benchmark::State& state, const QStringList& arguments)
{
    if (QProcess::execute(self, arguments) != 0)
        state.SkipWithError("the child process failed");
}

} // namespace

static void BM_BareWindowStart(benchmark::State& state)
{
    for (auto _ : state)
        runChild(state, {QStringLiteral("--bare-window")});
}
BENCHMARK(BM_BareWindowStart)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_FirstStart(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        runChild(state, {QStringLiteral("--start"), dir.path()});
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LaterStart(benchmark::State& state)
{
    QTemporaryDir dir;
    runChild(state, {QStringLiteral("--start"), dir.path()});
    for (auto _ : state)
        runChild(state, {QStringLiteral("--start"), dir.path()});
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LoadSettingsOfManyNames(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(SettingsStore::fileName());
    QByteArray bytes;
    for (int i = 0; i < state.range(0); ++i)
        bytes += "Name" + QByteArray::number(i) + "=x\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(SettingsStore(path).values().size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadSettingsOfManyNames)
    ->RangeMultiplier(4)
    ->Range(3125, 50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--bare-window") == 0)
        return bareWindow(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--start") == 0)
        return programStart(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
