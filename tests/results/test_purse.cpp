/*
 * Tests the money side of a roping. Typed amounts become cents and percentages become hundredths
 * of a percent. The purse is computed step by step from entry fees, stock charges, take-out and
 * added money, and refused inputs get messages. The purse file keeps the typed fields, and the
 * event's team count is looked up. A payout table, stored in the settings, picks the place
 * percentages by number of teams. Each _data function feeds the test of the same name, and the
 * roping helper fixes the field order of purse::Inputs.
 */
#include "platform/settingsstore.h"
#include "platform/textfile.h"
#include "results/payouttable.h"
#include "results/purse.h"
#include "support/testdir.h"
#include "teams/teamlist.h"

#include <QTest>

// These registrations let QTest data columns carry optional values and whole Inputs.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(purse::Inputs)

namespace {

// Builds Inputs in declaration order: teams, fee, stock, take-out, whether take-out comes after
// stock, and added money. The typed team count defaults to empty.
purse::Inputs roping(const QString& fee, const QString& stock, const QString& takeOut, bool after,
                     const QString& added, const QString& teams = QString())
{
    return {teams, fee, stock, takeOut, after, added};
}

} // namespace

class TestPurse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amounts_data()
    {
        // Accepted text may carry a dollar sign, commas, surrounding blanks and a point at either
        // end. Refused text has a third decimal, a sign, an exponent, a second point, or no
        // digits, or is above money::kMaxCents; 999999999.99 is the largest amount.
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("cents");
        QTest::newRow("whole") << "150" << std::optional<qint64>(15000);
        QTest::newRow("as printed") << "$1,000.00" << std::optional<qint64>(100000);
        QTest::newRow("point first") << ".5" << std::optional<qint64>(50);
        QTest::newRow("point last") << "1." << std::optional<qint64>(100);
        QTest::newRow("blanks") << " 20 " << std::optional<qint64>(2000);
        QTest::newRow("largest") << "999999999.99" << std::optional<qint64>(money::kMaxCents);
        QTest::newRow("too large") << "1000000000" << std::optional<qint64>();
        QTest::newRow("many digits") << "99999999999999999999999" << std::optional<qint64>();
        QTest::newRow("third decimal") << "1.005" << std::optional<qint64>();
        QTest::newRow("negative") << "-5" << std::optional<qint64>();
        QTest::newRow("exponent") << "1e3" << std::optional<qint64>();
        QTest::newRow("two points") << "1.2.3" << std::optional<qint64>();
        QTest::newRow("empty") << "" << std::optional<qint64>();
        QTest::newRow("point alone") << "." << std::optional<qint64>();
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, cents);
        QCOMPARE(purse::parseCents(text), cents);
        // Every accepted amount must come back unchanged after a round trip through typedAmount.
        if (cents)
            QCOMPARE(purse::parseCents(purse::typedAmount(*cents)), cents);
    }

    void percentages_data()
    {
        // Percentages are held in hundredths of a percent: "7.25" gives 725 and "100" gives 10000.
        // A trailing "%" is allowed, while values over 100 or with a third decimal are refused.
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("points");
        QTest::newRow("whole") << "10" << std::optional<int>(1000);
        QTest::newRow("decimals") << "7.25" << std::optional<int>(725);
        QTest::newRow("sign") << "10 %" << std::optional<int>(1000);
        QTest::newRow("all") << "100" << std::optional<int>(10000);
        QTest::newRow("above all") << "100.01" << std::optional<int>();
        QTest::newRow("third decimal") << "7.125" << std::optional<int>();
    }
    void percentages()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, points);
        QCOMPARE(purse::parseBasisPoints(text), points);
    }

    // Worked by hand: 37 teams at $150 with $20 stock charge and $1,000 added.
    void purseFromTheEntries_data()
    {
        QTest::addColumn<purse::Inputs>("inputs");
        QTest::addColumn<int>("teams");
        QTest::addColumn<QList<qint64>>("steps"); // fees, stock charges, base, take-out, purse
        // 37 × 150.00 = 5550.00 in fees and 37 × 20 = 740.00 in stock, leaving a base of 4810.00.
        // Ten percent of that is 481.00, so the purse is 5550 − 740 − 481 + 1000 = 5329.00.
        QTest::newRow("take-out after stock")
            << roping("150", "20", "10", true, "1000") << 37
            << QList<qint64>{555000, 74000, 481000, 48100, 532900};
        // Before stock, the 10% comes from the full 5550.00, which is 555.00, so the purse is 5550
        // − 740 − 555 + 1000 = 5255.00.
        QTest::newRow("take-out before stock")
            << roping("150", "20", "10", false, "1000") << 37
            << QList<qint64>{555000, 74000, 555000, 55500, 525500};
        // 37 × 150.35 = 5562.95, and the base after stock is 4822.95. 7.5% of it is 361.72125,
        // kept as 361.72, which leaves 4461.23.
        QTest::newRow("odd cents") << roping("150.35", "20", "7.5", true, "") << 37
                                   << QList<qint64>{556295, 74000, 482295, 36172, 446123};
        // 5% of 10 cents is half a cent, which rounds up to 1 cent.
        QTest::newRow("half a cent rounds up")
            << roping(".10", "", "5", true, "") << 1 << QList<qint64>{10, 0, 10, 1, 9};
        // An empty take-out is 0%, and a stock charge equal to the fee cancels every fee, so only
        // the $250 added money remains across 8642 teams.
        QTest::newRow("nothing taken") << roping("75", "75", "", false, "250") << 8642
                                       << QList<qint64>{64815000, 64815000, 64815000, 0, 25000};
    }
    void purseFromTheEntries()
    {
        QFETCH(purse::Inputs, inputs);
        QFETCH(int, teams);
        QFETCH(QList<qint64>, steps);
        const purse::Result r = purse::compute(inputs, teams);
        QVERIFY2(r.steps, qPrintable(r.error));
        QCOMPARE((QList<qint64>{r.steps->fees, r.steps->stockCharges, r.steps->takeOutBase,
                                r.steps->takeOut, r.steps->purse}),
                 steps);
        // The identity fees − stock − take-out + added holds for every row.
        QCOMPARE(r.steps->purse,
                 r.steps->fees - r.steps->stockCharges - r.steps->takeOut + r.steps->addedMoney);
    }

    void typedTeamsCountBeforeTheDraw()
    {
        const auto typed = roping("150", "20", "10", true, "1000", QStringLiteral("37"));
        // The typed team count is used only when no count is passed; with 10 teams passed, the
        // fees are 10 × 150.00.
        QCOMPARE(purse::compute(typed, std::nullopt).steps->purse, qint64(532900));
        // Once drawn, the team file counts.
        QCOMPARE(purse::compute(typed, 10).steps->fees, qint64(150000));
        // typedAmount drops ".00" from whole dollars, keeps two decimals otherwise, and writes a
        // leading 0 below one dollar.
        QCOMPARE(purse::typedAmount(532900), QStringLiteral("5329"));
        QCOMPARE(purse::typedAmount(446123), QStringLiteral("4461.23"));
        QCOMPARE(purse::typedAmount(5), QStringLiteral("0.05"));
    }

    void refusals_data()
    {
        QTest::addColumn<purse::Inputs>("inputs");
        QTest::addColumn<std::optional<int>>("teams");
        QTest::addColumn<QString>("message");
        const std::optional<int> t37 = 37;
        QTest::newRow("stock above fee") << roping("20", "20.01", "", true, "") << t37
                                         << "Stock charge is more than the entry fee";
        // A missing count and a typed 0 get the same 1-to-99999 message.
        QTest::newRow("no teams") << roping("150", "", "", true, "") << std::optional<int>()
                                  << "Number of teams must be a whole number from 1 to 99999";
        QTest::newRow("no teams typed")
            << roping("150", "", "", true, "", "0") << std::optional<int>()
            << "Number of teams must be a whole number from 1 to 99999";
        QTest::newRow("no fee") << roping("", "", "", true, "") << t37
                                << "Entry fee must be an amount from $0.00 to $999,999,999.99";
        QTest::newRow("fee too large")
            << roping("1000000000", "", "", true, "") << t37
            << "Entry fee must be an amount from $0.00 to $999,999,999.99";
        QTest::newRow("stock not an amount")
            << roping("150", "2o", "", true, "") << t37
            << "Stock charge must be an amount from $0.00 to $999,999,999.99";
        QTest::newRow("take-out above 100") << roping("150", "", "101", true, "") << t37
                                            << "Take-out must be a percentage from 0 to 100";
        QTest::newRow("added not an amount")
            << roping("150", "", "", true, "-5") << t37
            << "Added money must be an amount from $0.00 to $999,999,999.99";
        // Before stock, the take-out of 555.00 exceeds fees less stock, 5550 − 5180 = 370.00.
        QTest::newRow("take-out before stock leaves less than nothing")
            << roping("150", "140", "10", false, "1000") << t37
            << "Take-out is more than the fees less stock charges";
        // Each fee is valid on its own, but 37 of them go past the largest amount.
        QTest::newRow("fees beyond what the program holds")
            << roping("999999999.99", "", "", true, "") << t37
            << "Entry fees of all teams are more than $999,999,999.99";
        // One team at the largest fee passes the fee check, and one added cent puts the purse over
        // the limit.
        QTest::newRow("purse beyond what the program holds")
            << roping("999999999.99", "", "", true, "0.01") << std::optional<int>(1)
            << "Purse is more than $999,999,999.99";
    }
    void refusals()
    {
        QFETCH(purse::Inputs, inputs);
        QFETCH(std::optional<int>, teams);
        QFETCH(QString, message);
        const purse::Result r = purse::compute(inputs, teams);
        QVERIFY(!r.steps);
        QCOMPARE(r.error, message);
    }

    void purseFileKeepsTheValues()
    {
        TestProgram p;
        const QString path = p.path(pursefile::fileName(QStringLiteral("001")));
        // The purse file name is built from the event number.
        QCOMPARE(pursefile::fileName(QStringLiteral("001")), QStringLiteral("R#tr001F.DAT"));
        QVERIFY(!pursefile::read(path).inputs);
        QVERIFY(!pursefile::read(path).damaged);
        const auto in = roping("150", "20", "7.5", false, "1,000.50", QStringLiteral("37"));
        QVERIFY(pursefile::write(path, in));
        // The typed text is kept as entered between " ; " separators, led by ";", with the
        // take-out order written as "before" or "after".
        QCOMPARE(*textfile::readLines(path),
                 QStringList{";37 ; 150 ; 20 ; 7.5 ; before ; 1,000.50"});
        QCOMPARE(*pursefile::read(path).inputs, in);
        // Text the window would refuse is not written; the file stays.
        QString error;
        // A fee of "1;5" is refused with an error, and the earlier file still reads back
        // unchanged.
        QVERIFY(!pursefile::write(path, roping("1;5", "", "", true, ""), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(*pursefile::read(path).inputs, in);
    }

    void damagedPurseFile_data()
    {
        // Each case must read as damaged with no inputs. No team file exists in the fresh
        // directory, so eventTeams then finds no count either.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("fields missing") << QByteArray(";37 ; 150 ; 20\r\n");
        QTest::newRow("no leading separator") << QByteArray("37 ; 150 ; 20 ; 10 ; after ; 0\r\n");
        QTest::newRow("neither after nor before")
            << QByteArray(";37 ; 150 ; 20 ; 10 ; sometimes ; 0\r\n");
        QTest::newRow("fee not an amount") << QByteArray(";37 ; abc ; 20 ; 10 ; after ; 0\r\n");
        QTest::newRow("take-out above 100") << QByteArray(";37 ; 150 ; 20 ; 300 ; after ; 0\r\n");
        QTest::newRow("teams not a number") << QByteArray(";x ; 150 ; 20 ; 10 ; after ; 0\r\n");
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe", 4);
    }
    void damagedPurseFile()
    {
        QFETCH(QByteArray, bytes);
        TestProgram p;
        const QString path = p.path(QStringLiteral("R#tr001F.DAT"));
        QVERIFY(textfile::writeBytes(path, bytes));
        const pursefile::ReadResult r = pursefile::read(path);
        QVERIFY(r.damaged);
        QVERIFY(!r.inputs);
        QCOMPARE(purse::eventTeams(p.path(QStringLiteral("R#tr001.DAT")), path), std::nullopt);
    }

    void teamsOfTheEvent()
    {
        TestProgram p;
        const QString teams = p.path(QStringLiteral("R#tr001.DAT"));
        const QString purseFile = p.path(QStringLiteral("R#tr001F.DAT"));
        // With neither file present there is no count; once the purse file exists, its typed 37 is
        // used.
        QCOMPARE(purse::eventTeams(teams, purseFile), std::nullopt);
        QVERIFY(pursefile::write(purseFile, roping("150", "", "", true, "", "37")));
        QCOMPARE(purse::eventTeams(teams, purseFile), std::optional<int>(37));
        // A team file made by an older installation in another case is found too.
        QVERIFY(teamfile::write(p.path(QStringLiteral("R#TR001.DAT")),
                                {{" 1", "04.0  A", "05.0  B"}, {" 2", "04.0  C", "05.0  D"}}));
        // A team file named in uppercase is found for the lowercase path, and its two teams take
        // precedence over the typed count.
        QCOMPARE(purse::eventTeams(teams, purseFile), std::optional<int>(2));
    }

    void tableRowByTeams_data()
    {
        // Default rows by team count: up to 5 teams pays one place, 6 pays two, 15 three, 16 four,
        // while 37 and 8642 pay six and eight.
        QTest::addColumn<int>("teams");
        QTest::addColumn<QStringList>("percents");
        QTest::newRow("one team") << 1 << QStringList{"100"};
        QTest::newRow("5") << 5 << QStringList{"100"};
        QTest::newRow("6") << 6 << QStringList{"60", "40"};
        QTest::newRow("15") << 15 << QStringList{"50", "30", "20"};
        QTest::newRow("16") << 16 << QStringList{"40", "30", "20", "10"};
        QTest::newRow("37") << 37 << QStringList{"29", "24", "19", "14", "9", "5"};
        QTest::newRow("largest roping")
            << 8642 << QStringList{"23", "20", "17", "14", "11", "8", "5", "2"};
    }
    void tableRowByTeams()
    {
        QFETCH(int, teams);
        QFETCH(QStringList, percents);
        // rowFor picks the row for this team count; the test assumes one exists for every count
        // listed.
        const auto row = payouttable::rowFor(payouttable::defaults(), teams);
        QCOMPARE(QStringList(row->percents), percents);

        JackpotDefinition def;
        def.places = 10;
        def.totalJackpot = QStringLiteral("5329");
        def.amounts = QList<JackpotPlace>(10, JackpotPlace{QStringLiteral("7"), false});
        // apply replaces the places and amounts with the row's percentages, flagged as percent,
        // and leaves the total alone. Because each row sums to 100, the payout equals the whole
        // 5329.00.
        payouttable::apply(def, *row);
        QCOMPARE(def.places, int(percents.size()));
        QCOMPARE(def.amounts[0], (JackpotPlace{percents[0], true}));
        QCOMPARE(def.totalJackpot, QStringLiteral("5329"));
        QCOMPARE(def.totalPayoutCents(), qint64(532900));
    }

    void tableChecks_data()
    {
        // Table text separates rows with "|" and writes each row as "teams:percent/percent"; "*"
        // marks the open row.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("sound") << "5:100|10:33.33/33.33/33.34"
                               << "";
        QTest::newRow("short of 100") << "5:100|10:50/40"
                                      << "Row 2: the percentages add up to 90, not 100";
        QTest::newRow("teams falling")
            << "10:100|5:60/40"
            << "Row 2: the number of teams must be more than the row above";
        QTest::newRow("open row not last")
            << "*:100|5:60/40"
            << "Row 1: only the last row may pay any number of teams";
        QTest::newRow("place not a percentage") << "5:100/x"
                                                << "Row 1: place 2 must be a percentage above 0";
        QTest::newRow("place of nothing") << "5:100/0"
                                          << "Row 1: place 2 must be a percentage above 0";
        // Thirty-one 1s plus a 69 add up to 100, so only the number of places is at fault.
        QTest::newRow("31 places") << "5:" + QStringList(31, "1").join(u'/') + "/69"
                                   << "Row 1: pay 1 to 30 places";
    }
    void tableChecks()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        payouttable::Table table;
        for (const QString& line : text.split(u'|')) {
            const QString teams = line.section(u':', 0, 0);
            // "*" maps to 0, the open row, the same as in the saved settings text.
            table.append({teams == QLatin1String("*") ? 0 : teams.toInt(),
                          line.section(u':', 1).split(u'/')});
        }
        QCOMPARE(payouttable::check(table), problem);
        // fromText accepts the text exactly when check finds no problem.
        QCOMPARE(payouttable::fromText(text).has_value(), problem.isEmpty());
    }

    void tableKeptInTheSettings()
    {
        TestProgram p;
        SettingsStore store(p.path(SettingsStore::fileName()));
        QCOMPARE(payouttable::load(store), payouttable::defaults());
        QVERIFY(payouttable::check(payouttable::defaults()).isEmpty());
        const payouttable::Table mine = {{3, {"100"}}, {0, {"70", "30"}}};
        QVERIFY(payouttable::save(store, mine));
        // The table is saved as text, with "*" for the open row.
        QCOMPARE(store.read(QStringLiteral("PayoutTable")), QStringLiteral("3:100|*:70/30"));
        QCOMPARE(payouttable::load(SettingsStore(store.filePath())), mine);
        // The open last row takes any larger count, here 500 teams.
        QCOMPARE(payouttable::rowFor(mine, 500)->percents, (QList<QString>{"70", "30"}));
        // Without an open row the table ends.
        QCOMPARE(payouttable::rowFor({{3, {"100"}}}, 4), std::nullopt);
        // A hand-damaged value reads as the defaults.
        QVERIFY(store.write(QStringLiteral("PayoutTable"), QStringLiteral("3:100|2:50/50")));
        // Team counts that fall from one row to the next fail check, so load returns the defaults.
        QCOMPARE(payouttable::load(store), payouttable::defaults());
    }
};

QTEST_GUILESS_MAIN(TestPurse)
#include "test_purse.moc"
