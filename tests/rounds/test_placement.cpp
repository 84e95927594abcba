/*
 * Tests placement, which puts checked-in players into sections by rating and grade bounds,
 * renumbers their starting ranks, resets earlier round data and builds the display texts for
 * players and games. It also tests the sectionstate settings helpers and BoardTables. sectionsFrom
 * turns a short text into SectionCriteria so that each data row states its sections in one string.
 * positionPlayers runs in Complete mode to write sections, ranks and resets, and in ListOnly mode
 * only to rebuild the lists and board tables; both report progress through an optional callback.
 * Fixture players come from TournamentFixture::add or addField, and sectionstate reads and writes
 * the per-section settings kept in t.settings.
 */
#include "rounds/placement.h"
#include "support/sectionfixture.h"
#include "support/testdir.h"

#include <QTest>

namespace {

// Sections written as "R>1200G=5", separated by ";": comparator and value of each bound; a
// leading "O" marks an open section.
std::vector<SectionCriteria> sectionsFrom(const QString& text)
{
    std::vector<SectionCriteria> out;
    // part is taken by value so that a leading 'O' can be removed in place. Splitting an empty
    // text gives one empty part, so "" yields one section with no bounds, and ";R<3000" yields
    // two.
    for (QString part : text.split(u';')) {
        SectionCriteria c;
        // Only a leading 'O' marks an open section; "OR>2000" is an open section that still
        // carries a rating bound.
        if (part.startsWith(u'O')) {
            c.open = true;
            part.remove(0, 1);
        }
        // The rating part runs up to 'G' and the grade part from it, so "R<1500G>8" splits into
        // "R<1500" and "G>8".
        const qsizetype g = part.indexOf(u'G');
        const QString rating = g < 0 ? part : part.left(g);
        const QString grade = g < 0 ? QString() : part.mid(g);
        if (!rating.isEmpty()) {
            // The comparator is the single character after the letter and the value is everything
            // after that, so "R< " has comparator "<" and a blank value.
            c.ratingComparator = rating.mid(1, 1);
            c.ratingValue = rating.mid(2);
        }
        if (!grade.isEmpty()) {
            c.gradeComparator = grade.mid(1, 1);
            c.gradeValue = grade.mid(2);
        }
        out.push_back(c);
    }
    return out;
}

std::vector<SectionCriteria> byRating()
{
    // The two bounds cover every whole rating: 1201 and above go to section 1, and 1200 and below
    // go to section 2.
    return sectionsFrom(QStringLiteral("R>1200;R<1201"));
}

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sectionForAPlayer_data()
    {
        QTest::addColumn<QString>("sections");
        QTest::addColumn<int>("rating");
        QTest::addColumn<int>("grade"); // -1: no grade
        QTest::addColumn<int>("section");
        // Both comparators are strict, and the first section whose bounds pass takes the player; 0
        // means no section.
        QTest::newRow("above the bound") << "R>1200;R<1201" << 1201 << 5 << 1;
        QTest::newRow("equal to the upper section's bound") << "R>1200;R<1201" << 1200 << 5 << 2;
        QTest::newRow("equal passes neither comparator") << "R>1200;R<1200" << 1200 << 5 << 0;
        // A single section that is neither open nor bounded places nobody.
        QTest::newRow("no bounds takes nobody") << "" << 1500 << 5 << 0;
        QTest::newRow("no bounds, the next section") << ";R<3000" << 1500 << 5 << 2;
        QTest::newRow("grade equal") << "G=5;G<99" << 1500 << 5 << 1;
        QTest::newRow("another grade") << "G=5;G<99" << 1500 << 7 << 2;
        // A grade of -1 becomes std::nullopt, and a player without a grade fails every grade test,
        // whichever comparator it uses.
        QTest::newRow("no grade fails every grade test") << "G=5;G<99;G>0" << 1500 << -1 << 0;
        QTest::newRow("no grade, a rating section") << "G=5;R<3000" << 1500 << -1 << 2;
        QTest::newRow("grade 0 is a grade") << "G=0" << 1500 << 0 << 1;
        QTest::newRow("rating and grade pass") << "R<1500G>8" << 1400 << 9 << 1;
        QTest::newRow("grade fails after rating") << "R<1500G>8" << 1400 << 8 << 0;
        QTest::newRow("rating fails before grade") << "R<1500G>8" << 1600 << 9 << 0;
        // A value is read up to its first non-digit, so "12abc" tests against 12: rating 11 passes
        // "<", and 12 does not.
        QTest::newRow("value read up to its first non-digit") << "R<12abc" << 11 << 5 << 1;
        QTest::newRow("value read up to its first non-digit, equal") << "R<12abc" << 12 << 5 << 0;
        // An unreadable value counts as 0, so ">" fails rating 0 and passes rating 1.
        QTest::newRow("unreadable value is 0") << "R>x" << 0 << 5 << 0;
        QTest::newRow("unreadable value is 0, above") << "R>x" << 1 << 5 << 1;
        // The blank rating value in "R< " sets no rating test, so rating 9999 is placed by the
        // grade alone.
        QTest::newRow("blank value is no test") << "R< G=5" << 9999 << 5 << 1;
        // An open section takes only players whom no bounded section takes, even when it comes
        // first; among several open sections the first wins.
        QTest::newRow("open takes whom no other section takes") << "R>1200;O" << 1000 << 5 << 2;
        QTest::newRow("a later bounded section before the open one")
            << "O;R>1200" << 1500 << 5 << 2;
        QTest::newRow("open, whom the later section leaves") << "O;R>1200" << 1000 << 5 << 1;
        QTest::newRow("an open section's bounds do not count") << "OR>2000" << 1000 << 5 << 1;
        QTest::newRow("open takes a player without a grade") << "G=5;O" << 1500 << -1 << 2;
        QTest::newRow("the first of two open sections") << "R>1200;O;O" << 1000 << 5 << 2;
    }
    void sectionForAPlayer()
    {
        QFETCH(QString, sections);
        QFETCH(int, rating);
        QFETCH(int, grade);
        QFETCH(int, section);
        // The -1 column convention becomes std::nullopt here.
        const std::optional<int> g = grade < 0 ? std::nullopt : std::optional<int>(grade);
        QCOMPARE(placement::sectionFor(sectionsFrom(sections), rating, g), section);
    }

