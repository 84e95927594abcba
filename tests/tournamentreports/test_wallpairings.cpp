/*
 * Checks the pairings-by-name wall sheet: wallpairings::rows reads one round of the chosen
 * sections from Player Records into rows sorted by name, table turns them into export cells, and
 * print lays them out in large type on a RecordingPrinter. The Day fixture writes a two-round
 * tournament straight into the database, with a game, a pairing bye, a requested bye, a withdrawal
 * and an unpaired late arrival; manyRows makes rows without a database to test pagination.
 */
#include "rounds/attendance.h"
#include "support/sectionfixture.h"
#include "support/testdir.h"
#include "tournamentreports/wallpairings.h"

#include <QTest>

namespace {

using wallpairings::Kind;

// Round 1 is over, round 2 paired:
//   Open (section 1): Zeller beat Brown, adams drew Duval, Evans had the bye; in round 2
//     adams (White) plays Zeller on board 1, Duval has the bye, Brown asked for a bye and Evans
//     withdrew.
//   Reserve (section 2): Abbott beat Carter; in round 2 Carter (White) plays Abbott on board 1,
//     Fox came too late to be paired.
//   Section 3 is not chosen.
struct Day {
    // Declared before t because members are built in declaration order and t's database path comes
    // from program.
    TestProgram program;
    TournamentFixture t{program.path(QStringLiteral("T121426.MDB"))};

    Day()
    {
        // Round 2's columns and the attendance fields must exist before player and set write into
        // them.
        tournamentdatabase::addRound(t.db, 2);
        attendance::ensureFields(t.db);
        t.settings.write(QStringLiteral("Section1 Title"), QStringLiteral("Open"));
        t.settings.write(QStringLiteral("Section2 Title"), QStringLiteral("Reserve"));
        // Each entry is colour, board, opponent last name, opponent rank and total after the
        // round; round 2 totals stay empty since that round is not played.
        player(1, 1, "Zeller", {{"W", 1, "Brown", 2, 1.0}, {"B", 1, "adams", 3, {}}});
        // Brown's round 2 is unpaired; the absence record set below makes it a requested bye.
        player(1, 2, "Brown", {{"B", 1, "Zeller", 1, 0.0}, {"", 0, "", 0, 0.5}});
        player(1, 3, "adams", {{"W", 2, "Duval", 4, 0.5}, {"W", 1, "Zeller", 1, {}}});
        // A dash colour marks a pairing bye.
        player(1, 4, "Duval", {{"B", 2, "adams", 3, 0.5}, {"-", 0, "", 0, {}}});
        player(1, 5, "Evans", {{"-", 0, "", 0, {}}, {"", 0, "", 0, {}}});
        player(2, 1, "Carter", {{"W", 1, "Abbott", 2, 0.0}, {"W", 1, "Abbott", 2, {}}});
        player(2, 2, "Abbott", {{"B", 1, "Carter", 1, 1.0}, {"B", 1, "Carter", 1, {}}});
        player(2, 3, "Fox", {{"", 0, "", 0, {}}, {"", 0, "", 0, {}}});
        // Section 3 is fully paired, so its absence from the results comes only from not being
        // chosen.
        player(3, 1, "Aaron", {{"W", 1, "Nobody", 2, 1.0}, {"W", 1, "Nobody", 2, {}}});
        set(1, 2, {{attendance::absencesField(), QStringLiteral("2R0.5")}});
        set(1, 5, {{attendance::withdrawnField(), 2}});
    }

    // One round's columns for a player; an empty total writes NULL.
    struct Round {
        const char* color;
        int board;
        const char* opponent;
        int opponentRank;
        std::optional<double> total;
    };

    void player(int section, int rank, const char* name, const std::vector<Round>& rounds)
    {
        // t.add returns the new row's rowid, which the updates below use to find it.
        const qint64 row = t.add(QLatin1String(name), QStringLiteral("Kim"), 1500, 5);
        t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = ?1, TStartingRank = ?2, "
                                 "TCurrentRound = 1 WHERE rowid = ?3"),
                  {section, rank, row});
        // Round k's values go to roundColumn(k, ...) columns, so the vector's first entry is round
        // 1.
        for (int k = 1; k <= int(rounds.size()); ++k) {
            const Round& r = rounds[size_t(k - 1)];
            const auto f = [k](const char* suffix) {
                return tournamentdatabase::roundColumn(k, suffix);
            };
            t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1, %2 = ?2, %3 = ?3, "
                                     "%4 = ?4, %5 = ?5, %6 = ?6 WHERE rowid = ?7")
                          .arg(f("Color"), f("Board"), f("OpponentLastName"),
                               f("OpponentFirstName"), f("OpponentRank"), f("TotalScore")),
                      {QLatin1String(r.color), r.board, QLatin1String(r.opponent),
                       QStringLiteral("Kim"), r.opponentRank,
                       r.total ? QVariant(*r.total) : QVariant(), row});
        }
    }

    // Writes any named fields of one player; each name is quoted because it comes from
    // attendance's field helpers.
    void set(int section, int rank, const QList<QPair<QString, QVariant>>& values)
    {
        for (const auto& [field, value] : values)
            t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1 WHERE TSection = ?2 "
                                     "AND TStartingRank = ?3")
                          .arg(Database::quoted(field)),
                      {value, section, rank});
    }
};

