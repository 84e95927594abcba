/*
 * Keeps numbered copies of an SQLite tournament database in a ".backups" folder beside it, and
 * puts one back on request. Each file name holds number, time, section, round and occasion, so
 * `list` rebuilds Backup records from the names alone, highest number first. `keep` makes a copy
 * and then prunes to `kKept`. `restore` asks first, checks the chosen copy, keeps the present
 * state as a Restore copy and then copies the pages back over the live database.
 */
#include "tournamentdata/backups.h"

#include "platform/database.h"
#include "platform/prompter.h"
#include "platform/textfile.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace backups {
namespace {

constexpr const char* kTimeFormat = "yyyyMMdd-HHmmss";

// "000012 20261214-201502 S1 R2 pairing.MDB"
const QRegularExpression& namePattern()
{
    // The section must be one digit and the round one or two digits, and any extension is
    // accepted. `list` skips names that do not match.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{6}) (\\d{8}-\\d{6}) S(\\d) R(\\d{1,2}) (pairing|start|next|restore)"
                       "(\\.[^.]*)?$"));
    return pattern;
}

const char* word(Occasion occasion)
{
    // Restore, and any value outside the enum, ends up at the final return.
    switch (occasion) {
    case Occasion::Pairing:
        return "pairing";
    case Occasion::StartRound:
        return "start";
    case Occasion::NextRound:
        return "next";
    case Occasion::Restore:
        break;
    }
    return "restore";
}

Occasion occasionOf(const QString& text)
{
    if (text == QLatin1String("pairing"))
        return Occasion::Pairing;
    if (text == QLatin1String("start"))
        return Occasion::StartRound;
    if (text == QLatin1String("next"))
        return Occasion::NextRound;
    // Any text other than the three words maps to Restore, and the name pattern admits only those
    // four words.
    return Occasion::Restore;
}

QString suffixOf(const QString& databasePath)
{
    // Example: "t.mdb" gives ".mdb", and a path without a suffix gives ".db".
    const QString suffix = QFileInfo(databasePath).suffix();
    return QLatin1Char('.') + (suffix.isEmpty() ? QStringLiteral("db") : suffix);
}

// Copies every page of `from` into `to` in one step; false when it could not.
bool copyPages(Database& to, Database& from)
{
    // `sqlite3_backup_step` with -1 copies all pages in one step. `sqlite3_backup_finish` runs
    // whatever the step returned, and any result other than `SQLITE_DONE`, such as a busy
    // database, counts as failure.
    sqlite3_backup* step = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (step == nullptr)
        return false;
    const int rc = sqlite3_backup_step(step, -1);
    sqlite3_backup_finish(step);
    return rc == SQLITE_DONE;
}

void removeFile(const QString& path)
{
    QFile::remove(path);
    // An SQLite file may leave a "-journal" file beside it, so that is removed too.
    QFile::remove(path + QStringLiteral("-journal"));
}

// The copy alone, without dropping old ones.
Backup keepCopy(Database& db, Occasion occasion, int section, int round, const QDateTime& now)
{
    const QString folder = folderFor(db.path());
    if (!QDir().mkpath(folder))
        throw DatabaseError(QStringLiteral("The folder \"%1\" for the copies of the tournament "
                                           "cannot be made.")
                                .arg(QDir::toNativeSeparators(folder)));
    const std::vector<Backup> earlier = list(db.path());
    Backup b;
    // `list` returns the highest number first, so the new copy gets one more than that, for
    // example 000011 followed by 000012. The first copy ever gets 1.
    b.number = earlier.empty() ? 1 : earlier.front().number + 1;
    // The time is cut to whole seconds so that it matches what `kTimeFormat` writes into the name
    // and `list` reads back.
    b.taken =
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    b.occasion = occasion;
    // Restore copies are always named S0 R0.
    b.section = occasion == Occasion::Restore ? 0 : section;
    b.round = occasion == Occasion::Restore ? 0 : round;
    const QString name = QStringLiteral("%1 %2 S%3 R%4 %5%6")
                             .arg(b.number, 6, 10, QLatin1Char('0'))
                             .arg(b.taken.toString(QLatin1String(kTimeFormat)))
                             .arg(b.section)
                             .arg(b.round)
                             .arg(QLatin1String(word(occasion)), suffixOf(db.path()));
    b.path = QDir(folder).filePath(name);
    const QString failed =
        QStringLiteral("The copy of the tournament could not be written to \"%1\" (the disk may "
                       "be full). The tournament itself was not changed.")
            .arg(QDir::toNativeSeparators(folder));
    // No copy is made while the database has an open transaction.
    if (db.inTransaction())
        throw DatabaseError(failed);
    // The copy is written under a temporary name and moved into place only when complete. On any
    // failure the partial file is removed and the tournament is left untouched.
    const QString temporary = textfile::temporaryNameFor(b.path);
    try {
        Database copy(temporary, Database::Mode::CreateNew);
        // `synchronous = FULL` is set on the copy only, not on the tournament.
        copy.exec(QStringLiteral("PRAGMA synchronous = FULL"));
        if (!copyPages(copy, db))
            throw DatabaseError(failed);
    } catch (const DatabaseError&) {
        removeFile(temporary);
        throw DatabaseError(failed);
    }
    // The copy database is closed at the end of the try block, so its journal can be removed here.
    QFile::remove(temporary + QStringLiteral("-journal"));
    if (!textfile::moveIntoPlace(temporary, b.path)) {
        removeFile(temporary);
        throw DatabaseError(failed);
    }
    return b;
}

