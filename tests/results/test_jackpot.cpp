/*
 * Exercises the jackpot rules of the results code through its free functions: formatting cents as
 * money, writing and reading a jackpot definition file, turning a definition's places into payouts
 * in cents, sharing payouts among tied teams, applying the payout presets and bounding what the
 * operator may enter. Each slot builds its own definition or file under a fresh TestProgram
 * directory, so no state passes between slots and they run in any order. Data-driven slots pair a
 * _data table with a slot that fetches the same columns by name.
 */
#include "platform/scriptedprompter.h"
#include "platform/textfile.h"
#include "results/jackpot.h"
#include "support/testdir.h"

#include <QTest>

// Registering QList<qint64> lets it serve as a QTest column type and be fetched with QFETCH.
Q_DECLARE_METATYPE(QList<qint64>)

class TestJackpot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void money_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "$0.00";
        QTest::newRow("cents") << qint64(50) << "$0.50";
        QTest::newRow("thousands") << qint64(100000) << "$1,000.00";
        QTest::newRow("millions") << qint64(123456789) << "$1,234,567.89";
        // The minus sign comes before the dollar sign.
        QTest::newRow("negative") << qint64(-300) << "-$3.00";
    }
    void money()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, text);
        QCOMPARE(money::format(cents), text);
    }

    void exampleJackpotFile()
    {
        // Places is 3, so only the first three of the four amounts count: 50 % and 30 % of $1,000
        // plus $200 make $1,000.00.
        TestProgram p;
        const QString path = p.path(QStringLiteral("R#tr001J.DAT"));
        JackpotDefinition def;
        def.places = 3;
        def.totalJackpot = QStringLiteral("1000");
        def.amounts = {{"50", true}, {"30", true}, {"200", false}, {"75", false}};
        QCOMPARE(def.totalPayoutCents(), qint64(100000));
        QCOMPARE(money::format(def.totalPayoutCents()), QStringLiteral("$1,000.00"));
        QVERIFY(jackpotfile::write(path, def));
        // The fourth amount is not among the places and is not saved.
        QCOMPARE(*textfile::readLines(path),
                 (QStringList{";3 ; 1000 ;  1000", ";50 ; %", ";30 ; %", ";200 ; $"}));
        // The file holds only three amount lines, so the definition read back equals the written
        // one only once the fourth amount is dropped.
        def.amounts.removeLast();
        QCOMPARE(*jackpotfile::read(path), def);
        // 50 % of $1,000 is 50000 cents, 30 % is 30000, and the $200 dollar amount is 20000.
        QCOMPARE(jackpot::loadPayouts(path), (QList<qint64>{50000, 30000, 20000}));
        // A jackpot file that was never written yields an empty payout list rather than an error.
        QVERIFY(jackpot::loadPayouts(p.path(QStringLiteral("R#tr002J.DAT"))).isEmpty());
    }

    void readingForgivingly()
    {
        TestProgram p;
        const QString path = p.path(QStringLiteral("R#tr001J.DAT"));
        // Places with a leading blank, a place line missing, places beyond 30.
        QVERIFY(textfile::writeLines(path, {"; 2 ; 500 ;  100", ";20 ; %"}));
        const auto def = jackpotfile::read(path);
        // The leading blank in "; 2" still reads as two places.
        QCOMPARE(def->places, 2);
        // The one amount line is 20 % of the $500 purse, $100; the second place has no line and
        // pays 0.
        QCOMPARE(jackpot::loadPayouts(path), (QList<qint64>{10000, 0}));
        QVERIFY(textfile::writeLines(path, {";45 ; 500 ; 0"}));
        // A place count of 45 is held to 30.
        QCOMPARE(jackpotfile::read(path)->places, 30);
    }

    // Two payouts of $90,000,000,000,000,000 used to overflow the sum.
    void amountsBeyondWhatTheProgramHoldsReadAsDamaged()
    {
        TestProgram p;
        const QString path = p.path(QStringLiteral("R#tr001J.DAT"));
        // A purse of 1e300 and two dollar amounts past the cap are out of range; 999999999.99 is
        // exactly the cap.
        QVERIFY(textfile::writeLines(path, {";3 ; 1e300 ; 0", ";90000000000000000 ; $",
                                            ";90000000000000000 ; $", ";999999999.99 ; $"}));
        // Each amount past the cap reads as 0 instead of being added, so only the third place
        // keeps its value.
        QCOMPARE(jackpot::loadPayouts(path), (QList<qint64>{0, 0, money::kMaxCents}));
        JackpotDefinition def = *jackpotfile::read(path);
        QCOMPARE(def.totalPayoutCents(), money::kMaxCents);
        // A percent of a purse that read as damaged pays nothing.
        def.amounts[0] = {QStringLiteral("50"), true}; // 50 % of a purse it cannot hold
        QCOMPARE(def.payoutCents(0), qint64(0));

        // ScriptedPrompter stands in for the operator's dialogs and counts beeps and keeps the
        // last message.
        ScriptedPrompter prompter;
        QVERIFY(jackpotscreen::acceptAmount(QStringLiteral("999999999.99"), prompter));
        // One cent over the cap is refused with one beep and the message quoting the cap.
        QVERIFY(!jackpotscreen::acceptAmount(QStringLiteral("1000000000"), prompter));
        QCOMPARE(prompter.beeps(), 1);
        QCOMPARE(prompter.lastMessage().text,
                 QStringLiteral("Amount Must Not Be Over $999,999,999.99"));
    }

    void percentOfEmptyPursePaysNothing()
    {
        JackpotDefinition def;
        def.places = 2;
        def.amounts = {{"50", true}, {"100", false}};
        // The purse was never set, so the 50 % place pays 0 and only the $100 place counts.
        QCOMPARE(def.totalPayoutCents(), qint64(10000));
    }

    void awarding_data()
    {
        // A lower total ranks higher; an empty prize string means the row is not paid.
        QTest::addColumn<QStringList>("totals"); // ranked, best first
        QTest::addColumn<QList<qint64>>("payouts");
        QTest::addColumn<QStringList>("prizes");
        const QList<qint64> five = {50000, 40000, 30000, 20000, 10000};
        QTest::newRow("the example")
            << QStringList{"10", "11", "12", "13"} << QList<qint64>{50000, 30000, 20000}
            << QStringList{"$500.00", "$300.00", "$200.00", ""};
        // Places 2 to 4 pool $500 + $300 + $100 = $900, $300 each; the fifth team takes place 5's
        // $50.
        QTest::newRow("three tied for places 2 to 4")
            << QStringList{"10", "11", "11", "11", "12"}
            << QList<qint64>{100000, 50000, 30000, 10000, 5000}
            << QStringList{"$1,000.00", "$300.00", "$300.00", "$300.00", "$50.00"};
        // The tie spans places 5 and 6, but only place 5's $100 is paid, so each tied team gets
        // $50.
        QTest::newRow("two tied at the last paid place")
            << QStringList{"1", "2", "3", "4", "5", "5", "6"} << five
            << QStringList{"$500.00", "$400.00", "$300.00", "$200.00", "$50.00", "$50.00", ""};
        // Place 5's 10000 cents split three ways is 3333 with one cent left, which goes to the
        // first tied row.
        QTest::newRow("three tied at the cut-off, odd cents")
            << QStringList{"1", "2", "3", "4", "5", "5", "5", "6"} << five
            << QStringList{"$500.00", "$400.00", "$300.00", "$200.00",
                           "$33.34",  "$33.33",  "$33.33",  ""};
        // The tie spans places 4 to 6; five places pay, so $200 + $100 is shared three ways, $100
        // each.
        QTest::newRow("tie straddling two paid places and one more")
            << QStringList{"1", "2", "3", "4", "4", "4"} << five
            << QStringList{"$500.00", "$400.00", "$300.00", "$100.00", "$100.00", "$100.00"};
        QTest::newRow("fewer teams than places")
            << QStringList{"9", "10"} << five << QStringList{"$500.00", "$400.00"};
        QTest::newRow("no jackpot")
            << QStringList{"9", "10"} << QList<qint64>{} << QStringList{"", ""};
        // Both places, $150, go to three tied teams, $50 each.
        QTest::newRow("everybody tied") << QStringList{"7", "7", "7"} << QList<qint64>{10000, 5000}
                                        << QStringList{"$50.00", "$50.00", "$50.00"};
        // Six places at 29/24/19/14/9/5 % of a $3,000 purse, second and third tied.
        QTest::newRow("published split")
            << QStringList{"6.1", "6.5", "6.5", "7", "7.2", "8", "9"}
            << QList<qint64>{87000, 72000, 57000, 42000, 27000, 15000}
            << QStringList{"$870.00", "$645.00", "$645.00", "$420.00", "$270.00", "$150.00", ""};
    }
    void awarding()
    {
        QFETCH(QStringList, totals);
        QFETCH(QList<qint64>, payouts);
        ResultRows rows;
        for (const QString& total : totals) {
            ResultRow row;
            // The total column carries a leading blank while the cumulative column holds the bare
            // number.
            row.total = u' ' + total;
            row.cumulative = total;
            rows.append(row);
        }
        jackpot::awardPrizes(rows, payouts);
        QStringList awarded;
        qint64 paid = 0;
        for (const ResultRow& row : rows) {
            awarded.append(row.prize);
            // Reads the prize text back to cents by dropping the dollar sign and commas; an empty
            // prize parses as 0.
            paid += std::llround(row.prize.mid(1).remove(u',').toDouble() * 100);
        }
        QFETCH(QStringList, prizes);
        QCOMPARE(awarded, prizes);
        // No cent is lost or made up when places are shared.
        qint64 payable = 0;
        // Places beyond the number of rows have no team and are not payable.
        for (int i = 0; i < std::min(payouts.size(), rows.size()); ++i)
            payable += payouts[i];
        QCOMPARE(paid, payable);
    }

    void publishedSplitFromPercentages()
    {
        JackpotDefinition def;
        def.places = 6;
        def.totalJackpot = QStringLiteral("3000");
        for (const char* pct : {"29", "24", "19", "14", "9", "5"})
            def.amounts.append({QString::fromLatin1(pct), true});
        QList<qint64> payouts;
        // 29 % of $3,000 is $870, or 87000 cents, and so on down to 5 % at $150.
        for (int i = 0; i < def.places; ++i)
            payouts.append(def.payoutCents(i));
        QCOMPARE(payouts, (QList<qint64>{87000, 72000, 57000, 42000, 27000, 15000}));
        QCOMPARE(money::format(def.totalPayoutCents()), QStringLiteral("$3,000.00"));
    }

    void payoutPresets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<qint64>>("payouts"); // of a $2,500 purse
        QTest::newRow("four places")
            << 0 << "4 Places: 40/30/20/10" << QList<qint64>{100000, 75000, 50000, 25000};
        QTest::newRow("six places") << 1 << "6 Places: 29/24/19/14/9/5"
                                    << QList<qint64>{72500, 60000, 47500, 35000, 22500, 12500};
        QTest::newRow("eight places")
            << 2 << "8 Places: 23/20/17/14/11/8/5/2"
            << QList<qint64>{57500, 50000, 42500, 35000, 27500, 20000, 12500, 5000};
    }
    void payoutPresets()
    {
        QFETCH(int, preset);
        QFETCH(QString, caption);
        QFETCH(QList<qint64>, payouts);
        // Exactly three presets are offered, indexed by the preset column.
        QCOMPARE(payoutpresets::all().size(), 3);
        const payoutpresets::Preset& chosen = payoutpresets::all()[preset];
        QCOMPARE(chosen.caption, caption);

        // Over a definition of ten places in dollars: the places shrink to the preset's, the
        // purse stays, the amounts beyond stay in dollars for the operator to spin back to.
        JackpotDefinition def;
        def.places = 10;
        def.totalJackpot = QStringLiteral("2500");
        for (int i = 0; i < 10; ++i)
            def.amounts.append({QStringLiteral("7"), false});
        payoutpresets::apply(def, chosen);
        QCOMPARE(def.places, int(payouts.size()));
        QCOMPARE(def.totalJackpot, QStringLiteral("2500"));
        QList<qint64> paid;
        for (int i = 0; i < def.places; ++i) {
            QVERIFY(def.amounts[i].percent);
            paid.append(def.payoutCents(i));
        }
        QCOMPARE(paid, payouts);
        QCOMPARE(def.totalPayoutCents(), qint64(250000));
        // The tenth amount, past the preset's places, keeps its $7 dollar value.
        QCOMPARE(def.amounts[9], (JackpotPlace{QStringLiteral("7"), false}));

        // A new definition has only its three places' amounts: the preset adds the others.
        JackpotDefinition fresh;
        payoutpresets::apply(fresh, chosen);
        // Applying a preset grows the amount list to the preset's number of places.
        QCOMPARE(fresh.amounts.size(), payouts.size());
    }
};

// Runs the tests without a GUI application; the .moc include builds the meta-object code for the
// Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TestJackpot)
#include "test_jackpot.moc"