std::vector<wallpairings::Row> manyRows(int n)
{
    std::vector<wallpairings::Row> rows;
    for (int i = 0; i < n; ++i) {
        wallpairings::Row r;
        // Zero-padded to three digits so name order is index order, Name000 to Name069.
        r.lastName = QStringLiteral("Name%1").arg(i, 3, 10, QChar('0'));
        r.firstName = QStringLiteral("Kim");
        r.sectionTitle = QStringLiteral("Open");
        r.kind = Kind::Game;
        // Two rows a board, White then Black: index 3 is board 2, Black.
        r.board = i / 2 + 1;
        r.color = i % 2 ? QStringLiteral("B") : QStringLiteral("W");
        r.opponentLastName = QStringLiteral("Other");
        r.opponentFirstName = QStringLiteral("Kim");
        rows.push_back(r);
    }
    return rows;
}

} // namespace

class TestWallPairings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsOfTheRound_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("opponent");
        // Alphabetical across both sections, regardless of case; section 3 left out.
        QTest::newRow("Abbott") << "Abbott, Kim"
                                << "Reserve"
                                << "1"
                                << "1"
                                << "Black"
                                << "Carter, Kim (0)";
        // The score is the player's total after round 1, and the opponent's score in brackets is
        // taken from the opponent's own row.
        QTest::newRow("adams") << "adams, Kim"
                               << "Open"
                               << "0.5"
                               << "1"
                               << "White"
                               << "Zeller, Kim (1)";
        // No round 2 pairing plus the absence record gives Requested bye, no board and no
        // opponent.
        QTest::newRow("Brown") << "Brown, Kim"
                               << "Open"
                               << "0"
                               << ""
                               << "Requested bye"
                               << "";
        QTest::newRow("Carter") << "Carter, Kim"
                                << "Reserve"
                                << "0"
                                << "1"
                                << "White"
                                << "Abbott, Kim (1)";
        // A dash colour in round 2 prints as BYE with no board.
        QTest::newRow("Duval") << "Duval, Kim"
                               << "Open"
                               << "0.5"
                               << ""
                               << "BYE"
                               << "";
        // His round-1 bye scored nothing and carries his 0 on.
        QTest::newRow("Evans") << "Evans, Kim"
                               << "Open"
                               << "0"
                               << ""
                               << "Withdrawn"
                               << "";
        // No pairing and no absence record give No game; his empty totals print as 0.
        QTest::newRow("Fox") << "Fox, Kim"
                             << "Reserve"
                             << "0"
                             << ""
                             << "No game"
                             << "";
        QTest::newRow("Zeller") << "Zeller, Kim"
                                << "Open"
                                << "1"
                                << "1"
                                << "Black"
                                << "adams, Kim (0.5)";
    }
    void rowsOfTheRound()
    {
        Day day;
        const ExportTable table =
            wallpairings::table(wallpairings::rows(day.t.db, {1, 2}, 2), QStringLiteral("R2"));
        // Eight players of sections 1 and 2; Aaron of section 3 is left out.
        QCOMPARE(table.rows.size(), 8);
        QFETCH(QString, player);
        const auto row = std::find_if(table.rows.begin(), table.rows.end(),
                                      [&](const QStringList& r) { return r[0] == player; });
        QVERIFY(row != table.rows.end());
        QTEST((*row)[2], "section");
        QTEST((*row)[1], "score");
        QTEST((*row)[3], "board");
        QTEST((*row)[4], "color");
        QTEST((*row)[5], "opponent");
    }

    void alphabeticalOrder()
    {
        Day day;
        QStringList names;
        for (const auto& r : wallpairings::rows(day.t.db, {1, 2}, 2))
            names << r.lastName;
        // Sorted without regard to case, so adams falls between Abbott and Brown.
        QCOMPARE(names, (QStringList{"Abbott", "adams", "Brown", "Carter", "Duval", "Evans", "Fox",
                                     "Zeller"}));
    }

    // An earlier round shows as it was paired, with the scores before it.
    void earlierRound()
    {
        Day day;
        // Only section 1 in round 1: adams, Brown, Duval, Evans, Zeller.
        const auto rows = wallpairings::rows(day.t.db, {1}, 1);
        QCOMPARE(rows.size(), size_t(5));
        QCOMPARE(rows[1].lastName, QStringLiteral("Brown"));
        QCOMPARE(rows[1].kind, Kind::Game);
        QCOMPARE(rows[1].color, QStringLiteral("B"));
        // Zeller's score before round 1 is 0, not his later total of 1.
        QCOMPARE(rows[1].opponentScore, 0.0);
        QCOMPARE(rows[3].lastName, QStringLiteral("Evans"));
        QCOMPARE(rows[3].kind, Kind::Bye);
        // The latest round paired in any of the chosen sections.
        QCOMPARE(wallpairings::latestPairedRound(day.t.db, {1, 2}), 2);
    }

    // Large print, a page per letter range: every player once, the names on a page named at its
    // top, every line above the footer.
    void printedPages()
    {
        const auto rows = manyRows(70);
        RecordingPrinter printer;
        // Tournament name, sheet title, event date and printed date.
        wallpairings::print(printer,
                            {QStringLiteral("Winter Open"),
                             QStringLiteral("Pairings by Name - Round 2 - Open"),
                             QDate(2026, 12, 19), QDate(2026, 12, 14)},
                            rows);
        QVERIFY(printer.ended());
        QVERIFY(printer.pageCount() >= 3);
        QMap<int, QStringList> perPage;
        QMap<int, QString> guides;
        QMap<int, int> headings; // tournament, round and sections, dates
        for (const auto& item : printer.texts()) {
            // The page guide also begins with a name but holds an en dash, which keeps it out of
            // the name lines.
            if (item.text.startsWith(QLatin1String("Name")) && !item.text.contains(QChar(0x2013))) {
                QCOMPARE(item.font.size, 14.0);
                // A 14-point line takes 14 * 24 = 336 twips; its bottom must stay above the last
                // 288 twips of the page.
                QVERIFY2(item.y1 + 336 <= printer.pageHeight() - 288, qPrintable(item.text));
                // left(7) keeps just the last name, e.g. Name012.
                perPage[item.page] << item.text.left(7);
            }
            if (item.text.contains(QChar(0x2013)))
                guides[item.page] = item.text;
            if (item.text.startsWith(QLatin1String("Page ")))
                QCOMPARE(item.text,
                         QStringLiteral("Page %1 of %2").arg(item.page).arg(printer.pageCount()));
            if (item.text == QLatin1String("Winter Open") ||
                item.text == QLatin1String("Pairings by Name - Round 2 - Open") ||
                item.text ==
                    QLatin1String(
                        "Saturday  December 19, 2026     Printed Monday  December 14, 2026"))
                headings[item.page] += 1;
        }
        // Each page carries the tournament, title and dates line once.
        QCOMPARE(headings.size(), printer.pageCount());
        for (const int count : headings)
            QCOMPARE(count, 3);
        int printed = 0;
        for (auto page = perPage.begin(); page != perPage.end(); ++page) {
            printed += int(page->size());
            // Two blanks, an en dash and two blanks between the page's first and last names.
            QCOMPARE(guides[page.key()],
                     page->first() + QStringLiteral("  \u2013  ") + page->last());
        }
        // Each of the 70 rows appears once across all pages.
        QCOMPARE(printed, 70);
        QCOMPARE(perPage.size(), printer.pageCount());
    }

    void printedLine()
    {
        auto rows = manyRows(1);
        rows[0].opponentScore = 2.5;
        RecordingPrinter printer;
        // No tournament name and no event date; the row must still print.
        wallpairings::print(printer, {{}, QStringLiteral("Round 2"), {}, QDate(2026, 12, 14)},
                            rows);
        QStringList lines;
        for (const auto& item : printer.texts())
            lines << item.text;
        // Name and first name padded, section title, board, colour spelled out, then the opponent
        // with the score 2.5 in brackets.
        QVERIFY(lines.contains(
            QStringLiteral("Name000, Kim           Open       1 White Other, Kim (2.5)")));
    }
};

QTEST_GUILESS_MAIN(TestWallPairings)
#include "test_wallpairings.moc"
