/*
 * Tests the check-in lists against real main and tournament databases: how money and the entry fee
 * are formatted, how rows split into the registered and checked-in lists, the payment and balance
 * questions and what each answer writes, checking out with withdrawal, and how the lists follow
 * edits made in the member windows. Each test builds a fresh Day, inserts Players and Player
 * Records rows, and only then calls opened() so the lists load with those rows. A ScriptedPrompter
 * stands in for the operator. Answers are queued before a call, and the recorded messages and the
 * pending count show how many questions were asked and that every queued answer was used.
 */
#include "rounds/attendance.h"
#include "shell/maindatabase.h"
#include "shell/state/memberhandover.h"
#include "support/testdir.h"
#include "tournamentdata/tournamentdatabase.h"
#include "tournaments/checkinlists.h"

#include <QTest>

using List = CheckInLists::List;
using Answer = Prompter::Answer;

// Both enums serve as QTest data columns read with QFETCH, which needs them registered as
// metatypes.
Q_DECLARE_METATYPE(Prompter::Answer)
Q_DECLARE_METATYPE(CheckInLists::Refresh)

namespace {

// A main database with players and a tournament database with their rows.
struct Day {
    TestProgram program;
    // The tournament database file, created inside the test program's own directory.
    QString tournamentPath;

    // The program starts first so its state holds the main database path; the fresh, empty
    // tournament database means no test sees another's rows.
    Day()
    {
        program.startUp();
        tournamentPath = program.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(tournamentPath);
    }
    // A member of the register; returns his Players row.
    qint64 member(const QString& last, const QString& first, const QVariant& id,
                  const QVariant& feesDue = {})
    {
        // Rating is always 1200. feesDue defaults to an empty QVariant, which the payment rows use
        // for a balance that was never set.
        Database db = maindatabase::open(program.state().mainDatabasePath);
        db.exec(QStringLiteral("INSERT INTO Players (\"Last Name\", \"First Name\", USCFID, "
                               "Rating, \"Fees Due\") VALUES (?, ?, ?, 1200, ?)"),
                {last, first, id, feesDue});
        // The returned rowid is what feesDue() later looks up.
        return db.lastInsertRowId();
    }
    // Only the name, ID, fee-paid and checked-in columns are written. in defaults to "N", so a
    // player lands on the registered list unless "Y" is passed.
    void registered(const QString& last, const QString& first, const QVariant& id,
                    const QString& paid, const QString& in = QStringLiteral("N"))
    {
        Database db = tournamentdatabase::open(tournamentPath);
        db.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, "
                               "TPlayerFirstName, TPlayerUSCFID, TFeePaid, TCheckedIn) VALUES "
                               "(?, ?, ?, ?, ?)"),
                {last, first, id, paid, in});
    }
    // The lists load here, after the fixture rows are written. goneRowsAndMembersAreSkipped
    // deletes a row only after this point, so its entry is still in the list.
    CheckInLists opened(double fee)
    {
        CheckInLists lists(program.state().mainDatabasePath, tournamentPath, fee);
        lists.load();
        return lists;
    }
    // TFeePaid and TCheckedIn of the player's row, "Y|N".
    QString row(const QString& last)
    {
        Database db = tournamentdatabase::open(tournamentPath);
        Statement s = db.prepare(QStringLiteral("SELECT TFeePaid, TCheckedIn FROM \"Player "
                                                "Records\" WHERE TPlayerLastName = ?1"));
        s.bind(1, last);
        // Returns "none" when no row matches. An unset column reads as empty text, which is why a
        // fresh walk-in compares as "N|".
        return s.step() ? s.text(0) + QLatin1Char('|') + s.text(1) : QStringLiteral("none");
    }
    // The raw value is returned so callers can tell a null balance from 0.
    QVariant feesDue(qint64 player)
    {
        Database db = maindatabase::open(program.state().mainDatabasePath);
        return db.scalar(QStringLiteral("SELECT \"Fees Due\" FROM Players WHERE rowid = ?1"),
                         {player});
    }
    ScriptedPrompter& prompter() { return program.prompter(); }
};

// Each entry's display text, in list order, e.g. "Cole, Dan [31]"; every list comparison uses this
// form.
QStringList texts(const CheckInLists& lists, List which)
{
    QStringList out;
    for (const PreRegEntry& e : lists.list(which))
        out << e.text;
    return out;
}

