#include "pairingengine/swisspairing.h"
#include "platform/services.h"
#include "support/swissfixture.h"
#include "support/swisslog.h"
#include "support/testdir.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace {

SwissPlayer player(int rank, double score, const QString& due, std::vector<int> earlier,
                   const QString& colours = QString(), const QString& school = QString())
{
    SwissPlayer p;
    p.rank = rank;
    p.lastName = QStringLiteral("Player%1").arg(rank);
    p.firstName = QStringLiteral("P");
    p.rating = 2000 - 10 * rank;
    p.score = score;
    p.colorDue = due;
    p.earlierOpponents = std::move(earlier);
    p.colours = colours;
    p.school = school;
    return p;
}

// The largest number of pairs among `players` over the pairs `may` allows, by the rank of the
// Tutte matrix with random entries modulo a prime (twice the size of a largest matching, but
// for a chance of about n / p): independent of the pairing's own matching.
int mostPairsByTutte(const std::vector<int>& players, const std::function<bool(int, int)>& may,
                     std::mt19937_64& rng)
{
    constexpr std::uint64_t p = 2147483647;
    const std::size_t n = players.size();
    std::vector<std::vector<std::uint64_t>> a(n, std::vector<std::uint64_t>(n, 0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (may(players[i], players[j])) {
                const std::uint64_t x = 1 + rng() % (p - 1);
                a[i][j] = x;
                a[j][i] = p - x;
            }
        }
    }
    const auto power = [](std::uint64_t b, std::uint64_t e) {
        std::uint64_t r = 1;
        for (b %= p; e; e >>= 1, b = b * b % p) {
            if (e & 1)
                r = r * b % p;
        }
        return r;
    };
    std::size_t rank = 0;
    for (std::size_t col = 0; col < n && rank < n; ++col) {
        std::size_t pivot = rank;
        while (pivot < n && a[pivot][col] == 0)
            ++pivot;
        if (pivot == n)
            continue;
        std::swap(a[pivot], a[rank]);
        const std::uint64_t inverse = power(a[rank][col], p - 2);
        for (std::size_t r = rank + 1; r < n; ++r) {
            if (a[r][col] == 0)
                continue;
            const std::uint64_t f = a[r][col] * inverse % p;
            for (std::size_t c = col; c < n; ++c)
                a[r][c] = (a[r][c] + (p - f) * a[rank][c]) % p;
        }
        ++rank;
    }
    return static_cast<int>(rank / 2);
}

// What the score-groups-first method gave up over a tournament, checked against the bounds
// recorded for its seed.
struct Quality {
    int halfPointsApart = 0; // total score difference of the boards, in half points
    int colourFaults = 0;    // third colour in a row, or a colour difference above 2
    int dueMissed = 0;       // players not given their due colour
};

std::map<unsigned, Quality> readBounds(const QString& path)
{
    std::map<unsigned, Quality> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> v = line.simplified().split(' ');
        if (v.size() == 4)
            out[v[0].toUInt()] = {v[1].toInt(), v[2].toInt(), v[3].toInt()};
    }
    return out;
}

class Tournament {
public:
    Tournament(unsigned seed, bool scoreGroupsFirst)
        : seed_(seed), scoreGroupsFirst_(scoreGroupsFirst), rng_(seed), tutteRng_(seed),
          random_(seed)
    {
        n_ = 8 + static_cast<int>(rng_() % 113);
        rounds_ = 5 + static_cast<int>(rng_() % 3);
        lockout_ = rng_() % 2 == 0;
        avoidOnly_ = scoreGroupsFirst && lockout_ && rng_() % 2 == 0;
        withdrawals_ = rng_() % 10 < 3;
        const bool oneSchool = rng_() % 4 == 0;
        for (int i = 1; i <= n_; ++i) {
            Simulated s;
            s.player = player(i, 0, QString(), {});
            s.player.rating = rng_() % 7 == 0 ? 0 : 2400 - i * 5;
            s.player.school = schoolOf(rng_, oneSchool);
            field_.push_back(s);
        }
    }

