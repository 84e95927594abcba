/*
 * Tests of SettingsStore and IniFile run against files in a temporary folder. Most tests write
 * values or raw bytes, open a fresh store on the same path, and compare what read, values,
 * sections or keys return. The tests check that names match regardless of case and that damaged or
 * oddly ended files give up the lines they can. A file that is not text must be copied aside
 * before the first write replaces it. A write that cannot reach the disk must still keep its value
 * in memory for the run.
 */
#include "platform/inifile.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsStore : public QObject {
    Q_OBJECT
private:
    // Puts raw bytes under the fixed settings name so a store can be opened on content it would
    // never write itself; the file is closed when f leaves scope, so the bytes are on disk before
    // the path is returned.
    QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("Corravin.settings"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private Q_SLOTS:
    // The name "odd=name" holds the separator and the comment value holds a newline, an '=' and a
    // trailing backslash, so the round trip checks that none of them breaks the saved file.
    void namesIgnoreCaseAndSurviveRestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Corravin.settings"));
        {
            SettingsStore store(path);
            store.write(QStringLiteral("CHANGE"), QStringLiteral(" 6885, 8730"));
            store.write(QStringLiteral("Club Comments"), QStringLiteral("line one\nline = two\\"));
            store.write(QStringLiteral("odd=name"), QStringLiteral("x"));
            QCOMPARE(store.read(QStringLiteral("Change")), QStringLiteral(" 6885, 8730"));
        }
        // The inner block has destroyed the first store, so this one reads only what reached the
        // file.
        SettingsStore again(path);
        QCOMPARE(again.read(QStringLiteral("change")), QStringLiteral(" 6885, 8730"));
        QCOMPARE(again.read(QStringLiteral("CLUB COMMENTS")),
                 QStringLiteral("line one\nline = two\\"));
        QCOMPARE(again.read(QStringLiteral("Odd=Name")), QStringLiteral("x"));
        again.write(QStringLiteral("change"), QStringLiteral("1, 2"));
        QCOMPARE(again.values().size(), 3); // replaced, not added
    }

    // A name never written must read as a null QString, not as the result left over from the read
    // before it.
    void missingValueReadsEmptyAfterAnotherRead()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.filePath(QStringLiteral("s")));
        store.write(QStringLiteral("HideParent"), QStringLiteral("-1"));
        QCOMPARE(store.read(QStringLiteral("HideParent")), QStringLiteral("-1"));
        QCOMPARE(store.read(QStringLiteral("NeverWritten")), QString());
    }

    // Each row gives raw file bytes and the two values expected. The "later line wins" row has no
    // ClubName, so that name reads empty. The "empty" row reads both names as empty.
    void damagedFilesReadWhatTheyCan_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("hideParent");
        QTest::addColumn<QString>("clubName");
        QTest::newRow("not utf-8 line read as windows-1252")
            << QByteArray("HideParent=-1\nClubName=Caf\xe9 Arena\n") << QStringLiteral("-1")
            << QStringLiteral("Café Arena");
        QTest::newRow("bad line skipped") << QByteArray("junk\nHideParent=-1\nx\\q=1\nClubName=A\n")
                                          << QStringLiteral("-1") << QStringLiteral("A");
        QTest::newRow("cr lf") << QByteArray("HideParent=-1\r\nClubName=B\r\n")
                               << QStringLiteral("-1") << QStringLiteral("B");
        QTest::newRow("lone cr") << QByteArray("HideParent=-1\rClubName=C\r")
                                 << QStringLiteral("-1") << QStringLiteral("C");
        QTest::newRow("no line end at the end") << QByteArray("HideParent=-1\nClubName=D")
                                                << QStringLiteral("-1") << QStringLiteral("D");
        QTest::newRow("later line wins")
            << QByteArray("HIDEPARENT=0\nhideparent=-1\n") << QStringLiteral("-1") << QString();
        QTest::newRow("empty") << QByteArray() << QString() << QString();
    }
    void damagedFilesReadWhatTheyCan()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, hideParent);
        QFETCH(QString, clubName);
        QTemporaryDir dir;
        SettingsStore store(writeFile(dir, bytes));
        // None of these damaged files counts as unreadable: bad lines are skipped, not fatal.
        QVERIFY(!store.unreadable());
        QCOMPARE(store.read(QStringLiteral("HideParent")), hideParent);
        QCOMPARE(store.read(QStringLiteral("clubname")), clubName);
    }

    // A file that is not text is kept: nothing replaces it before a copy exists.
    void unreadableFileIsCopiedBeforeItIsReplaced()
    {
        QTemporaryDir dir;
        // The literal holds zero bytes, so its length of 12 is given outright.
        const QByteArray binary("\x00\xff\xfe garbage\x00", 12);
        const QString path = writeFile(dir, binary);
        QFile::copy(path, path + QStringLiteral(".unreadable")); // an older copy stays too
        SettingsStore store(path);
        QVERIFY(store.unreadable());
        QCOMPARE(store.read(QStringLiteral("HideParent")), QString());
        // The name for the kept copy skips the ".unreadable" already there and takes "-2"; opening
        // the store only picks the name and copies nothing yet.
        QCOMPARE(store.keptCopyPath(), path + QStringLiteral(".unreadable-2"));
        QVERIFY(!QFile::exists(store.keptCopyPath()));

        // The first write makes the copy with the original bytes before replacing the file, and
        // after it the store no longer reports unreadable.
        QVERIFY(store.write(QStringLiteral("HideParent"), QStringLiteral("-1")));
        QFile kept(store.keptCopyPath());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), binary);
        QVERIFY(!store.unreadable());
        QCOMPARE(SettingsStore(path).read(QStringLiteral("hideparent")), QStringLiteral("-1"));
    }

    // In one write, "a" after "A" replaces it: the first spelling "A" stays with the later value
    // 3, and only two values are saved.
    void severalValuesInOneWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Corravin.settings"));
        SettingsStore store(path);
        QVERIFY(store.write({{QStringLiteral("A"), QStringLiteral("1")},
                             {QStringLiteral("B"), QStringLiteral("2")},
                             {QStringLiteral("a"), QStringLiteral("3")}}));
        const SettingsStore again(path);
        QCOMPARE(again.values(),
                 SettingsStore::Values({{QStringLiteral("A"), QStringLiteral("3")},
                                        {QStringLiteral("B"), QStringLiteral("2")}}));
    }

    // The folder does not exist, so the write fails, yet the value is still read back, case
    // ignored, for the rest of the run.
    void unwritableFileKeepsValueForTheRun()
    {
        SettingsStore store(QStringLiteral("/nonexistent-folder/Corravin.settings"));
        QVERIFY(!store.write(QStringLiteral("A"), QStringLiteral("1")));
        QCOMPARE(store.read(QStringLiteral("a")), QStringLiteral("1"));
    }

    // The file has a leading comment, CRLF ends, spaces around '=' and a blank line; the value
    // reads as "0.5". Writes into existing sections, named in another case, keep the stored
    // spelling. A new section goes at the end, new keys follow the old ones, and a missing key
    // returns the given default.
    void iniSectionsAndKeysIgnoreCase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LABELS.INI"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("; label stocks\r\n[Avery - 5161]\r\nTopMargin = 0.5\r\n\r\n[Other]\r\nA=1\r\n");
        f.close();
        IniFile ini(path);
        QCOMPARE(ini.read(QStringLiteral("avery - 5161"), QStringLiteral("TOPMARGIN")),
                 QStringLiteral("0.5"));
        QCOMPARE(ini.read(QStringLiteral("Other"), QStringLiteral("missing"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QVERIFY(ini.write(QStringLiteral("AVERY - 5161"), QStringLiteral("Rows"),
                          QStringLiteral("10")));
        QVERIFY(ini.write(QStringLiteral("other"), QStringLiteral("a"), QStringLiteral("2")));
        QVERIFY(ini.write(QStringLiteral("New"), QStringLiteral("K"), QStringLiteral("v")));
        QCOMPARE(ini.sections(), QStringList({QStringLiteral("Avery - 5161"),
                                              QStringLiteral("Other"), QStringLiteral("New")}));
        QCOMPARE(ini.keys(QStringLiteral("avery - 5161")),
                 QStringList({QStringLiteral("TopMargin"), QStringLiteral("Rows")}));
        QCOMPARE(ini.read(QStringLiteral("OTHER"), QStringLiteral("A")), QStringLiteral("2"));
        QFile back(path);
        back.open(QIODevice::ReadOnly);
        QVERIFY(back.readAll().startsWith("; label stocks\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settingsstore.moc"
