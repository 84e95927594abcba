// The start of the program up to the Central Office on the screen, on a fresh program directory
// (first start: first-run defaults, main database) and on one used before, each beside the start
// of a bare Qt window measured in the same run. Run with QT_QPA_PLATFORM=offscreen when there is
// no display. A settings file damaged into many names shows that the load grows linearly.
#include "app/centraloffice.h"
#include "app/startup.h"
#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "shell/appcontext.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

void showAndClose(QWidget* window)
{
    window->show();
    QCoreApplication::processEvents();
    delete window;
}

void startProgram(const QString& directory)
{
    AppContext ctx;
    ctx.prompter = std::make_unique<ScriptedPrompter>();
    benchmark::DoNotOptimize(startup::run(ctx, directory));
    showAndClose(new CentralOffice(ctx));
}

} // namespace

static void BM_BareWindow(benchmark::State& state)
{
    for (auto _ : state) {
        auto* window = new QWidget;
        window->resize(498, 438); // the Central Office's design size
        showAndClose(window);
    }
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond);

static void BM_FirstStart(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        startProgram(dir.path());
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

static void BM_LaterStart(benchmark::State& state)
{
    QTemporaryDir dir;
    startProgram(dir.path());
    for (auto _ : state)
        startProgram(dir.path());
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond);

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
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