    // Plays every round; the first broken rule fails the test.
    Quality play()
    {
        for (round_ = 1; round_ <= rounds_; ++round_) {
            if (round_ > 1 && withdrawals_)
                withdrawSome();
            const SwissResult result = pairRound();
            if (QTest::currentTestFailed())
                return quality_;
            check(result);
            if (QTest::currentTestFailed())
                return quality_;
            measure(result);
            post(result);
        }
        return quality_;
    }

private:
    Simulated& at(int rank) { return field_[static_cast<std::size_t>(rank - 1)]; }

    bool met(int a, int b)
    {
        const auto& o = at(a).opponents;
        return std::find(o.begin(), o.end(), b) != o.end();
    }
    bool schoolmates(int a, int b)
    {
        const QString code = at(a).player.schoolCode();
        return !code.isEmpty() && code == at(b).player.schoolCode();
    }
    bool mayMeet(int a, int b)
    {
        return a != b && !met(a, b) && !(lockout_ && !avoidOnly_ && schoolmates(a, b));
    }

    void withdrawSome()
    {
        const int leaving = static_cast<int>(rng_() % 3);
        for (int k = 0; k < leaving; ++k)
            at(1 + static_cast<int>(rng_() % static_cast<unsigned>(n_))).withdrawn = true;
    }

    SwissResult pairRound()
    {
        order_.clear();
        for (Simulated& s : field_) {
            if (s.withdrawn)
                continue;
            s.player.earlierOpponents = s.opponents;
            order_.push_back(s.player);
        }
        std::stable_sort(
            order_.begin(), order_.end(),
            [](const SwissPlayer& a, const SwissPlayer& b) { return a.score > b.score; });
        const SwissOptions options{round_, lockout_, avoidOnly_};
        return scoreGroupsFirst_ ? pairScoreGroups(order_, options, random_)
                                 : pairSwiss(order_, options, random_);
    }

    QString where() const
    {
        return QStringLiteral("seed %1 round %2 (%3)")
            .arg(seed_)
            .arg(round_)
            .arg(scoreGroupsFirst_ ? QStringLiteral("score groups first")
                                   : QStringLiteral("Swiss"));
    }

    // From the bottom, the players the method may give the bye to.
    std::vector<int> byeCandidates()
    {
        std::vector<int> out;
        for (auto p = order_.rbegin(); p != order_.rend(); ++p) {
            if (!p->hadBye && (scoreGroupsFirst_ || p->rating > 0 || p == order_.rbegin()))
                out.push_back(p->rank);
        }
        return out;
    }

    std::vector<int> activeBut(int out)
    {
        std::vector<int> ranks;
        for (const SwissPlayer& p : order_) {
            if (p.rank != out)
                ranks.push_back(p.rank);
        }
        return ranks;
    }

    void check(const SwissResult& result)
    {
        const QByteArray w = where().toUtf8();
        std::set<int> seen;
        for (const SwissPair& p : result.pairs) {
            QVERIFY2(seen.insert(p.white).second && seen.insert(p.black).second, w);
            QVERIFY2(!met(p.white, p.black), w + " met twice");
            QVERIFY2(!(lockout_ && !avoidOnly_ && schoolmates(p.white, p.black)), w + " school");
        }
        if (result.bye) {
            QVERIFY2(!at(result.bye).player.hadBye, w + " second bye");
            QVERIFY2(seen.insert(result.bye).second, w);
        }
        for (int rank : result.withoutGame)
            QVERIFY2(seen.insert(rank).second, w);
        QVERIFY2(seen.size() == order_.size(), w + " somebody missing");

        const auto may = [this](int a, int b) { return mayMeet(a, b); };
        const int most = mostPairsByTutte(activeBut(result.bye), may, tutteRng_);
        QVERIFY2(static_cast<int>(result.pairs.size()) == most,
                 w + " seats fewer than the allowed pairs can");
        if (result.withoutGame.empty() || !result.bye)
            return;
        // A bye elsewhere in the order would not have let everyone else play.
        for (int candidate : byeCandidates()) {
            QVERIFY2(mostPairsByTutte(activeBut(candidate), may, tutteRng_) <
                         static_cast<int>(order_.size() - 1) / 2,
                     w + " the bye could have moved");
        }
    }

