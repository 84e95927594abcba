/*
 * Checks the event files on disk: the registration file's header and roper records, the event
 * directory file R$TRDB.DAT with its last-number line, the numbering of new events, and deleting
 * an event's files. Most tests build a scratch TestProgram directory, sometimes seeded from a
 * golden directory. They then call registrationfile or eventdirectory functions and compare the
 * result with exact bytes or lines, or with golden files under tests/events/golden. The CRLF line
 * ends and the blanks in the header are part of the expected bytes, so a change in spacing fails
 * these tests.
 */
#include "events/eventdirectory.h"
#include "events/eventfilenames.h"
#include "events/registrationfile.h"
#include "platform/textfile.h"
#include "support/testdir.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Builds a RoperRecord from UTF-8 C strings. The tag defaults to an empty QString, which gives a
// record with no pair tag.
RoperRecord roper(const char* first, const char* middle, const char* last, const char* rating,
                  const char* position, const char* entries, const char* idType,
                  const char* idNumber, const QString& tag = {})
{
    RoperRecord r;
    r.firstName = QString::fromUtf8(first);
    r.middleName = QString::fromUtf8(middle);
    r.lastName = QString::fromUtf8(last);
    r.rating = QString::fromUtf8(rating);
    r.position = QString::fromUtf8(position);
    r.entries = QString::fromUtf8(entries);
    r.idType = QString::fromUtf8(idType);
    r.idNumber = QString::fromUtf8(idNumber);
    r.pairTag = tag;
    return r;
}

// Lists the five records of the golden R$TR001.DAT in file order. Records 1 and 2 share the tag
// from makePairTag(1, 2), and recordsReadBackUnchanged reads that tag as pair number 1 and pair
// times 2. The last record puts a comma, quotes and an apostrophe in the names, and records 2 and
// 3 have an empty id number.
QList<RoperRecord> goldenRopers()
{
    const QString pair = RoperRecord::makePairTag(1, 2);
    return {roper("FIRST", "", "LAST", "4", "HEADER", "2", "USTRC", "10442"),
            roper("FIRST", "", "LAST", "4", "HEADER", "3", "USTRC", "10442", pair),
            roper("FIRST2", "M", "LAST2", "3", "HEELER", "2", "ACTRA", "", pair),
            roper("NO", "", "ID", "2.5", "HEELER", "1", "USTRC", ""),
            roper("JAMES, JR.", "\"BUD\"", "O'NEIL", "4.5", "HEADER", "1", "ACTRA", "77")};
}

// Compares every field. The pair tags are compared after trimming, so blanks around a tag read
// back from the file do not count as a difference.
bool sameRoper(const RoperRecord& a, const RoperRecord& b)
{
    return a.firstName == b.firstName && a.middleName == b.middleName && a.lastName == b.lastName &&
           a.rating == b.rating && a.position == b.position && a.entries == b.entries &&
           a.idType == b.idType && a.idNumber == b.idNumber &&
           a.pairTag.trimmed() == b.pairTag.trimmed();
}

} // namespace

class TestEventFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The header values and formatted records must reproduce the golden file byte for byte.
    void recordsWrittenByteForByte()
    {
        TestProgram p;
        CurrentEvent event;
        event.ropingNumber = 8;
        event.nextPairNumber = 2;
        event.minimumByRatings = 5;
        event.minimumByPairs = 9;
        for (const RoperRecord& r : goldenRopers())
            event.records.append(r.format());
        QVERIFY(registrationfile::write(p.path(QStringLiteral("R$TR001.DAT")), event));
        QCOMPARE(bytesOf(p.path(QStringLiteral("R$TR001.DAT"))),
                 bytesOf(TestProgram::sourcePath(
                     QStringLiteral("tests/events/golden/formats/R$TR001.DAT"))));
    }

    // Reads the golden file back and checks the header numbers and each record against
    // goldenRopers. On failure the raw line is printed.
    void recordsReadBackUnchanged()
    {
        CurrentEvent event;
        QVERIFY(registrationfile::read(
            TestProgram::sourcePath(QStringLiteral("tests/events/golden/formats/R$TR001.DAT")),
            event));
        QCOMPARE(event.ropingNumber, 8.0);
        QCOMPARE(event.nextPairNumber, 2.0);
        QCOMPARE(event.minimumByRatings, 5.0);
        QCOMPARE(event.minimumByPairs, 9.0);
        const QList<RoperRecord> expected = goldenRopers();
        QCOMPARE(event.records.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(sameRoper(RoperRecord::parse(event.records[i]), expected[i]),
                     qPrintable(event.records[i]));
        // Record 2 carries the tag from makePairTag(1, 2), so it is a buddy with pair number 1 and
        // pair times 2. Record 3 has no tag.
        const RoperRecord pair = RoperRecord::parse(event.records[2]);
        QVERIFY(pair.isBuddy());
        QCOMPARE(pair.pairNumber(), 1.0);
        QCOMPARE(pair.pairTimes(), 2.0);
        QVERIFY(!RoperRecord::parse(event.records[3]).isBuddy());
        // The middle name is empty, so displayName leaves two blanks between the first and last
        // names.
        QCOMPARE(RoperRecord::parse(event.records[0]).displayName(), QStringLiteral("FIRST  LAST"));
    }

    // Header lines with one to four fields. Missing fields default to next pair 1, minimum by
    // ratings 1 and minimum by pairs 3, so "TR#=9;4" reads as 9, 4, 1, 3. The rewritten column
    // shows that write always puts out all four fields, with a blank after "=" and after each ";".
    // A fraction such as 12.5 survives the round trip.
    void headerVariants_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("roping");
        QTest::addColumn<double>("nextPair");
        QTest::addColumn<double>("minRatings");
        QTest::addColumn<double>("minPairs");
        QTest::addColumn<QString>("rewritten");
        QTest::newRow("number only") << "TR#=7" << 7.0 << 1.0 << 1.0 << 3.0 << "TR#= 7; 1; 1; 3";
        QTest::newRow("two fields") << "TR#=9;4" << 9.0 << 4.0 << 1.0 << 3.0 << "TR#= 9; 4; 1; 3";
        QTest::newRow("four fields")
            << "TR#= 11; 4; 9; 10" << 11.0 << 4.0 << 9.0 << 10.0 << "TR#= 11; 4; 9; 10";
        QTest::newRow("new event")
            << "TR#=3;1;1;3" << 3.0 << 1.0 << 1.0 << 3.0 << "TR#= 3; 1; 1; 3";
        QTest::newRow("fraction") << "TR#=12.5;2;6.5;9" << 12.5 << 2.0 << 6.5 << 9.0
                                  << "TR#= 12.5; 2; 6.5; 9";
        QTest::newRow("open roping")
            << "TR#= 99; 1; 1; 3" << 99.0 << 1.0 << 1.0 << 3.0 << "TR#= 99; 1; 1; 3";
    }
    // Writes the header line and one record, reads them, checks the four numbers, then writes the
    // event back and compares the new first line.
    void headerVariants()
    {
        QFETCH(QString, line);
        TestProgram p;
        const QString path = p.path(QStringLiteral("R$TR001.DAT"));
        // A single record line after the header, so the event must read back with exactly one
        // record.
        QVERIFY(textfile::writeLines(path, {line, QStringLiteral("A;;B;2;HEADER;1; USTRC; 1")}));
        CurrentEvent event;
        QVERIFY(registrationfile::read(path, event));
        QTEST(event.ropingNumber, "roping");
        QTEST(event.nextPairNumber, "nextPair");
        QTEST(event.minimumByRatings, "minRatings");
        QTEST(event.minimumByPairs, "minPairs");
        QCOMPARE(event.records.size(), 1);
        QVERIFY(registrationfile::write(path, event));
        QTEST(textfile::readLines(path)->first(), "rewritten");
    }

    // The expected results accept an R$TR prefix and a .DAT extension in either case, with three
    // or four digits between them. An empty name, a wildcard, path pieces and a different prefix
    // are refused.
    void registrationFileNamesChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        QTest::newRow("plain") << "R$TR001.DAT" << true;
        QTest::newRow("lower case") << "r$tr002.dat" << true;
        QTest::newRow("four digits") << "R$TR1000.DAT" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("wildcard") << "R$TR*.DAT" << false;
        QTest::newRow("path") << "R$TR../../x.DAT" << false;
        QTest::newRow("other prefix") << "R#tr001.DAT" << false;
    }
    void registrationFileNamesChecked()
    {
        QFETCH(QString, name);
        QTEST(eventfiles::isRegistrationFile(name), "usable");
    }

    // Reading an empty directory creates R$TRDB.DAT holding only the last number "000" and gives
    // an empty event list.
    void firstEventsInEmptyDirectory()
    {
        TestProgram p;
        CurrentEvent event;
        QVERIFY(eventdirectory::read(p.dir(), event));
        QCOMPARE(textfile::readLines(p.path(QStringLiteral("R$TRDB.DAT")))->join(u'|'),
                 QStringLiteral("000"));
        QVERIFY(event.directory.isEmpty());

        // createEvent takes the next number and writes the new registration file. That file holds
        // only the unspaced header "TR#=3;1;1;3", unlike the spaced form that write produces. It
        // then appends a "name;file" line and raises the last number in R$TRDB.DAT.
        QVERIFY(eventdirectory::createEvent(p.dir(), event, QStringLiteral("Spring Jackpot")));
        QCOMPARE(event.file, QStringLiteral("R$TR001.DAT"));
        QCOMPARE(event.name, QStringLiteral("Spring Jackpot"));
        QCOMPARE(event.ropingNumber, 3.0);
        QCOMPARE(bytesOf(p.path(QStringLiteral("R$TR001.DAT"))), QByteArray("TR#=3;1;1;3\r\n"));
        QCOMPARE(bytesOf(p.path(QStringLiteral("R$TRDB.DAT"))),
                 QByteArray("001\r\nSpring Jackpot;R$TR001.DAT\r\n"));

        // Blanks around the name are stored as typed.
        QVERIFY(eventdirectory::createEvent(p.dir(), event, QStringLiteral(" Fall Open ")));
        QCOMPARE(event.file, QStringLiteral("R$TR002.DAT"));
        QCOMPARE(bytesOf(p.path(QStringLiteral("R$TRDB.DAT"))),
                 QByteArray("002\r\nSpring Jackpot;R$TR001.DAT\r\n Fall Open ;R$TR002.DAT\r\n"));
    }

    // The golden deletion directory has last number 3. Dropping event 002 and rewriting the
    // directory keeps 3, so the next event is 004 and not 002.
    void numbersNeverReused()
    {
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/events/golden/deletion"));
        CurrentEvent event;
        QVERIFY(eventdirectory::read(p.dir(), event));
        QCOMPARE(event.lastEventNumber, 3);
        // Index 1 holds event 002.
        event.directory.removeAt(1); // event 002
        QVERIFY(eventdirectory::write(p.dir(), event));
        QVERIFY(eventdirectory::read(p.dir(), event));
        QCOMPARE(event.lastEventNumber, 3);
        QVERIFY(eventdirectory::createEvent(p.dir(), event, QStringLiteral("Fourth")));
        QCOMPARE(event.file, QStringLiteral("R$TR004.DAT"));
    }

    // The last-number line is not a number and only event 001 is listed. createEvent must still
    // choose 004, so it looks past the registration files already in the directory.
    void damagedLastNumberNeverOverwritesAnEvent()
    {
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/events/golden/deletion"));
        QVERIFY(textfile::writeLines(p.path(QStringLiteral("R$TRDB.DAT")),
                                     {QStringLiteral("xyz"), QStringLiteral("First;R$TR001.DAT")}));
        CurrentEvent event;
        QVERIFY(eventdirectory::read(p.dir(), event));
        QVERIFY(eventdirectory::createEvent(p.dir(), event, QStringLiteral("New")));
        QCOMPARE(event.file, QStringLiteral("R$TR004.DAT"));
        // The existing R$TR001.DAT keeps its one-line content and is not overwritten.
        QCOMPARE(bytesOf(p.path(QStringLiteral("R$TR001.DAT"))), QByteArray("x\r\n"));
    }

    // A line without ';' is all name with an empty file. Otherwise the line splits at the ';'.
    void lineWithoutSemicolon()
    {
        const eventdirectory::Line line = eventdirectory::splitLine(QStringLiteral("Old Event"));
        QCOMPARE(line.name, QStringLiteral("Old Event"));
        QVERIFY(line.file.isEmpty());
        const eventdirectory::Line two = eventdirectory::splitLine(QStringLiteral("A;R$TR001.DAT"));
        QCOMPARE(two.name, QStringLiteral("A"));
        QCOMPARE(two.file, QStringLiteral("R$TR001.DAT"));
    }

    // Deleting 002 removes the R$, R# and R@ files for that number in any letter case, including
    // suffixed forms such as R#tr002A.DAT. R#tr0022.DAT also goes, because no listed event owns
    // 0022 (compare deletingEvent100KeepsEvent1000).
    void deleteRemovesEveryFileOfTheEventAndNothingElse()
    {
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/events/golden/deletion"));
        CurrentEvent event;
        QVERIFY(eventdirectory::read(p.dir(), event));
        QStringList deleted = eventdirectory::deleteEventFiles(
            p.dir(), QStringLiteral("R$TR002.DAT"), event.directory);
        deleted.sort();
        QCOMPARE(deleted, QStringList({"R#tr002.DAT", "R#tr0022.DAT", "R#tr002A.DAT",
                                       "R#tr002E.DAT", "R#tr002J.DAT", "R#tr002P.DAT",
                                       "R$TR002.DAT", "R@tr002.DAT", "r#TR002x.dat"}));
        // The X* pattern is included so the test can show that X#tr002.DAT is left. The kept list
        // also shows that other extensions, other numbers and R$orgs.dat are not touched.
        QStringList left =
            QDir(p.dir()).entryList({QStringLiteral("R*"), QStringLiteral("X*")}, QDir::Files);
        left.sort();
        QCOMPARE(left, QStringList({"R#tr001.DAT", "R#tr002.TXT", "R$TR001.DAT", "R$TR003.DAT",
                                    "R$TRDB.DAT", "R$orgs.dat", "R@tr003.DAT", "X#tr002.DAT"}));
    }

    // Names whose number part is empty or not plain digits.
    void deleteRefusesNamesThatAreNotDigits_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("wildcard") << "R$TR*.DAT";
        QTest::newRow("question mark") << "R$TR00?.DAT";
        QTest::newRow("empty number") << "R$TR.DAT";
        QTest::newRow("no dot") << "R$TR";
    }
    // Each refused name must give an empty list and leave the number of files unchanged.
    void deleteRefusesNamesThatAreNotDigits()
    {
        QFETCH(QString, file);
        TestProgram p;
        p.copyFrom(QStringLiteral("tests/events/golden/deletion"));
        const int before = QDir(p.dir()).entryList(QDir::Files).size();
        QVERIFY(eventdirectory::deleteEventFiles(p.dir(), file, {}).isEmpty());
        QCOMPARE(QDir(p.dir()).entryList(QDir::Files).size(), before);
    }

    // Files named for 1000 start with 100. Because event 1000 is in the directory list, deleting
    // 100 must leave its files alone.
    void deletingEvent100KeepsEvent1000()
    {
        TestProgram p;
        for (const char* name : {"R$TR100.DAT", "R#tr100.DAT", "R$TR1000.DAT", "R#tr1000.DAT"})
            QVERIFY(textfile::writeLines(p.path(QLatin1String(name)), {QStringLiteral("x")}));
        const QStringList directory{QStringLiteral("Hundred;R$TR100.DAT"),
                                    QStringLiteral("Thousand;R$TR1000.DAT")};
        QStringList deleted =
            eventdirectory::deleteEventFiles(p.dir(), QStringLiteral("R$TR100.DAT"), directory);
        deleted.sort();
        QCOMPARE(deleted, QStringList({"R#tr100.DAT", "R$TR100.DAT"}));
        QVERIFY(QFile::exists(p.path(QStringLiteral("R$TR1000.DAT"))));
    }

    // The file column is the expected new file. Values too large for an int, negative values and
    // 9999 are refused, since 9999 is the highest number allowed. 9998 gives R$TR9999.DAT and
    // "000" gives R$TR001.DAT.
    void eventNumberOutsideRangeIsRefused_data()
    {
        QTest::addColumn<QString>("lastNumber");
        QTest::addColumn<QString>("file"); // empty when refused
        QTest::newRow("largest int") << "2147483647" << QString();
        QTest::newRow("beyond int") << "99999999999" << QString();
        QTest::newRow("negative") << "-99" << QString();
        QTest::newRow("last one taken") << "9999" << QString();
        QTest::newRow("last one free") << "9998"
                                       << "R$TR9999.DAT";
        QTest::newRow("zero") << "000"
                              << "R$TR001.DAT";
    }
    // A directory file holding only the last-number line, so each case starts with no events.
    void eventNumberOutsideRangeIsRefused()
    {
        QFETCH(QString, lastNumber);
        QFETCH(QString, file);
        TestProgram p;
        const QString directory = p.path(QStringLiteral("R$TRDB.DAT"));
        QVERIFY(textfile::writeLines(directory, {lastNumber}));
        CurrentEvent event;
        QVERIFY(eventdirectory::read(p.dir(), event));
        QString problem;
        const bool created =
            eventdirectory::createEvent(p.dir(), event, QStringLiteral("New"), &problem);
        // An empty expected file means createEvent must refuse.
        QCOMPARE(created, !file.isEmpty());
        if (created) {
            QCOMPARE(event.file, file);
            return;
        }
        // On refusal the problem message names the directory file, event.file stays empty,
        // R$TRDB.DAT is unchanged and no other file is created.
        QVERIFY(problem.contains(directory));
        QVERIFY(event.file.isEmpty());
        QCOMPARE(textfile::readLines(directory).value(), QStringList{lastNumber});
        QCOMPARE(QDir(p.dir()).entryList(QDir::Files), QStringList{QStringLiteral("R$TRDB.DAT")});
    }

    // Files with a ".~saving-" suffix that belong to event 002 are removed along with its other
    // files. The one for 001 stays.
    void deletingAnEventRemovesItsCutShortSaves()
    {
        TestProgram p;
        for (const char* name : {"R$TR002.DAT", "R$TR002.DAT.~saving-ejvKtq",
                                 "R#tr002A.DAT.~saving-Ab12Cd", "R$TR001.DAT.~saving-Ab12Cd"})
            QVERIFY(textfile::writeLines(p.path(QLatin1String(name)), {QStringLiteral("x")}));
        eventdirectory::deleteEventFiles(p.dir(), QStringLiteral("R$TR002.DAT"), {});
        QCOMPARE(QDir(p.dir()).entryList({QStringLiteral("R*")}, QDir::Files),
                 QStringList{QStringLiteral("R$TR001.DAT.~saving-Ab12Cd")});
    }

    // The last number 999 leads to a four-digit name R$TR1000.DAT and the last-number line "1000".
    void eventNumbersPast999()
    {
        TestProgram p;
        QVERIFY(
            textfile::writeLines(p.path(QStringLiteral("R$TRDB.DAT")), {QStringLiteral("999")}));
        CurrentEvent event;
        QVERIFY(eventdirectory::read(p.dir(), event));
        QVERIFY(eventdirectory::createEvent(p.dir(), event, QStringLiteral("Big")));
        QCOMPARE(event.file, QStringLiteral("R$TR1000.DAT"));
        QCOMPARE(textfile::readLines(p.path(QStringLiteral("R$TRDB.DAT")))->first(),
                 QStringLiteral("1000"));
    }
};

// The tests need no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestEventFiles)
#include "test_eventfiles.moc"
