/*
 * Checks how school members are gathered into teams and ranked: by the sum of the best scores
 * counted, then by the next player's score, then by Solkoff, with equal teams sharing a place.
 * Members are built in memory by member() and schools(), or written into a tournament database
 * through TournamentFixture and read back by members(). The teams that rank() returns are then fed
 * to table(), teamLines() and print(). The per-section team size setting is checked on its own.
 */
#include "support/sectionfixture.h"
#include "support/testdir.h"
#include "tournamentreports/teamstandings.h"

#include <QTest>

namespace {

// Every member is in section 1, titled Open; the school text carries initials before a dash and
// the name after it.
teamstandings::Member member(const QString& school, const QString& name, double score,
                             double solkoff)
{
    teamstandings::Member m;
    m.school = school;
    m.section = 1;
    m.sectionTitle = QStringLiteral("Open");
    m.entry.lastName = name;
    m.entry.firstName = QStringLiteral("Kid");
    m.entry.score = score;
    m.entry.solkoff = solkoff;
    return m;
}

// Worked out by hand, four scores counted:
//   Dunbar 3+3+2+2 = 10, next 1, Solkoff 11+10+9+8 = 38
//   Adams  3+3+2+2 = 10, next 1, Solkoff 10+9+8+7 = 34    (tied with Dunbar up to Solkoff)
//   Baker  3+3+2+2 = 10, next 0.5, Solkoff 40             (the next player decides first)
//   Carver 4+3+3   = 10, no fourth or next player          (fewer than four)
//   Eastside 1 + 0.5 = 1.5
// Players without a school count for nobody.
std::vector<teamstandings::Member> schools()
{
    std::vector<teamstandings::Member> m;
    // Players are numbered 1, 2, … in list order into their last names, so the counted names show
    // which ones were picked.
    const auto add = [&m](const char* school, const QList<QPair<double, double>>& players) {
        int i = 0;
        for (const auto& [score, solkoff] : players)
            m.push_back(member(QLatin1String(school),
                               QStringLiteral("%1%2").arg(QLatin1String(school)).arg(++i), score,
                               solkoff));
    };
    // The best four are 3, 3, 2, 2 = 10 with Solkoffs 10, 9, 8, 7 = 34. The 1-point player is the
    // next player.
    add("AHS - Adams High", {{3, 10}, {2, 8}, {3, 9}, {1, 6}, {2, 7}});
    add("BHS - Baker High", {{3, 10}, {3, 10}, {2, 10}, {2, 10}, {0.5, 5}});
    add("CHS - Carver High", {{4, 1}, {3, 1}, {3, 1}});
    add("DHS - Dunbar High", {{3, 11}, {3, 10}, {2, 9}, {2, 8}, {1, 0}});
    add("Eastside", {{1, 0}, {0.5, 0}});
    // Four 5s would make 20, the top team, if players without a school were counted.
    add("", {{5, 20}, {5, 20}, {5, 20}, {5, 20}});
    return m;
}

} // namespace