    void measure(const SwissResult& result)
    {
        for (const SwissPair& p : result.pairs) {
            quality_.halfPointsApart += static_cast<int>(
                std::lround(2 * std::abs(at(p.white).player.score - at(p.black).player.score)));
            for (const auto& [rank, colour] :
                 {std::pair{p.white, u'W'}, std::pair{p.black, u'B'}}) {
                const SwissPlayer& s = at(rank).player;
                QString played = s.colours;
                played.remove(u' ');
                const QString after = played + colour;
                const auto balance = after.count(u'W') - after.count(u'B');
                if (after.endsWith(QString(3, colour)) || std::abs(balance) > 2)
                    ++quality_.colourFaults;
                if (!s.colorDue.isEmpty() && s.colorDue != QString(colour))
                    ++quality_.dueMissed;
            }
        }
    }

    // Results drawn at random, then the due colours a round start gives.
    void post(const SwissResult& result)
    {
        for (Simulated& s : field_) {
            s.opponents.push_back(0);
            s.player.colours += u' ';
            s.player.colorDue = QStringLiteral("W");
        }
        for (const SwissPair& p : result.pairs) {
            at(p.white).opponents.back() = p.black;
            at(p.black).opponents.back() = p.white;
            at(p.white).player.colours.back() = u'W';
            at(p.black).player.colours.back() = u'B';
            at(p.white).player.colorDue = QStringLiteral("B");
            const double white = (rng_() % 3) / 2.0;
            at(p.white).player.score += white;
            at(p.black).player.score += 1.0 - white;
        }
        if (result.bye)
            at(result.bye).player.hadBye = true;
    }

    unsigned seed_;
    bool scoreGroupsFirst_;
    std::mt19937 rng_;
    std::mt19937_64 tutteRng_;
    SeededRandom random_;
    int n_ = 0;
    int rounds_ = 0;
    int round_ = 0;
    bool lockout_ = false;
    bool avoidOnly_ = false;
    bool withdrawals_ = false;
    std::vector<Simulated> field_;
    std::vector<SwissPlayer> order_;
    Quality quality_;
};

} // namespace

