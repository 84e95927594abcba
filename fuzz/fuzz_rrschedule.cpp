// A round-robin schedule file from outside: every size's table, round and seat read through the
// reader, and a round of a small section paired from it (undone after each input).
#include "fuzzinput.h"
#include "rounds/roundrobin.h"
#include "rounds/rrschedule.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QFile>

namespace {

// A tournament of two sections, 5 and 6 players, ranked and with round 1's fields.
Database tournament()
{
    const QString path = fuzzinput::programDirectory() + QStringLiteral("T010126.MDB");
    tournamentdatabase::create(path);
    Database db = tournamentdatabase::open(path);
    db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    Statement add = db.prepare(QStringLiteral(
        "INSERT INTO \"Player Records\" (TPlayerLastName, TPlayerFirstName, TPlayerRating, "
        "TSection, TStartingRank, TCurrentRound, TCheckedIn) VALUES (?1, 'A', ?2, ?3, ?4, 0, "
        "'Y')"));
    for (int section = 1; section <= 2; ++section) {
        for (int rank = 1; rank <= 4 + section; ++rank) {
            add.reset();
            add.bindAll(
                {QStringLiteral("P%1%2").arg(section).arg(rank), 2000 - rank, section, rank});
            add.run();
        }
    }
    return db;
}

void readAll(const QString& path)
{
    rrschedule::ScheduleFile file(path);
    for (int size = rrschedule::kSmallest; size <= rrschedule::kLargest; ++size) {
        const QString table = file.tableFor(size);
        if (table.isEmpty())
            continue;
        const int players = rrschedule::scheduledPlayers(size);
        for (int round = 1; round <= players && file.hasRound(table, round); ++round) {
            for (int player = 1; player <= players; ++player) {
                file.seat(table, round, player);
                file.seatAgainst(table, round, player);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Database db = tournament();
    const QString path = fuzzinput::write(data, size, rrschedule::fileName());
    QFile::remove(path + QStringLiteral("-journal"));
    try {
        readAll(path);
    } catch (const DatabaseError&) {
    }
    for (int section = 1; section <= 2; ++section) {
        Transaction undo(db); // never committed: the next input starts from the same round
        roundrobin::pairSection(db, section, path);
    }
    return 0;
}
