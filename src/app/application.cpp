/*
 * Starts the program. A "--check" argument runs the database integrity check on the terminal and
 * exits. Otherwise it builds the window application, puts the platform services into the context,
 * runs start-up and shows the Central Office until the event loop ends. The application's notify
 * turns exceptions from event handlers into a message through the prompter it is given after
 * installPlatform. The F1 filter is removed and the help viewer reset before the application goes.
 */
#include "app/application.h"

#include "app/centraloffice.h"
#include "app/databasecheck.h"
#include "app/helpkey.h"
#include "app/startup.h"
#include "platform/database.h"
#include "platform/helpwindow.h"
#include "platform/qtprinter.h"
#include "platform/qtprompter.h"
#include "shell/appcontext.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>

RodeoApplication::RodeoApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

// An exception caught here makes the event count as unhandled by returning false; with no prompter
// set, it is swallowed without a message.
bool RodeoApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DatabaseError& e) {
        if (prompter_)
            prompter_->tell(e.message(), QStringLiteral("Database Error"), Prompter::Icon::Stop);
    } catch (const std::bad_alloc&) {
        if (prompter_)
            prompter_->tell(QStringLiteral("There is not enough memory for this work; it was "
                                           "stopped."),
                            QStringLiteral("Error"), Prompter::Icon::Stop);
    } catch (const std::exception& e) {
        if (prompter_)
            prompter_->tell(QString::fromLocal8Bit(e.what()), QStringLiteral("Error"),
                            Prompter::Icon::Stop);
    }
    return false;
}

void installPlatform(AppContext& ctx, const QString& programDirectory)
{
    ctx.settings = std::make_unique<SettingsStore>(programDirectory + SettingsStore::fileName());
    ctx.prompter = std::make_unique<QtPrompter>();
    ctx.help = std::make_unique<HelpWindowViewer>(programDirectory + startup::helpFileName());
    ctx.clock = std::make_unique<SystemClock>();
    // The clock's tick count seeds the random source, so each run gets a different sequence.
    const auto seed = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    ctx.random = std::make_unique<SeededRandom>(seed);
    ctx.printing = std::make_unique<QtPrintService>(programDirectory, *ctx.prompter,
                                                    QtPrintService::Preview::Shown);
}

namespace {

bool asksForCheck(int argc, char** argv)
{
    // Starts at 1 to skip the program name; the flag may stand anywhere among the arguments.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            return true;
    }
    return false;
}

// "rodeo --check": the integrity check of the program directory's databases, on the terminal.
int runCheck(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const databasecheck::Result result =
        databasecheck::run(startup::programDirectory(QCoreApplication::applicationDirPath()));
    std::fputs(result.report.toLocal8Bit().constData(), stdout);
    // Exit code 1 when any file was found damaged or could not be read; a folder with no database
    // exits 0.
    return result.allSound ? 0 : 1;
}

} // namespace

int runProgram(int argc, char** argv)
{
    if (asksForCheck(argc, argv))
        return runCheck(argc, argv);
    RodeoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corravin"));
    installFontSubstitutes();

    AppContext ctx;
    const QString directory = startup::programDirectory(QApplication::applicationDirPath());
    installPlatform(ctx, directory);
    app.setPrompter(ctx.prompter.get());
    bool canWork = true;
    const QString problem = startup::run(ctx, directory, &canWork);
    if (!problem.isEmpty())
        ctx.prompter->tell(problem, QStringLiteral("Corravin"), Prompter::Icon::Stop);
    // A problem text alone does not stop the program; only canWork set to false ends it with code
    // 1.
    if (!canWork)
        return 1;

    HelpKey helpKey(*ctx.help);
    app.installEventFilter(&helpKey);
    auto* office = new CentralOffice(ctx);
    office->show();
    const int code = QApplication::exec();
    app.removeEventFilter(&helpKey);
    ctx.help.reset(); // its window must go before the application does
    return code;
}
