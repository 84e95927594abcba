#include "tournaments/tournamentwork.h"

#include "platform/textfile.h"
#include "shell/appcontext.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/schedulerules.h"
#include "tournaments/tournamentstore.h"

#include <QFile>

namespace tournamentwork {
namespace {

void tell(AppContext& ctx, const QString& text)
{
    ctx.prompter->tell(text, QStringLiteral("Rodeo Information"));
}

QString unableToContinue(const QString& what, const char* why)
{
    return what + QLatin1String(why) + QStringLiteral("  Unable to Continue");
}

// Derives the database name from the tournament date, creates the database and only then records
// its name, so a crash in between never leaves a record naming a half-made file. A file of that
// name that no record holds and that holds nothing (a creation cut short) is taken over. False
// (after telling why) when the name is taken or the database cannot be made; the record then
// keeps no database name.
bool createDatabase(AppContext& ctx, TournamentStore& store, qint64 id, const QString& date)
{
    SelectedTournament& selected = ctx.state.tournament;
    const QString name = schedulerules::derivedDatabaseName(date);
    if (name.isEmpty()) {
        tell(ctx, schedulerules::refusalMessage(keyrules::Rule::Date));
        return false;
    }
    QString path = ctx.state.pathOf(name + QStringLiteral(".MDB"));
    const bool exists = textfile::exists(path);
    if (exists) {
        path = textfile::resolveCase(path);
        if (store.namesDatabase(name) || !tournamentdatabase::isUnused(path)) {
            tell(ctx, unableToContinue(name, " Already Exists!"));
            return false;
        }
    }
    try {
        if (!exists || tournamentdatabase::isEmpty(path))
            tournamentdatabase::create(path, exists);
    } catch (const DatabaseError& e) {
        tell(ctx, e.message());
        return false;
    }
    try {
        store.setDatabaseName(id, name);
    } catch (const DatabaseError& e) {
        QFile::remove(path); // no record names it, and it holds nothing yet
        tell(ctx, e.message() + QStringLiteral(" The tournament's database was not created."));
        return false;
    }
    selected.record.databaseName = name;
    return true;
}

// Where a tournament's database stands when its record names one.
enum class Found { Usable, Missing, Empty, Unusable };

// The database file of a tournament that has one, and whether it can be used; tells why not.
Found findDatabase(AppContext& ctx, const QString& storedName, QString& path)
{
    path = schedulerules::databasePath(ctx.state.programDirectory, storedName);
    const bool plain = storedName.contains(QLatin1String(".MDB"), Qt::CaseInsensitive) ||
                       schedulerules::isPlainName(storedName);
    if (!plain || !textfile::exists(path)) {
        tell(ctx, unableToContinue(path, " Could NOT Be Found!"));
        return plain ? Found::Missing : Found::Unusable;
    }
    path = textfile::resolveCase(path);
    try {
        tournamentdatabase::open(path);
    } catch (const DatabaseError& e) {
        tell(ctx, e.message());
        return tournamentdatabase::isEmpty(path) ? Found::Empty : Found::Unusable;
    }
    return Found::Usable;
}

// Pre-Reg of a tournament whose database file is gone (or was left empty): on the operator's
// word a new, empty database takes its place. Only names the program gave are made again.
bool offerEmptyDatabase(AppContext& ctx, const QString& storedName, const QString& path,
                        Found found)
{
    if (!schedulerules::isPlainName(storedName) ||
        storedName.contains(QLatin1String(".MDB"), Qt::CaseInsensitive))
        return false;
    const Prompter::Message question{
        QStringLiteral("Start an empty database for this tournament?  Players registered for it "
                       "earlier are not in it and must be registered again."),
        QStringLiteral("Rodeo Information"), Prompter::Icon::Question, Prompter::Buttons::YesNo, 1};
    if (ctx.prompter->ask(question) != Prompter::Answer::Yes)
        return false;
    try {
        tournamentdatabase::create(path, found == Found::Empty);
    } catch (const DatabaseError& e) {
        tell(ctx, e.message());
        return false;
    }
    return true;
}

// The flyer prints the tournament as last saved.
void refreshSelected(AppContext& ctx)
{
    SelectedTournament& selected = ctx.state.tournament;
    try {
        if (const auto record =
                TournamentStore(ctx.state.mainDatabasePath).record(selected.recordId))
            selected.record = *record;
    } catch (const DatabaseError&) {
        // The copy taken at the click stays; the work itself reports a database it cannot use.
    }
}

bool prepareDatabase(Work work, AppContext& ctx)
{
    SelectedTournament& selected = ctx.state.tournament;
    try {
        TournamentStore store(ctx.state.mainDatabasePath);
        // The record the operator clicked, by its key: another tournament may share its name.
        const qint64 id = selected.recordId;
        const std::optional<TournamentRecord> record = store.record(id);
        if (!record) {
            tell(ctx, unableToContinue(selected.record.name, " Could NOT Be Found!"));
            return false;
        }
        // The record knows best: it may have been saved, or its database made, since the click.
        selected.record = *record;
        if (selected.record.databaseName.isEmpty()) {
            if (work == Work::CheckIn) {
                tell(ctx, QStringLiteral("No Players Registered for This Tournament"));
                return false;
            }
            if (work == Work::Pairing) {
                tell(ctx, QStringLiteral("No Players Have Registered For This Tournament"));
                return false;
            }
            // The date as stored now: the details window may have changed it since the click.
            if (!createDatabase(ctx, store, id, record->date))
                return false;
        }
    } catch (const DatabaseError& e) {
        tell(ctx, e.message());
        return false;
    }
    QString path;
    const Found found = findDatabase(ctx, selected.record.databaseName, path);
    if (found != Found::Usable &&
        (work != Work::PreRegistration || found == Found::Unusable ||
         !offerEmptyDatabase(ctx, selected.record.databaseName, path, found)))
        return false;
    selected.databasePath = path;
    return true;
}

} // namespace

bool prepare(Work work, AppContext& ctx)
{
    if (!ctx.state.tournament.isSelected()) {
        tell(ctx, QStringLiteral("A Tournament Must Be Selected"));
        return false;
    }
    if (work == Work::Flyers || work == Work::Labels) {
        refreshSelected(ctx);
        return true;
    }
    return prepareDatabase(work, ctx);
}

} // namespace tournamentwork