// Gives the index checkIn and refresh expect, or -1 when the text is absent; the cast narrows
// qsizetype to int.
int rowOf(const CheckInLists& lists, List which, const QString& text)
{
    return int(texts(lists, which).indexOf(text));
}

} // namespace

class TestCheckIn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moneyText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // Taken together, the rows fix the format: no digit before the point below a dollar, a
        // comma every three digits, two rounded decimals, and the minus sign ahead of the dollar
        // sign.
        QTest::newRow("zero has no leading zero") << 0.0 << "$.00";
        QTest::newRow("below a dollar") << 0.5 << "$.50";
        QTest::newRow("ten") << 10.0 << "$10.00";
        QTest::newRow("thousands") << 1234.5 << "$1,234.50";
        QTest::newRow("millions, rounded") << 1234567.891 << "$1,234,567.89";
        // 2.005 is stored as a double just under 2.005, so this row still requires "$2.01" rather
        // than the plainly rounded "$2.00".
        QTest::newRow("half a cent rounds up") << 2.005 << "$2.01";
        QTest::newRow("a credit") << -10.0 << "-$10.00";
    }
    void moneyText()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(checkin::moneyText(amount), text);
    }

    void entryFee()
    {
        // Empty text gives 0, and leading whitespace is accepted, as in " 12.50".
        QCOMPARE(checkin::entryFee(QString()), 0.0);
        QCOMPARE(checkin::entryFee(QStringLiteral("25")), 25.0);
        QCOMPARE(checkin::entryFee(QStringLiteral(" 12.50")), 12.5);
    }

    void listsFillByCheckedIn()
    {
        // Cole has paid but is not checked in, abel is checked in without paying, and Baker is
        // neither. Only the checked-in flag picks the list.
        Day d;
        d.registered(QStringLiteral("Cole"), QStringLiteral("Dan"), QStringLiteral("31"), "Y");
        d.registered(QStringLiteral("abel"), QStringLiteral("Amy"), QVariant(), "N", "Y");
        d.registered(QStringLiteral("Baker"), QStringLiteral("Bo"), QStringLiteral("007"), "N");
        const CheckInLists lists = d.opened(25);
        // Baker comes before Cole although Cole was inserted first. The ID "007" shows as [7], and
        // abel's null ID shows as [0].
        QCOMPARE(texts(lists, List::Registered), QStringList({"Baker, Bo [7]", "Cole, Dan [31]"}));
        QCOMPARE(texts(lists, List::CheckedIn), QStringList({"abel, Amy [0]"}));
    }

    // Every answer to the payment and balance questions, with the entry fee 25.
    void payment_data()
    {
        QTest::addColumn<QString>("feePaid");
        QTest::addColumn<QVariant>("balance");
        QTest::addColumn<double>("fee");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("checkedIn");
        QTest::addColumn<QString>("row");
        QTest::addColumn<double>("newBalance");
        QTest::addColumn<int>("questions");

        // An empty QVariant stands for a balance that was never set; the fixture writes it as is.
        const QVariant none;
        // With TFeePaid "Y" the player goes in without a prompt and his balance stays 10.
        QTest::newRow("paid: no question")
            << "Y" << QVariant(10.0) << 25.0 << QList<Answer>{} << true << "Y|Y" << 10.0 << 0;
        QTest::newRow("Yes: paid now, balance unchanged")
            << "N" << QVariant(10.0) << 25.0 << QList<Answer>{Answer::Yes} << true << "Y|Y" << 10.0
            << 1;
        QTest::newRow("Cancel: refused")
            << "N" << QVariant(10.0) << 25.0 << QList<Answer>{Answer::Cancel} << false << "N|N"
            << 10.0 << 1;
        // A zero balance skips the balance question, so one No charges the fee: 0 + 25 = 25.
        QTest::newRow("No, owing nothing: charged")
            << "N" << QVariant(0.0) << 25.0 << QList<Answer>{Answer::No} << true << "N|Y" << 25.0
            << 1;
        QTest::newRow("No, empty balance counts as 0")
            << "N" << none << 25.0 << QList<Answer>{Answer::No} << true << "N|Y" << 25.0 << 1;
        // A balance of 10 brings the second question. Yes charges the fee: 10 + 25 = 35.
        QTest::newRow("No, owing, sure: charged")
            << "N" << QVariant(10.0) << 25.0 << QList<Answer>{Answer::No, Answer::Yes} << true
            << "N|Y" << 35.0 << 2;
        // Declining the balance question leaves both flags "N" and the balance at 10, and checkIn
        // returns 0.
        QTest::newRow("No, owing, not sure: nothing changes")
            << "N" << QVariant(10.0) << 25.0 << QList<Answer>{Answer::No, Answer::No} << false
            << "N|N" << 10.0 << 2;
        // A zero fee still asks the payment question; No then charges 0.
        QTest::newRow("no entry fee charges 0")
            << "N" << QVariant(0.0) << 0.0 << QList<Answer>{Answer::No} << true << "N|Y" << 0.0
            << 1;
    }
    void payment()
    {
        QFETCH(QString, feePaid);
        QFETCH(QVariant, balance);
        QFETCH(double, fee);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, checkedIn);
        QFETCH(QString, row);
        QFETCH(double, newBalance);
        QFETCH(int, questions);

        Day d;
        // The member's ID matches the registered row, so this is the Players row any fee is
        // charged to.
        const qint64 player =
            d.member(QStringLiteral("Cole"), QStringLiteral("Dan"), QStringLiteral("31"), balance);
        d.registered(QStringLiteral("Cole"), QStringLiteral("Dan"), QStringLiteral("31"), feePaid);
        CheckInLists lists = d.opened(fee);
        // Answers are consumed in order, one for each question as it is asked.
        for (const Answer a : answers)
            d.prompter().queueAnswer(a);
        // The single entry sits at index 0 of the registered list. checkIn returns how many
        // entries were actually checked in.
        QCOMPARE(lists.checkIn({0}, d.prompter()), checkedIn ? 1 : 0);
        QCOMPARE(d.prompter().messages().size(), questions);
        // No leftover answers means each question the row expects was actually asked.
        QCOMPARE(d.prompter().pendingAnswers(), 0);
        QCOMPARE(d.row(QStringLiteral("Cole")), row);
        // A null balance compares as 0, matching the "empty balance counts as 0" row.
        QCOMPARE(d.feesDue(player).isNull() ? 0.0 : d.feesDue(player).toDouble(), newBalance);
        // The entry must have moved between the lists in memory, with no second load.
        QCOMPARE(texts(lists, List::CheckedIn).size(), checkedIn ? 1 : 0);
        QCOMPARE(texts(lists, List::Registered).size(), checkedIn ? 0 : 1);
    }

    void questionsAreAskedAsWritten()
    {
        Day d;
        d.member(QStringLiteral("Cole"), QStringLiteral("Dan"), QStringLiteral("31"), 10.0);
        d.registered(QStringLiteral("Cole"), QStringLiteral("Dan"), QStringLiteral("31"), "N");
        // Balance 10 and fee 25 give the "$10.00" and "$35.00" in the second question's text.
        CheckInLists lists = d.opened(25);
        d.prompter().queueAnswer(Answer::No);
        d.prompter().queueAnswer(Answer::No);
        lists.checkIn({0}, d.prompter());
        const auto& asked = d.prompter().messages();
        QCOMPARE(asked.size(), 2);
        // The question names the player, so a run of unpaid players can be told apart.
        QCOMPARE(asked[0].text, QStringLiteral("Dan Cole:  Was Payment Received? (Select NO to "
                                               "Allow Play Without Payment.  Select CANCEL to "
                                               "Dis-Allow Play)"));
        QCOMPARE(asked[0].title, QStringLiteral("Player Did NOT Pre-Pay"));
        QCOMPARE(asked[0].buttons, Prompter::Buttons::YesNoCancel);
        QCOMPARE(asked[0].icon, Prompter::Icon::Stop);
        QCOMPARE(asked[1].text, QStringLiteral("Are you sure?  Dan Cole has a current balance of "
                                               "$10.00 With this fee, the new balance will be "
                                               "$35.00"));
        QCOMPARE(asked[1].title, QStringLiteral("Player Owes Money"));
        QCOMPARE(asked[1].buttons, Prompter::Buttons::YesNo);
        QCOMPARE(asked[1].icon, Prompter::Icon::Stop);
        QCOMPARE(asked[1].defaultButton, 1); // No
    }

    void decliningOneDoesNotStopTheOthers()
    {
        Day d;
        // Bo already owes 10, so his No leads to the balance question. Dan has no balance, so his
        // Yes is the only answer he needs.
        const qint64 owes = d.member(QStringLiteral("Baker"), QStringLiteral("Bo"), "7", 10.0);
        d.member(QStringLiteral("Cole"), QStringLiteral("Dan"), "31");
        d.registered(QStringLiteral("Abel"), QStringLiteral("Amy"), "12", "Y");
        d.registered(QStringLiteral("Baker"), QStringLiteral("Bo"), "7", "N");
        d.registered(QStringLiteral("Cole"), QStringLiteral("Dan"), "31", "N");
        CheckInLists lists = d.opened(25);
        d.prompter().queueAnswer(Answer::No);  // Bo plays on account...
        d.prompter().queueAnswer(Answer::No);  // ...but he owes already: declined
        d.prompter().queueAnswer(Answer::Yes); // Dan, the last one, pays now
        // The registered list sorts to Abel, Baker, Cole, so {2, 0, 1} names all three. The
        // answers are queued for Bo before Dan, so entries are handled in list order, not in
        // argument order. Abel has paid and is asked nothing.
        QCOMPARE(lists.checkIn({2, 0, 1}, d.prompter()), 2);
        QCOMPARE(texts(lists, List::CheckedIn), QStringList({"Abel, Amy [12]", "Cole, Dan [31]"}));
        QCOMPARE(texts(lists, List::Registered), QStringList({"Baker, Bo [7]"}));
        QCOMPARE(d.row(QStringLiteral("Baker")), QStringLiteral("N|N"));
        QCOMPARE(d.row(QStringLiteral("Cole")), QStringLiteral("Y|Y"));
        // The declined No leaves Bo's balance exactly where it was.
        QCOMPARE(d.feesDue(owes).toDouble(), 10.0);
    }

    // Checking out a player placed in a section asks once whether to withdraw him; No checks
    // out without withdrawing, Cancel keeps everybody checked in.
    void checkingOutAPlacedPlayerWithdrawsHim_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("withdraw");
        QTest::addColumn<int>("checkedOut");
        QTest::newRow("withdrawn") << int(Answer::Yes) << true << 2;
        QTest::newRow("checked out, not withdrawn") << int(Answer::No) << false << 2;
        QTest::newRow("cancelled") << int(Answer::Cancel) << false << 0;
    }
    void checkingOutAPlacedPlayerWithdrawsHim()
    {
        QFETCH(int, answer);
        QFETCH(bool, withdraw);
        QFETCH(int, checkedOut);
        Day d;
        d.registered(QStringLiteral("Cole"), QStringLiteral("Dan"), "31", "Y");
        d.registered(QStringLiteral("Abel"), QStringLiteral("Amy"), "12", "Y");
        // The fee is 0 and both have paid, so checking both in asks nothing.
        CheckInLists lists = d.opened(0);
        QCOMPARE(lists.checkIn({0, 1}, d.prompter()), 2);
        {
            Database db = tournamentdatabase::open(d.tournamentPath);
            // Only Cole gets a section and starting rank, which makes him the one placed player
            // the check-out question counts.
            db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 1, "
                                   "TStartingRank = 1, TCurrentRound = 0 WHERE "
                                   "TPlayerLastName = 'Cole'"));
        }
        // Clearing leaves only the check-out question in the recorded messages.
        d.prompter().clear();
        d.prompter().queueAnswer(Answer(answer));
        // Two players, but only one question. Cancel returns 0 and keeps both in, while Yes and No
        // each check out both.
        QCOMPARE(lists.checkOut({0, 1}, d.prompter()), checkedOut);
        QCOMPARE(d.prompter().messages().size(), 1);
        QVERIFY(d.prompter().lastMessage().text.startsWith(QStringLiteral("1 of the players")));
        Database db = tournamentdatabase::open(d.tournamentPath);
        const qint64 cole = db.scalar(QStringLiteral("SELECT rowid FROM \"Player Records\" "
                                                     "WHERE TPlayerLastName = 'Cole'"))
                                .toLongLong();
        // Only Yes records a withdrawal.
        QCOMPARE(attendance::of(db, cole).withdrawnFrom, withdraw ? 1 : 0);
        // The checked-in flag is "N" whenever the check-out went ahead.
        QCOMPARE(d.row(QStringLiteral("Cole")).section(u'|', 1),
                 checkedOut > 0 ? QStringLiteral("N") : QStringLiteral("Y"));
    }

    void checkOutAndInAgain()
    {
        Day d;
        const qint64 dan = d.member(QStringLiteral("Cole"), QStringLiteral("Dan"), "31");
        d.registered(QStringLiteral("Cole"), QStringLiteral("Dan"), "31", "N");
        d.registered(QStringLiteral("Abel"), QStringLiteral("Amy"), "12", "Y");
        CheckInLists lists = d.opened(25);
        // The one No is for Dan: his balance is empty, so there is no balance question and 25 is
        // charged. Amy paid and asks nothing.
        d.prompter().queueAnswer(Answer::No);
        QCOMPARE(lists.checkIn({0, 1}, d.prompter()), 2);
        QCOMPARE(d.feesDue(dan).toDouble(), 25.0);

        // This overload takes no prompter; neither player is placed in a section here.
        QCOMPARE(lists.checkOut({0, 1}), 2);
        QCOMPARE(texts(lists, List::Registered), QStringList({"Abel, Amy [12]", "Cole, Dan [31]"}));
        QCOMPARE(d.row(QStringLiteral("Cole")), QStringLiteral("N|N"));
        // Check-out clears only the checked-in flag; Amy's paid flag stays "Y".
        QCOMPARE(d.row(QStringLiteral("Abel")), QStringLiteral("Y|N"));
        QCOMPARE(d.feesDue(dan).toDouble(), 25.0); // a charge stays charged

        // Dan has still not paid: asked again, and charged again after the balance question.
        d.prompter().clear();
        // Dan's balance is now 25, so No brings the balance question. Yes charges again: 25 + 25 =
        // 50.
        d.prompter().queueAnswer(Answer::No);
        d.prompter().queueAnswer(Answer::Yes);
        QCOMPARE(lists.checkIn({0, 1}, d.prompter()), 2);
        QCOMPARE(d.prompter().messages().size(), 2);
        QVERIFY(d.prompter().messages()[1].text.contains(QStringLiteral("$25.00")));
        QCOMPARE(d.feesDue(dan).toDouble(), 50.0);
    }

    // The row carried with each entry finds players the entry text cannot name.
    void entriesFindTheirRows()
    {
        Day d;
        // Two members share a name but differ in ID and balance; only ID 1 is registered.
        const qint64 second = d.member(QStringLiteral("Lee"), QStringLiteral("Pat"), "2", 5.0);
        const qint64 first = d.member(QStringLiteral("Lee"), QStringLiteral("Pat"), "1", 0.0);
        d.registered(QStringLiteral("Lee"), QStringLiteral("Pat"), "1", "N");
        // The comma and brackets inside the names make the text "Smith, Jr, Al [B] [3]", which
        // cannot be split back into names. He has paid, so there is no question.
        d.registered(QStringLiteral("Smith, Jr"), QStringLiteral("Al [B]"), "3", "Y");
        CheckInLists lists = d.opened(25);
        QCOMPARE(
            lists.checkIn({rowOf(lists, List::Registered, "Smith, Jr, Al [B] [3]")}, d.prompter()),
            1);
        QCOMPARE(d.row(QStringLiteral("Smith, Jr")), QStringLiteral("Y|Y"));
        // The Pat Lee with ID 1 owes nothing: no balance question, and his balance is charged.
        d.prompter().queueAnswer(Answer::No);
        // Once Smith has moved, Pat Lee is the only registered entry, at index 0.
        QCOMPARE(lists.checkIn({0}, d.prompter()), 1);
        QCOMPARE(d.prompter().messages().size(), 1);
        QCOMPARE(d.feesDue(first).toDouble(), 25.0);
        // The fee goes to the member with ID 1 (0 to 25), and ID 2 keeps his 5. Choosing by name
        // alone could pick either member.
        QCOMPARE(d.feesDue(second).toDouble(), 5.0);
    }

    void goneRowsAndMembersAreSkipped()
    {
        Day d;
        d.registered(QStringLiteral("Abel"), QStringLiteral("Amy"), "12", "N");
        d.registered(QStringLiteral("Cole"), QStringLiteral("Dan"), "31", "N");
        CheckInLists lists = d.opened(25);
        {
            // The row is deleted after the lists have loaded, so Amy's entry is still at index 0.
            Database db = tournamentdatabase::open(d.tournamentPath);
            db.exec(QStringLiteral("DELETE FROM \"Player Records\" WHERE TPlayerLastName = "
                                   "'Abel'"));
        }
        // Amy's row is gone: no question. Dan has no member to charge: skipped after No.
        d.prompter().queueAnswer(Answer::No);
        // Neither player is checked in, and the one message is Dan's payment question.
        QCOMPARE(lists.checkIn({0, 1}, d.prompter()), 0);
        QCOMPARE(d.prompter().messages().size(), 1);
        // Skipping Dan writes nothing to his row.
        QCOMPARE(d.row(QStringLiteral("Cole")), QStringLiteral("N|N"));
    }

    // Once his section has a round paired, a player back from the update window (saved or
    // cancelled) keeps his section, rank and score; a new rating waits for the next positioning.
    void updateInTheMiddleOfATournamentKeepsThePlace_data()
    {
        QTest::addColumn<int>("rating");
        QTest::addColumn<CheckInLists::Refresh>("done");
        QTest::newRow("cancelled") << 1200 << CheckInLists::Refresh::Kept;
        QTest::newRow("rating changed") << 1650 << CheckInLists::Refresh::KeptRated;
    }
    void updateInTheMiddleOfATournamentKeepsThePlace()
    {
        QFETCH(int, rating);
        QFETCH(CheckInLists::Refresh, done);
        Day d;
        const qint64 dan = d.member(QStringLiteral("Cole"), QStringLiteral("Dan"), "31");
        d.registered(QStringLiteral("Cole"), QStringLiteral("Dan"), "31", "Y", "Y");
        d.registered(QStringLiteral("Abel"), QStringLiteral("Amy"), "12", "Y", "Y");
        // Each row becomes rating|section|rank|score, in rowid order, joined by ';'.
        const auto records = [&d] {
            return tournamentdatabase::open(d.tournamentPath)
                .scalar(QStringLiteral("SELECT group_concat(TPlayerRating || '|' || TSection || "
                                       "'|' || TStartingRank || '|' || TTotalScore, ';') FROM "
                                       "(SELECT * FROM \"Player Records\" ORDER BY rowid)"))
                .toString();
        };
        // Both rows go into section 1 with rank equal to rowid and score 1. The round-one colours
        // mark a round as paired.
        tournamentdatabase::open(d.tournamentPath)
            .exec(QStringLiteral("UPDATE \"Player Records\" SET TPlayerRating = 1200, TSection = "
                                 "1, TStartingRank = rowid, TTotalScore = 1, TRnd1Color = CASE "
                                 "rowid WHEN 1 THEN 'W' ELSE 'B' END"));
        // Only the register rating changes. 1200 matches the tournament value, so the "cancelled"
        // row sees no difference.
        maindatabase::open(d.program.state().mainDatabasePath)
            .exec(QStringLiteral("UPDATE Players SET Rating = ?1 WHERE rowid = ?2"), {rating, dan});
        CheckInLists lists = d.opened(25);
        MemberHandover h;
        h.lastName = QStringLiteral("Cole");
        h.firstName = QStringLiteral("Dan");
        // The entry is found by its text, and its recordKey names Cole's Player Records row.
        const int row = rowOf(lists, List::CheckedIn, QStringLiteral("Cole, Dan [31]"));
        QCOMPARE(lists.refresh(lists.list(List::CheckedIn)[row].recordKey, h), done);
        // Cole keeps section 1, rank 1 and score 1.0 and takes the register rating, and Amy's row
        // is unchanged. For 1650 this reads "1650|1|1|1.0;1200|1|2|1.0".
        QCOMPARE(records(), QStringLiteral("%1|1|1|1.0;1200|1|2|1.0").arg(rating));
    }

    void memberWindowsReportBack()
    {
        Day d;
        const qint64 dan = d.member(QStringLiteral("Cole"), QStringLiteral("Dan"), "31");
        d.registered(QStringLiteral("Cole"), QStringLiteral("Dan"), "31", "Y", "Y");
        CheckInLists lists = d.opened(25);
        // The key is taken before the rename, so it still finds the row once the entry text has
        // changed.
        const qint64 record = lists.list(List::CheckedIn).first().recordKey;

        // Renamed in the register: the row and the entry follow, scores cleared.
        {
            // The register is edited directly, as the member window would have saved it.
            Database db = maindatabase::open(d.program.state().mainDatabasePath);
            db.exec(QStringLiteral("UPDATE Players SET \"First Name\" = 'Daniel', USCFID = '32', "
                                   "Rating = 1500 WHERE rowid = ?1"),
                    {dan});
        }
        MemberHandover h;
        h.lastName = QStringLiteral("Cole");
        h.firstName = QStringLiteral("Daniel");
        // Reset: the entry takes the new first name and ID, the rating 1500 is copied, and the
        // section goes back to 0, while the checked-in flag stays "Y".
        QCOMPARE(lists.refresh(record, h), CheckInLists::Refresh::Reset);
        QCOMPARE(texts(lists, List::CheckedIn), QStringList({"Cole, Daniel [32]"}));
        {
            Database db = tournamentdatabase::open(d.tournamentPath);
            QCOMPARE(db.scalar(QStringLiteral("SELECT TPlayerRating || '|' || TSection || '|' || "
                                              "TCheckedIn FROM \"Player Records\""))
                         .toString(),
                     QStringLiteral("1500|0|Y"));
        }
        h.firstName = QStringLiteral("Nobody");
        // No member is named Daniel Nobody... rather, no member has the handed-over name, so
        // nothing is refreshed and NotFound is returned.
        QCOMPARE(lists.refresh(record, h), CheckInLists::Refresh::NotFound);

        // Added: registered, not paid, not checked in.
        d.member(QStringLiteral("Abel"), QStringLiteral("Amy"), "12");
        // It succeeds only for a name found in the register, so "Nobody Here" is refused.
        QVERIFY(lists.registerMember(0, QStringLiteral("Abel"), QStringLiteral("Amy")));
        QVERIFY(!lists.registerMember(0, QStringLiteral("Nobody"), QStringLiteral("Here")));
        // Only Amy is on the registered list; Dan is still checked in.
        QCOMPARE(texts(lists, List::Registered), QStringList({"Abel, Amy [12]"}));
        // A walk-in has not paid, and his checked-in flag is left empty.
        QCOMPARE(d.row(QStringLiteral("Abel")), QStringLiteral("N|"));
    }

    // A walk-in added at check-in keeps what the register knows of him: the school (as
    // pre-registration writes it), team and grade, which the lockout and sections by grade read.
    // Kindergarten ("K" in the register) is grade 0 to the tournament.
    void walkInKeepsSchoolAndGrade_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("row");
        // Expected: school, team, grade, SQLite storage type of the grade, then rating.
        QTest::newRow("grade 8") << "8"
                                 << "LH - Lincoln High|Blue|8|integer|1200";
        QTest::newRow("kindergarten") << "K"
                                      << "LH - Lincoln High|Blue|0|integer|1200";
    }
    void walkInKeepsSchoolAndGrade()
    {
        QFETCH(QString, grade);
        QFETCH(QString, row);
        Day d;
        const qint64 amy = d.member(QStringLiteral("Abel"), QStringLiteral("Amy"), "12");
        {
            Database db = maindatabase::open(d.program.state().mainDatabasePath);
            // The grade is stored in the register as text, so "K" exercises the kindergarten case.
            db.exec(QStringLiteral("UPDATE Players SET School = 'Lincoln High', Team = 'Blue', "
                                   "Grade = ?2 WHERE rowid = ?1"),
                    {amy, grade});
        }
        CheckInLists lists = d.opened(25);
        QVERIFY(lists.registerMember(0, QStringLiteral("Abel"), QStringLiteral("Amy")));
        Database db = tournamentdatabase::open(d.tournamentPath);
        // typeof(TGrade) shows the grade is stored as an integer, not copied over as text.
        QCOMPARE(db.scalar(QStringLiteral("SELECT TSchool || '|' || TTeam || '|' || TGrade || '|' "
                                          "|| typeof(TGrade) || '|' || TPlayerRating FROM "
                                          "\"Player Records\""))
                     .toString(),
                 row);
    }
};

// No widgets are created, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestCheckIn)
#include "test_checkin.moc"