class TestPairingQuality : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two pairs of the first passes must both be re-done so that 5 and 6, who have met, can
    // play: 5 can only meet 1, 6 only 4, and 2 and 3 may meet.
    void pairsMadeAreReDoneSoThatEveryonePlays()
    {
        const std::vector<SwissPlayer> players{
            player(1, 2, "", {3, 4, 6, 0}), player(2, 2, "", {4, 5, 6, 0}),
            player(3, 1, "", {1, 5, 6, 0}), player(4, 1, "", {1, 2, 5, 0}),
            player(5, 0, "", {2, 3, 4, 6}), player(6, 0, "", {1, 2, 3, 5}),
        };
        ScriptedRandom random({0.5});
        SwissLog log;
        const SwissResult r = pairSwiss(players, {5, false}, random, &log);
        QCOMPARE(pairsText(r), QStringLiteral("1:1-5 2:2-3 3:4-6"));
        QVERIFY(r.withoutGame.empty());
        QVERIFY(log.lines.contains(QStringLiteral("re-paired boards 1 2 for 5 6")));
        QVERIFY(!log.lines.contains(QStringLiteral("no game: 5 6")));
    }

    // 5 and 6 have met. Either pair made before can take them in: 5 and 6 may play 1 and 2,
    // keeping every due colour, or 4 and 3, giving two players a colour they are not due. The
    // exchange takes the pair that keeps the colours although it is not the latest.
    void theExchangeKeepsDueColoursWhenItCan()
    {
        const std::vector<SwissPlayer> players{
            player(1, 2, "W", {6, 0, 0}), player(2, 2, "B", {5, 0, 0}),
            player(3, 1, "W", {0, 5, 0}), player(4, 1, "B", {0, 6, 0}),
            player(5, 0, "B", {2, 3, 6}), player(6, 0, "W", {1, 4, 5}),
        };
        ScriptedRandom random({0.5});
        SwissLog log;
        const SwissResult r = pairSwiss(players, {4, false}, random, &log);
        QCOMPARE(pairsText(r), QStringLiteral("1:1-5 2:3-4 3:6-2"));
        QVERIFY(log.lines.contains(QStringLiteral("exchange board 1: 5 6")));
    }

    // The bye order's first choice would leave 1 and 2, who have met, without a game; the bye
    // moves on to the next player of the order with whom out everyone plays.
    void theByeMovesOnWhenItWouldStrandSomebody_data()
    {
        QTest::addColumn<bool>("scoreGroupsFirst");
        QTest::newRow("Swiss") << false;
        QTest::newRow("score groups first") << true;
    }
    void theByeMovesOnWhenItWouldStrandSomebody()
    {
        QFETCH(bool, scoreGroupsFirst);
        const std::vector<SwissPlayer> players{player(1, 1, "B", {2}), player(2, 0, "W", {1}),
                                               player(3, 0, "W", {0})};
        ScriptedRandom random({0.5});
        SwissLog log;
        const SwissOptions options{2, false};
        const SwissResult r = scoreGroupsFirst ? pairScoreGroups(players, options, random, &log)
                                               : pairSwiss(players, options, random, &log);
        QCOMPARE(r.bye, 2);
        QCOMPARE(pairsText(r), QStringLiteral("1:3-1"));
        QVERIFY(log.lines.contains(QStringLiteral("bye moved 3 -> 2")));
    }

    // ---- score groups first ---------------------------------------------------------------

    // Round 1 as the first method pairs it; round 2 of the worked example keeps both score
    // groups together and every due colour.
    void scoreGroupsFirstOnTheWorkedExample()
    {
        std::vector<SwissPlayer> players;
        for (int i = 1; i <= 8; ++i)
            players.push_back(player(i, 0, QString(), {}));
        ScriptedRandom random({0.1});
        QCOMPARE(pairsText(pairScoreGroups(players, {1, false}, random)),
                 QStringLiteral("1:1-5 2:6-2 3:3-7 4:8-4"));
        const int opponents[] = {5, 6, 7, 8, 1, 2, 3, 4};
        for (SwissPlayer& p : players) {
            p.score = p.rank <= 4 ? 1.0 : 0.0;
            const bool white = p.rank == 1 || p.rank == 6 || p.rank == 3 || p.rank == 8;
            p.colorDue = white ? QStringLiteral("B") : QStringLiteral("W");
            p.colours = white ? QStringLiteral("W") : QStringLiteral("B");
            p.earlierOpponents = {opponents[p.rank - 1]};
        }
        QCOMPARE(pairsText(pairScoreGroups(players, {2, false}, random)),
                 QStringLiteral("1:4-1 2:2-3 3:5-8 4:7-6"));
    }

    // Two players due White on top, two due Black below: the first method pairs across the
    // groups for the colours, this one keeps the groups and gives up a due colour.
    void scoreGroupsComeBeforeDueColours()
    {
        const std::vector<SwissPlayer> players{player(1, 1, "W", {0}, QStringLiteral("B")),
                                               player(2, 1, "W", {0}, QStringLiteral("B")),
                                               player(3, 0, "B", {0}, QStringLiteral("W")),
                                               player(4, 0, "B", {0}, QStringLiteral("W"))};
        ScriptedRandom random({0.5});
        QCOMPARE(pairsText(pairSwiss(players, {2, false}, random)), QStringLiteral("1:1-3 2:2-4"));
        SwissLog log;
        QCOMPARE(pairsText(pairScoreGroups(players, {2, false}, random, &log)),
                 QStringLiteral("1:1-2 2:4-3"));
        QVERIFY(!log.lines.join(u'\n').contains(QStringLiteral("float")));
    }

    // Among pairings of one score quality, nobody gets a third colour in a row: each player
    // who played White twice meets one who played Black twice.
    void noThirdColourInARowWhenAnotherPairingAvoidsIt()
    {
        std::vector<SwissPlayer> players;
        for (int i = 1; i <= 4; ++i) {
            const bool white = i % 2 == 1;
            players.push_back(player(i, 1, white ? "B" : "W", {0, 0},
                                     white ? QStringLiteral("WW") : QStringLiteral("BB")));
        }
        ScriptedRandom random({0.5});
        const SwissResult r = pairScoreGroups(players, {3, false}, random);
        QCOMPARE(r.pairs.size(), std::size_t(2));
        for (const SwissPair& p : r.pairs) {
            QCOMPARE(players[p.white - 1].colours, QStringLiteral("BB"));
            QCOMPARE(players[p.black - 1].colours, QStringLiteral("WW"));
        }
    }

    // The bye goes to the lowest player of the lowest score group who has not had one.
    void scoreGroupsFirstBye_data()
    {
        QTest::addColumn<QList<int>>("hadBye");
        QTest::addColumn<int>("bye");
        QTest::newRow("lowest of the lowest group") << QList<int>{} << 5;
        QTest::newRow("he had one: the next up") << QList<int>{5} << 4;
        QTest::newRow("the lowest group all had one") << QList<int>{4, 5} << 3;
    }
    void scoreGroupsFirstBye()
    {
        QFETCH(QList<int>, hadBye);
        std::vector<SwissPlayer> players;
        for (int i = 1; i <= 5; ++i) {
            players.push_back(player(i, i <= 3 ? 1 : 0, QString(), {0}));
            players.back().rating = 0; // unrated players may have it too
            players.back().hadBye = hadBye.contains(i);
        }
        ScriptedRandom random({0.5});
        QTEST(pairScoreGroups(players, {2, false}, random).bye, "bye");
    }

    // One school holding the section: a hard lockout seats nobody; avoiding it when possible
    // seats everyone. Where other pairs exist, schoolmates are still kept apart.
    void lockoutAvoidedWhenPossible_data()
    {
        QTest::addColumn<QStringList>("schools");
        QTest::addColumn<bool>("avoidOnly");
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QList<int>>("withoutGame");
        const QString lh = QStringLiteral("LH - Lincoln High");
        const QString ch = QStringLiteral("CH - Central High");
        QTest::newRow("one school, hard")
            << QStringList{lh, lh, lh, lh} << false << "" << QList<int>{1, 2, 3, 4};
        QTest::newRow("one school, avoided")
            << QStringList{lh, lh, lh, lh} << true << "1:2-1 2:4-3" << QList<int>{};
        QTest::newRow("two schools, avoided")
            << QStringList{lh, lh, ch, ch} << true << "1:4-1 2:2-3" << QList<int>{};
    }
    void lockoutAvoidedWhenPossible()
    {
        QFETCH(QStringList, schools);
        QFETCH(bool, avoidOnly);
        std::vector<SwissPlayer> players;
        for (int i = 1; i <= 4; ++i) {
            const bool white = i % 2 == 1;
            players.push_back(player(i, i <= 2 ? 1 : 0, white ? "B" : "W", {0},
                                     white ? QStringLiteral("W") : QStringLiteral("B"),
                                     schools[i - 1]));
        }
        ScriptedRandom random({0.5});
        SwissLog log;
        const SwissResult r = pairScoreGroups(players, {2, true, avoidOnly}, random, &log);
        QTEST(pairsText(r), "pairs");
        QTEST(toList(r.withoutGame), "withoutGame");
    }

    // Why a player floated, true of his whole score group.
    void floatersSayWhyTheyFloated_data()
    {
        QTest::addColumn<QList<int>>("opponentsOf1");
        QTest::addColumn<QString>("floated");
        QTest::newRow("odd group")
            << QList<int>{0, 0} << "float 3 -> 4: odd number of players in his score group";
        QTest::newRow("met his whole group")
            << QList<int>{2, 3} << "float 1 -> 4: no legal opponent in his score group";
    }
    void floatersSayWhyTheyFloated()
    {
        QFETCH(QList<int>, opponentsOf1);
        // 1, 2 and 3 on 2 points, 4 and 5 on 1, 6 on 0.
        const double scores[] = {2, 2, 2, 1, 1, 0};
        std::vector<SwissPlayer> players;
        for (int i = 1; i <= 6; ++i)
            players.push_back(player(i, scores[i - 1], QString(), {0, 0}));
        players[0].earlierOpponents.assign(opponentsOf1.begin(), opponentsOf1.end());
        for (int k = 0; k < 2; ++k) {
            const int o = opponentsOf1[k];
            if (o != 0)
                players[static_cast<std::size_t>(o - 1)]
                    .earlierOpponents[static_cast<std::size_t>(k)] = 1;
        }
        ScriptedRandom random({0.5});
        SwissLog log;
        pairScoreGroups(players, {3, false}, random, &log);
        QVERIFY(log.lines.contains(QStringLiteral("group 2.0: 1 2 3")));
        QFETCH(QString, floated);
        QVERIFY2(log.lines.contains(floated), qPrintable(log.lines.join(u'\n')));
    }

    // Seeded tournaments of 8 to 120 players over 5 to 7 rounds, lockout on and off, some with
    // withdrawals and some with one school holding most of the section: both methods keep the
    // hard rules and seat as many players as a largest matching of the allowed pairs (counted
    // here independently); the score-groups-first method stays within the quality recorded
    // for each seed (CORRAVIN_WRITE_GOLDEN=1 records it anew).
    void seededTournaments()
    {
        const QString boundsFile = TestProgram::sourcePath(
            QStringLiteral("tests/pairingengine/golden/scoregroups-bounds.txt"));
        const std::map<unsigned, Quality> bounds = readBounds(boundsFile);
        const bool record = qEnvironmentVariableIsSet("CORRAVIN_WRITE_GOLDEN");
        QString recorded;
        Quality swissTotal;
        Quality groupsTotal;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            const Quality swiss = Tournament(seed, false).play();
            if (QTest::currentTestFailed())
                return;
            const Quality groups = Tournament(seed, true).play();
            if (QTest::currentTestFailed())
                return;
            for (auto [total, q] :
                 {std::pair{&swissTotal, swiss}, std::pair{&groupsTotal, groups}}) {
                total->halfPointsApart += q.halfPointsApart;
                total->colourFaults += q.colourFaults;
                total->dueMissed += q.dueMissed;
            }
            recorded += QStringLiteral("%1 %2 %3 %4\n")
                            .arg(seed)
                            .arg(groups.halfPointsApart)
                            .arg(groups.colourFaults)
                            .arg(groups.dueMissed);
            if (record)
                continue;
            const auto bound = bounds.find(seed);
            QVERIFY2(bound != bounds.end(),
                     qPrintable(QStringLiteral("no bound for seed %1").arg(seed)));
            const QByteArray w = "seed " + QByteArray::number(seed);
            QVERIFY2(groups.halfPointsApart <= bound->second.halfPointsApart,
                     w + " score difference");
            QVERIFY2(groups.colourFaults <= bound->second.colourFaults, w + " colour faults");
            QVERIFY2(groups.dueMissed <= bound->second.dueMissed, w + " due colours missed");
        }
        qInfo("Swiss: %d half points apart, %d colour faults, %d due colours missed",
              swissTotal.halfPointsApart, swissTotal.colourFaults, swissTotal.dueMissed);
        qInfo("Score groups first: %d half points apart, %d colour faults, %d due colours missed",
              groupsTotal.halfPointsApart, groupsTotal.colourFaults, groupsTotal.dueMissed);
        if (record) {
            QFile f(boundsFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(recorded.toUtf8());
        }
    }
};

QTEST_GUILESS_MAIN(TestPairingQuality)
#include "test_pairingquality.moc"