    void entryTexts_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::addColumn<QVariant>("rating");
        QTest::addColumn<QVariant>("grade");
        QTest::addColumn<QString>("entry");
        QTest::newRow("by name") << true << QVariant(1450) << QVariant(8) << "O'Brien, Mary Ann";
        // Rating and grade each follow "= " in this format.
        QTest::newRow("rating and grade")
            << false << QVariant(1450) << QVariant(8) << "R= 1450 G= 8";
        // Null rating and grade are shown as 0.
        QTest::newRow("empty rating and grade") << false << QVariant() << QVariant() << "R= 0 G= 0";
        // A negative value has no space after "=", as in "R=-5".
        QTest::newRow("negative rating") << false << QVariant(-5) << QVariant(12) << "R=-5 G= 12";
    }
    void entryTexts()
    {
        QFETCH(bool, byName);
        QFETCH(QVariant, rating);
        QFETCH(QVariant, grade);
        QFETCH(QString, entry);
        QCOMPARE(placement::playerEntry(
                     byName ? DisplayFormat::ByName : DisplayFormat::ByRatingAndGrade,
                     QStringLiteral("O'Brien"), QStringLiteral("Mary Ann"), rating, grade),
                 entry);
        // By score: the score first, then the name; games by their name half.
        QCOMPARE(placement::playerEntry(DisplayFormat::ByScore, QStringLiteral("O'Brien"),
                                        QStringLiteral("Mary Ann"), rating, grade, 2.5),
                 QStringLiteral("2.5  O'Brien, Mary Ann"));
        // By score, a game is shown by its name half, the text after ';'.
        QCOMPARE(placement::gameHalf(DisplayFormat::ByScore, QStringLiteral("B03 5/12;B03 A/B")),
                 QStringLiteral("B03 A/B"));
    }

    void gameHalvesAndBoards_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortHalf");
        QTest::addColumn<QString>("nameHalf");
        QTest::addColumn<int>("board");
        // The short half is the text before ';' and the name half the text after it; boardOf reads
        // the digits after 'B', so "B03" gives 3 and "B001" gives 1.
        QTest::newRow("started") << "B03 5/12;B03 Smith/Jones"
                                 << "B03 5/12"
                                 << "B03 Smith/Jones" << 3;
        QTest::newRow("three digits") << "B001 1/6;B001 Ames/Bell"
                                      << "B001 1/6"
                                      << "B001 Ames/Bell" << 1;
        QTest::newRow("posted") << "B12 0.5/0.5;B12 Ames/Bell"
                                << "B12 0.5/0.5"
                                << "B12 Ames/Bell" << 12;
        // Without ';' the whole text is the short half and the name half is empty.
        QTest::newRow("no semicolon") << "B07 1/2"
                                      << "B07 1/2"
                                      << "" << 7;
        // Empty text has empty halves and board 0.
        QTest::newRow("empty") << ""
                               << ""
                               << "" << 0;
    }
    void gameHalvesAndBoards()
    {
        QFETCH(QString, text);
        QTEST(placement::gameHalf(DisplayFormat::ByRatingAndGrade, text), "shortHalf");
        QTEST(placement::gameHalf(DisplayFormat::ByName, text), "nameHalf");
        QTEST(placement::boardOf(text), "board");
    }

    void completePlacesRanksAndResets()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        t.add(QStringLiteral("Above"), QStringLiteral("A"), 1201, 5);
        t.add(QStringLiteral("Equal"), QStringLiteral("A"), 1200, 5);
        // The last argument false adds the player as not checked in.
        t.add(QStringLiteral("Absent"), QStringLiteral("A"), 1300, 5, false);
        t.add(QStringLiteral("Unrated"), QStringLiteral("A"), QVariant(), QVariant());
        // Left over from an earlier start of the tournament.
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TTotalScore = 3, TStatus = 'B', "
                                 "TColorDue = 'W', TRnd1TotalScore = 2, TRnd1Status = 'C', "
                                 "TRnd1WorkArea = 'x', TSection = 5, TStartingRank = 9"));
        BoardTables boards;
        QStringList steps;
        const placement::SectionLists lists = placement::positionPlayers(
            t.db, placement::Mode::Complete, byRating(), DisplayFormat::ByName, boards,
            [&steps](const QString& s) { steps << s; });

        // Complete mode reports these three steps in this order.
        QCOMPARE(steps, (QStringList{"Updating Section Info", "Clearing List Boxes",
                                     "Loading List Boxes"}));
        QCOMPARE(t.of(QStringLiteral("Above"), QStringLiteral("TSection")).toInt(), 1);
        // 1200 is not above 1200, so Equal goes to section 2; Unrated, with a null rating, also
        // lands there.
        QCOMPARE(t.of(QStringLiteral("Equal"), QStringLiteral("TSection")).toInt(), 2);
        QCOMPARE(t.of(QStringLiteral("Unrated"), QStringLiteral("TSection")).toInt(), 2);
        QCOMPARE(t.of(QStringLiteral("Absent"), QStringLiteral("TSection")).toInt(), 0);
        QCOMPARE(t.of(QStringLiteral("Equal"), QStringLiteral("TStartingRank")).toInt(), 1);
        QCOMPARE(t.of(QStringLiteral("Unrated"), QStringLiteral("TStartingRank")).toInt(), 2);
        // Absent stays in section 0, yet its rank is also reset, to 1.
        QCOMPARE(t.of(QStringLiteral("Absent"), QStringLiteral("TStartingRank")).toInt(), 1);
        for (const char* name : {"Above", "Equal", "Absent", "Unrated"}) {
            const QString n = QLatin1String(name);
            // Every player is reset, the absent one included: scores become 0, statuses and the
            // round 1 work area a single blank, and the colour due empty.
            QCOMPARE(t.of(n, QStringLiteral("TTotalScore")).toDouble(), 0.0);
            QCOMPARE(t.of(n, QStringLiteral("TStatus")).toString(), QStringLiteral(" "));
            QCOMPARE(t.of(n, QStringLiteral("TColorDue")).toString(), QString());
            QCOMPARE(t.of(n, QStringLiteral("TRnd1TotalScore")).toDouble(), 0.0);
            QCOMPARE(t.of(n, QStringLiteral("TRnd1Status")).toString(), QStringLiteral(" "));
            QCOMPARE(t.of(n, QStringLiteral("TRnd1WorkArea")).toString(), QStringLiteral(" "));
        }
        QCOMPARE(lists.sections[1].players, QStringList{"Above, A"});
        QCOMPARE(lists.sections[2].players, (QStringList{"Equal, A", "Unrated, A"}));
        QCOMPARE(lists.sections[2].count, 2);
        QCOMPARE(lists.nonPlaced, QStringList{"Absent, A"});
        QCOMPARE(lists.nonPlacedCount, 1);
        // records counts every row and checkedIn only the checked-in ones, so the absent player
        // counts in the first only.
        QCOMPARE(lists.records, 4);
        QCOMPARE(lists.checkedIn, 3);
        QVERIFY(!lists.noPlayersCheckedIn());
    }

    void ranksRunByRatingThenNameWithinEachSection()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        // Grade sections interleave in rating order; equal ratings go by last, then first name.
        t.add(QStringLiteral("smith"), QStringLiteral("Zed"), 1500, 5);
        t.add(QStringLiteral("Smith"), QStringLiteral("Amy"), 1500, 6);
        t.add(QStringLiteral("Adams"), QStringLiteral("Bo"), 1500, 5);
        t.add(QStringLiteral("Top"), QStringLiteral("T"), 1900, 6);
        t.add(QStringLiteral("Low"), QStringLiteral("L"), 900, 5);
        t.add(QStringLiteral("NoGrade"), QStringLiteral("N"), 1700, QVariant());
        BoardTables boards;
        const placement::SectionLists lists = placement::positionPlayers(
            t.db, placement::Mode::Complete, sectionsFrom(QStringLiteral("G=5;G<99")),
            DisplayFormat::ByName, boards);
        // Section 1 runs by rating, highest first, and the three players at 1500 go by last name,
        // so Adams comes before smith.
        QCOMPARE(lists.sections[1].players, (QStringList{"Adams, Bo", "smith, Zed", "Low, L"}));
        QCOMPARE(lists.sections[2].players, (QStringList{"Top, T", "Smith, Amy"}));
        QCOMPARE(lists.nonPlaced, QStringList{"NoGrade, N"});
        const QStringList section1{"Adams", "smith", "Low"};
        // The written starting ranks follow the same order as the displayed list.
        for (int rank = 1; rank <= 3; ++rank)
            QCOMPARE(t.text(1, rank, QStringLiteral("TPlayerLastName")), section1[rank - 1]);
        QCOMPARE(t.text(2, 1, QStringLiteral("TPlayerLastName")), QStringLiteral("Top"));
        QCOMPARE(t.text(2, 2, QStringLiteral("TPlayerFirstName")), QStringLiteral("Amy"));
    }

    void anOpenSectionTakesEveryCheckedInPlayerLeft()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        t.add(QStringLiteral("Master"), QStringLiteral("A"), 2200, 12);
        t.add(QStringLiteral("Club"), QStringLiteral("A"), 1400, 9);
        t.add(QStringLiteral("Unrated"), QStringLiteral("A"), QVariant(), QVariant());
        t.add(QStringLiteral("Absent"), QStringLiteral("A"), 1500, 5, false);
        // Section 2 is open and section 1 takes only ratings above 2000, so Club and Unrated fall
        // through to the open section.
        t.settings.write(QStringLiteral("Section2 Open"), QStringLiteral("True"));
        t.settings.write(QStringLiteral("Section1 Rating Comparator"), QStringLiteral(">"));
        t.settings.write(QStringLiteral("Section1 Rating Value"), QStringLiteral("2000"));
        const std::vector<SectionCriteria> sections = sectionstate::criteria(t.settings, 2);
        QVERIFY(!sections[0].open);
        QVERIFY(sections[1].open);
        // An open section makes anyBound true even without bounds; two empty, closed sections do
        // not.
        QVERIFY(placement::anyBound(sectionsFrom(QStringLiteral(";O"))));
        QVERIFY(!placement::anyBound(sectionsFrom(QStringLiteral(";"))));

        BoardTables boards;
        const placement::SectionLists lists = placement::positionPlayers(
            t.db, placement::Mode::Complete, sections, DisplayFormat::ByName, boards);
        QCOMPARE(lists.sections[1].players, QStringList{"Master, A"});
        QCOMPARE(lists.sections[2].players, (QStringList{"Club, A", "Unrated, A"}));
        QCOMPARE(lists.nonPlaced, QStringList{"Absent, A"});
        // Unrated has no rating and is ranked after Club, at 2.
        QCOMPARE(t.of(QStringLiteral("Unrated"), QStringLiteral("TStartingRank")).toInt(), 2);

        // A section added again starts closed, whatever it was before it was removed.
        sectionstate::writeAdded(t.settings, 2);
        QVERIFY(!sectionstate::read(t.settings, 2).criteria.open);
        sectionstate::writeOpen(t.settings, 2, true);
        QCOMPARE(t.settings.read(QStringLiteral("Section2 Open")), QStringLiteral("True"));
    }

    void noCheckedInPlayerIsReported_data()
    {
        QTest::addColumn<bool>("checkedIn");
        QTest::addColumn<QString>("sections");
        QTest::addColumn<int>("nonPlaced");
        // If nobody is checked in, or the only section has no bounds, both players stay unplaced;
        // only the first case sets noPlayersCheckedIn.
        QTest::newRow("nobody checked in") << false << "R<3000" << 2;
        QTest::newRow("the only section has no bounds") << true << "" << 2;
    }
    void noCheckedInPlayerIsReported()
    {
        QFETCH(bool, checkedIn);
        QFETCH(QString, sections);
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        t.add(QStringLiteral("One"), QStringLiteral("A"), 1000, 5, checkedIn);
        t.add(QStringLiteral("Two"), QStringLiteral("A"), 1100, 5, checkedIn);
        BoardTables boards;
        const placement::SectionLists lists =
            placement::positionPlayers(t.db, placement::Mode::Complete, sectionsFrom(sections),
                                       DisplayFormat::ByRatingAndGrade, boards);
        QCOMPARE(lists.noPlayersCheckedIn(), !checkedIn);
        QTEST(lists.nonPlacedCount, "nonPlaced");
        QVERIFY(lists.sections[1].players.isEmpty());
        // Not-placed players are listed by rating, highest first: 1100 before 1000.
        QCOMPARE(lists.nonPlaced, (QStringList{"R= 1100 G= 5", "R= 1000 G= 5"}));
    }

    void listOnlyLoadsStandingsGamesAndBoardTables()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        t.addField(6);
        // The tables are built for one board; after loading they hold board 5, as maxBoard shows
        // below.
        BoardTables boards(1);
        placement::positionPlayers(t.db, placement::Mode::Complete,
                                   sectionsFrom(QStringLiteral("R<3000")), DisplayFormat::ByName,
                                   boards);
        // Round 1 in play: board 2 posted, boards 1 and 5 active; P06 has scored.
        const auto game = [&t](int white, int black, const char* status, const QString& text) {
            // White's row gets the status and the game text; Black's row gets only the colour and
            // the status.
            t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TRnd1Color = 'W', "
                                     "TRnd1Status = ?2, TRnd1WorkArea = ?3 WHERE "
                                     "TStartingRank = ?1"),
                      {white, QLatin1String(status), text});
            t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TRnd1Color = 'B', "
                                     "TRnd1Status = ?2 WHERE TStartingRank = ?1"),
                      {black, QLatin1String(status)});
        };
        // Status "A" marks an active game and "C" a completed one, as the lists below show.
        game(1, 4, "A", QStringLiteral("B05 1/4;B05 P01/P04"));
        game(5, 2, "C", QStringLiteral("B02 0.0/1.0;B02 P05/P02"));
        game(3, 6, "A", QStringLiteral("B01 3/6;B01 P03/P06"));
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TTotalScore = 1 WHERE "
                                 "TStartingRank = 6"));
        // A NULL section reads back as 0 and makes this player the one not placed.
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = NULL WHERE "
                                 "TStartingRank = 2"));

        BoardTables loaded(1);
        QStringList steps;
        placement::SectionLists lists = placement::positionPlayers(
            t.db, placement::Mode::ListOnly, {}, DisplayFormat::ByRatingAndGrade, loaded,
            [&steps](const QString& s) { steps << s; });
        // ListOnly skips "Updating Section Info", so no sections or ranks are rewritten.
        QCOMPARE(steps, (QStringList{"Clearing List Boxes", "Loading List Boxes"}));
        // Active games are listed by board, so B01 comes before B05 although it was written later.
        QCOMPARE(lists.sections[1].activeGames, (QStringList{"B01 3/6", "B05 1/4"}));
        QCOMPARE(lists.sections[1].completedGames, QStringList{"B02 0.0/1.0"});
        // P06, the only player with a point, heads the section's list.
        QCOMPARE(lists.sections[1].players.first(), QStringLiteral("R= 1994 G= 5"));
        QCOMPARE(lists.nonPlacedCount, 1);
        QCOMPARE(t.of(QStringLiteral("P02"), QStringLiteral("TSection")).toInt(), 0);
        QVERIFY(loaded.maxBoard() >= 5);
        // game(board, section) is filled only for active games, so completed board 2 has no entry.
        QCOMPARE(loaded.game(5, 1)->whiteRank, 1);
        QCOMPARE(loaded.game(5, 1)->blackRank, 4);
        QCOMPARE(loaded.game(1, 1)->blackRank, 6);
        QVERIFY(!loaded.game(2, 1));

        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 1 WHERE "
                                 "TPlayerLastName = 'P02'"));
        // With the other display format the same games show their name halves.
        lists = placement::positionPlayers(t.db, placement::Mode::ListOnly, {},
                                           DisplayFormat::ByName, loaded);
        QCOMPARE(lists.sections[1].activeGames, (QStringList{"B01 P03/P06", "B05 P01/P04"}));
        QCOMPARE(lists.sections[1].completedGames, QStringList{"B02 P05/P02"});
        QCOMPARE(lists.sections[1].players.first(), QStringLiteral("P06, A"));
    }

    void boardTablesResizeKeepingTheirGames()
    {
        BoardTables boards(3);
        // set takes board, section, white rank and black rank.
        boards.set(3, 7, 5, 6);
        boards.set(1, 1, 1, 2);
        // Growing keeps every game and adds empty boards; shrinking to 2 drops board 3's game.
        boards.resize(10);
        QCOMPARE(boards.game(3, 7)->whiteRank, 5);
        QCOMPARE(boards.game(1, 1)->blackRank, 2);
        QVERIFY(!boards.game(10, 1));
        boards.resize(2);
        QVERIFY(!boards.game(3, 7));
        QCOMPARE(boards.game(1, 1)->whiteRank, 1);
        // A negative board and section 8 are both out of range and return nothing.
        QVERIFY(!boards.game(-1, 1));
        QVERIFY(!boards.game(1, 8));
        // Out-of-range sets are ignored rather than growing the tables.
        boards.set(1, 8, 1, 2);                       // no section 8: ignored
        // The halves are rounded to even, so 4.5 gives 4 and 5.5 gives 6.
        QCOMPARE(BoardTables::initialMaxBoard(7), 4); // 4.5 rounds to even
        QCOMPARE(BoardTables::initialMaxBoard(9), 6); // 5.5 rounds to even
        QCOMPARE(BoardTables::initialMaxBoard(10), 6);
        QCOMPARE(BoardTables::maxBoardForSections(0), 1);
        QCOMPARE(BoardTables::maxBoardForSections(9), 5);
    }

    void removingAndAddingASectionAgain()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        t.addField(6);
        for (int i = 2; i <= 3; ++i)
            sectionstate::writeAdded(t.settings, i);
        t.settings.write(QStringLiteral("Section3 Rating Value"), QStringLiteral("1000"));
        // The first two rows are put in section 3 so that removing it has players to move.
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 3 WHERE rowid <= 2"));

        // removeLast returns the new section count and stores it in "Sections".
        QCOMPARE(sectionstate::removeLast(t.db, t.settings, 3), 2);
        QCOMPARE(t.settings.read(QStringLiteral("Sections")), QStringLiteral("2"));
        // All six rows read section 0 afterwards, the two moved out of section 3 included.
        QCOMPARE(t.db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Player Records\" WHERE "
                                            "TSection = 0"))
                     .toInt(),
                 6);
        // Adding section 3 again gives default settings: the earlier rating value 1000 is gone and
        // the comparator is "<".
        sectionstate::writeAdded(t.settings, 3);
        const SectionState s = sectionstate::read(t.settings, 3);
        QCOMPARE(s.title, QStringLiteral("Section 3"));
        QCOMPARE(s.criteria.ratingValue, QString());
        QCOMPARE(s.criteria.ratingComparator, QStringLiteral("<"));
        QCOMPARE(s.currentRound, 1);
        QVERIFY(s.list1Enabled && !s.list3Enabled && !s.pair && !s.nextRoundVisible);
        QCOMPARE(t.settings.read(QStringLiteral("Sections")), QStringLiteral("3"));

        // With one section left nothing is removed: it returns 0 and "Sections" keeps its value.
        QCOMPARE(sectionstate::removeLast(t.db, t.settings, 1), 0); // one section stays
        QCOMPARE(t.settings.read(QStringLiteral("Sections")), QStringLiteral("3"));
    }

    void pairingMethodAndDisplayFormatSettings()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        t.settings.setFlag(QStringLiteral("Section1 Pair"), false);
        // Choosing Swiss returns false and leaves the section's Pair flag as it was.
        QVERIFY(!sectionstate::writePairingMethod(t.settings, QStringLiteral("Swiss"), 1));
        QVERIFY(!t.settings.flag(QStringLiteral("Section1 Pair")));

        t.settings.setFlag(QStringLiteral("School Lockout"), true);
        t.settings.setFlag(QStringLiteral("Section1 Start"), true);
        // Choosing Round Robin returns true, sets Pair and clears both School Lockout and the
        // section's Start flag.
        QVERIFY(sectionstate::writePairingMethod(t.settings, QStringLiteral("Round Robin"), 1));
        QVERIFY(!t.settings.flag(QStringLiteral("School Lockout")));
        QVERIFY(t.settings.flag(QStringLiteral("Section1 Pair")));
        QVERIFY(!t.settings.flag(QStringLiteral("Section1 Start")));

        // A fresh fixture reads as the rating-and-grade format.
        QCOMPARE(sectionstate::displayFormat(t.settings), DisplayFormat::ByRatingAndGrade);
        sectionstate::writeDisplayFormat(t.settings, DisplayFormat::ByName);
        // ByName is stored as "-1" and ByScore as "1", and both read back as the same format.
        QCOMPARE(t.settings.read(QStringLiteral("ShowNames")), QStringLiteral("-1"));
        QCOMPARE(sectionstate::displayFormat(t.settings), DisplayFormat::ByName);
        sectionstate::writeDisplayFormat(t.settings, DisplayFormat::ByScore);
        QCOMPARE(t.settings.read(QStringLiteral("ShowNames")), QStringLiteral("1"));
        QCOMPARE(sectionstate::displayFormat(t.settings), DisplayFormat::ByScore);

        t.settings.write(QStringLiteral("Section1 Grade Value"), QStringLiteral("7"));
        t.settings.write(QStringLiteral("Section1 Grade Comparator"), QStringLiteral("="));
        // criteria returns one entry for each section up to the count given, here one, read from
        // the section's grade keys.
        const std::vector<SectionCriteria> c = sectionstate::criteria(t.settings, 1);
        QCOMPARE(c.size(), std::size_t(1));
        QCOMPARE(c[0].gradeValue, QStringLiteral("7"));
        QCOMPARE(c[0].gradeComparator, QStringLiteral("="));
    }
};

// Runs the test slots without creating a GUI application.
QTEST_GUILESS_MAIN(TestPlacement)
#include "test_placement.moc"
