// A tournament database from outside opened as the section screen and check-in open it: the
// checks of the file and its numbers, the section lists with the board tables, the round in play,
// the standings and the check-in lists against a small main database beside it.
#include "fuzzinput.h"
#include "rounds/placement.h"
#include "rounds/roundplay.h"
#include "shell/maindatabase.h"
#include "tournamentdata/boardtables.h"
#include "tournamentdata/sectionstate.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/standings.h"
#include "tournaments/checkinlists.h"

#include <QFile>

namespace {

QString mainDatabase()
{
    const QString path = fuzzinput::programDirectory() + maindatabase::fileName();
    maindatabase::create(path);
    Database db = maindatabase::open(path);
    db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", USCFID, "
                           "\"Fees Due\") VALUES ('Lee', 'Ann', '12', 5), ('Cruz', 'Bo', '', 0)"));
    return path;
}

void readSections(Database& db)
{
    tournamentdatabase::checkNumbers(db);
    SectionSettings settings(db);
    const int sections =
        std::clamp(settings.number(QStringLiteral("Sections")), 1, sectionstate::kMaxSections);
    BoardTables boards(std::min(settings.number(QStringLiteral("MaxBoardNum")),
                                int(db.count(tournamentdatabase::playerTable())) + 1));
    placement::positionPlayers(db, placement::Mode::ListOnly,
                               sectionstate::criteria(settings, sections),
                               sectionstate::displayFormat(settings), boards);
    for (int section = 1; section <= sections; ++section) {
        sectionstate::read(settings, section);
        roundplay::checkRoundFields(db, section);
        standings::rank(standings::sectionPlayers(db, section));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString main = mainDatabase();
    const QString path = fuzzinput::write(data, size, QStringLiteral("T010126.MDB"));
    QFile::remove(path + QStringLiteral("-journal"));
    try {
        Database db = tournamentdatabase::open(path);
        readSections(db);
    } catch (const DatabaseError&) {
    }
    try {
        CheckInLists lists(main, path, 15.0);
        lists.load();
    } catch (const DatabaseError&) {
    }
    return 0;
}
