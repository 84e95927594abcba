#include "support/testdir.h"
#include "tournamentreports/pairingtrace.h"
#include "tournamentreports/tournamentprint.h"

#include <QFile>
#include <QTest>

namespace {

using Item = RecordingPrinter::Item;

SwissPlayer player(int rank, double score, const QString& due, std::vector<int> earlier,
                   const QString& school = QString())
{
    SwissPlayer p;
    p.rank = rank;
    p.lastName = QStringLiteral("Last%1").arg(rank);
    p.firstName = QStringLiteral("First");
    p.school = school;
    p.rating = 1900 - 100 * rank;
    p.score = score;
    p.colorDue = due;
    p.earlierOpponents = std::move(earlier);
    return p;
}

QString dump(const RecordingPrinter& printer)
{
    QString out;
    for (const Item& item : printer.items()) {
        if (item.kind == Item::Kind::Text)
            out += QStringLiteral("%1 y%2 x%3 %4 |%5|\n")
                       .arg(item.page)
                       .arg(item.y1)
                       .arg(item.x1)
                       .arg(item.font.size)
                       .arg(item.text);
        else if (item.kind == Item::Kind::NewPage)
            out += QStringLiteral("new page\n");
        else if (item.kind == Item::Kind::EndDoc)
            out += QStringLiteral("end\n");
    }
    return out;
}

// Pairs the round with its trace printed into `printer`; the trace ends when it goes.
SwissResult traced(const std::vector<SwissPlayer>& players, int round, RecordingPrinter& printer,
                   bool scoreGroupsFirst = false)
{
    ScriptedRandom random({0.1});
    PairingTrace trace(printer);
    SwissOptions options;
    options.round = round;
    return scoreGroupsFirst ? pairScoreGroups(players, options, random, &trace)
                            : pairSwiss(players, options, random, &trace);
}

std::vector<SwissOffer> manyOffers(int count)
{
    std::vector<SwissOffer> offers;
    for (int i = 0; i < count; ++i)
        offers.push_back(
            {10 + i, i + 1 == count ? CandidateReason::Ok : CandidateReason::MetPreviously});
    return offers;
}

} // namespace

