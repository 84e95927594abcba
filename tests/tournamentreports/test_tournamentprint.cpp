/*
 * Checks the tournament printouts by drawing them on a RecordingPrinter and reading back each text
 * item's page, twip position, font and string. The pure formatting helpers (date, game line,
 * summary lines) are compared with literal strings. The pagination tests feed made-up games and
 * players and measure y positions in steps of 24 twips a point. The database tests build
 * SmallTournament, which pairs a real round robin through roundrobin::pairSection, then check the
 * readers listedGames and notPlaying and the entry points that print through the test program's
 * printing service. Two of those documents are dumped one drawing a line and compared with golden
 * files.
 */
#include "rounds/roundrobin.h"
#include "rounds/rrschedule.h"
#include "rounds/sectionpairing.h"
#include "support/testdir.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournamentreports/reporttext.h"
#include "tournamentreports/tournamentprint.h"

#include <QFile>
#include <QTest>

namespace {

using Item = RecordingPrinter::Item;
using tournamentdatabase::roundField;

// The fixed print date for the printer-level tests; printedDate renders it as "Tuesday  May 26,
// 2026".
const QDate kPrinted(2026, 5, 26);

// The body lines of a page: the texts at the left margin in 12 point, below the header.
QStringList bodyLines(const RecordingPrinter& printer, int page, double below)
{
    QStringList lines;
    for (const Item& item : printer.texts()) {
        // x1 == 0 keeps left-margin lines and drops the centred title and the footer at x 360;
        // size 12 drops the 8-point footer; y1 > below skips the title and the date, so callers
        // pass the date's y.
        if (item.page == page && item.x1 == 0 && item.y1 > below && item.font.size == 12)
            lines.append(item.text);
    }
    return lines;
}

// Every drawn text equal to text, in drawing order, so for a text each page repeats, index page -
// 1 is that page's copy.
QList<Item> textsOf(const RecordingPrinter& printer, const QString& text)
{
    QList<Item> out;
    for (const Item& item : printer.texts()) {
        if (item.text == text)
            out.append(item);
    }
    return out;
}

// Every drawing of a document, one a line: what the golden files hold.
QString dump(const RecordingPrinter& printer)
{
    QString out;
    for (const Item& item : printer.items()) {
        // Each kind has a fixed one-line form; boxes keep only their page, so a golden file
        // notices a box but not its size, and any change of these formats breaks both golden
        // files.
        switch (item.kind) {
        case Item::Kind::Text:
            // Page, y, x, font name and size with a trailing b when bold, then the text between
            // bars so trailing blanks stay visible.
            out += QStringLiteral("%1 y%2 x%3 %4%5 |%6|\n")
                       .arg(item.page)
                       .arg(item.y1)
                       .arg(item.x1)
                       .arg(item.font.name)
                       .arg(QString::number(item.font.size) +
                                (item.font.bold ? QStringLiteral("b") : QString()),
                            item.text);
            break;
        case Item::Kind::Line:
            out += QStringLiteral("%1 line %2,%3 %4,%5\n")
                       .arg(item.page)
                       .arg(item.x1)
                       .arg(item.y1)
                       .arg(item.x2)
                       .arg(item.y2);
            break;
        case Item::Kind::Box:
            out += QStringLiteral("%1 box\n").arg(item.page);
            break;
        case Item::Kind::NewPage:
            out += QStringLiteral("new page\n");
            break;
        case Item::Kind::EndDoc:
            out += QStringLiteral("end\n");
            break;
        }
    }
    return out;
}

// White is ranked 2 * board - 1 and Black 2 * board, e.g. board 3 gives White3, Pat (5) against
// Black3, Lee (6).
tournamentprint::ListedGame game(int board)
{
    return {board, QStringLiteral("White%1, Pat").arg(board), 2 * board - 1,
            QStringLiteral("Black%1, Lee").arg(board), 2 * board};
}

// Rating falls with rank (rank 4 gives 1496), and the single round is White against rank + 1
// scoring 1.0.
tournamentprint::SummaryPlayer player(int rank)
{
    tournamentprint::SummaryPlayer p;
    p.rank = rank;
    p.lastName = QStringLiteral("Player%1").arg(rank);
    p.firstName = QStringLiteral("Sam");
    p.rating = 1500 - rank;
    p.grade = 7;
    p.uscfId = QStringLiteral("1234567");
    p.school = QStringLiteral("LH - Lincoln High");
    p.rounds = {{QStringLiteral("W"), rank + 1, 1.0}};
    return p;
}

// A small tournament: section 1 of five players in round 3 of a round robin (rounds 1 and 2
// posted), section 2 of two players in round 1.
class SmallTournament {
public:
    // The name is padded with blanks so the summary title can show it trimmed. Section 1 is paired
    // a round at a time: after its totals are posted, the next round's columns are added and its
    // TCurrentRound raised before pairing again; section 2 is paired once and stays in round 1.
    explicit SmallTournament(TestProgram& p)
    {
        p.state().tournament.record.name = QStringLiteral("  Spring Open  ");
        tournamentdatabase::create(p.path(QStringLiteral("T052626.MDB")));
        db = std::make_unique<Database>(tournamentdatabase::open(p.path("T052626.MDB")));
        rrschedule::write(p.path(rrschedule::fileName()));
        // Ranks follow list order; the list mixes an apostrophe, a 20-character hyphenated name,
        // and schools with a code, without one and empty, so the printouts meet each case.
        const QStringList names{"Abbott", "O'Brien", "Castellano-Whitfield", "Diaz", "Evans"};
        const QStringList schools{"LH - Lincoln High", "", "RV-River Valley", "LH - Lincoln High",
                                  "Home"};
        for (int rank = 1; rank <= 5; ++rank)
            add(1, rank, names[rank - 1], schools[rank - 1]);
        add(2, 1, QStringLiteral("Fischer"), QString());
        add(2, 2, QStringLiteral("Gray"), QString());
        const QString schedule = p.path(rrschedule::fileName());
        QVERIFY(roundrobin::pairSection(*db, 1, schedule).ok());
        QVERIFY(roundrobin::pairSection(*db, 2, schedule).ok());
        // Round 1: 1 has the bye, 2 beats 5, 3 and 4 draw. Round 2: 1 beats 2, 5 beats 3,
        // 4 has the bye.
        post(1, {0.0, 1.0, 0.5, 0.5, 0.0});
        tournamentdatabase::addRound(*db, 2);
        // Only section 1 is advanced, so the next pairSection pairs its round 2 and section 2
        // keeps its round 1 pairing.
        db->exec(QStringLiteral("UPDATE \"Player Records\" SET TCurrentRound = 1 WHERE "
                                "TSection = 1"));
        QVERIFY(roundrobin::pairSection(*db, 1, schedule).ok());
        post(2, {1.0, 1.0, 0.5, 0.5, 1.0});
        tournamentdatabase::addRound(*db, 3);
        db->exec(QStringLiteral("UPDATE \"Player Records\" SET TCurrentRound = 2 WHERE "
                                "TSection = 1"));
        QVERIFY(roundrobin::pairSection(*db, 1, schedule).ok());
    }

