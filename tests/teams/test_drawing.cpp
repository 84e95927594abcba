/*
 * Tests the team drawing. It covers RoperRow parsing of registration records, the rating-group and
 * surname parts of an entry text, and teamdrawing::draw under seeded and scripted random sources.
 * Scripted sources fix every key the drawing takes, so exact teams, report lines, reshuffle counts
 * and forced-neighbour counts can be compared. Seeded sources drive a statistical comparison of
 * the keyed and shortcut paths, and property checks over random registrations. checkProperties
 * holds the rules any drawing must keep: gapless team numbers, buddy teams at least as often as
 * their pair times, rating and surname limits for individual teams, every chance either used or
 * reported, and neighbours matching forcedNeighbours.
 */
#include "platform/services.h"
#include "teams/roperrow.h"
#include "teams/teamdrawing.h"

#include <QHash>
#include <QTest>
#include <limits>
#include <random>

namespace {

// Builds fields in RoperRow order: name, rating, position, entries, buddy flag and pair tag. A
// single has flag N and no tag, so all of its entries are individual chances.
RoperRow single(const QString& first, const QString& last, const QString& rating,
                const QString& position, int entries)
{
    return {first + QStringLiteral("  ") + last,
            rating,
            position,
            QString::number(entries),
            QStringLiteral("N"),
            QString()};
}

// The tag reads " n= t", so pair 2 roped 3 times gives " 2= 3". Both rows of a pair share this
// tag, and pairTimes parses t back out of it.
RoperRow buddy(const QString& first, const QString& last, const QString& rating,
               const QString& position, int entries, int pairNumber, int pairTimes)
{
    return {first + QStringLiteral("  ") + last,
            rating,
            position,
            QString::number(entries),
            QStringLiteral("Y"),
            QStringLiteral(" %1= %2").arg(pairNumber).arg(pairTimes)};
}

const QString H = QStringLiteral("HEADER");
const QString L = QStringLiteral("HEELER");

// Team numbers carry one leading blank, as the drawing writes them: team(3, …) gives " 3".
Team team(int number, const QString& header, const QString& heeler)
{
    return {u' ' + QString::number(number), header, heeler};
}

// A registration shaped like a jackpot: ratings 1 to 9 in halves, surnames from a small pool
// so that same-surname rules matter, some buddy pairs within the roping number.
QList<RoperRow> randomRegistration(std::mt19937& gen, int ropers, int ropingNumber)
{
    // Brown and BROWN differ only in case, so checks that compare surnames in upper case see a
    // clash that the exact text hides.
    static const QStringList surnames = {"SMITH", "JONES", "Brown", "BROWN", "DAVIS",
                                         "CLARK", "LEWIS", "YOUNG", "HALL",  "KING"};
    std::uniform_int_distribution<int> surname(0, int(surnames.size()) - 1);
    std::uniform_int_distribution<int> rating(2, 18); // halves 1.0 .. 9.0
    std::uniform_int_distribution<int> entries(1, 4);
    // Values 0 to 3: an odd value makes a header, and 0 (one time in four) starts a buddy pair.
    std::uniform_int_distribution<int> coin(0, 3);
    QList<RoperRow> rows;
    int pair = 1;
    for (int i = 0; i < ropers; ++i) {
        const QString first = QStringLiteral("R%1").arg(i);
        const QString last = surnames[surname(gen)];
        const double r = rating(gen) / 2.0;
        const QString pos = coin(gen) % 2 ? H : L;
        // A pair needs a following slot for its partner, which the ++i below consumes.
        if (coin(gen) == 0 && i + 1 < ropers) {
            // A buddy pair whose whole ratings fit the roping number.
            const int w1 = std::min(int(r), ropingNumber - 1);
            // w1 stays at most ropingNumber - 1, so w2 is at least 1 and w1 + w2 never exceeds the
            // roping number. With r = 6.5 in a #5, w1 = 4 and w2 = 1. With r = 1 in a #12, w1 = 1
            // and w2 = 9, held down by the top rating.
            const int w2 = std::max(1, std::min(ropingNumber - w1, 9));
            const int times = 1 + coin(gen) % 2;
            // The first member may have one entry beyond the pair's times, which gives it an
            // individual chance. The partner has exactly the pair's times.
            rows.append(
                buddy(first, last, QString::number(w1), pos, times + coin(gen) % 2, pair, times));
            rows.append(buddy(QStringLiteral("P%1").arg(i), surnames[surname(gen)],
                              QString::number(w2), pos == H ? L : H, times, pair, times));
            ++pair;
            ++i;
            continue;
        }
        rows.append(single(first, last, QString::number(r), pos, entries(gen)));
    }
    return rows;
}

// Entry texts listed under the given heading of an exception report, one per line.
QStringList section(const QStringList& lines, const QString& heading)
{
    QStringList out;
    // A report reads heading, a " " line, the entries, then " ". Entries therefore start two lines
    // below the heading and stop at the next " " line or at the end.
    const qsizetype at = lines.indexOf(heading);
    if (at < 0)
        return out;
    for (qsizetype i = at + 2; i < lines.size() && lines[i] != QLatin1String(" "); ++i)
        out.append(lines[i]);
    return out;
}

} // namespace

class TestDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsFromRegistrationRecords()
    {
        const QList<RoperRow> rows = roperrows::fromRecords(
            {QStringLiteral("FIRST;;LAST;4;HEADER;2; USTRC; 10442"),
             QStringLiteral(" Ann ; M ;O'Neil, Jr;3.5;HEELER;3; ACTRA; ; 1= 2")});
        // The first record has no ninth field, so it gets flag N and an empty tag. Its empty
        // middle name leaves two blanks between the first and last names.
        QCOMPARE(rows[0], (RoperRow{"FIRST  LAST", "4", "HEADER", "2", "N", ""}));
        // Fields are trimmed, and a present middle name is joined with single blanks.
        QCOMPARE(rows[1], (RoperRow{"Ann M O'Neil, Jr", "3.5", "HEELER", "3", "Y", " 1= 2"}));
        QCOMPARE(rows[1].pairTimes(), 2);
        // The entry text is the rating padded to two whole digits and one decimal, two blanks,
        // then the name, so a rating of 4 becomes 04.0.
        QCOMPARE(rows[1].entryText(), QStringLiteral("03.5  Ann M O'Neil, Jr"));
        QCOMPARE(rows[0].entryText(), QStringLiteral("04.0  FIRST  LAST"));

        // A damaged pair tag: the count is bounded like every whole number of the files.
        RoperRow damaged = rows[1];
        damaged.pairTag = QStringLiteral(" 1= 1e20");
        // A count beyond int range is held at the largest int, and a tag without '=' counts zero.
        QCOMPARE(damaged.pairTimes(), std::numeric_limits<int>::max());
        damaged.pairTag = QStringLiteral(" 1");
        QCOMPARE(damaged.pairTimes(), 0);
    }

    void entryTextParts_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("surname");
        QTest::newRow("half") << "03.5  JOE  ADAMS" << 3 << "ADAMS";
        // surname takes only the last word of the name, so "Mc Coy" yields Coy. ratingGroup is the
        // whole part of the rating, and 00.5 gives 0.
        QTest::newRow("ten") << "10.0  Al B Mc Coy" << 10 << "Coy";
        QTest::newRow("below one") << "00.5  JO  LEE" << 0 << "LEE";
    }
    void entryTextParts()
    {
        QFETCH(QString, entry);
        QFETCH(int, group);
        QFETCH(QString, surname);
        QCOMPARE(teamdrawing::ratingGroup(entry), group);
        QCOMPARE(teamdrawing::surname(entry), surname);
    }

    void wholeRatingsAgainstTheRopingNumber_data()
    {
        QTest::addColumn<QString>("headerRating");
        QTest::addColumn<QString>("heelerRating");
        QTest::addColumn<int>("teams");
        // The rows show that halves are dropped before the sum meets the roping number: 3 + 4 = 7
        // fits a #7, while 4 + 4 = 8 doesn't. A 0.5 partner fits with a 6 but not with a 7.
        QTest::newRow("3.5 + 4.5 in a #7") << "3.5"
                                           << "4.5" << 1;
        QTest::newRow("4.0 + 4.0 in a #7") << "4"
                                           << "4" << 0;
        QTest::newRow("0.5 + 6 in a #7") << "0.5"
                                         << "6" << 1;
        QTest::newRow("0.5 + 7 in a #7") << "0.5"
                                         << "7" << 0;
    }
    void wholeRatingsAgainstTheRopingNumber()
    {
        QFETCH(QString, headerRating);
        QFETCH(QString, heelerRating);
        QFETCH(int, teams);
        // A fixed seed keeps each data row reproducible.
        SeededRandom random(7);
        const auto out = teamdrawing::draw({single("JOE", "ADAMS", headerRating, H, 1),
                                            single("TOM", "BAKER", heelerRating, L, 1)},
                                           7, random);
        QCOMPARE(out.teams.size(), teams);
        if (teams == 0) {
            // An unmatched roper is listed under the heading for his own side.
            QCOMPARE(section(out.exceptionLines, teamdrawing::unmatchedHeadersHeading()).size(), 1);
            QCOMPARE(section(out.exceptionLines, teamdrawing::unmatchedHeelersHeading()).size(), 1);
        } else {
            QVERIFY(out.exceptionLines.isEmpty());
        }
    }

    void sameSurnameNeverRopesTogetherByRating()
    {
        SeededRandom random(1);
        const auto out = teamdrawing::draw(
            {single("JOE", "SMITH", "3", H, 1), single("TOM", "Smith", "3", L, 1)}, 7, random);
        QVERIFY(out.teams.isEmpty());
        QCOMPARE(out.exceptionLines,
                 QStringList({teamdrawing::unmatchedHeadersHeading(), " ", "03.0  JOE  SMITH", " ",
                              teamdrawing::unmatchedHeelersHeading(), " ", "03.0  TOM  Smith"}));
        // At random and as a buddy pair they may.
        QCOMPARE(
            teamdrawing::draw(
                {single("JOE", "SMITH", "3", H, 1), single("TOM", "Smith", "3", L, 1)}, 99, random)
                .teams.size(),
            1);
        // A buddy pair is kept whatever the surnames, as the open roping above is. The same random
        // source serves all three draws.
        QCOMPARE(teamdrawing::draw({buddy("JOE", "SMITH", "3", H, 1, 1, 1),
                                    buddy("TOM", "SMITH", "3", L, 1, 1, 1)},
                                   7, random)
                     .teams.size(),
                 1);
    }

    // Every draw of the scripted source is accounted for: three heeler chances, one header
    // chance, then a key for each team and each candidate as they arise.
    void scriptedDrawingByRating()
    {
        ScriptedRandom random({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7});
        const auto out =
            teamdrawing::draw({single("JOE", "ADAMS", "4", H, 1), single("AL", "ADAMS", "3", L, 1),
                               single("BO", "BAKER", "3", L, 1), single("CY", "COLE", "2", L, 1)},
                              7, random);
        // The header takes the lowest-rated heeler in reach; AL ADAMS is never his partner;
        // BO BAKER gets him as an additional chance; both teams share the header, and twelve
        // reshuffles cannot part them.
        QCOMPARE(out.teams, TeamList({team(1, "04.0  JOE  ADAMS", "02.0  CY  COLE"),
                                      team(2, "04.0  JOE  ADAMS", "03.0  BO  BAKER")}));
        // AL ADAMS shares the header's surname, so he is the heeler left unmatched. The header's
        // second team is reported as an additional header chance.
        QCOMPARE(out.exceptionLines,
                 QStringList({teamdrawing::additionalHeadersHeading(), " ", "04.0  JOE  ADAMS", " ",
                              teamdrawing::unmatchedHeelersHeading(), " ", "03.0  AL  ADAMS"}));
        QCOMPARE(out.reshuffles, 12);
        // Both teams carry ADAMS through the shared header, so their adjacency is the one counted
        // as forced.
        QCOMPARE(out.forcedNeighbours, 1);
    }

    void scriptedOpenRopingDropsSurplusSilently()
    {
        QList<double> values;
        for (double v : {0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1}) // heelers
            values.append(v);
        for (double v : {0.1, 0.2, 0.3, 0.4, 0.5}) // headers
            values.append(v);
        for (double v : {0.9, 0.8, 0.7, 0.6, 0.5}) // teams
            values.append(v);
        ScriptedRandom random(values);
        QList<RoperRow> rows;
        for (int i = 1; i <= 7; ++i)
            rows.append(single("L", QStringLiteral("HEEL%1").arg(i), "5", L, 1));
        for (int i = 1; i <= 5; ++i)
            rows.append(single("D", QStringLiteral("HEAD%1").arg(i), "9", H, 1));
        const auto out = teamdrawing::draw(rows, 99, random);
        // The expected teams are what sorting each side by its keys, smallest first, and pairing
        // in turn gives. HEAD1..HEAD5 (0.1..0.5) meet HEEL7..HEEL3 (0.1..0.5), and HEEL2 and HEEL1
        // (0.6, 0.7) are dropped unreported. Team keys 0.9..0.5 then put HEAD5's team first.
        QCOMPARE(out.teams, TeamList({team(1, "09.0  D  HEAD5", "05.0  L  HEEL3"),
                                      team(2, "09.0  D  HEAD4", "05.0  L  HEEL4"),
                                      team(3, "09.0  D  HEAD3", "05.0  L  HEEL5"),
                                      team(4, "09.0  D  HEAD2", "05.0  L  HEEL6"),
                                      team(5, "09.0  D  HEAD1", "05.0  L  HEEL7")}));
        QVERIFY(out.exceptionLines.isEmpty());
    }

    void scriptedReshuffleKeepsTheTeamTakenOff()
    {
        // Three buddy teams keyed 0.1, 0.2, 0.3; the second shares SMITH with the first, so the
        // third gets a fresh key (0.15) and goes before it.
        ScriptedRandom random({0.1, 0.2, 0.3, 0.15});
        const auto out = teamdrawing::draw(
            {buddy("A", "SMITH", "1", H, 1, 1, 1), buddy("B", "JONES", "1", L, 1, 1, 1),
             buddy("C", "SMITH", "1", H, 1, 2, 1), buddy("D", "BROWN", "1", L, 1, 2, 1),
             buddy("E", "DAVIS", "1", H, 1, 3, 1), buddy("F", "CLARK", "1", L, 1, 3, 1)},
            99, random);
        QCOMPARE(out.teams, TeamList({team(1, "01.0  A  SMITH", "01.0  B  JONES"),
                                      team(2, "01.0  E  DAVIS", "01.0  F  CLARK"),
                                      team(3, "01.0  C  SMITH", "01.0  D  BROWN")}));
        // Only the SMITH clash calls for a fresh key, so there is exactly one reshuffle.
        QCOMPARE(out.reshuffles, 1);
    }

    // Partners are found wherever they stand, and the pair teams enter the pool in the order
    // of their first rows, so the scripted keys below decide the running order.
    void buddyPartnersAcrossTheRegistration()
    {
        ScriptedRandom random({0.4, 0.2, 0.6, 0.1});
        const auto out = teamdrawing::draw(
            {buddy("A", "AAA", "1", H, 1, 1, 1), buddy("B", "BBB", "2", H, 2, 2, 2),
             buddy("C", "CCC", "3", L, 1, 3, 1), buddy("D", "DDD", "4", L, 1, 1, 1),
             buddy("E", "EEE", "5", H, 1, 3, 1), buddy("F", "FFF", "6", L, 2, 2, 2)},
            99, random);
        // The pool order is pair 1 (0.4), pair 2 twice (0.2, 0.6), then pair 3 (0.1). Sorted by
        // key, that runs pair 3, pair 2, pair 1, pair 2. The header leads each team even when the
        // heeler's row comes first, as with C and E.
        QCOMPARE(out.teams, TeamList({team(1, "05.0  E  EEE", "03.0  C  CCC"),
                                      team(2, "02.0  B  BBB", "06.0  F  FFF"),
                                      team(3, "01.0  A  AAA", "04.0  D  DDD"),
                                      team(4, "02.0  B  BBB", "06.0  F  FFF")}));
        QCOMPARE(out.reshuffles, 0);
    }

    void buddyPairsAndTheirOwnChances()
    {
        SeededRandom random(3);
        const auto out = teamdrawing::draw({buddy("JOE", "ADAMS", "3", H, 3, 1, 2),
                                            buddy("TOM", "BAKER", "2", L, 2, 1, 2),
                                            single("CY", "COLE", "2", L, 1)},
                                           7, random);
        // JOE's 3 entries include the pair's 2, which leaves one own chance that CY COLE fills (3
        // + 2 = 5). All of TOM's entries belong to the pair.
        QCOMPARE(out.teams.size(), 3);
        int pairTeams = 0;
        for (const Team& t : out.teams) {
            QCOMPARE(t.header, QStringLiteral("03.0  JOE  ADAMS"));
            pairTeams += t.heeler == QLatin1String("02.0  TOM  BAKER");
        }
        QCOMPARE(pairTeams, 2);
        QVERIFY(out.exceptionLines.isEmpty());
    }

    void surplusHeadersGetAdditionalHeelers()
    {
        SeededRandom random(11);
        const auto out =
            teamdrawing::draw({single("A", "ONE", "2", H, 1), single("B", "TWO", "2", H, 1),
                               single("C", "THREE", "2", H, 1), single("D", "FOUR", "2", L, 1)},
                              5, random);
        // Every surplus header draws D FOUR again, so he is in all three teams and his two extra
        // appearances are listed.
        QCOMPARE(out.teams.size(), 3);
        QCOMPARE(out.exceptionLines, QStringList({teamdrawing::additionalHeelersHeading(), " ",
                                                  "02.0  D  FOUR", "02.0  D  FOUR", " "}));
    }

    void ratingsOutsideTheGroups()
    {
        // A roping number lowered below the registered ratings reports the chances instead of
        // losing them; a rating above the top group is reported too.
        SeededRandom random(5);
        const auto out =
            teamdrawing::draw({single("A", "ONE", "5", H, 2), single("B", "TWO", "4", L, 1),
                               single("C", "TRI", "12", L, 1)},
                              3, random);
        // Nothing fits a #3: 5 and 4 already exceed it, and 12 lies above the top group. A ONE is
        // listed once per entry.
        QVERIFY(out.teams.isEmpty());
        QCOMPARE(section(out.exceptionLines, teamdrawing::unmatchedHeadersHeading()),
                 QStringList({"05.0  A  ONE", "05.0  A  ONE"}));
        QCOMPARE(section(out.exceptionLines, teamdrawing::unmatchedHeelersHeading()),
                 QStringList({"04.0  B  TWO", "12.0  C  TRI"}));
    }

    void emptyRegistration()
    {
        SeededRandom random(1);
        // No rows give neither teams nor report lines, not even headings.
        const auto out = teamdrawing::draw({}, 8, random);
        QVERIFY(out.teams.isEmpty());
        QVERIFY(out.exceptionLines.isEmpty());
    }

    // The shortcuts of large drawings (one number per choice) must give the same chances as
    // keying every team and every candidate: compare how often each outcome comes up.
    void shortcutsDrawWithTheSameChances_data()
    {
        QTest::addColumn<QList<RoperRow>>("rows");
        QTest::addColumn<int>("ropingNumber");
        // Open roping of buddy teams whose surnames clash, so reshuffles decide the order.
        QTest::newRow("running order") << QList<RoperRow>{buddy("A", "SMITH", "1", H, 1, 1, 1),
                                                          buddy("B", "JONES", "1", L, 1, 1, 1),
                                                          buddy("C", "SMITH", "1", H, 1, 2, 1),
                                                          buddy("D", "BROWN", "1", L, 1, 2, 1),
                                                          buddy("E", "DAVIS", "1", H, 1, 3, 1),
                                                          buddy("F", "JONES", "1", L, 1, 3, 1),
                                                          buddy("G", "DAVIS", "1", H, 1, 4, 1),
                                                          buddy("H", "KING", "1", L, 1, 4, 1)}
                                       << 99;
        // Surplus headers draw additional heelers: one with three chances, one of a header's
        // own surname, one out of reach.
        QTest::newRow("additional chances")
            << QList<RoperRow>{single("A", "ONE", "2", H, 2),   single("B", "TWO", "2", H, 2),
                               single("C", "SMITH", "2", H, 2), single("D", "FOUR", "2", H, 3),
                               single("E", "FIVE", "1", H, 2),  single("X", "EX", "1", L, 3),
                               single("V", "VEE", "1", L, 1),   single("Y", "WHY", "2", L, 1),
                               single("Z", "SMITH", "3", L, 1), single("W", "FAR", "4", L, 1)}
            << 5;
    }
    void shortcutsDrawWithTheSameChances()
    {
        QFETCH(QList<RoperRow>, rows);
        QFETCH(int, ropingNumber);
        constexpr int runs = 6000;
        // An outcome is keyed by team number, header and heeler together, so a team's place in the
        // running order is part of it.
        auto tally = [&](teamdrawing::Limits limits, std::uint64_t seedBase) {
            QHash<QString, int> counts;
            for (int i = 0; i < runs; ++i) {
                SeededRandom random(seedBase + std::uint64_t(i));
                const auto out = teamdrawing::draw(rows, ropingNumber, random, limits);
                for (const Team& t : out.teams)
                    counts[t.number + t.header + t.heeler]++;
            }
            return counts;
        };
        // Separate seed ranges make the two tallies independent samples. Limits {1000, 1000} is
        // the keyed run and {0, 0} the shortcut run.
        const auto keyed = tally({1000, 1000}, 1);
        const auto shortcut = tally({0, 0}, 1'000'000);
        QStringList outcomes = keyed.keys() + shortcut.keys();
        outcomes.removeDuplicates();
        // More than four distinct outcomes shows that the drawings really vary from run to run.
        QVERIFY(outcomes.size() > 4);
        for (const QString& o : std::as_const(outcomes)) {
            const double a = keyed.value(o) / double(runs);
            const double b = shortcut.value(o) / double(runs);
            // Each outcome's count per run must agree between the two paths within 0.03.
            QVERIFY2(std::abs(a - b) < 0.03,
                     qPrintable(QStringLiteral("%1: %2 vs %3").arg(o).arg(a).arg(b)));
        }
    }

    void propertiesOverSeededRegistrations_data()
    {
        QTest::addColumn<int>("ropers");
        QTest::addColumn<int>("seeds");
        QTest::newRow("small, keyed one by one") << 40 << 300;
        QTest::newRow("large, order statistics") << 700 << 12;
    }
    void propertiesOverSeededRegistrations()
    {
        QFETCH(int, ropers);
        QFETCH(int, seeds);
        for (int seed = 1; seed <= seeds; ++seed) {
            // One seed fixes both the registration and the drawing's source, so a failing seed can
            // be replayed.
            std::mt19937 gen(seed);
            const int ropingNumber = std::uniform_int_distribution<int>(3, 12)(gen);
            // Every seventh seed is an open roping, passed as 99.
            const bool open = seed % 7 == 0;
            const QList<RoperRow> rows = randomRegistration(gen, ropers, ropingNumber);
            SeededRandom random(seed);
            const auto out = teamdrawing::draw(rows, open ? 99 : ropingNumber, random);
            checkProperties(rows, open ? 99 : ropingNumber, out);
            // A QVERIFY inside checkProperties returns only from that helper, so the failure is
            // checked here to stop and name the seed.
            if (QTest::currentTestFailed()) {
                qWarning("seed %d", seed);
                return;
            }
        }
    }

