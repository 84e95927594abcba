/*
 * Exercises the registration layer without a window. Each test builds an Event fixture, which
 * starts a TestProgram, creates one event and loads the ID-type list. It then calls addEntry,
 * changeEntry or deleteEntry and checks the event file's exact bytes or lines, the event state in
 * memory, the Ropers table and the messages the test prompter collected. Answers to questions are
 * queued on the prompter before the call that asks them. The expected lines show each record as
 * first;middle;last;rating;position;entries; ID type; ID number, followed by "; N= T" for a buddy
 * pair, where N is the pair number and T the pair times, all under a header line starting "TR#=".
 */
#include "events/eventdirectory.h"
#include "platform/database.h"
#include "platform/savecalls.h"
#include "platform/textfile.h"
#include "registration/registration.h"
#include "shell/maindatabase.h"
#include "support/testdir.h"

#include <QFile>
#include <QTest>
#include <cerrno>

using namespace registration;
using Answer = Prompter::Answer;

namespace {

// Builds roper fields from UTF-8 literals. The argument order is first, last, rating, then
// entries, ID number, ID type and middle name, so giving a middle name needs every argument before
// it. The defaults give one entry, no ID number and the USTRC type.
RoperFields fields(const char* first, const char* last, const char* rating,
                   const char* entries = "1", const char* idNumber = "",
                   const char* idType = "USTRC", const char* middle = "")
{
    RoperFields f;
    f.firstName = QString::fromUtf8(first);
    f.middleName = QString::fromUtf8(middle);
    f.lastName = QString::fromUtf8(last);
    f.rating = QString::fromUtf8(rating);
    f.entries = QString::fromUtf8(entries);
    f.idNumber = QString::fromUtf8(idNumber);
    f.idType = QString::fromUtf8(idType);
    return f;
}

// Wraps roper fields as a non-buddy entry at the given position, HEADER by default.
Entry single(const RoperFields& roper, const char* position = "HEADER")
{
    Entry e;
    e.roper = roper;
    e.position = QString::fromUtf8(position);
    return e;
}

// Builds a buddy-team entry, where times is the pair-times text. The partner's position is not set
// here; the written records give the partner the opposite of the roper's position.
Entry pair(const RoperFields& roper, const RoperFields& partner, const char* times = "1",
           const char* position = "HEADER")
{
    Entry e = single(roper, position);
    e.buddyTeam = true;
    e.partner = partner;
    e.pairTimes = QString::fromUtf8(times);
    return e;
}

} // namespace

// Lets Entry serve as a QTest data column in rosterChecks_data.
Q_DECLARE_METATYPE(registration::Entry)

namespace {

// A program directory with its main database and one new event, at the given roping number.
struct Event {
    // QVERIFY in a constructor only returns from it, so a failed step leaves a half-made fixture,
    // though the failure is still recorded for the running test. The roping number is set on the
    // event state after the event exists.
    explicit Event(double ropingNumber = 8)
    {
        p.startUp();
        QVERIFY(eventdirectory::read(p.dir(), p.state().event));
        QVERIFY(eventdirectory::createEvent(p.dir(), p.state().event,
                                            QStringLiteral("Spring Jackpot")));
        p.state().event.ropingNumber = ropingNumber;
        orgs = Organisations::load(p.dir());
    }
    // Dereferences the optional result, so it assumes R$TR001.DAT, the file of the event created
    // here, can be read.
    QStringList fileLines() const
    {
        return *textfile::readLines(p.path(QStringLiteral("R$TR001.DAT")));
    }
    QByteArray fileBytes() const { return bytesOf(p.path(QStringLiteral("R$TR001.DAT"))); }
    Result add(const Entry& e) { return addEntry(p.ctx, e, orgs); }
    // Reads Ropers in rowid order, so rows[0] is the first member these tests store. The rating
    // comes back as a real, which is why expected rows hold 4.0 rather than "4".
    QList<QVariantList> members()
    {
        Database db = maindatabase::open(p.state().mainDatabasePath);
        Statement st = db.prepare(QStringLiteral(
            "SELECT \"ID Type\", \"ID Number\", \"First Name\", \"Middle Name\", \"Last Name\", "
            "\"Rating\" FROM Ropers ORDER BY rowid"));
        QList<QVariantList> rows;
        while (st.step())
            rows.append({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.real(5)});
        return rows;
    }

