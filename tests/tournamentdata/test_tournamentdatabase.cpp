#include "rounds/placement.h"
#include "rounds/roundplay.h"
#include "support/testdir.h"
#include "tournamentdata/boardtables.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QFile>
#include <QTest>

namespace {

// Field name and declared type, read back from the file.
QStringList fieldsWithTypes(Database& db)
{
    // Returns one entry per field in declaration order, as "name type", for example "TSection
    // INTEGER".
    QStringList out;
    Statement st = db.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
    st.bind(1, tournamentdatabase::playerTable());
    while (st.step())
        out.append(st.text(0) + u' ' + st.text(1));
    return out;
}

// An index's keys as read from the file: "field" or "field DESC", and whether it is unique.
QStringList indexKeys(Database& db, const QString& index, bool* unique = nullptr)
{
    const QString stored = Database::storedIndexName(tournamentdatabase::playerTable(), index);
    QStringList keys;
    Statement st = db.prepare(QStringLiteral(
        "SELECT name, desc FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"));
    st.bind(1, stored);
    while (st.step())
        keys.append(st.text(0) + (st.integer(1) ? QStringLiteral(" DESC") : QString()));
    if (unique)
        *unique = db.scalar(QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?1) WHERE "
                                           "name = ?2"),
                            {tournamentdatabase::playerTable(), stored})
                      .toLongLong() != 0;
    return keys;
}

// Each round has nine fields with the prefix TRnd<n>; for n = 2 the first one is "TRnd2Color
// TEXT".
QStringList roundFieldsWithTypes(int n)
{
    const QString r = QStringLiteral("TRnd%1").arg(n);
    return {r + QStringLiteral("Color TEXT"),
            r + QStringLiteral("Board INTEGER"),
            r + QStringLiteral("TotalScore REAL"),
            r + QStringLiteral("OpponentLastName TEXT"),
            r + QStringLiteral("OpponentFirstName TEXT"),
            r + QStringLiteral("OpponentRank INTEGER"),
            r + QStringLiteral("OpponentRating INTEGER"),
            r + QStringLiteral("Status TEXT"),
            r + QStringLiteral("WorkArea TEXT")};
}

} // namespace

class TestTournamentDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newDatabaseHasPlayerFieldsThenRoundOne()
    {
        TestProgram p;
        const QString path = p.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(path);
        Database db = tournamentdatabase::open(path);
        // Fifteen player fields come first, then round 1's nine; addingRoundsTwoAndThree counts on
        // the same layout.
        const QStringList expected =
            QStringList{
                QStringLiteral("TPlayerLastName TEXT"),  QStringLiteral("TPlayerFirstName TEXT"),
                QStringLiteral("TSchool TEXT"),          QStringLiteral("TTeam TEXT"),
                QStringLiteral("TGrade INTEGER"),        QStringLiteral("TPlayerUSCFID TEXT"),
                QStringLiteral("TPlayerRating INTEGER"), QStringLiteral("TSection INTEGER"),
                QStringLiteral("TStartingRank INTEGER"), QStringLiteral("TCurrentRound INTEGER"),
                QStringLiteral("TTotalScore REAL"),      QStringLiteral("TFeePaid TEXT"),
                QStringLiteral("TCheckedIn TEXT"),       QStringLiteral("TStatus TEXT"),
                QStringLiteral("TColorDue TEXT")} +
            roundFieldsWithTypes(1);
        QCOMPARE(fieldsWithTypes(db), expected);
        // A new file has round 1 only.
        QVERIFY(tournamentdatabase::hasRound(db, 1));
        QVERIFY(!tournamentdatabase::hasRound(db, 2));
    }

    void newDatabaseHasTheFiveIndexes_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("RatingIndex") << "RatingIndex"
                                     << QStringList{"TTotalScore DESC", "TPlayerRating DESC",
                                                    "TPlayerLastName", "TPlayerFirstName"};
        QTest::newRow("RankIndex") << "RankIndex" << QStringList{"TSection", "TStartingRank"};
        QTest::newRow("TRnd1BoardIndex")
            << "TRnd1BoardIndex" << QStringList{"TSection", "TRnd1Board"};
        QTest::newRow("NameIndex")
            << "NameIndex" << QStringList{"TPlayerLastName", "TPlayerFirstName"};
        QTest::newRow("PairIndex")
            << "PairIndex" << QStringList{"TSection", "TTotalScore DESC", "TStartingRank"};
    }
    void newDatabaseHasTheFiveIndexes()
    {
        QFETCH(QString, index);
        QFETCH(QStringList, keys);
        TestProgram p;
        const QString path = p.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(path);
        Database db = tournamentdatabase::open(path);
        // Every data row also checks that a new file has exactly five indexes on the player table.
        QCOMPARE(db.indexNames(tournamentdatabase::playerTable()).size(), 5);
        // The flag starts at true, so the check below only passes if indexKeys overwrote it with
        // false.
        bool unique = true;
        QCOMPARE(indexKeys(db, index, &unique), keys);
        QVERIFY(!unique);
    }

    void textKeysCollateWithoutRegardToCase()
    {
        TestProgram p;
        const QString path = p.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(path);
        Database db = tournamentdatabase::open(path);
        // Mixes upper and lower case, an apostrophe and an accented capital.
        for (const char* name : {"smith", "Adams", "Ézra", "O'Brien", "brown"})
            db.exec(
                QStringLiteral(
                    "INSERT INTO \"Player Records\" (TPlayerLastName, TSection) VALUES (?1, 0)"),
                {QString::fromUtf8(name)});
        QStringList order;
        Statement st = db.prepare(QStringLiteral(
            "SELECT TPlayerLastName FROM \"Player Records\" ORDER BY TPlayerLastName"));
        while (st.step())
            order.append(st.text(0));
        // A plain binary order would put "brown" and "smith" after "O'Brien" and "Ézra" last,
        // because É's code point is above every ASCII letter. The expected order sorts each name
        // as if its case and accent were ignored.
        QCOMPARE(order,
                 (QStringList{"Adams", "brown", QString::fromUtf8("Ézra"), "O'Brien", "smith"}));
        // Equality ignores case too: "o'brien" matches the single "O'Brien" row.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"Player Records\" WHERE "
                                          "TPlayerLastName = ?1"),
                           {QStringLiteral("o'brien")})
                     .toInt(),
                 1);
    }

    void addingRoundsTwoAndThree()
    {
        TestProgram p;
        const QString path = p.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(path);
        {
            // The scope closes this connection, so the later open reads only what reached the
            // file.
            Database db = tournamentdatabase::open(path);
            db.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, TSection, "
                                   "TRnd1Board) VALUES ('Smith', 1, 4)"));
            QVERIFY(tournamentdatabase::addRound(db, 2));
            QVERIFY(tournamentdatabase::addRound(db, 3));
            // addRound returns false for a round that already exists and adds nothing.
            QVERIFY(!tournamentdatabase::addRound(db, 3)); // already there: nothing changes
        }
        Database db = tournamentdatabase::open(path);
        const QStringList fields = fieldsWithTypes(db);
        // 15 player fields plus nine for each of three rounds is 42.
        QCOMPARE(fields.size(), 15 + 3 * 9);
        // Round 2 starts at offset 24 (15 + 9) and round 3 at 33.
        QCOMPARE(fields.mid(15 + 9, 9), roundFieldsWithTypes(2));
        QCOMPARE(fields.mid(15 + 18, 9), roundFieldsWithTypes(3));
        QCOMPARE(indexKeys(db, QStringLiteral("TRnd3BoardIndex")),
                 (QStringList{"TSection", "TRnd3Board"}));
        QVERIFY(db.indexNames(tournamentdatabase::playerTable())
                    .contains(QStringLiteral("TRnd2BoardIndex")));
        // addRound also raises the Rounds setting, here to 3.
        QCOMPARE(SectionSettings(db).read(QStringLiteral("Rounds")), QStringLiteral("3"));
        // The players already entered keep their values; the new round starts empty.
        QCOMPARE(db.scalar(QStringLiteral("SELECT TRnd1Board FROM \"Player Records\"")).toInt(), 4);
        QVERIFY(db.scalar(QStringLiteral("SELECT TRnd3Board FROM \"Player Records\"")).isNull());
    }

    void sectionSettingsStartWithTheirDefaultsInOrder()
    {
        TestProgram p;
        const QString path = p.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(path);
        Database db = tournamentdatabase::open(path);
        QList<QPair<QString, QString>> stored;
        // rowid order is insertion order, so this checks the order in which create wrote the
        // defaults as well as their values.
        Statement st = db.prepare(
            QStringLiteral("SELECT Name, Value FROM \"Section Settings\" ORDER BY rowid"));
        while (st.step())
            stored.append({st.text(0), st.text(1)});
        QCOMPARE(stored, SectionSettings::defaults());
        QCOMPARE(stored.size(), 22);
        QCOMPARE(stored.first(), qMakePair(QStringLiteral("Rounds"), QStringLiteral("1")));
        QCOMPARE(stored.last(), qMakePair(QStringLiteral("ShowNames"), QStringLiteral("0")));

        SectionSettings settings(db);
        QCOMPARE(settings.number(QStringLiteral("Rounds")), 1);
        // Names are looked up without regard to case: "pairing method" finds the stored "Pairing
        // Method".
        QCOMPARE(settings.read(QStringLiteral("pairing method")), QStringLiteral("Swiss"));
        QCOMPARE(settings.read(QStringLiteral("Section1 Title")), QStringLiteral("Section 1"));
        QVERIFY(settings.flag(QStringLiteral("Spin Enabled")));
        QVERIFY(!settings.flag(QStringLiteral("Section1 Pair")));
        QCOMPARE(settings.read(QStringLiteral("Section1 Rating Value")), QString());
    }

    void valuesNeverWrittenReadEmpty_data()
    {
        QTest::addColumn<QString>("name");
        // sectionValue builds the name "Section3 Title", which the defaults do not contain.
        QTest::newRow("section 3 title") << SectionSettings::sectionValue(3, " Title");
        QTest::newRow("school lockout") << QStringLiteral("School Lockout");
        QTest::newRow("board tables") << QStringLiteral("MaxBoardNum");
    }
    void valuesNeverWrittenReadEmpty()
    {
        QFETCH(QString, name);
        TestProgram p;
        const QString path = p.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(path);
        Database db = tournamentdatabase::open(path);
        SectionSettings settings(db);
        // A name that was never stored reads as an empty string, false and 0, without throwing.
        QCOMPARE(settings.read(name), QString());
        QVERIFY(!settings.flag(name));
        QCOMPARE(settings.number(name), 0);
    }

    void flagsAndTitlesReadBack()
    {
        TestProgram p;
        const QString path = p.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(path);
        Database db = tournamentdatabase::open(path);
        SectionSettings settings(db);
        QCOMPARE(SectionSettings::sectionValue(2, QStringLiteral(" Rating Value")),
                 QStringLiteral("Section2 Rating Value"));
        // setFlag stores the text "True" or "False", which read returns as it stands.
        settings.write(QStringLiteral("Section3 Title"), QStringLiteral("Juniors"));
        settings.setFlag(QStringLiteral("School Lockout"), true);
        settings.setFlag(QStringLiteral("Section1 Start"), false);
        // Reading with different case finds the value written as "Section3 Title".
        QCOMPARE(settings.read(QStringLiteral("SECTION3 TITLE")), QStringLiteral("Juniors"));
        QCOMPARE(settings.read(QStringLiteral("School Lockout")), QStringLiteral("True"));
        QVERIFY(settings.flag(QStringLiteral("School Lockout")));
        QCOMPARE(settings.read(QStringLiteral("Section1 Start")), QStringLiteral("False"));
        QVERIFY(!settings.flag(QStringLiteral("Section1 Start")));
        // Writing under a name that differs only in case replaces the stored row rather than
        // adding a second one. LIKE in SQLite ignores ASCII case, so the count of 1 covers both
        // spellings.
        settings.write(QStringLiteral("section3 title"), QStringLiteral("Seniors"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"Section Settings\" WHERE Name "
                                          "LIKE 'Section3 Title'"))
                     .toInt(),
                 1);
    }

    // Each tournament keeps its own sections: a later tournament's database starts from the
    // defaults without touching the one being played.
    void creatingASecondDatabaseLeavesTheFirstOnesSections()
    {
        TestProgram p;
        const QString today = p.path(QStringLiteral("T052626.MDB"));
        tournamentdatabase::create(today);
        {
            // The connection is closed before the second file is created, so the values checked
            // below come from disk.
            Database db = tournamentdatabase::open(today);
            SectionSettings s(db);
            s.write(QStringLiteral("Sections"), QStringLiteral("3"));
            s.write(QStringLiteral("Pairing Method"), QStringLiteral("Round Robin"));
            s.setFlag(QStringLiteral("Section2 Start"), true);
            // Adding round 2 is also what makes Rounds read "2" below.
            tournamentdatabase::addRound(db, 2);
        }
        const QString nextMonth = p.path(QStringLiteral("T062026.MDB"));
        tournamentdatabase::create(nextMonth);

        Database first = tournamentdatabase::open(today);
        SectionSettings s1(first);
        QCOMPARE(s1.read(QStringLiteral("Sections")), QStringLiteral("3"));
        QCOMPARE(s1.read(QStringLiteral("Pairing Method")), QStringLiteral("Round Robin"));
        QCOMPARE(s1.read(QStringLiteral("Rounds")), QStringLiteral("2"));
        QVERIFY(s1.flag(QStringLiteral("Section2 Start")));

        Database second = tournamentdatabase::open(nextMonth);
        SectionSettings s2(second);
        QCOMPARE(s2.read(QStringLiteral("Sections")), QStringLiteral("1"));
        QCOMPARE(s2.read(QStringLiteral("Pairing Method")), QStringLiteral("Swiss"));
        QCOMPARE(s2.read(QStringLiteral("Rounds")), QStringLiteral("1"));
        // Nothing of the tournament goes to the program's settings.
        QVERIFY(!p.ctx.settings->contains(QStringLiteral("Sections")));
    }

    void creatingOverAnExistingFileIsRefused()
    {
        TestProgram p;
        const QString path = p.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(path);
        {
            Database db = tournamentdatabase::open(path);
            SectionSettings(db).write(QStringLiteral("Sections"), QStringLiteral("4"));
        }
        // create throws on an existing path and leaves the file as it was, so Sections still reads
        // "4".
        QVERIFY_THROWS_EXCEPTION(DatabaseError, tournamentdatabase::create(path));
        Database db = tournamentdatabase::open(path);
        QCOMPARE(SectionSettings(db).read(QStringLiteral("Sections")), QStringLiteral("4"));
    }

    void filesThatAreNoTournamentDatabase_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("sqlite");
        // Rows with empty content and sqlite false write no file at all.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("text file") << QByteArray("Not a database at all\r\n") << false;
        // The explicit length 40 is needed because the literal contains a NUL. The count is the
        // 16-byte SQLite header with its NUL, the 23 characters of garbage, and the literal's
        // trailing NUL.
        QTest::newRow("damaged database")
            << QByteArray("SQLite format 3\0garbage garbage garbage", 40) << false;
        // A real SQLite file, but one whose only table is not the player table.
        QTest::newRow("database without the player table") << QByteArray() << true;
    }
    void filesThatAreNoTournamentDatabase()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, sqlite);
        TestProgram p;
        const QString path = p.path(QStringLiteral("T120526.MDB"));
        if (sqlite) {
            // The block closes this connection before the file is opened as a tournament.
            Database other(path, Database::Mode::CreateNew);
            other.exec(QStringLiteral("CREATE TABLE Stuff (a TEXT)"));
        } else if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        try {
            tournamentdatabase::open(path);
            QFAIL("opened a file that is no tournament database");
        } catch (const DatabaseError& e) {
            // Whatever the cause, the error message has to name the file.
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
    }

    // Numbers that size or index the section screen's tables are bounded by what the file can
    // hold: a damaged one refuses the file with a message naming it and the field, before the
    // screen allocates anything by it.
    void numbersBeyondTheSectionRefuseTheFile_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("named");
        // Rows with an empty field name expect the file to pass every check.
        QTest::newRow("sound file") << QString() << QString();
        QTest::newRow("largest board") << "UPDATE \"Player Records\" SET TRnd1Board = 2147483647"
                                       << "TRnd1Board";
        QTest::newRow("negative rank") << "UPDATE \"Player Records\" SET TStartingRank = -5"
                                       << "TStartingRank";
        QTest::newRow("opponent beyond any section")
            << "UPDATE \"Player Records\" SET TRnd1OpponentRank = 1000001"
            << "TRnd1OpponentRank";
        QTest::newRow("rank beyond any section")
            << "UPDATE \"Player Records\" SET TStartingRank = 2147483647 WHERE TStartingRank = 3"
            << "TStartingRank";
        // Rank 1 unregistered after positioning: ranks 2 and 3 of two players stay sound.
        QTest::newRow("rank above the count")
            << "DELETE FROM \"Player Records\" WHERE TStartingRank = 1" << QString();
        // 1e12 is stored as a REAL rather than an integer.
        QTest::newRow("round beyond 99") << "UPDATE \"Player Records\" SET TCurrentRound = 1e12"
                                         << "TCurrentRound";
        QTest::newRow("rounds setting")
            << "UPDATE \"Section Settings\" SET Value = '100000000' WHERE Name = 'Rounds'"
            << "Rounds";
        // The expected name here is part of the game text itself, so the message has to quote that
        // text.
        QTest::newRow("game text with a huge board")
            << "UPDATE \"Player Records\" SET TRnd1Color = 'W', TRnd1Status = 'A', "
               "TRnd1WorkArea = 'B100000000 1/2;x' WHERE TStartingRank = 1"
            << "B100000000 1/2";
    }
    void numbersBeyondTheSectionRefuseTheFile()
    {
        QFETCH(QString, sql);
        QFETCH(QString, named);
        TestProgram p;
        const QString path = p.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(path);
        Database db = tournamentdatabase::open(path);
        // Abel and Cole meet on board 1 as ranks 1 and 2, and Dunn, rank 3, has no board and
        // opponent rank 0. Every sound value therefore stays within a section of three.
        db.exec(QStringLiteral("INSERT INTO \"Player Records\" (TPlayerLastName, TSection, "
                               "TStartingRank, TCurrentRound, TRnd1Board, TRnd1OpponentRank) "
                               "VALUES ('Abel', 1, 1, 0, 1, 2), ('Cole', 1, 2, 0, 1, 1), "
                               "('Dunn', 1, 3, 0, NULL, 0)"));
        // Without SQL the file stays sound.
        if (!sql.isEmpty())
            db.exec(sql);
        try {
            // The numbers are checked before positionPlayers runs, so a damaged value throws
            // before the board tables are sized from it.
            tournamentdatabase::checkNumbers(db);
            BoardTables boards(2);
            placement::positionPlayers(db, placement::Mode::ListOnly, {}, DisplayFormat::ByName,
                                       boards);
            // Reaching here is right only for rows that name no field.
            QVERIFY2(named.isEmpty(), "a damaged number was taken");
            // With three players in the section, no board above 3 may be placed.
            QVERIFY(boards.maxBoard() <= 3);
        } catch (const DatabaseError& e) {
            // A throw is expected only for rows that name a field. The message must then contain
            // the path, the word "damaged" and that field.
            QVERIFY2(!named.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(path) && e.message().contains(QLatin1String("damaged")) &&
                         e.message().contains(named),
                     qPrintable(e.message()));
        }
    }

    // The round a section plays must have its fields; a file without them is said to be damaged
    // (with the missing field) instead of the round being finished.
    void roundInPlayWithoutItsFieldsIsDamaged()
    {
        TestProgram p;
        const QString path = p.path(QStringLiteral("T120526.MDB"));
        tournamentdatabase::create(path);
        Database db = tournamentdatabase::open(path);
        // A new file has round 1's fields, so the check passes.
        roundplay::checkRoundFields(db, 1);
        // Moving section 1 to round 2 makes the check require round 2's fields, which the file
        // does not have yet.
        SectionSettings(db).write(QStringLiteral("Section1 Current Round"), QStringLiteral("2"));
        try {
            roundplay::checkRoundFields(db, 1);
            QFAIL("a round without fields passed");
        } catch (const DatabaseError& e) {
            // The message is compared in full: the path, then " is damaged", then the first
            // missing field.
            QCOMPARE(e.message(), path + QStringLiteral(" is damaged: the field TRnd2Color is "
                                                        "missing."));
        }
        tournamentdatabase::addRound(db, 2);
        // Once round 2 is added, the same check passes.
        roundplay::checkRoundFields(db, 1);
    }
};

QTEST_GUILESS_MAIN(TestTournamentDatabase)
#include "test_tournamentdatabase.moc"