    // Every player gets first name Kim and TCurrentRound 0. Rank 2 has no grade, rank 3 an empty
    // USCF ID and rank 5 no rating; the others get grade 6 + rank, ID 1230 + rank and rating 1900
    // - 100 * rank, e.g. rank 4 has grade 10, ID 12304 and rating 1800.
    void add(int section, int rank, const QString& last, const QString& school)
    {
        db->exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                                "TPlayerFirstName, TSchool, TGrade, TPlayerUSCFID, TPlayerRating, "
                                "TSection, TStartingRank, TCurrentRound) VALUES (?1, ?2, ?3, ?4, "
                                "?5, ?6, ?7, ?8, 0)"),
                 {last, QStringLiteral("Kim"), school, rank == 2 ? QVariant() : QVariant(6 + rank),
                  rank == 3 ? QString() : QStringLiteral("1230%1").arg(rank),
                  rank == 5 ? QVariant() : QVariant(1900 - 100 * rank), section, rank});
    }

    // The running totals of section 1's players after the round (the bye player's stays unset).
    void post(int round, const std::vector<double>& totals)
    {
        // TTotalScore is set for all five ranks, bye player included; the round's own total and
        // status C are written only where that round's colour is not a dash.
        for (int rank = 1; rank <= 5; ++rank) {
            db->exec(QStringLiteral("UPDATE \"Player Records\" SET TTotalScore = ?1 WHERE "
                                    "TSection = 1 AND TStartingRank = ?2"),
                     {totals[rank - 1], rank});
            db->exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = ?1, %2 = 'C' WHERE "
                                    "TSection = 1 AND TStartingRank = ?2 AND %3 <> '-'")
                         .arg(roundField(round, "TotalScore"), roundField(round, "Status"),
                              roundField(round, "Color")),
                     {totals[rank - 1], rank});
        }
    }

    // Opened from T052626.MDB in the test program's directory; the tests query and alter it
    // directly.
    std::unique_ptr<Database> db;
};

} // namespace

class TestTournamentPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printedDate()
    {
        // Weekday, two blanks, month name, day without a leading zero, comma and year.
        QCOMPARE(tournamentprint::printedDate(kPrinted), QStringLiteral("Tuesday  May 26, 2026"));
        QCOMPARE(tournamentprint::printedDate(QDate(2027, 1, 3)),
                 QStringLiteral("Sunday  January 3, 2027"));
    }

    // The two halves of a game, each 38 characters: board, name, rank; the Black name behind
    // eight blanks; names cut to their field.
    void gameLines_data()
    {
        QTest::addColumn<int>("board");
        QTest::addColumn<QString>("white");
        QTest::addColumn<int>("whiteRank");
        QTest::addColumn<QString>("black");
        QTest::addColumn<int>("blackRank");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain")
            << 3 << "Smith, John" << 5 << "Jones, Mary" << 12
            << "     3  Smith, John           (5) ___         Jones, Mary          (12) ___ ";
        // Names are cut to 20 characters: Castellano-Whitfield, Alexandra keeps
        // Castellano-Whitfield, Montgomery-Smythe, Bartholomew keeps Montgomery-Smythe, B.
        QTest::newRow("long names cut")
            << 12 << "Castellano-Whitfield, Alexandra" << 1 << "Montgomery-Smythe, Bartholomew"
            << 24 << "    12  Castellano-Whitfield  (1) ___         Montgomery-Smythe, B (24) ___ ";
    }
    void gameLines()
    {
        QFETCH(int, board);
        QFETCH(QString, white);
        QFETCH(int, whiteRank);
        QFETCH(QString, black);
        QFETCH(int, blackRank);
        QFETCH(QString, line);
        const QString printed =
            tournamentprint::gameLine(board, white, whiteRank, black, blackRank);
        QCOMPARE(printed, line);
        // Two halves of 38, whatever the names' lengths.
        QCOMPARE(printed.size(), 76);
    }

    // 23 games: 22 on the first page and one on the second, each page with header and footer.
    void pairingListPages()
    {
        std::vector<tournamentprint::ListedGame> games;
        for (int board = 1; board <= 23; ++board)
            games.push_back(game(board));
        RecordingPrinter printer;
        // The title's outer blanks are trimmed when drawn, so the searches below look for it
        // without them.
        tournamentprint::printPairingList(printer, QStringLiteral(" Section 1  - Round 4 "),
                                          kPrinted, games);
        QVERIFY(printer.ended());
        QCOMPARE(printer.pageCount(), 2);
        const double line = 12 * 24; // the recording printer's 12-point line
        for (int page = 1; page <= 2; ++page) {
            const QList<Item> titles = textsOf(printer, QStringLiteral("Section 1  - Round 4"));
            QCOMPARE(titles.size(), 2);
            const Item& title = titles[page - 1];
            QCOMPARE(title.page, page);
            QCOMPARE(title.y1, 720.0);
            // Centred at 120 twips a character on a 12240-twip page: 20 characters give (12240 -
            // 2400) / 2 = 4920.
            QCOMPARE(title.x1, (12240 - title.text.size() * 120) / 2.0);
            QCOMPARE(title.font, reporttext::courier(12));
            const Item date = textsOf(printer, QStringLiteral("Tuesday  May 26, 2026"))[page - 1];
            // Two 12-point lines under the title: 720 + 576 = 1296.
            QCOMPARE(date.y1, 720 + 2 * line);
            const Item footer = textsOf(printer, QStringLiteral("Corravin "))[page - 1];
            QCOMPARE(footer.page, page);
            QCOMPARE(footer.x1, 360.0);
            QCOMPARE(footer.font, reporttext::courier(8, true));
            // One and a half 8-point lines above the bottom edge.
            QCOMPARE(footer.y1, printer.pageHeight() - 1.5 * 8 * 24);
        }
        // Passing the date's y leaves only the column headings and game lines.
        const QStringList first = bodyLines(printer, 1, 720 + 2 * line);
        const QStringList second = bodyLines(printer, 2, 720 + 2 * line);
        // Two heading lines and 22 games fill page one; page two repeats both headings before the
        // 23rd game.
        QCOMPARE(first.size(), 2 + 22);
        QCOMPARE(second.size(), 2 + 1);
        // White starts at column 19, Black at 19 + 5 + 33 = 57.
        QCOMPARE(first[0], QString(19, u' ') + "White" + QString(33, u' ') + "Black");
        QVERIFY(first[2].startsWith(QStringLiteral("     1  White1, Pat")));
        QVERIFY(first[23].startsWith(QStringLiteral("    22  White22, Pat")));
        QVERIFY(second[2].startsWith(QStringLiteral("    23  White23, Pat")));
        // Headings, an empty line, then each game after an empty line of its own.
        const QList<Item> heading = textsOf(printer, first[1]);
        const QList<Item> board1 = textsOf(printer, first[2]);
        QCOMPARE(heading[0].y1, 720 + 6 * line);
        QCOMPARE(board1[0].y1, 720 + 9 * line);
        QCOMPARE(textsOf(printer, first[3])[0].y1, 720 + 11 * line);
    }

    // Twelve players: eleven on the first page, the twelfth on the second.
    void summaryPages()
    {
        std::vector<tournamentprint::SummaryPlayer> players;
        for (int rank = 1; rank <= 12; ++rank)
            players.push_back(player(rank));
        RecordingPrinter printer;
        tournamentprint::printSummary(printer, QStringLiteral("Spring Open"), kPrinted, players);
        QCOMPARE(printer.pageCount(), 2);
        // Indexed by page number, so slot 0 stays unused; each summary entry ends in a rule of
        // dashes, so counting rules counts entries.
        int dashes[3] = {0, 0, 0};
        for (const Item& item : printer.texts()) {
            if (item.text.startsWith(QStringLiteral("  ---")))
                ++dashes[item.page];
        }
        // Eleven entries fill a page, so the twelfth starts page two.
        QCOMPARE(dashes[1], 11);
        QCOMPARE(dashes[2], 1);
        for (int page = 1; page <= 2; ++page) {
            // The round labels in 8 point at their twips, the rule, the first entry under it.
            QList<double> rounds;
            QList<double> colOpp;
            double labelY = 0;
            for (const Item& item : printer.texts()) {
                if (item.page != page)
                    continue;
                if (item.text == QLatin1String("ROUND")) {
                    rounds.append(item.x1);
                    labelY = item.y1;
                    QCOMPARE(item.font.size, 8.0);
                }
                if (item.text == QLatin1String("Col Opp"))
                    colOpp.append(item.x1);
            }
            // Seven round columns 864 twips apart; each Col Opp label starts 108 twips left of its
            // ROUND label.
            QCOMPARE(rounds, (QList<double>{5292, 6156, 7020, 7884, 8748, 9612, 10476}));
            QCOMPARE(colOpp, (QList<double>{5184, 6048, 6912, 7776, 8640, 9504, 10368}));
            const double headingY = labelY + 8 * 24;
            // Below the label line come an 8-point line, a 12-point line, another 8-point line and
            // 72 twips, then the rule.
            const double ruleY = headingY + 12 * 24 + 8 * 24 + 72;
            bool ruled = false;
            for (const Item& item : printer.items()) {
                if (item.page == page && item.kind == Item::Kind::Line) {
                    // From 360 to 11520, i.e. 720 twips in from each side of the 12240-twip page.
                    QCOMPARE(item.x1, 360.0);
                    QCOMPARE(item.x2, 11520.0);
                    QCOMPARE(item.y1, ruleY);
                    ruled = true;
                }
            }
            QVERIFY(ruled);
            const Item entry =
                textsOf(printer, tournamentprint::summaryLines(players[page == 1 ? 0 : 11])[0])
                    .first();
            QCOMPARE(entry.page, page);
            QCOMPARE(entry.x1, 0.0);
            // The page's first entry begins 144 twips under the rule, at the left margin.
            QCOMPARE(entry.y1, ruleY + 144);
        }
    }

    // The four lines of a player: cells of colour and opponent, running scores 0, 0.5 and 2,
    // grade and USCF number padded, the school's name after its code.
    void summaryLinesOfAPlayer_data()
    {
        QTest::addColumn<bool>("graded");
        QTest::addColumn<QString>("uscf");
        QTest::addColumn<QString>("school");
        QTest::addColumn<QStringList>("lines");
        const QString rule = "  " + QString(78, u'-');
        // Rating 987 prints as 0987; the cells read B 5, W 12 and W for rounds stored as W against
        // 5, B against 12 and a dash without opponent; scores 0.0, 0.5 and 2.0 print as 0, 0.5 and
        // 2; the USCF ID is zero-padded to eight digits.
        QTest::newRow("full") << true << "12345"
                              << "LH -  Lincoln High"
                              << QStringList{
                                     "     3  Castellano-Whitfield  0987  B 5    W 12   W      ",
                                     "        Gr  9  USCF # 00012345       0      0.5    2      ",
                                     "        Lincoln High", rule};
        // Without a grade the Gr field stays blank, an empty USCF ID prints as eight zeros, and a
        // school without a code prints unchanged.
        QTest::newRow("no grade, no number, no code")
            << false << ""
            << "Home School"
            << QStringList{"     3  Castellano-Whitfield  0987  B 5    W 12   W      ",
                           "        Gr     USCF # 00000000       0      0.5    2      ",
                           "        Home School", rule};
    }
    void summaryLinesOfAPlayer()
    {
        QFETCH(bool, graded);
        QFETCH(QString, uscf);
        QFETCH(QString, school);
        QFETCH(QStringList, lines);
        tournamentprint::SummaryPlayer p;
        p.rank = 3;
        p.lastName = QStringLiteral("Castellano-Whitfield");
        p.firstName = QStringLiteral("Alexandra");
        p.rating = 987;
        if (graded)
            p.grade = 9;
        p.uscfId = uscf;
        p.school = school;
        p.rounds = {{QStringLiteral("W"), 5, 0.0},
                    {QStringLiteral("B"), 12, 0.5},
                    {QStringLiteral("-"), std::nullopt, 2.0}};
        QCOMPARE(tournamentprint::summaryLines(p), lines);
    }

    // Section 2's list holds only section 2's games, in board order, with the Black names taken
    // from White's opponent fields.
    void pairingListOfOneSection()
    {
        TestProgram p;
        SmallTournament t(p);
        // Section, then round: section 2 in round 1 has one game between its two players.
        const auto games = tournamentprint::listedGames(*t.db, 2, 1);
        QCOMPARE(games.size(), size_t(1));
        QCOMPARE(games[0].board, 1);
        QCOMPARE(games[0].whiteName, QStringLiteral("Fischer, Kim"));
        QCOMPARE(games[0].blackName, QStringLiteral("Gray, Kim"));
        QCOMPARE(games[0].blackRank, 2);
        // Five players in round 3 give two games and a bye, numbered from board 1.
        const auto first = tournamentprint::listedGames(*t.db, 1, 3);
        QCOMPARE(first.size(), size_t(2));
        QCOMPARE(first[0].board, 1);
        QCOMPARE(first[1].board, 2);
        // A colour kept padded, as the other readers of the round allow, still names White.
        t.db->exec(QStringLiteral("UPDATE \"Player Records\" SET %1 = %1 || ' ' WHERE %1 <> ''")
                       .arg(tournamentdatabase::roundColumn(3, "Color")));
        // The count holds only if the colour is read without its trailing blank.
        QCOMPARE(tournamentprint::listedGames(*t.db, 1, 3).size(), size_t(2));
    }

    // Every player of the section finds his name on the list: the pairing's bye after the
    // games, and a bye of another section or round is not his.
    void pairingListNamesEveryPlayer()
    {
        TestProgram p;
        SmallTournament t(p);
        // Round 3's bye went to rank 2 and round 1's to rank 1; section 2's two players both play,
        // so nobody is listed.
        QCOMPARE(tournamentprint::notPlaying(*t.db, 1, 3), QStringList{"O'Brien, Kim (2) bye"});
        QCOMPARE(tournamentprint::notPlaying(*t.db, 1, 1), QStringList{"Abbott, Kim (1) bye"});
        QCOMPARE(tournamentprint::notPlaying(*t.db, 2, 1), QStringList());
        // The printing service keeps each document in order, so this one is documents[0].
        tournamentprint::printPairingList(p.printing(), p.clock().now().date(), *t.db, 1, 3,
                                          sectionpairing::title("Section 1", 3));
        QString printed;
        for (const Item& item : p.printing().documents[0]->texts())
            printed += item.text + u'\n';
        for (const QString name : {"Abbott", "O'Brien", "Castellano-Whitfield", "Diaz", "Evans"})
            QVERIFY2(printed.contains(name), qPrintable(name));
        // The bye line is indented eight blanks, like the Black half of a game line.
        QVERIFY(printed.contains(QString(8, u' ') + QStringLiteral("O'Brien, Kim (2) bye\n")));
    }

    // A golden text per document for the small tournament, through the windows' entry points.
    void goldenDocuments()
    {
        TestProgram p;
        SmallTournament t(p);
        const QDate today = p.clock().now().date();
        tournamentprint::printPairingList(p.printing(), today, *t.db, 1, 3,
                                          sectionpairing::title("Section 1", 3));
        // The document title puts Pairing List before the title sectionpairing::title gives.
        QCOMPARE(p.printing().titles, QStringList{"Pairing List - Section 1 - Round 3"});
        compareWithGolden(dump(*p.printing().documents[0]),
                          QStringLiteral("tests/tournamentreports/golden/pairinglist.txt"));
        // An empty string means success; any other result is the error message, as in
        // summaryWithoutRankOne.
        QCOMPARE(tournamentprint::printSummary(p.printing(), today, *t.db, 1,
                                               p.state().tournament.record.name),
                 QString());
        // The tournament name's outer blanks are gone from the summary's document title.
        QCOMPARE(p.printing().titles.last(), QStringLiteral("Spring Open - Section Summary"));
        compareWithGolden(dump(*p.printing().documents[1]),
                          QStringLiteral("tests/tournamentreports/golden/summary.txt"));
    }

    // A section without a player ranked 1 is named in the message and nothing prints.
    void summaryWithoutRankOne()
    {
        TestProgram p;
        SmallTournament t(p);
        // Section 4 has no players; its number is right-aligned in two places after #.
        QCOMPARE(tournamentprint::printSummary(p.printing(), p.clock().now().date(), *t.db, 4,
                                               p.state().tournament.record.name),
                 QStringLiteral("Unable to Locate Section #  4 Rank 1"));
        // The error leaves the printing service without any document.
        QVERIFY(p.printing().documents.isEmpty());
    }

    // A round without games still prints its header and footer.
    void emptyPairingList()
    {
        RecordingPrinter printer;
        tournamentprint::printPairingList(printer, QStringLiteral("Section 1  - Round 1"), kPrinted,
                                          {});
        QVERIFY(printer.ended());
        // With no games the header and footer still make one page, and the document is ended.
        QCOMPARE(printer.pageCount(), 1);
        QCOMPARE(textsOf(printer, QStringLiteral("Corravin ")).size(), 1);
        QCOMPARE(textsOf(printer, QStringLiteral("Section 1  - Round 1")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTournamentPrint)
#include "test_tournamentprint.moc"
