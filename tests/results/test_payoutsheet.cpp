/*
 * Exercises the payout sheet built from a ranked result, the per-place payouts and the running
 * order: splitting cents into near-equal shares, the sheet's lines and totals, the exported table
 * and the PRIZE text written back into the ranked rows. rankedRows builds rows in rank order with
 * team, roping team and totals, and runningOrder builds rows holding only team numbers in the
 * order they ran, which build consults to hand out odd cents in a tie. A seeded random run over
 * 2000 ropings then checks that every cent is accounted for and that tied shares stay within a
 * cent.
 */
#include "results/jackpot.h"
#include "results/payoutsheet.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <cmath>

// Both list types become QTest columns, so they must be registered as metatypes.
Q_DECLARE_METATYPE(QList<qint64>)
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

// Ranked rows, best first: team number and total (the cumulative total the ranking put there).
ResultRows rankedRows(const QList<std::pair<QString, QString>>& teams)
{
    ResultRows rows;
    for (const auto& [team, total] : teams) {
        ResultRow row;
        row.team = team;
        // The sheet splits this into header and heeler names, as the expected tables show "HEAD 3"
        // and "HEEL 3".
        row.ropingTeam = QStringLiteral("HEAD %1 & HEEL %1").arg(team);
        row.total = u' ' + total;
        row.cumulative = total;
        rows.append(row);
    }
    return rows;
}

// The go-round as posted: the teams in the order they ran.
ResultRows runningOrder(const QStringList& teams)
{
    ResultRows rows;
    for (const QString& team : teams) {
        ResultRow row;
        row.team = team;
        rows.append(row);
    }
    return rows;
}

} // namespace

class TestPayoutSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void split_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<qint64>>("shares");
        QTest::newRow("even") << qint64(90000) << 3 << QList<qint64>{30000, 30000, 30000};
        // 100000 / 3 is 33333 with 1 left over, which goes to the first share.
        QTest::newRow("one odd cent") << qint64(100000) << 3 << QList<qint64>{33334, 33333, 33333};
        QTest::newRow("two odd cents") << qint64(100001) << 3 << QList<qint64>{33334, 33334, 33333};
        QTest::newRow("a cent among four") << qint64(1) << 4 << QList<qint64>{1, 0, 0, 0};
        QTest::newRow("odd cent of a pair") << qint64(333) << 2 << QList<qint64>{167, 166};
        // With a negative amount the leftover cent lands on the last share instead.
        QTest::newRow("negative") << qint64(-100) << 3 << QList<qint64>{-33, -33, -34};
        // Zero parts gives an empty list rather than dividing by zero.
        QTest::newRow("no parts") << qint64(100) << 0 << QList<qint64>{};
    }
    void split()
    {
        QFETCH(qint64, cents);
        QFETCH(int, parts);
        QFETCH(QList<qint64>, shares);
        QCOMPARE(payoutsheet::split(cents, parts), shares);
    }

    // Worked by hand: four places, three teams tied for second, five teams.
    void handWorkedSheet_data()
    {
        QTest::addColumn<QList<qint64>>("payouts");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<QList<QStringList>>("expected");

        // A purse of $5,329.00 (37 teams at $150 = $5,550.00, less $20 stock charge a team =
        // $4,810.00, less 10 % take-out = $4,329.00, plus $1,000.00 added) paid 40/30/20/10.
        // Second to fourth share $1,598.70 + $1,065.80 + $532.90 = $3,197.40, $1,065.80 each.
        QTest::newRow("purse from 37 teams, 40/30/20/10")
            << QList<qint64>{213160, 159870, 106580, 53290}
            << QStringList{"3", "7", "12", "30", "5"}
            << QList<QStringList>{
                   {"1", "3", "HEAD 3", "$1,065.80", "HEEL 3", "$1,065.80", "$2,131.60"},
                   {"2-4", "12", "HEAD 12", "$532.90", "HEEL 12", "$532.90", "$1,065.80"},
                   {"2-4", "30", "HEAD 30", "$532.90", "HEEL 30", "$532.90", "$1,065.80"},
                   {"2-4", "7", "HEAD 7", "$532.90", "HEEL 7", "$532.90", "$1,065.80"},
                   {"", "", "Total of the cheques", "$2,664.50", "", "$2,664.50", "$5,329.00"},
                   {"", "", "Total payout of the places", "", "", "", "$5,329.00"}};
        // Second to fourth share $1,000.01: the odd cents go to 7 and 30, which ran before 12
        // (the grid lists the tie in team-number text order, 12, 30, 7).
        QTest::newRow("odd cents in running order")
            << QList<qint64>{150000, 50001, 30000, 20000} << QStringList{"3", "7", "30", "5", "12"}
            << QList<QStringList>{
                   {"1", "3", "HEAD 3", "$750.00", "HEEL 3", "$750.00", "$1,500.00"},
                   {"2-4", "12", "HEAD 12", "$166.67", "HEEL 12", "$166.66", "$333.33"},
                   {"2-4", "30", "HEAD 30", "$166.67", "HEEL 30", "$166.67", "$333.34"},
                   {"2-4", "7", "HEAD 7", "$166.67", "HEEL 7", "$166.67", "$333.34"},
                   {"", "", "Total of the cheques", "$1,250.01", "", "$1,250.00", "$2,500.01"},
                   {"", "", "Total payout of the places", "", "", "", "$2,500.01"}};
    }
    void handWorkedSheet()
    {
        QFETCH(QList<qint64>, payouts);
        QFETCH(QStringList, ran);
        QFETCH(QList<QStringList>, expected);
        ResultRows ranked =
            rankedRows({{"3", "6.2"}, {"12", "7.5"}, {"30", "7.5"}, {"7", "7.5"}, {"5", "9.1"}});
        const PayoutSheet sheet = payoutsheet::build(ranked, payouts, runningOrder(ran));
        QCOMPARE(payoutsheet::table(QStringLiteral("Open Roping"), sheet).rows, expected);

        // The grid shows the same cents.
        payoutsheet::showPrizes(ranked, sheet);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(ranked[row].prize, expected[row][6]);
        // The fifth team is past the four paid places and gets no prize text.
        QCOMPARE(ranked[4].prize, QString());
    }

    void unpaidPlaces()
    {
        const ResultRows ranked = rankedRows({{"9", "5"}, {"4", "6"}});
        const PayoutSheet sheet =
            payoutsheet::build(ranked, {50000, 30000, 20000, 10001}, runningOrder({"4", "9"}));
        // Two teams fill places 1 and 2: $500 + $300 paid, $200 + $100.01 left over two empty
        // places.
        QCOMPARE(sheet.paidCents, qint64(80000));
        QCOMPARE(sheet.unpaidCents, qint64(30001));
        QCOMPARE(sheet.unpaidPlaces, 2);
        const ExportTable table = payoutsheet::table(QStringLiteral("Open Roping"), sheet);
        QCOMPARE(table.rows.value(3), (QStringList{"", "", "Not paid: 2 place(s) without a team",
                                                   "", "", "", "$300.01"}));
        // The closing total is paid plus unpaid, 80000 + 30001 cents.
        QCOMPARE(table.rows.value(4).last(), QStringLiteral("$1,100.01"));
    }

    void noJackpotPaysNobody()
    {
        const PayoutSheet sheet =
            payoutsheet::build(rankedRows({{"1", "5"}}), {}, runningOrder({"1"}));
        // With no payouts the sheet has no lines at all.
        QVERIFY(sheet.lines.isEmpty());
        QCOMPARE(sheet.paidCents, qint64(0));
    }

    // Random ropings: every sheet adds up to the payouts of the places reached, to the cent, and
    // the shares of a tie never differ by more than a cent.
    void randomRopingsAddUp()
    {
        constexpr int kCases = 2000;
        for (int seed = 1; seed <= kCases; ++seed) {
            QRandomGenerator rng{quint32(seed)};
            // Team counts spread evenly over their orders of magnitude, 1 to 8,642.
            const int teams = std::clamp(int(std::exp(rng.generateDouble() * std::log(8642.0))) +
                                             (seed % 97 == 0 ? 8642 : 0),
                                         1, 8642);
            const int places = 1 + int(rng.bounded(30));

            JackpotDefinition def;
            def.places = places;
            // The purse runs from $1.00 to $100,000.99 in whole cents.
            def.totalJackpot = QString::number(1 + rng.bounded(100'000'00) / 100.0, 'f', 2);
            for (int i = 0; i < places; ++i) {
                const bool percent = rng.bounded(2) == 1;
                def.amounts.append({percent
                                        ? QString::number(rng.bounded(10000) / 100.0, 'f', 2)
                                        : QString::number(rng.bounded(500'000'00) / 100.0, 'f', 2),
                                    percent});
            }
            QList<qint64> payouts;
            for (int i = 0; i < places; ++i)
                payouts.append(def.payoutCents(i));

            // Few distinct totals make ties everywhere; ties at the cut-off are forced often.
            const int distinct = 1 + int(rng.bounded(quint32(std::max(1, teams))));
            QList<int> totals;
            for (int t = 0; t < teams; ++t)
                totals.append(int(rng.bounded(quint32(distinct))));
            // Sorted ascending, the index order is the rank order, best first.
            std::sort(totals.begin(), totals.end());
            // Every third seed copies the last paid place's total onto the first unpaid team,
            // forcing a tie across the cut-off.
            if (seed % 3 == 0 && places < teams)
                totals[places] = totals[places - 1];
            QList<std::pair<QString, QString>> rows;
            QStringList ran;
            for (int t = 0; t < teams; ++t) {
                rows.append({QString::number(t + 1), QString::number(totals[t])});
                ran.append(QString::number(t + 1));
            }
            // QRandomGenerator meets the uniform random bit generator requirements, so it can
            // drive std::shuffle directly.
            std::shuffle(ran.begin(), ran.end(), rng);
            QHash<QString, int> ranAt;
            ranAt.reserve(ran.size());
            for (int i = 0; i < ran.size(); ++i)
                ranAt.insert(ran[i], i);

            ResultRows ranked = rankedRows(rows);
            const PayoutSheet sheet = payoutsheet::build(ranked, payouts, runningOrder(ran));

            // Only places that a team reaches are paid; the rest count as unpaid.
            qint64 reached = 0;
            qint64 all = 0;
            for (int i = 0; i < places; ++i) {
                all += payouts[i];
                if (i < teams)
                    reached += payouts[i];
            }
            const QByteArray where = "seed " + QByteArray::number(seed);
            QVERIFY2(sheet.paidCents == reached, where);
            QVERIFY2(sheet.paidCents + sheet.unpaidCents == all, where);
            QVERIFY2(sheet.payoutCents == all, where);

            qint64 cheques = 0;
            // Lines sharing a place form one tied group; the loop walks group by group.
            for (int i = 0; i < sheet.lines.size();) {
                const PayoutLine& head = sheet.lines[i];
                int end = i;
                qint64 group = 0;
                qint64 low = head.prizeCents;
                qint64 high = head.prizeCents;
                while (end < sheet.lines.size() && sheet.lines[end].place == head.place) {
                    const PayoutLine& line = sheet.lines[end];
                    // Header and heeler split each cheque with the header taking any odd cent.
                    QVERIFY2(line.headerCents + line.heelerCents == line.prizeCents, where);
                    QVERIFY2(line.headerCents - line.heelerCents == 0 ||
                                 line.headerCents - line.heelerCents == 1,
                             where);
                    low = std::min(low, line.prizeCents);
                    high = std::max(high, line.prizeCents);
                    group += line.prizeCents;
                    ++end;
                }
                QVERIFY2(high - low <= 1, where);
                // The odd cents go to the teams that ran first.
                QList<std::pair<int, qint64>> byRunning;
                for (int line = i; line < end; ++line)
                    byRunning.append({ranAt[sheet.lines[line].team], sheet.lines[line].prizeCents});
                // Sorting by running position lets the next loop check that earlier runners never
                // get less.
                std::sort(byRunning.begin(), byRunning.end());
                for (int k = 1; k < byRunning.size(); ++k)
                    QVERIFY2(byRunning[k - 1].second >= byRunning[k].second, where);
                qint64 occupied = 0;
                // Line indices match rank positions, so the group occupies places i to end-1, but
                // only those within the paid places carry money.
                for (int place = i; place < end && place < places; ++place)
                    occupied += payouts[place];
                QVERIFY2(group == occupied, where);
                cheques += group;
                i = end;
            }
            QVERIFY2(cheques == sheet.paidCents, where);

            // The grid's PRIZE column shows the same cents.
            payoutsheet::showPrizes(ranked, sheet);
            // Line order matches the ranked rows, so row by row the grid's prize equals the line's
            // formatted cents.
            for (int row = 0; row < sheet.lines.size(); ++row)
                QVERIFY2(ranked[row].prize == money::format(sheet.lines[row].prizeCents), where);
        }
    }
};

// Runs the tests without a GUI application; the .moc include builds the meta-object code for the
// class declared here.
QTEST_GUILESS_MAIN(TestPayoutSheet)
#include "test_payoutsheet.moc"
