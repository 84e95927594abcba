/*
 * Qt Test cases for the Database wrapper. They cover text collation, case-insensitive unique
 * indexes with bound parameters, tables sharing index names, transactions that are rolled back or
 * nested, refusal of files that are not the program's databases, error messages in the program's
 * own words, whole-or-missing file creation and read-only use. Each test works in its own
 * QTemporaryDir, so the files it makes go away with it.
 */
#include "platform/database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestDatabase : public QObject {
    Q_OBJECT
private:
    // The shared table definition: two text fields of 30 and a Single. Name Index is unique over
    // last and first name; By Rating is not unique.
    static TableDef people()
    {
        TableDef t;
        t.name = QStringLiteral("People");
        t.fields = {{QStringLiteral("Last Name"), FieldDef::Type::Text, 30},
                    {QStringLiteral("First Name"), FieldDef::Type::Text, 30},
                    {QStringLiteral("Rating"), FieldDef::Type::Single, 0}};
        t.indexes = {{QStringLiteral("Name Index"),
                      {{QStringLiteral("Last Name")}, {QStringLiteral("First Name")}},
                      true},
                     {QStringLiteral("By Rating"), {{QStringLiteral("Rating"), true}}, false}};
        return t;
    }

private Q_SLOTS:
    void collationOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        // order is the exact value compareText must return, -1, 0 or 1, because QCOMPARE compares
        // the int itself.
        QTest::newRow("case ignored") << "smith"
                                      << "SMITH" << 0;
        QTest::newRow("letters") << "Adams"
                                 << "baker" << -1;
        // Pairs like these show an accented letter sorting after its base letter but before the
        // next letter.
        QTest::newRow("accent after base") << "Jose"
                                           << "José" << -1;
        QTest::newRow("accent before next letter") << "José"
                                                   << "Josf" << -1;
        QTest::newRow("accented case ignored") << "ÉMILE"
                                               << "émile" << 0;
        // "Strasse" sorts before "Straße", so ß is not treated as equal to ss.
        QTest::newRow("sharp s") << "Strasse"
                                 << "Straße" << -1;
        QTest::newRow("prefix first") << "Ann"
                                      << "Anne" << -1;
    }
    void collationOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(compareText(a, b), order);
        // Swapping the arguments must negate the result. This checks that the ordering is
        // antisymmetric.
        QCOMPARE(compareText(b, a), -order);
    }

    void uniqueIndexIgnoresCaseAndBindsApostrophes()
    {
        QTemporaryDir dir;
        // CreateNew gives a fresh file in the temporary folder.
        Database db(dir.filePath(QStringLiteral("t.mdb")), Database::Mode::CreateNew);
        db.createTable(people());
        const QString insert = QStringLiteral(
            "INSERT INTO \"People\" (\"Last Name\", \"First Name\", \"Rating\") VALUES (?, ?, ?)");
        // The apostrophe goes in as a bound value, not as text spliced into the statement.
        db.exec(insert, {QStringLiteral("O'Brien"), QStringLiteral("Pat"), 4.5});
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, db.exec(insert, {QStringLiteral("o'brien"), QStringLiteral("PAT"), 3}));
        // An upper-case lookup still finds the row. The comparison ignores case.
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"First Name\" FROM \"People\" WHERE "
                                          "\"Last Name\" = ?"),
                           {QStringLiteral("O'BRIEN")})
                     .toString(),
                 QStringLiteral("Pat"));
        // The table name given in lower case still counts the table.
        QCOMPARE(db.count(QStringLiteral("people")), 1);
        // Names come back in alphabetical order, not in the order the indexes were defined.
        QCOMPARE(db.indexNames(QStringLiteral("People")),
                 QStringList({QStringLiteral("By Rating"), QStringLiteral("Name Index")}));
    }

    void sameIndexNameOnTwoTables()
    {
        QTemporaryDir dir;
        Database db(dir.filePath(QStringLiteral("t.mdb")), Database::Mode::CreateNew);
        TableDef a = people();
        // Both tables define indexes with the same names, so creating the second must not clash
        // with the first.
        TableDef b = people();
        b.name = QStringLiteral("Others");
        db.createTable(a);
        db.createTable(b);
        QCOMPARE(db.indexNames(QStringLiteral("Others")).size(), 2);
        db.addField(QStringLiteral("Others"), {QStringLiteral("Grade"), FieldDef::Type::Text, 5});
        // A field added later comes last among the table's fields.
        QCOMPARE(db.fieldNames(QStringLiteral("Others")).last(), QStringLiteral("Grade"));
    }

    void failedTransactionLeavesFileAsItWas()
    {
        QTemporaryDir dir;
        Database db(dir.filePath(QStringLiteral("t.mdb")), Database::Mode::CreateNew);
        db.createTable(people());
        try {
            // The Transaction is destroyed during unwinding without commit, which must undo the
            // insert.
            Transaction tx(db);
            db.exec(QStringLiteral("INSERT INTO People (\"Last Name\") VALUES (?)"),
                    {QStringLiteral("A")});
            throw DatabaseError(QStringLiteral("stop"));
        } catch (const DatabaseError&) {
        }
        QCOMPARE(db.count(QStringLiteral("People")), 0);
    }

    void strangersAreRefusedByName_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text file") << QByteArray("this is not a database, just some text\n");
        // 100 bytes of 'x', long enough to hold a header, yet still not a database file.
        QTest::newRow("empty-looking header") << QByteArray(100, 'x');
    }
    void strangersAreRefusedByName()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // The name looks like a database; only the content must decide.
        const QString path = dir.filePath(QStringLiteral("Rodeo.MDB"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        try {
            Database db(path, Database::Mode::OpenExisting);
            QFAIL("opened a file that is no database");
        } catch (const DatabaseError& e) {
            // The message must name the file so the operator knows which one was refused.
            QVERIFY(e.message().contains(path));
            QVERIFY(e.message().contains(QStringLiteral("not a Corravin database")));
        }
        QFile back(path);
        back.open(QIODevice::ReadOnly);
        // Refusing must not write to the file.
        QCOMPARE(back.readAll(), content); // untouched
    }

    // Failures are told in the program's words and name the file, never as SQLite's text or the
    // statement.
    void failuresAreToldInTheProgramsWords_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        // Two hundred rows of about 1800 hex characters each need pages that max_page_count
        // forbids.
        QTest::newRow("disk full")
            << "WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 200) "
               "INSERT INTO People (\"Last Name\") SELECT hex(randomblob(900)) || v FROM n"
            << "The disk is full.";
        // People has no TCheckedIn field.
        QTest::newRow("missing field") << "UPDATE People SET TCheckedIn = 'Y'"
                                       << "%1 is damaged: the field TCheckedIn is missing.";
        QTest::newRow("missing table") << "SELECT * FROM \"Player Records\""
                                       << "%1 is damaged: the table Player Records is missing.";
    }
    void failuresAreToldInTheProgramsWords()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("T062026.MDB"));
        // createFile builds the file whole, and it is then opened as an existing file.
        Database::createFile(path, [](Database& db) { db.createTable(people()); });
        Database db(path, Database::Mode::OpenExisting);
        // A disk that holds no more than the file has now.
        db.exec(QStringLiteral("PRAGMA max_page_count = %1")
                    .arg(db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong()));
        try {
            Transaction tx(db);
            db.exec(sql);
            tx.commit();
            QFAIL("the statement did not fail");
        } catch (const DatabaseError& e) {
            // %1 becomes the file's path, so the message must name exactly this file.
            QCOMPARE(e.message(), message.arg(path));
        }
        // Whatever failed, the transaction left the table as it was.
        QCOMPARE(db.count(QStringLiteral("People")), 0);
    }

    // A file built whole: the stamp and the tables come in one go, nothing is left beside it, and
    // a failing build leaves no file.
    void createdFilesAreWholeOrMissing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rodeo.MDB"));
        // The builder makes People twice, so the second CREATE fails and the whole build must fail
        // with it.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::createFile(path, [](Database& db) {
                                     db.createTable(people());
                                     db.exec(QStringLiteral("CREATE TABLE People (x)"));
                                 }));
        // Hidden files are listed too, so no journal or temporary file may be left beside the
        // file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        Database::createFile(path, [](Database& db) { db.createTable(people()); });
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Rodeo.MDB")});
        Database db(path, Database::Mode::OpenExisting);
        QVERIFY(db.hasTable(QStringLiteral("People")));
        // The stamp createFile writes must be readable from the finished file.
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA application_id")).toLongLong(), 0x436f7276);
        // A path that already exists is refused even by a builder that does nothing.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::createFile(path, [](Database&) {}));
    }

    // A transaction inside another is a part of it: undone alone, or committed with it.
    void nestedTransactionsCommitAsOne()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.mdb"));
        Database::createFile(path, [](Database& db) { db.createTable(people()); });
        Database db(path, Database::Mode::OpenExisting);
        const QString add = QStringLiteral("INSERT INTO People (\"Last Name\") VALUES (?1)");
        {
            Transaction outer(db);
            db.exec(add, {QStringLiteral("Abel")});
            {
                // This inner transaction ends without commit. Only Baker is undone, leaving Abel
                // and Cole, hence the count of 2.
                Transaction inner(db);
                db.exec(add, {QStringLiteral("Baker")});
            } // undone
            {
                Transaction inner(db);
                db.exec(add, {QStringLiteral("Cole")});
                inner.commit();
            }
            QCOMPARE(db.count(QStringLiteral("People")), 2);
        } // the whole undone
        // The outer transaction was never committed, so even the inner commit of Cole is undone.
        QCOMPARE(db.count(QStringLiteral("People")), 0);
        {
            Transaction outer(db);
            {
                Transaction inner(db);
                db.exec(add, {QStringLiteral("Cole")});
                inner.commit();
            }
            outer.commit();
        }
        // An inner commit takes effect only because the outer one commits too.
        QCOMPARE(db.count(QStringLiteral("People")), 1);
    }

    void createRefusesExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.mdb"));
        {
            // The scope closes the first connection before the second attempt.
            Database db(path, Database::Mode::CreateNew);
        }
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database(path, Database::Mode::CreateNew));
    }

    // A file opened read only is read, never written: a change is refused and the bytes stay.
    void readOnlyNeverWrites()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("shipped.mdb"));
        {
            Database db(path, Database::Mode::CreateNew);
            db.createTable(people());
            db.exec(QStringLiteral("INSERT INTO People (\"Last Name\") VALUES (?)"),
                    {QStringLiteral("O'Brien")});
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        {
            // Opens the same file read only; the count shows reading still works.
            Database db(path, Database::Mode::ReadOnly);
            QCOMPARE(db.count(QStringLiteral("People")), 1);
            QVERIFY_THROWS_EXCEPTION(DatabaseError, db.exec(QStringLiteral("DELETE FROM People")));
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // A missing file opened read only is refused rather than created.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            Database(dir.filePath(QStringLiteral("missing.mdb")), Database::Mode::ReadOnly));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
