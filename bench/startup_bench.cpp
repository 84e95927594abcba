// The start of the program as the operator waits for it: the installed `rodeo` (the build's,
// hard-linked into a program directory of its own with the shipped files) as a process on an X
// display, from exec until its window is mapped; beside it a bare Qt window that shows a label,
// which pays for the window system and the fonts as any window with text does. The first start
// (fresh program directory: first-run defaults, main database), a later one and the bare window
// take turns, so the load of the machine falls on all three alike; the counters give each one's
// median and the ratios. Without a DISPLAY the benchmark brings up an Xvfb of its own.
// Loading a settings file damaged into many names shows that the load grows linearly.
#include "platform/settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

QString self;

// What the bare child does: a window of the Central Office's design size showing one label.
int bareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    window.resize(498, 438);
    QLabel label(QStringLiteral("Central Office"), &window);
    label.move(20, 20);
    window.show();
    return QApplication::exec();
}

// An X display to start the children on: the one of the session, or an Xvfb of our own.
class XServer {
public:
    XServer()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            server_.start(QStringLiteral("Xvfb"),
                          {QStringLiteral("-displayfd"), QStringLiteral("1"),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                           QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1280x1024x24")});
            if (!server_.waitForReadyRead(10000))
                return;
            qputenv("DISPLAY", ':' + server_.readLine().trimmed());
        }
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        if (atom)
            pidAtom_ = atom->atom;
        free(atom);
        xcb_flush(connection_);
        ready_ = true;
    }
    ~XServer()
    {
        if (connection_)
            xcb_disconnect(connection_);
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(5000);
        }
    }
    bool ready() const { return ready_; }

    // Seconds from starting the process until a window of its own is mapped; -1 when it ends or
    // shows none within a minute. The process is ended then.
    double timeToWindow(const QString& program, const QStringList& arguments)
    {
        std::vector<QByteArray> bytes{program.toLocal8Bit()};
        for (const QString& a : arguments)
            bytes.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);

        drain();
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return -1;
        double seconds = -1;
        const auto limit = start + std::chrono::minutes(1);
        while (seconds < 0 && std::chrono::steady_clock::now() < limit) {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return -1;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, 50);
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && seconds < 0) {
                    const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                    if (!map->override_redirect && pidOf(map->window) == pid)
                        seconds =
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                                .count();
                }
                free(event);
            }
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return seconds;
    }

private:
    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            free(event);
    }
    pid_t pidOf(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = pid_t(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
        free(reply);
        return pid;
    }

    QProcess server_;
    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    bool ready_ = false;
};

// A program directory as an installation has it before its first start.
bool install(const QString& directory)
{
    const QString from = QStringLiteral(CORRAVIN_PROGRAM_DIR "/");
    const QByteArray program = QFile::encodeName(from + QStringLiteral("rodeo"));
    const QByteArray linked = QFile::encodeName(directory + QStringLiteral("/rodeo"));
    if (::link(program.constData(), linked.constData()) != 0 &&
        !QFile::copy(from + QStringLiteral("rodeo"), directory + QStringLiteral("/rodeo")))
        return false;
    for (const QString& name : QStringLiteral(CORRAVIN_SHIPPED_FILES).split(u'|')) {
        if (!QFile::copy(from + name, directory + u'/' + name))
            return false;
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

// Each round: the bare window, the first start in a fresh directory, a later start in a
// directory started once before. The round's time is the later start, the program's ordinary
// one; the counters hold the medians and the ratios to the bare window.
static void BM_StartBesideBareWindow(benchmark::State& state)
{
    XServer display;
    if (!display.ready()) {
        state.SkipWithError("no X display and no Xvfb");
        return;
    }
    QTemporaryDir used;
    if (!install(used.path()) ||
        !display.timeToWindow(used.filePath(QStringLiteral("rodeo")), {})) {
        state.SkipWithError("the program did not start");
        return;
    }
    std::vector<double> bare, first, later;
    for (auto _ : state) {
        QTemporaryDir fresh;
        const double b = display.timeToWindow(self, {QStringLiteral("--bare-window")});
        const double f = install(fresh.path())
                             ? display.timeToWindow(fresh.filePath(QStringLiteral("rodeo")), {})
                             : -1;
        const double l = display.timeToWindow(used.filePath(QStringLiteral("rodeo")), {});
        if (b < 0 || f < 0 || l < 0) {
            state.SkipWithError("a process showed no window");
            return;
        }
        bare.push_back(b);
        first.push_back(f);
        later.push_back(l);
        state.SetIterationTime(l);
    }
    state.counters["bare_ms"] = 1000 * median(bare);
    state.counters["first_ms"] = 1000 * median(first);
    state.counters["later_ms"] = 1000 * median(later);
    state.counters["first/bare"] = median(first) / median(bare);
    state.counters["later/bare"] = median(later) / median(bare);
}
BENCHMARK(BM_StartBesideBareWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    // The children draw on the X display, whatever this process was told.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QCoreApplication app(argc, argv);
    self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
