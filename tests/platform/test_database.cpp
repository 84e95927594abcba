#include "platform/database.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestDatabase : public QObject {
    Q_OBJECT
private:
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
        QTest::newRow("case ignored") << "smith"
                                      << "SMITH" << 0;
        QTest::newRow("letters") << "Adams"
                                 << "baker" << -1;
        QTest::newRow("accent after base") << "Jose"
                                           << "José" << -1;
        QTest::newRow("accent before next letter") << "José"
                                                   << "Josf" << -1;
        QTest::newRow("accented case ignored") << "ÉMILE"
                                               << "émile" << 0;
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
        QCOMPARE(compareText(b, a), -order);
    }

    void uniqueIndexIgnoresCaseAndBindsApostrophes()
    {
        QTemporaryDir dir;
        Database db(dir.filePath(QStringLiteral("t.mdb")), Database::Mode::CreateNew);
        db.createTable(people());
        const QString insert = QStringLiteral(
            "INSERT INTO \"People\" (\"Last Name\", \"First Name\", \"Rating\") VALUES (?, ?, ?)");
        db.exec(insert, {QStringLiteral("O'Brien"), QStringLiteral("Pat"), 4.5});
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, db.exec(insert, {QStringLiteral("o'brien"), QStringLiteral("PAT"), 3}));
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"First Name\" FROM \"People\" WHERE "
                                          "\"Last Name\" = ?"),
                           {QStringLiteral("O'BRIEN")})
                     .toString(),
                 QStringLiteral("Pat"));
        QCOMPARE(db.count(QStringLiteral("people")), 1);
        QCOMPARE(db.indexNames(QStringLiteral("People")),
                 QStringList({QStringLiteral("By Rating"), QStringLiteral("Name Index")}));
    }

    void sameIndexNameOnTwoTables()
    {
        QTemporaryDir dir;
        Database db(dir.filePath(QStringLiteral("t.mdb")), Database::Mode::CreateNew);
        TableDef a = people();
        TableDef b = people();
        b.name = QStringLiteral("Others");
        db.createTable(a);
        db.createTable(b);
        QCOMPARE(db.indexNames(QStringLiteral("Others")).size(), 2);
        db.addField(QStringLiteral("Others"), {QStringLiteral("Grade"), FieldDef::Type::Text, 5});
        QCOMPARE(db.fieldNames(QStringLiteral("Others")).last(), QStringLiteral("Grade"));
    }

    void failedTransactionLeavesFileAsItWas()
    {
        QTemporaryDir dir;
        Database db(dir.filePath(QStringLiteral("t.mdb")), Database::Mode::CreateNew);
        db.createTable(people());
        try {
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
        QTest::newRow("empty-looking header") << QByteArray(100, 'x');
    }
    void strangersAreRefusedByName()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rodeo.MDB"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        try {
            Database db(path, Database::Mode::OpenExisting);
            QFAIL("opened a file that is no database");
        } catch (const DatabaseError& e) {
            QVERIFY(e.message().contains(path));
            QVERIFY(e.message().contains(QStringLiteral("not a Corravin database")));
        }
        QFile back(path);
        back.open(QIODevice::ReadOnly);
        QCOMPARE(back.readAll(), content); // untouched
    }

    void createRefusesExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.mdb"));
        {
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
            Database db(path, Database::Mode::ReadOnly);
            QCOMPARE(db.count(QStringLiteral("People")), 1);
            QVERIFY_THROWS_EXCEPTION(DatabaseError, db.exec(QStringLiteral("DELETE FROM People")));
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            Database(dir.filePath(QStringLiteral("missing.mdb")), Database::Mode::ReadOnly));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