    TestProgram p;
    Organisations orgs;
};

} // namespace

class TestRegistration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rating 4 raises the header's third value to 5, and no prompt is shown. The record carries
    // the ID type and ID number, each with a leading space.
    void singleRoperWritten()
    {
        Event ev;
        QVERIFY(ev.add(single(fields("FIRST", "LAST", "4", "2", "10442"))).done);
        QCOMPARE(ev.fileBytes(),
                 QByteArray("TR#= 8; 1; 5; 3\r\nFIRST;;LAST;4;HEADER;2; USTRC; 10442\r\n"));
        QVERIFY(ev.p.prompter().messages().isEmpty());
    }

    // The partner's record follows the roper's, takes the opposite position and shares the "1= 2"
    // suffix, meaning pair number 1 with pair times 2. The header's last value becomes 7, the sum
    // of the ratings 4 and 3.
    void buddyPairWritten()
    {
        Event ev;
        QVERIFY(ev.add(pair(fields("FIRST", "LAST", "4", "3", "10442"),
                            fields("FIRST2", "LAST2", "3", "2", "", "ACTRA", "M"), "2"))
                    .done);
        QCOMPARE(ev.fileBytes(), QByteArray("TR#= 8; 2; 5; 7\r\n"
                                            "FIRST;;LAST;4;HEADER;3; USTRC; 10442; 1= 2\r\n"
                                            "FIRST2;M;LAST2;3;HEELER;2; ACTRA; ; 1= 2\r\n"));
        // A second pair gets pair number 2 and moves the header's second value to 3. A HEELER
        // roper makes his partner the HEADER.
        QVERIFY(ev.add(pair(fields("A", "B", "1"), fields("C", "D", "2"), "1", "HEELER")).done);
        const QStringList lines = ev.fileLines();
        QCOMPARE(lines[0], QStringLiteral("TR#= 8; 3; 5; 7"));
        QCOMPARE(lines[3], QStringLiteral("A;;B;1;HEELER;1; USTRC; ; 2= 1"));
        QCOMPARE(lines[4], QStringLiteral("C;;D;2;HEADER;1; USTRC; ; 2= 1"));
    }

    // Each row is an entry the checks refuse, the roping number it is tried in, the expected
    // warning text and title, and the field that should take focus.
    void rosterChecks_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<double>("ropingNumber");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("focus");
        const RoperFields ok = fields("JOE", "ROPER", "3", "2");
        const RoperFields mate = fields("JIM", "HEELS", "2", "2");
        // A first name of only spaces counts as empty.
        QTest::newRow("first name")
            << single(fields(" ", "X", "3")) << 8.0 << "First Name Is a Required Field"
            << "Enter the HEADER's First Name" << int(Field::FirstName);
        QTest::newRow("last name")
            << single(fields("X", "", "3"), "HEELER") << 8.0 << "Last Name Is a Required Field"
            << "Enter the HEELER's Last Name" << int(Field::LastName);
        QTest::newRow("rating empty")
            << single(fields("X", "Y", "")) << 8.0 << "Rating Is a Required Field"
            << "Enter HEADER Rating" << int(Field::Rating);
        QTest::newRow("rating zero")
            << single(fields("X", "Y", "0.0")) << 8.0 << "Rating Must Be Greater Than Zero"
            << "Enter HEADER Rating" << int(Field::Rating);
        // 6.5 is over the limit for a #7 roping, while 6 passes (see
        // headerRatedSixAcceptedInSeven).
        QTest::newRow("rating 6.5 in #7")
            << single(fields("X", "Y", "6.5")) << 7.0 << "Rating Is Too High For a #  7 Team Roping"
            << "Invalid HEADER Rating" << int(Field::Rating);
        QTest::newRow("entries zero")
            << single(fields("X", "Y", "2", "0")) << 8.0 << "Entries Must Be at Least 1"
            << "Enter HEADER Entries" << int(Field::Entries);
        QTest::newRow("partner first name")
            << pair(ok, fields("", "Z", "2")) << 8.0 << "First Name Is a Required Field"
            << "Enter the HEELER's First Name" << int(Field::PartnerFirstName);
        // Titles name the partner's position, which is the opposite of the entry's, so a HEELER
        // entry asks for the HEADER's last name.
        QTest::newRow("partner last name")
            << pair(ok, fields("Z", "", "2"), "1", "HEELER") << 8.0
            << "Last Name Is a Required Field"
            << "Enter the HEADER's Last Name" << int(Field::PartnerLastName);
        // Pair times of 3 are checked against the roper's 2 entries.
        QTest::newRow("pair times over roper entries")
            << pair(ok, mate, "3") << 8.0 << "Pair Times May Not be Greater Than Number of Entries"
            << "Pair Times Greater Than HEADER Entries" << int(Field::PairTimes);
        QTest::newRow("partner rating empty")
            << pair(ok, fields("Z", "Q", "")) << 8.0 << "Rating Is a Required Field"
            << "Enter HEELER Rating" << int(Field::PartnerRating);
        // A rating of "." is read as zero, not as missing.
        QTest::newRow("partner rating zero")
            << pair(ok, fields("Z", "Q", ".")) << 8.0 << "Rating Must Be Greater Than Zero"
            << "Enter HEELER Rating" << int(Field::PartnerRating);
        // Here the roper has 2 entries but the partner only 1, so pair times of 2 fail on the
        // partner's side.
        QTest::newRow("pair times over partner entries")
            << pair(ok, fields("Z", "Q", "2", "1"), "2") << 8.0
            << "Pair Times May Not be Greater Than Number of Entries"
            << "Pair Times Greater Than HEELER Entries" << int(Field::PairTimes);
        // Two ratings of 4 in a #7 roping put focus on the partner's rating. With 5 and 3 in the
        // next row, focus goes to the roper's rating, the higher one.
        QTest::newRow("4 and 4 in #7") << pair(fields("A", "B", "4"), fields("C", "D", "4")) << 7.0
                                       << "Ratings Are Too High for This Header and Heeler to "
                                          "Compete in this Roping"
                                       << "Check Ratings" << int(Field::PartnerRating);
        QTest::newRow("higher roper rating")
            << pair(fields("A", "B", "5"), fields("C", "D", "3")) << 7.0
            << "Ratings Are Too High for This Header and Heeler "
               "to Compete in this Roping"
            << "Check Ratings" << int(Field::Rating);
        QTest::newRow("pair times zero")
            << pair(ok, mate, "0") << 8.0 << "Pair Times Must Be at Least 1"
            << "Enter Pair Times" << int(Field::PairTimes);
    }
    // Every refusal must show exactly one Ok warning, leave the file's bytes as they were and add
    // no record to the event.
    void rosterChecks()
    {
        QFETCH(Entry, entry);
        QFETCH(double, ropingNumber);
        Event ev(ropingNumber);
        const QByteArray before = ev.fileBytes();
        const Result r = ev.add(entry);
        QVERIFY(!r.done);
        QTEST(int(r.focus), "focus");
        QCOMPARE(ev.p.prompter().messages().size(), 1);
        const Prompter::Message m = ev.p.prompter().lastMessage();
        QTEST(m.text, "message");
        QTEST(m.title, "title");
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        QCOMPARE(m.buttons, Prompter::Buttons::Ok);
        QCOMPARE(ev.fileBytes(), before);
        QVERIFY(ev.p.state().event.records.isEmpty());
    }

    // A single rating of 6 is allowed in #7 and raises the minimum by ratings to 7, the rating
    // plus one.
    void headerRatedSixAcceptedInSeven()
    {
        Event ev(7);
        QVERIFY(ev.add(single(fields("A", "B", "6"))).done);
        QCOMPARE(ev.p.state().event.minimumByRatings, 7.0);
    }

    // The minimum by ratings follows the highest rating plus one, and a later, lower rating does
    // not lower it. The minimum by pairs takes the pair sum 4 + 3.5 = 7.5, and the lowest allowed
    // number is the larger of the two minimums. Deleting the first single afterwards leaves both
    // minimums in the header.
    void minimumsRaised()
    {
        Event ev;
        QVERIFY(ev.add(single(fields("A", "B", "5"))).done);
        QCOMPARE(lowestAllowedRopingNumber(ev.p.state().event), 6.0);
        QVERIFY(ev.add(single(fields("C", "D", "2"))).done);
        QCOMPARE(ev.p.state().event.minimumByRatings, 6.0); // never lowered
        QVERIFY(ev.add(pair(fields("E", "F", "4"), fields("G", "H", "3.5"))).done);
        QCOMPARE(ev.p.state().event.minimumByPairs, 7.5);
        QCOMPARE(lowestAllowedRopingNumber(ev.p.state().event), 7.5);
        QVERIFY(deleteEntry(ev.p.ctx, 0));
        QCOMPARE(ev.fileLines().first(), QStringLiteral("TR#= 8; 2; 6; 7.5"));
    }

    // Yes writes the roper alone, while No goes on checking the entry as a pair.
    void missingPartnerAddedAsSingle_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("done");
        QTest::newRow("Yes") << int(Answer::Yes) << true;
        QTest::newRow("No") << int(Answer::No) << false;
    }
    void missingPartnerAddedAsSingle()
    {
        QFETCH(int, answer);
        Event ev;
        // The queued answer is taken by the question addEntry asks about the empty partner.
        ev.p.prompter().queueAnswer(Answer(answer));
        const Result r = ev.add(pair(fields("A", "B", "2"), fields("", "", "")));
        QTEST(r.done, "done");
        const QList<Prompter::Message>& m = ev.p.prompter().messages();
        QCOMPARE(m.first().text,
                 QStringLiteral("TeamMate Information is Missing - Add as a Single Roper?"));
        QCOMPARE(m.first().title, QStringLiteral("Add Without a Roping Partner?"));
        if (r.done) {
            QCOMPARE(ev.fileLines().last(), QStringLiteral("A;;B;2;HEADER;1; USTRC; "));
            // No pair was written, so the next pair number stays at 1.
            QCOMPARE(ev.p.state().event.nextPairNumber, 1.0);
        } else {
            // After No, the empty partner is checked like any other partner and refused at his
            // first name.
            QCOMPARE(m.last().text, QStringLiteral("First Name Is a Required Field"));
            QCOMPARE(r.focus, Field::PartnerFirstName);
        }
    }

    void earlierTeams_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Answer::Yes);
        QTest::newRow("No") << int(Answer::No);
    }
    // Existing team-list files mean teams were already made. Yes removes R#tr001.DAT and
    // R#tr001A.DAT before registering, and No registers nothing. R#tr001E.DAT is left in place
    // whatever the answer.
    void earlierTeams()
    {
        QFETCH(int, answer);
        Event ev;
        // Only whether the files exist matters, so each holds one placeholder line.
        for (const char* name : {"R#tr001.DAT", "R#tr001A.DAT", "R#tr001E.DAT"})
            QVERIFY(textfile::writeLines(ev.p.path(QLatin1String(name)), {QStringLiteral("x")}));
        ev.p.prompter().queueAnswer(Answer(answer));
        const Result r = ev.add(single(fields("A", "B", "2")));
        const Prompter::Message m = ev.p.prompter().messages().first();
        QCOMPARE(m.text, QStringLiteral("Roping Teams Were Already Created - Continuing Will "
                                        "Force You to Create New Teams\n\nContinue Anyway?"));
        QCOMPARE(m.title, QStringLiteral("Are You Sure?"));
        QCOMPARE(m.buttons, Prompter::Buttons::YesNo);
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        const bool yes = Answer(answer) == Answer::Yes;
        QCOMPARE(r.done, yes);
        QCOMPARE(QFile::exists(ev.p.path(QStringLiteral("R#tr001.DAT"))), !yes);
        QCOMPARE(QFile::exists(ev.p.path(QStringLiteral("R#tr001A.DAT"))), !yes);
        QVERIFY(QFile::exists(ev.p.path(QStringLiteral("R#tr001E.DAT"))));
        QCOMPARE(ev.p.state().event.records.size(), yes ? 1 : 0);
    }

    // The roper's empty first name refuses the entry. Even so, both new ID types, " PRCA " trimmed
    // and NTRA, join the list and are saved to R$orgs.dat, which did not exist before. Reloading
    // the list from disk gives the same types.
    void newIdTypeKeptEvenWhenRefused()
    {
        Event ev;
        QVERIFY(!QFile::exists(ev.p.path(QStringLiteral("R$orgs.dat"))));
        Entry e =
            pair(fields("", "B", "2", "1", "", " PRCA "), fields("C", "D", "2", "1", "", "NTRA"));
        QVERIFY(!ev.add(e).done);
        QCOMPARE(ev.orgs.sorted(), QStringList({"ACTRA", "NTRA", "PRCA", "USTRC"}));
        QCOMPARE(*textfile::readLines(ev.p.path(QStringLiteral("R$orgs.dat"))),
                 QStringList({"ACTRA", "NTRA", "PRCA", "USTRC"}));
        QCOMPARE(Organisations::load(ev.p.dir()).sorted(), ev.orgs.sorted());
    }

    // Each row gives the answers queued for the two possible questions, whether deleteEntry
    // reports a change, and the records left afterwards.
    void deletePair_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("records");
        const QString first = QStringLiteral("A;;B;2;HEADER;2; USTRC; 1; 1= 1");
        const QString second = QStringLiteral("C;;D;3;HEELER;2; ACTRA; 2; 1= 1");
        // Cancel on the first question deletes nothing.
        QTest::newRow("Cancel") << QList<int>{int(Answer::Cancel)} << false
                                << QStringList{first, second};
        // Yes deletes both members of the pair.
        QTest::newRow("Yes") << QList<int>{int(Answer::Yes)} << true << QStringList{};
        QTest::newRow("No, Cancel") << QList<int>{int(Answer::No), int(Answer::Cancel)} << false
                                    << QStringList{first, second};
        // No and then Ok deletes only the roper. The partner stays, and his record loses the pair
        // suffix.
        QTest::newRow("No, OK") << QList<int>{int(Answer::No), int(Answer::Ok)} << true
                                << QStringList{QStringLiteral("C;;D;3;HEELER;2; ACTRA; 2")};
    }
    void deletePair()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, records);
        Event ev;
        QVERIFY(
            ev.add(pair(fields("A", "B", "2", "2", "1"), fields("C", "D", "3", "2", "2", "ACTRA")))
                .done);
        for (int a : answers)
            ev.p.prompter().queueAnswer(Answer(a));
        // Row 0 is the pair's first member, so the question names the partner, C D.
        QTEST(deleteEntry(ev.p.ctx, 0), "changed");
        QCOMPARE(ev.p.state().event.records, records);
        QCOMPARE(ev.fileLines().mid(1), records);
        const QList<Prompter::Message>& m = ev.p.prompter().messages();
        QCOMPARE(m[0].text, QStringLiteral("Delete Team Roper C  D, Too?"));
        QCOMPARE(m[0].title, QStringLiteral("Delete Team Roper"));
        QCOMPARE(m[0].buttons, Prompter::Buttons::YesNoCancel);
        if (answers.size() > 1) {
            QCOMPARE(m[1].text, QStringLiteral("Roper C  D Will Be Left Without a Roping Partner"));
            QCOMPARE(m[1].title, QStringLiteral("Are You Sure?"));
            QCOMPARE(m[1].buttons, Prompter::Buttons::OkCancel);
            QCOMPARE(m[1].icon, Prompter::Icon::Warning);
        }
        // Deleting does not lower the header's minimums, so the header reads the same in every
        // row.
        QCOMPARE(ev.fileLines().first(), QStringLiteral("TR#= 8; 2; 4; 5"));
    }

    // The file keeps its header line. It now holds the minimum by ratings of 3, raised by the
    // deleted rating of 2, and the next pair number 1.
    void deleteOnlyEntryLeavesHeader()
    {
        Event ev;
        QVERIFY(ev.add(single(fields("A", "B", "2"))).done);
        QVERIFY(deleteEntry(ev.p.ctx, 0));
        QCOMPARE(ev.fileBytes(), QByteArray("TR#= 8; 1; 3; 3\r\n"));
    }

    void changeEntryInPlace()
    {
        Event ev;
        QVERIFY(ev.add(single(fields("S", "ONE", "2"))).done);
        QVERIFY(ev.add(pair(fields("A", "B", "2", "2"), fields("C", "D", "3", "2"), "2")).done);
        QVERIFY(ev.add(single(fields("S", "TWO", "1"))).done);
        // The second member of the pair, changed: the pair keeps its number and its rows.
        ChangeTarget t{2, 1};
        // The records are now S ONE, A B, C D and S TWO, and the target names row 2 with its
        // partner at row 1. The edited member keeps his row after his partner and takes the new
        // rating and pair times. The pair number stays 1 and the next pair number stays 2.
        QVERIFY(changeEntry(
                    ev.p.ctx,
                    pair(fields("C", "D", "3.5", "2"), fields("A", "B", "2", "2"), "1", "HEELER"),
                    t, ev.orgs)
                    .done);
        QStringList lines = ev.fileLines();
        QCOMPARE(lines[2], QStringLiteral("A;;B;2;HEADER;2; USTRC; ; 1= 1"));
        QCOMPARE(lines[3], QStringLiteral("C;;D;3.5;HEELER;2; USTRC; ; 1= 1"));
        QCOMPARE(ev.p.state().event.nextPairNumber, 2.0);
        // A single roper made a pair: the partner follows him and the pair takes a new number.
        QVERIFY(changeEntry(ev.p.ctx, pair(fields("S", "ONE", "2"), fields("N", "EW", "1")),
                            {0, -1}, ev.orgs)
                    .done);
        // The -1 in the target marks that row 0 had no partner. The new partner is inserted right
        // after row 0, giving six lines with the header, and the pair takes number 2.
        lines = ev.fileLines();
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[1], QStringLiteral("S;;ONE;2;HEADER;1; USTRC; ; 2= 1"));
        QCOMPARE(lines[2], QStringLiteral("N;;EW;1;HEELER;1; USTRC; ; 2= 1"));
        // A pair made single: the former partner stays registered on his own.
        QVERIFY(changeEntry(ev.p.ctx, single(fields("S", "ONE", "2")), {0, 1}, ev.orgs).done);
        // Target {0, 1} now names the pair of S ONE and N EW. Both records drop the pair suffix,
        // and the line count stays 6.
        lines = ev.fileLines();
        QCOMPARE(lines[1], QStringLiteral("S;;ONE;2;HEADER;1; USTRC; "));
        QCOMPARE(lines[2], QStringLiteral("N;;EW;1;HEELER;1; USTRC; "));
        QCOMPARE(lines.size(), 6);
    }

    void memberRecordsKept()
    {
        Event ev;
        QVERIFY(ev.add(pair(fields("Seamus", "O'Brien", "4", "1", "10442", "USTRC", "P"),
                            fields("Ann", "D'Arcy", "3", "1", "77", "ACTRA")))
                    .done);
        // Each member of the pair becomes one Ropers row, storing an empty middle name as empty
        // text and the rating as a real.
        QList<QVariantList> rows = ev.members();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], (QVariantList{"USTRC", "10442", "Seamus", "P", "O'Brien", 4.0}));
        QCOMPARE(rows[1], (QVariantList{"ACTRA", "77", "Ann", "", "D'Arcy", 3.0}));
        // Same ID again: the member is updated, not added.
        QVERIFY(ev.add(single(fields(" Shay ", "O'Brien", "5", "1", " 10442 ", "USTRC"))).done);
        // Spaces around the first name and the ID number are trimmed before matching and storing.
        // The empty middle name replaces "P".
        rows = ev.members();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], (QVariantList{"USTRC", "10442", "Shay", "", "O'Brien", 5.0}));
        // findMember matches the ID type regardless of case and the ID number after trimming. The
        // same number under another type is not found.
        const std::optional<MemberNames> found = findMember(
            ev.p.state().mainDatabasePath, QStringLiteral("ustrc"), QStringLiteral("10442 "));
        QVERIFY(found);
        QCOMPARE(found->lastName, QStringLiteral("O'Brien"));
        QVERIFY(!findMember(ev.p.state().mainDatabasePath, QStringLiteral("ACTRA"),
                            QStringLiteral("10442")));
    }

    // Ropers without an ID number each get their own row instead of matching one another, and
    // looking up an empty ID finds no one.
    void emptyIdNeverOverwritesAnotherMember()
    {
        Event ev;
        QVERIFY(ev.add(single(fields("First", "Roper", "2"))).done);
        QVERIFY(ev.add(single(fields("Second", "Roper", "3"))).done);
        const QList<QVariantList> rows = ev.members();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][2], QVariant(QStringLiteral("First")));
        QCOMPARE(rows[1][2], QVariant(QStringLiteral("Second")));
        QVERIFY(!findMember(ev.p.state().mainDatabasePath, QStringLiteral("USTRC"), QString()));
    }

    // The second roper has the same names but another ID. Only one Ropers row results, yet both
    // ropers are registered and no message is shown.
    void memberRefusedByNameIndexStillRegisters()
    {
        Event ev;
        QVERIFY(ev.add(single(fields("Same", "Name", "2", "1", "1"))).done);
        QVERIFY(ev.add(single(fields("Same", "Name", "2", "1", "2"))).done);
        QCOMPARE(ev.members().size(), 1);
        QCOMPARE(ev.p.state().event.records.size(), 2);
        QVERIFY(ev.p.prompter().messages().isEmpty());
    }

    // The registration file and the member register are written side by side: a file that
    // cannot be written is reported and keeps the event as it was, and the member is on file.
    void unwritableFileKeepsEventAndReports()
    {
        Event ev;
        QVERIFY(ev.add(single(fields("FIRST", "LAST", "4", "1", "1"))).done);
        const QByteArray before = ev.fileBytes();
        const QStringList records = ev.p.state().event.records;
        // Every rename in the text-file save path now fails with EACCES, so the registration file
        // cannot be replaced. The real calls are restored right after this one add, so later
        // writes work normally.
        textfile::saveCalls().rename = [](const QString&, const QString&) { return EACCES; };
        const Result r = ev.add(single(fields("NEW", "ROPER", "3", "1", "2")));
        textfile::saveCalls() = textfile::realSaveCalls();
        QVERIFY(!r.done);
        QVERIFY(ev.p.prompter().lastMessage().text.startsWith(
            QStringLiteral("The registration file could not be written.\n\n")));
        QCOMPARE(ev.fileBytes(), before);
        QCOMPARE(ev.p.state().event.records, records);
        // The new roper's Ropers row was already stored, so there are 2 members even though the
        // entry was refused.
        QCOMPARE(ev.members().size(), 2);
        // The next try registers him and finds his record as it is.
        QVERIFY(ev.add(single(fields("NEW", "ROPER", "3", "1", "2"))).done);
        // The retry matches the stored ID and updates that row, so the member count stays 2.
        QCOMPARE(ev.p.state().event.records.size(), 2);
        QCOMPARE(ev.members().size(), 2);
    }

    // With no event file selected, addEntry refuses the entry with this message.
    void noEventRefused()
    {
        Event ev;
        ev.p.state().event.file.clear();
        QVERIFY(!ev.add(single(fields("A", "B", "2"))).done);
        QCOMPARE(ev.p.prompter().lastMessage().text,
                 QStringLiteral("You Must Select or Define a Team Roping Event"));
    }
};

// Runs under a core application only, as these tests build no widgets.
QTEST_GUILESS_MAIN(TestRegistration)
#include "test_registration.moc"