private:
    static void checkProperties(const QList<RoperRow>& rows, int ropingNumber,
                                const teamdrawing::Outcome& out)
    {
        // 99 marks an open roping, as in the tests above.
        const bool open = ropingNumber == 99;
        // Buddy teams and individual chances per entry text.
        QHash<QPair<QString, QString>, int> pairTimes;
        QHash<QString, int> chances;
        int headerChances = 0;
        int heelerChances = 0;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const RoperRow& r = rows[i];
            // own counts individual chances: a buddy row's entries minus its pair times. Pair
            // times are added only from the earlier row of a pair (j > i) and keyed header first
            // by entry text.
            int own = r.wholeEntries();
            if (r.isBuddy()) {
                own -= r.pairTimes();
                for (qsizetype j = i + 1; j < rows.size(); ++j) {
                    if (rows[j].pairTag == r.pairTag) {
                        const bool heads = r.isHeader();
                        pairTimes[{(heads ? r : rows[j]).entryText(),
                                   (heads ? rows[j] : r).entryText()}] += r.pairTimes();
                    }
                }
            }
            chances[r.entryText()] += own;
            (r.isHeader() ? headerChances : heelerChances) += own;
        }

        QHash<QPair<QString, QString>, int> seen;
        QHash<QString, int> used;
        for (qsizetype i = 0; i < out.teams.size(); ++i) {
            const Team& t = out.teams[i];
            // Numbers must run " 1", " 2" and so on with no gaps.
            QCOMPARE(t.number, u' ' + QString::number(i + 1));
            // The first pairTimes appearances of a header/heeler combination are its buddy teams,
            // and later ones count as individual. With pair times 2, the third such team has
            // pairLeft 0 and is checked like any other.
            const int pairLeft =
                pairTimes.value({t.header, t.heeler}) - seen[{t.header, t.heeler}]++;
            if (pairLeft > 0)
                continue; // a buddy team, counted against the pair
            used[t.header]++;
            used[t.heeler]++;
            // Only individual teams must keep the rating limit and the upper-cased surname rule.
            if (!open) {
                QVERIFY2(teamdrawing::ratingGroup(t.header) + teamdrawing::ratingGroup(t.heeler) <=
                             ropingNumber,
                         qPrintable(t.header + " / " + t.heeler));
                QVERIFY(teamdrawing::surname(t.header).toUpper() !=
                        teamdrawing::surname(t.heeler).toUpper());
            }
        }
        // Each pair must appear at least its pair times.
        for (auto it = pairTimes.cbegin(); it != pairTimes.cend(); ++it)
            QVERIFY(seen.value(it.key()) >= it.value());

        if (open) {
            QVERIFY(out.exceptionLines.isEmpty());
            int individual = 0;
            for (const int n : std::as_const(used))
                individual += n;
            // An open roping pairs every chance of the shorter side and reports nothing: 5 header
            // chances against 7 heeler chances give 10 individual appearances.
            QCOMPARE(individual, 2 * std::min(headerChances, heelerChances));
        } else {
            // Every chance ends in one team or in the report; additional chances are the only
            // extra appearances, and each is listed.
            QHash<QString, int> extra;
            for (const QString& e :
                 section(out.exceptionLines, teamdrawing::additionalHeelersHeading()))
                extra[e]++;
            for (const QString& e :
                 section(out.exceptionLines, teamdrawing::additionalHeadersHeading()))
                extra[e]++;
            QHash<QString, int> without;
            for (const QString& e :
                 section(out.exceptionLines, teamdrawing::unmatchedHeadersHeading()))
                without[e]++;
            for (const QString& e :
                 section(out.exceptionLines, teamdrawing::unmatchedHeelersHeading()))
                without[e]++;
            // Names from the additional lists are checked too. used must equal chances minus
            // unmatched plus additional, so D FOUR above has 1 chance and 2 additional, which
            // makes 3 teams.
            QStringList names = chances.keys();
            names.append(extra.keys());
            for (const QString& e : std::as_const(names))
                QVERIFY2(used.value(e) == chances.value(e) - without.value(e) + extra.value(e),
                         qPrintable(e));
        }

        int neighbours = 0;
        // Adjacent teams sharing any surname exactly as written are counted, so Brown and BROWN
        // don't match here. The count must equal the drawing's forcedNeighbours.
        for (qsizetype i = 1; i < out.teams.size(); ++i) {
            const QString a[2] = {teamdrawing::surname(out.teams[i - 1].header),
                                  teamdrawing::surname(out.teams[i - 1].heeler)};
            const QString b[2] = {teamdrawing::surname(out.teams[i].header),
                                  teamdrawing::surname(out.teams[i].heeler)};
            neighbours += a[0] == b[0] || a[0] == b[1] || a[1] == b[0] || a[1] == b[1];
        }
        QCOMPARE(neighbours, out.forcedNeighbours);
    }
};

QTEST_GUILESS_MAIN(TestDrawing)
#include "test_drawing.moc"