class TestPairingTrace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The pairing-order line: score, rating, rank and name in 41, the school's name up to 53,
    // then each earlier opponent's rank in 4 (blanks for a round without one).
    void orderLines_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("school");
        QTest::addColumn<QList<int>>("earlier");
        QTest::addColumn<QString>("line");
        QTest::newRow("round 4 with a bye, school cut at 53")
            << 1.5 << 1234 << "LH - Lincoln High" << QList<int>{5, 0, 12}
            << (QString("        1.5  1234    (3)Last3 First").leftJustified(41) + " Lincoln Hig")
                       .leftJustified(54) +
                   "   5      12";
        QTest::newRow("round 1, unrated, no school")
            << 0.0 << 0 << "" << QList<int>{}
            << QString("        0.0  0000    (3)Last3 First").leftJustified(54);
        QTest::newRow("long school cut")
            << 10.0 << 2400 << "XX - Xavier Memorial Academy of the Arts" << QList<int>{24}
            << "        10.0  2400    (3)Last3 First      Xavier Memo   24";
    }
    void orderLines()
    {
        QFETCH(double, score);
        QFETCH(int, rating);
        QFETCH(QString, school);
        QFETCH(QList<int>, earlier);
        QFETCH(QString, line);
        SwissPlayer p =
            player(3, score, QString(), std::vector<int>(earlier.begin(), earlier.end()), school);
        p.rating = rating;
        QCOMPARE(PairingTrace::orderLine(p), line);
    }

    // The two columns of a group: left 40, right cut at 42, the side without a player blank.
    void columnLines()
    {
        const SwissPlayer a = player(3, 1, "W", {}, QStringLiteral("LH - Lincoln High"));
        const SwissPlayer b = player(12, 1, "B", {}, QStringLiteral("RV-River Valley"));
        const QString left = QString("     3  Last3 First").leftJustified(35) + "LH";
        const QString right = QString("    12  Last12 First").leftJustified(35) + "RV";
        QCOMPARE(PairingTrace::columnsLine(&a, &b), left.leftJustified(40) + right);
        const SwissPlayer longer = player(7, 0, "", {}, QStringLiteral("ABCDEFGHIJ - Long"));
        QCOMPARE(PairingTrace::columnsLine(nullptr, &longer),
                 QString(40, u' ') + QString("    7  Last7 First").leftJustified(35) + "ABCDEFG");
        QCOMPARE(PairingTrace::columnsLine(nullptr, &b), QString(40, u' ') + right);
        QCOMPARE(PairingTrace::columnsLine(&a, nullptr), left.leftJustified(40));
    }

    // An offer line wider than 11160 twips in 8 point is broken after the last ";" that keeps
    // each piece within it; every later piece starts with 15 blanks.
    void longOfferLinesBreakAfterSemicolons()
    {
        RecordingPrinter printer;
        PairingTrace trace(printer);
        const SwissPlayer t = player(1, 0, "W", {});
        trace.offers(t, manyOffers(20));
        trace.finished({});
        const QList<Item> pieces = printer.texts();
        QVERIFY(pieces.size() >= 3);
        QString joined;
        for (int i = 0; i < pieces.size(); ++i) {
            const Item& piece = pieces[i];
            QCOMPARE(piece.font.size, 8.0);
            QCOMPARE(piece.x1, 0.0);
            QVERIFY2(piece.x2 - piece.x1 <= PairingTrace::kOfferWidth, qPrintable(piece.text));
            if (i + 1 < pieces.size()) {
                QVERIFY(piece.text.endsWith(u';'));
                // No room for one more offer on the line.
                QVERIFY((piece.text.size() + 19) * 80 > PairingTrace::kOfferWidth);
            }
            if (i > 0) {
                QVERIFY(piece.text.startsWith(QString(15, u' ') + u' '));
                QCOMPARE(piece.y1, pieces[i - 1].y1 + 8 * 24);
            }
            joined += i == 0 ? piece.text : piece.text.mid(15);
        }
        QCOMPARE(joined, PairingTrace::offerText(t, manyOffers(20)));
        QVERIFY(joined.endsWith(QStringLiteral("29 OK ")));
    }

    // An offer line within the width stays whole.
    void shortOfferLineStaysWhole()
    {
        RecordingPrinter printer;
        const SwissPlayer t = player(4, 0, "B", {});
        const std::vector<SwissOffer> offers{{7, CandidateReason::DueBlack},
                                             {8, CandidateReason::Ok}};
        QCOMPARE(PairingTrace::brokenOffer(printer, PairingTrace::offerText(t, offers)),
                 QStringList{"   Player 4 : 7 Due Black ; 8 OK "});
    }

    // A trace longer than a page goes on at the top of the next, never below the page.
    void pagesItself()
    {
        RecordingPrinter printer;
        {
            PairingTrace trace(printer);
            std::vector<SwissPlayer> players;
            for (int rank = 1; rank <= 70; ++rank)
                players.push_back(player(rank, rank <= 35 ? 1 : 0, "W", {rank + 1}));
            trace.pairingOrder(2, players);
            trace.finished({});
        }
        QCOMPARE(printer.pageCount(), 2);
        QVERIFY(printer.ended());
        double lowest = 0;
        for (const Item& item : printer.texts()) {
            QVERIFY(item.y2 <= printer.pageHeight());
            if (item.page == 1)
                lowest = std::max(lowest, item.y2);
        }
        QVERIFY(lowest + 12 * 24 > printer.pageHeight());
        QCOMPARE(printer.texts().last().page, 2);
        bool topOfSecond = false;
        for (const Item& item : printer.texts())
            topOfSecond = topOfSecond || (item.page == 2 && item.y1 == 0);
        QVERIFY(topOfSecond);
    }

    // The trace opens its document at the first decision, only when "Trace Pairing" is on, and
    // always ends it, also when the pairing stops half-way.
    void documentFromTheProgram()
    {
        TestProgram p;
        p.state().printPairingLogic = false;
        QVERIFY(!PairingTrace::whenOn(p.ctx));
        p.state().printPairingLogic = true;
        {
            auto trace = PairingTrace::whenOn(p.ctx);
            QVERIFY(trace);
            QVERIFY(p.printing().documents.isEmpty());
            trace->pairingOrder(1, {player(1, 0, "", {}), player(2, 0, "", {})});
            QCOMPARE(p.printing().titles, QStringList{"Pairing Trace"});
            QVERIFY(!p.printing().documents[0]->ended());
            trace->finished({});
            QVERIFY(p.printing().documents[0]->ended());
        }
        {
            auto trace = PairingTrace::whenOn(p.ctx);
            trace->pairingOrder(1, {player(1, 0, "", {})});
        }
        QCOMPARE(p.printing().documents.size(), 2);
        QVERIFY(p.printing().documents[1]->ended());
        const QList<Item> title = p.printing().documents[0]->texts();
        QCOMPARE(title[0].text, QStringLiteral("Pairing List Round   1"));
        QCOMPARE(title[0].x1, (12240 - 22 * 120) / 2.0);
    }

    // A round-2 pairing of six players traced whole: the group of three splits one against
    // two, the top player passes over a candidate due the same colour, the bottom player left
    // over is carried into the next group and offered first there (passing over an earlier
    // opponent), and the two left split again. Golden text of the document.
    void goldenTrace()
    {
        // Round 1 was 1-6, 4-2 and 3-5 (White first); 1, 2 and 3 won.
        const std::vector<SwissPlayer> players{
            player(1, 1, "B", {6}, QStringLiteral("LH - Lincoln High")),
            player(2, 1, "B", {4}, QStringLiteral("RV - River Valley")),
            player(3, 1, "W", {5}, QStringLiteral("LH - Lincoln High")),
            player(4, 0, "W", {2}, QStringLiteral("Home")),
            player(5, 0, "B", {3}),
            player(6, 0, "W", {1}, QStringLiteral("RV - River Valley")),
        };
        RecordingPrinter printer;
        const SwissResult result = traced(players, 2, printer);
        QCOMPARE(result.pairs.size(), size_t(3));
        QVERIFY(printer.ended());
        compareWithGolden(dump(printer),
                          QStringLiteral("tests/tournamentreports/golden/trace.txt"));
    }

    // Round 3 of four: 2 and 3 are left having met, and take over board 1 from 1 and 4. The
    // trace says which board was undone and prints both new games.
    void exchangeTrace()
    {
        const std::vector<SwissPlayer> players{
            player(1, 0, "", {3, 0}),
            player(2, 0, "", {0, 3}),
            player(3, 0, "", {1, 2}),
            player(4, 0, "", {0, 0}),
        };
        RecordingPrinter printer;
        QCOMPARE(traced(players, 3, printer).pairs.size(), size_t(2));
        compareWithGolden(dump(printer),
                          QStringLiteral("tests/tournamentreports/golden/trace-exchange.txt"));
    }

    // Round 5 of six where no single exchange helps 5 and 6, who have met: both boards made
    // before are re-done (5 can only meet 1, 6 only 4). The trace names the boards undone and
    // the players now seated, then prints the new games.
    void repairTrace()
    {
        const std::vector<SwissPlayer> players{
            player(1, 2, "", {3, 4, 6, 0}), player(2, 2, "", {4, 5, 6, 0}),
            player(3, 1, "", {1, 5, 6, 0}), player(4, 1, "", {1, 2, 5, 0}),
            player(5, 0, "", {2, 3, 4, 6}), player(6, 0, "", {1, 2, 3, 5}),
        };
        RecordingPrinter printer;
        QCOMPARE(traced(players, 5, printer).pairs.size(), size_t(3));
        compareWithGolden(dump(printer),
                          QStringLiteral("tests/tournamentreports/golden/trace-repair.txt"));
    }

    void repairedLines_data()
    {
        QTest::addColumn<QList<int>>("boards");
        QTest::addColumn<QString>("line");
        QTest::newRow("one board")
            << QList<int>{3} << "   Board 3 Re-Paired So That Players 5 and 6 Can Play";
        QTest::newRow("three boards")
            << QList<int>{1, 2, 4}
            << "   Boards 1, 2 and 4 Re-Paired So That Players 5 and 6 Can Play";
        QTest::newRow("none")
            << QList<int>{} << "   Players Left Over Paired Again So That Players 5 and 6 Can Play";
    }
    void repairedLines()
    {
        QFETCH(QList<int>, boards);
        std::vector<SwissPair> undone;
        for (int b : boards)
            undone.push_back({b, 0, 0, 0, 0, false});
        const SwissPlayer five = player(5, 0, "", {});
        const SwissPlayer six = player(6, 0, "", {});
        QTEST(PairingTrace::repairedText(undone, {&five, &six}), "line");
    }

    // The score-groups-first method traced whole, round 4 of five: the bye moves up from 5 to
    // 4 (who has met everyone else, so without 5 he could not play), then the groups, the
    // pairs, and the floater with his reason.
    void scoreGroupsTrace()
    {
        const std::vector<SwissPlayer> players{
            player(1, 2, "B", {4, 0, 0}, QStringLiteral("LH - Lincoln High")),
            player(2, 2, "W", {0, 4, 0}),
            player(3, 1, "W", {0, 0, 4}),
            player(4, 1, "B", {1, 2, 3}),
            player(5, 0, "B", {0, 0, 0}),
        };
        RecordingPrinter printer;
        const SwissResult result = traced(players, 4, printer, true);
        QCOMPARE(result.bye, 4);
        QVERIFY(result.withoutGame.empty());
        compareWithGolden(dump(printer),
                          QStringLiteral("tests/tournamentreports/golden/trace-scoregroups.txt"));
    }

    // Many players in a group carry on over further lines, 16 ranks a line.
    void longScoreGroupsCarryOn()
    {
        std::vector<SwissPlayer> many;
        for (int i = 1; i <= 17; ++i)
            many.push_back(player(i, 1.5, "", {}));
        SwissObserver::Players group;
        for (const SwissPlayer& p : many)
            group.push_back(&p);
        const QStringList lines = PairingTrace::groupLines(1.5, group);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("   Score Group 1.5 :    1    2")));
        QVERIFY(lines[0].endsWith(QStringLiteral("   16")));
        QCOMPARE(lines[1], QString(15, u' ') + QStringLiteral("   17"));
    }
};

QTEST_GUILESS_MAIN(TestPairingTrace)
#include "test_pairingtrace.moc"