class TestTeamStandings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void handComputedTeams_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("school");
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("next");
        QTest::addColumn<double>("solkoff");
        QTest::addColumn<int>("counted");
        QTest::newRow("Solkoff breaks the tie")
            << 0 << 1 << "Dunbar High" << 10.0 << 1.0 << 38.0 << 4;
        QTest::newRow("lower Solkoff") << 1 << 2 << "Adams High" << 10.0 << 1.0 << 34.0 << 4;
        QTest::newRow("next player breaks the tie")
            << 2 << 3 << "Baker High" << 10.0 << 0.5 << 40.0 << 4;
        // Baker's Solkoff of 40 beats Dunbar's 38, yet Baker is third: its next player's 0.5 is
        // below 1 and is compared first. Carver has no next player, so 0 puts it fourth.
        QTest::newRow("fewer than four players")
            << 3 << 4 << "Carver High" << 10.0 << 0.0 << 3.0 << 3;
        QTest::newRow("no dash: the whole text") << 4 << 5 << "Eastside" << 1.5 << 0.0 << 0.0 << 2;
    }
    void handComputedTeams()
    {
        QFETCH(int, index);
        // The 4 is how many scores each team counts.
        const auto teams = teamstandings::rank(schools(), 4);
        QCOMPARE(teams.size(), size_t(5)); // no team of players without a school
        const teamstandings::Team& t = teams[size_t(index)];
        QTEST(t.place, "place");
        QTEST(t.school, "school");
        QTEST(t.score, "score");
        QTEST(t.nextScore, "next");
        QTEST(t.solkoff, "solkoff");
        QTEST(int(t.counted.size()), "counted");
    }

    // The best four count, not the first four listed: Adams' 1-point player is the one left out.
    void bestScoresCounted()
    {
        const auto teams = teamstandings::rank(schools(), 4);
        const teamstandings::Team& adams = teams[1];
        QCOMPARE(adams.players, 5);
        QStringList counted;
        for (const auto& c : adams.counted)
            counted << c.lastName;
        // Counted players come highest score first, and the 1-point fourth player is left out.
        QCOMPARE(counted, (QStringList{"AHS - Adams High1", "AHS - Adams High3",
                                       "AHS - Adams High2", "AHS - Adams High5"}));
    }

    // Equal in score, next player and Solkoff: one place shared, the next place skipped.
    void fullTieSharesPlace()
    {
        const auto teams =
            teamstandings::rank({member("X - Xavier", "A", 2, 3), member("Y - York", "B", 2, 3),
                                 member("Z - Zion", "C", 1, 3)},
                                4);
        QCOMPARE(teams[0].place, 1);
        QCOMPARE(teams[1].place, 1);
        // Two teams sharing first leave place 2 empty, so Zion is third.
        QCOMPARE(teams[2].place, 3);
    }

    // Schools are the names after the dash: the same name however typed is one team, and two
    // schools with the same initials stay two.
    void schoolsByName()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        const auto place = [&t](const QString& school, int section, int rank, double score) {
            const qint64 row = t.add(QStringLiteral("Kid%1%2").arg(section).arg(rank),
                                     QStringLiteral("K"), 1500 - rank, 5, true, school);
            t.db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = ?1, "
                                     "TStartingRank = ?2, TTotalScore = ?3 WHERE rowid = ?4"),
                      {section, rank, score, row});
        };
        place(QStringLiteral("LHS - Lincoln High School"), 1, 1, 3);
        // Other case and extra blanks still match Lincoln. Lakeview shares the initials LHS but
        // stays its own school.
        place(QStringLiteral("lhs -  lincoln high  school"), 1, 2, 2);
        place(QStringLiteral("LHS - Lakeview High School"), 1, 3, 2.5);
        place(QString(), 1, 4, 4);
        place(QStringLiteral("LHS - Lincoln High School"), 2, 1, 1);
        t.settings.write(QStringLiteral("Section1 Title"), QStringLiteral("Open"));
        t.settings.write(QStringLiteral("Section2 Title"), QStringLiteral("Reserve"));

        const auto one = teamstandings::rank(teamstandings::members(t.db, {1}), 4);
        QCOMPARE(one.size(), size_t(2));
        QCOMPARE(one[0].school, QStringLiteral("Lincoln High School"));
        // Section 1 only gives Lincoln 3 + 2 = 5. The player without a school and the section 2
        // player are left out.
        QCOMPARE(one[0].score, 5.0);
        QCOMPARE(one[1].school, QStringLiteral("Lakeview High School"));

        const auto all = teamstandings::rank(teamstandings::members(t.db, {1, 2}), 4);
        QCOMPARE(all[0].players, 3);
        // Across both sections, Lincoln gains the Reserve player: 3 + 2 + 1 = 6.
        QCOMPARE(all[0].score, 6.0);
        const auto table = teamstandings::table(all, QStringLiteral("All"), true);
        // Column 6 lists the counted players as "name score (section title)" joined by "; ". The
        // titles come from the settings written above.
        QCOMPARE(table.rows[0][6], QStringLiteral("Kid11, K 3.0 (Open); Kid12, K 2.0 (Open); "
                                                  "Kid21, K 1.0 (Reserve)"));
    }

    void teamSizeSetting()
    {
        TestProgram program;
        TournamentFixture t(program.path(QStringLiteral("T010127.MDB")));
        QCOMPARE(teamstandings::teamSize(t.settings, 1), 4);
        // With nothing stored, section 1 and section 0 both give 4.
        QCOMPARE(teamstandings::teamSize(t.settings, 0), 4);
        teamstandings::writeTeamSize(t.settings, 2, 5);
        teamstandings::writeTeamSize(t.settings, 0, 3);
        QCOMPARE(t.settings.read(QStringLiteral("Section2 Team Size")), QStringLiteral("5"));
        QCOMPARE(teamstandings::teamSize(t.settings, 2), 5);
        QCOMPARE(teamstandings::teamSize(t.settings, 1), 4);
        // Writing section 0 changes only what section 0 reads; section 1 keeps its default.
        QCOMPARE(teamstandings::teamSize(t.settings, 0), 3);
        // A value edited into nonsense counts as the default.
        t.settings.write(QStringLiteral("Section1 Team Size"), QStringLiteral("none"));
        QCOMPARE(teamstandings::teamSize(t.settings, 1), 4);
    }

    // Every team with its counted players under it; a long list runs onto a second page.
    void printout()
    {
        std::vector<teamstandings::Member> many;
        for (int s = 0; s < 12; ++s)
            for (int p = 0; p < 4; ++p)
                many.push_back(member(QStringLiteral("S%1 - School %1").arg(s, 2, 10, QChar('0')),
                                      QStringLiteral("Kid%1_%2").arg(s).arg(p), 12 - s, 0));
        RecordingPrinter printer;
        teamstandings::print(printer,
                             {QStringLiteral("Winter Open"), QStringLiteral("Team Standings Open"),
                              QDate(2026, 12, 19), QDate(2026, 12, 14)},
                             teamstandings::rank(many, 4), false);
        QVERIFY(printer.ended());
        QCOMPARE(printer.pageCount(), 2);
        int teamLines = 0;
        int playerLines = 0;
        for (const auto& item : printer.texts()) {
            // Lines starting with P are left out of the team count.
            if (item.text.contains(QLatin1String("School ")) && !item.text.startsWith(u'P'))
                ++teamLines;
            if (item.text.contains(QLatin1String("Kid")))
                ++playerLines;
        }
        QCOMPARE(teamLines, 12);
        QCOMPARE(playerLines, 48);
        QCOMPARE(
            teamstandings::teamLines(teamstandings::rank(many, 4)[0], false).first(),
            QStringLiteral("    1  School 00                            4   48.0    0.0    0.0"));
    }
};

QTEST_GUILESS_MAIN(TestTeamStandings)
#include "test_teamstandings.moc"