void dropOldest(const QString& databasePath)
{
    const std::vector<Backup> all = list(databasePath);
    // The list is highest number first, so everything from position `kKept` on is deleted.
    for (std::size_t i = kKept; i < all.size(); ++i)
        QFile::remove(all[i].path);
}

} // namespace

QString Backup::what() const
{
    // Example: Pairing in round 2 of section 1 gives "Round 2 of section 1, before pairing".
    if (occasion == Occasion::Restore)
        return QStringLiteral("Before a restore");
    const char* before = occasion == Occasion::Pairing      ? "before pairing"
                         : occasion == Occasion::StartRound ? "before its start"
                                                            : "before the next round";
    return QStringLiteral("Round %1 of section %2, %3").arg(round).arg(section).arg(before);
}

QString Backup::description() const
{
    return what() + QStringLiteral(" - ") + taken.toString(QStringLiteral("d MMM yyyy hh:mm:ss"));
}

QString folderFor(const QString& databasePath)
{
    const QFileInfo file(databasePath);
    return file.absoluteDir().filePath(file.fileName() + QStringLiteral(".backups"));
}

Backup keep(Database& db, Occasion occasion, int section, int round, const QDateTime& now)
{
    Backup b = keepCopy(db, occasion, section, round, now);
    // Pruning comes after the copy, so the new copy counts toward `kKept`.
    dropOldest(db.path());
    return b;
}

std::vector<Backup> list(const QString& databasePath)
{
    std::vector<Backup> out;
    const QDir folder(folderFor(databasePath));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = namePattern().match(name);
        if (!m.hasMatch())
            continue;
        Backup b;
        b.path = folder.filePath(name);
        b.number = m.captured(1).toInt();
        b.taken = QDateTime::fromString(m.captured(2), QLatin1String(kTimeFormat));
        b.section = m.captured(3).toInt();
        b.round = m.captured(4).toInt();
        b.occasion = occasionOf(m.captured(5));
        out.push_back(b);
    }
    std::sort(out.begin(), out.end(),
              [](const Backup& a, const Backup& b) { return a.number > b.number; });
    return out;
}

QString restoreQuestion(const Backup& backup)
{
    return QStringLiteral("Put back the tournament as it was: %1?\n\nEverything done since then "
                          "is undone. A copy of the present state is kept first, so this too "
                          "can be undone.")
        .arg(backup.description());
}

bool restore(Database& db, const Backup& backup, Prompter& prompter, const QDateTime& now)
{
    const Prompter::Answer answer =
        prompter.ask({restoreQuestion(backup), restoreTitle(), Prompter::Icon::Question,
                      Prompter::Buttons::YesNo, 1});
    if (answer != Prompter::Answer::Yes)
        return false;
    const QString unusable = QStringLiteral("The copy \"%1\" cannot be read as a tournament "
                                            "database. The tournament was left as it was.")
                                 .arg(QDir::toNativeSeparators(backup.path));
    std::unique_ptr<Database> earlier;
    try {
        // Any failure to open the copy, or a copy without the player table, becomes the same
        // "cannot be read" error. At that point nothing has changed.
        earlier = std::make_unique<Database>(backup.path, Database::Mode::ReadOnly);
        if (!earlier->hasTable(tournamentdatabase::playerTable()))
            throw DatabaseError(unusable);
    } catch (const DatabaseError&) {
        throw DatabaseError(unusable);
    }
    // The present state is kept before it is overwritten. If the page copy then fails, the error
    // names that kept copy.
    const Backup present = keepCopy(db, Occasion::Restore, 0, 0, now);
    if (!copyPages(db, *earlier))
        throw DatabaseError(QStringLiteral("The earlier state could not be put back. The "
                                           "tournament was left as it was; its present state "
                                           "is also kept as \"%1\".")
                                .arg(QDir::toNativeSeparators(present.path)));
    // The copy is closed before pruning, because the file just restored from may be among the
    // copies removed.
    earlier.reset();
    dropOldest(db.path());
    return true;
}

} // namespace backups
