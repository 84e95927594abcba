// A roster imported into the player register: decoding, CSV, header matching, the plan against a
// register of a few members, and writing the plan.
#include "fuzzinput.h"
#include "members/memberstore.h"
#include "members/playerimport.h"
#include "shell/maindatabase.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

qint64 addMember(MemberStore& store, const QString& first, const QString& last,
                 const QString& uscfId, const QString& school)
{
    MemberRecord r;
    r.firstName = first;
    r.lastName = last;
    r.city = QStringLiteral("Butte");
    r.zipCode = QStringLiteral("59701");
    r.rating = 1200.0;
    r.contactMethod = QStringLiteral("M");
    return store.add(r,
                     playerregister::TournamentFields{uscfId, school, {}, QStringLiteral("5"), 0});
}

// The register every input is planned against, and a copy of it as it started, so that writing
// a plan can be undone cheaply before the next input.
struct Registers {
    Database work;
    Database pristine;
};

Registers makeRegisters()
{
    const QString path = fuzzinput::programDirectory() + maindatabase::fileName();
    const QString copy = fuzzinput::programDirectory() + QStringLiteral("Pristine.MDB");
    maindatabase::create(path);
    {
        MemberStore store(path);
        addMember(store, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("0012"),
                  QStringLiteral("Central"));
        addMember(store, QStringLiteral("Bo"), QStringLiteral("Cruz"), QStringLiteral("34"), {});
        addMember(store, QStringLiteral("José"), QStringLiteral("Muñoz"), {}, {});
        addMember(store, QStringLiteral("Ed"), QStringLiteral("O'Neil"), QStringLiteral("0"), {});
    }
    {
        Database db = maindatabase::open(path);
        db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", USCFID) VALUES "
                               "('Cole', 'Dan', '007'), ('Abel', 'Amy', '')"));
    }
    QFile::copy(path, copy);
    Registers r{maindatabase::open(path), maindatabase::open(copy)};
    r.work.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    return r;
}

void restore(Registers& r)
{
    sqlite3_backup* backup =
        sqlite3_backup_init(r.work.handle(), "main", r.pristine.handle(), "main");
    if (backup == nullptr || sqlite3_backup_step(backup, -1) != SQLITE_DONE) {
        std::fputs("cannot restore the register\n", stderr);
        std::abort();
    }
    sqlite3_backup_finish(backup);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Registers registers = makeRegisters();
    const QString path = fuzzinput::write(data, size, QStringLiteral("roster.csv"));
    const playerimport::Plan plan = playerimport::planFile(registers.work, path);
    playerimport::summary(plan);
    if (plan.additions.isEmpty() && plan.updates.isEmpty())
        return 0;
    // Nothing changed the register since the plan was made, so every row it accepted must be
    // written.
    try {
        playerimport::apply(registers.work, plan);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "a planned import failed: %s\n", e.what());
        std::abort();
    }
    restore(registers);
    return 0;
}
