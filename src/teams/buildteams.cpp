/*
 * Locates an event's team, exception, handicap and first go-round result files from the number in
 * the event file name. It also runs the team build: it asks before replacing existing teams,
 * deletes the old team and first-result files, draws teams from the roper rows, then writes the
 * exception file and the team file. Each write failure is reported to the operator by file name
 * only, and the caller learns the outcome from Result.
 */
#include "teams/buildteams.h"

#include "events/eventfilenames.h"
#include "platform/textfile.h"
#include "shell/appcontext.h"
#include "teams/teamdrawing.h"

#include <QFile>
#include <QFileInfo>

namespace buildteams {

namespace {

QString eventPath(const ProgramState& state, const QString& eventFile,
                  QString (*name)(const QString&))
{
    const QString nnn = eventfiles::numberTextOf(eventFile);
    return nnn.isEmpty() ? QString() : textfile::resolveCase(state.pathOf(name(nnn)));
}

// Adapts resultFile to the one-argument form that eventPath takes, fixing the go-round at 1.
QString goRoundOne(const QString& nnn)
{
    return eventfiles::resultFile(nnn, 1);
}

void tellNotWritten(AppContext& ctx, const QString& path)
{
    ctx.prompter->tell(QStringLiteral("Unable to write the file ") + QFileInfo(path).fileName(),
                       QStringLiteral("File Error"), Prompter::Icon::Stop);
}

} // namespace

QString teamFilePath(const ProgramState& state, const QString& eventFile)
{
    return eventPath(state, eventFile, &eventfiles::teamFile);
}

QString exceptionFilePath(const ProgramState& state, const QString& eventFile)
{
    return eventPath(state, eventFile, &eventfiles::exceptionFile);
}

QString handicapFilePath(const ProgramState& state, const QString& eventFile)
{
    return eventPath(state, eventFile, &eventfiles::handicapFile);
}

QString firstResultFilePath(const ProgramState& state, const QString& eventFile)
{
    return eventPath(state, eventFile, &goRoundOne);
}

bool writeTeamFile(AppContext& ctx, const QString& eventFile, const TeamList& teams)
{
    const QString path = teamFilePath(ctx.state, eventFile);
    if (path.isEmpty() || !teamfile::write(path, teams)) {
        // When there is no path, the message names the event file instead, so the operator still
        // sees which event failed.
        tellNotWritten(ctx, path.isEmpty() ? eventFile : path);
        return false;
    }
    return true;
}

Result build(AppContext& ctx, const QString& eventFile, const QList<RoperRow>& rows,
             double ropingNumber)
{
    Result result;
    const QString teamPath = teamFilePath(ctx.state, eventFile);
    if (teamPath.isEmpty()) {
        tellNotWritten(ctx, eventFile);
        return result;
    }
    if (QFile::exists(teamPath)) {
        const Prompter::Answer answer = ctx.prompter->ask(
            {QStringLiteral("Roping Teams Were Already Created - Continuing Will Replace "
                            "Existing Teams\n\nContinue Anyway?"),
             QStringLiteral("Are You Sure?"), Prompter::Icon::Warning, Prompter::Buttons::YesNo,
             0});
        if (answer != Prompter::Answer::Yes)
            return result;
        // Times posted for the old teams belong to them; jackpot and progressions stay.
        QFile::remove(teamPath);
        const QString results = firstResultFilePath(ctx.state, eventFile);
        if (QFile::exists(results))
            QFile::remove(results);
    }

    const teamdrawing::Outcome outcome = teamdrawing::draw(rows, ropingNumber, *ctx.random);
    const QString exceptionPath = exceptionFilePath(ctx.state, eventFile);
    // The exception file is written before the team file; if that write fails, build returns
    // before any team file is written, with built still false.
    if (!textfile::writeLines(exceptionPath, outcome.exceptionLines)) {
        tellNotWritten(ctx, exceptionPath);
        return result;
    }
    if (!writeTeamFile(ctx, eventFile, outcome.teams))
        return result;
    result.built = true;
    result.teams = outcome.teams;
    // built, teams and showExceptions are set only after both files have been written.
    result.showExceptions = !outcome.exceptionLines.isEmpty();
    return result;
}

} // namespace buildteams
