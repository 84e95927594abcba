#include "app/application.h"

#include "app/centraloffice.h"
#include "app/startup.h"
#include "platform/database.h"
#include "platform/helpwindow.h"
#include "platform/qtprinter.h"
#include "platform/qtprompter.h"
#include "shell/appcontext.h"

#include <chrono>

RodeoApplication::RodeoApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool RodeoApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DatabaseError& e) {
        if (prompter_)
            prompter_->tell(e.message(), QStringLiteral("Database Error"), Prompter::Icon::Stop);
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
    const auto seed = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    ctx.random = std::make_unique<SeededRandom>(seed);
    ctx.printing = std::make_unique<QtPrintService>(programDirectory, *ctx.prompter,
                                                    QtPrintService::Preview::Shown);
}

int runProgram(int argc, char** argv)
{
    RodeoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corravin"));
    installFontSubstitutes();

    AppContext ctx;
    const QString directory = startup::programDirectory(QApplication::applicationDirPath());
    installPlatform(ctx, directory);
    app.setPrompter(ctx.prompter.get());
    const QString problem = startup::run(ctx, directory);
    if (!problem.isEmpty())
        ctx.prompter->tell(problem, QStringLiteral("Corravin"), Prompter::Icon::Stop);

    auto* office = new CentralOffice(ctx);
    office->show();
    const int code = QApplication::exec();
    ctx.help.reset(); // its window must go before the application does
    return code;
}
