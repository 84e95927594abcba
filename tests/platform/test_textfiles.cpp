/*
 * Tests for numbertext parsing and formatting and for the textfile layer. Lines are saved in UTF-8
 * with CRLF after each one and read back from any line-end style, with windows-1252 taken for
 * bytes that are not UTF-8. The tests also check that saves and moves into place replace the file
 * they find and keep its permissions. Leftover names of cut-short saves must be recognised and
 * removed. Names must match without case, and a save the folder refuses must keep the old file.
 */
#include "platform/numbertext.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestTextFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // decimalValue reads the leading number and stops at the first character that cannot continue
    // it, e.g. "1.2.3" gives 1.2 and " 4; 9" gives 4; text with no digits gives 0, and "2e" gives
    // 2 because an exponent without digits is dropped.
    void decimalValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks then number") << "   11" << 11.0;
        QTest::newRow("stops at letter") << "7.5abc" << 7.5;
        QTest::newRow("stops at second point") << "1.2.3" << 1.2;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("unreadable") << "abc" << 0.0;
        QTest::newRow("header field") << " 4; 9" << 4.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("dangling exponent") << "2e" << 2.0;
    }
    void decimalValue()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(numbertext::decimalValue(text), value);
    }

    // A value that is not negative gets a space where a minus would stand, so 11 gives " 11" and
    // -2 gives "-2"; 7.2 must print as "7.2", not as its long binary expansion.
    void signedForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 11.0 << " 11";
        QTest::newRow("half") << 5.5 << " 5.5";
        QTest::newRow("zero") << 0.0 << " 0";
        QTest::newRow("negative") << -2.0 << "-2";
        QTest::newRow("fraction") << 0.25 << " 0.25";
        QTest::newRow("no float noise") << 7.2 << " 7.2";
    }
    void signedForm()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(numbertext::signedForm(value), text);
    }

    // The final empty string becomes an empty line, so the file ends in two CRLFs. The é is stored
    // as its two UTF-8 bytes. A missing file reads as an empty optional, not as an empty list.
    void linesRoundTripWithCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("R$TR001.DAT"));
        const QStringList lines = {QStringLiteral("TR#= 8; 1; 1; 3"),
                                   QStringLiteral("José;;O'Brien;4"), QString()};
        QVERIFY(textfile::writeLines(path, lines));
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QCOMPARE(f.readAll(), QByteArray("TR#= 8; 1; 1; 3\r\nJos\xc3\xa9;;O'Brien;4\r\n\r\n"));
        QCOMPARE(textfile::readLines(path).value(), lines);
        QVERIFY(!textfile::readLines(dir.filePath(QStringLiteral("missing"))).has_value());
    }

    // Each save and each move into place puts a finished file over the one it finds: on every
    // system the second save of a file replaces the first, and the file keeps the permissions
    // it was given. The name is not ASCII, so the path goes through the system's own encoding.
    void savesReplaceTheFileTheyFind()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rodéo Clüb.settings"));
        QVERIFY(textfile::writeLines(path, {QStringLiteral("old")}));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        const QFileDevice::Permissions given = QFile::permissions(path);
        QVERIFY(textfile::writeLines(path, {QStringLiteral("new")}));
        QCOMPARE(textfile::readLines(path).value(), QStringList{QStringLiteral("new")});
        QCOMPARE(QFile::permissions(path), given);

        // The temporary name is written as an ordinary file and then moved over the existing one.
        // Afterwards only the target name may remain in the folder.
        const QString temporary = textfile::temporaryNameFor(path);
        QVERIFY(textfile::writeLines(temporary, {QStringLiteral("moved")}));
        QString error;
        QVERIFY2(textfile::moveIntoPlace(temporary, path, &error), qPrintable(error));
        QCOMPARE(textfile::readLines(path).value(), QStringList{QStringLiteral("moved")});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
    }

    // A CR followed at once by LF is one line end, but CR then CR is two. So "a\r\n\r\n\r\rb\n\n"
    // splits into a, three empty lines, b, and one more empty line: six in all. In the
    // windows-1252 row, bytes 0xE9, 0x93 and 0x94 read as é and the curly quotes.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QStringList three = {QStringLiteral("TR#= 8; 1; 1; 3"), QStringLiteral("A;B"),
                                   QStringLiteral("C;D")};
        QTest::newRow("cr lf") << QByteArray("TR#= 8; 1; 1; 3\r\nA;B\r\nC;D\r\n") << three;
        QTest::newRow("lf alone") << QByteArray("TR#= 8; 1; 1; 3\nA;B\nC;D\n") << three;
        QTest::newRow("cr alone") << QByteArray("TR#= 8; 1; 1; 3\rA;B\rC;D\r") << three;
        QTest::newRow("mixed, last without end")
            << QByteArray("TR#= 8; 1; 1; 3\rA;B\nC;D") << three;
        QTest::newRow("empty lines kept")
            << QByteArray("a\r\n\r\n\r\rb\n\n")
            << QStringList({QStringLiteral("a"), QString(), QString(), QString(),
                            QStringLiteral("b"), QString()});
        QTest::newRow("windows-1252 line")
            << QByteArray("Jos\xe9;\x93quoted\x94\nplain")
            << QStringList({QStringLiteral("José;“quoted”"), QStringLiteral("plain")});
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }
    void lineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.dat"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(textfile::readLines(path).value(), lines);
    }

    // savedNameOf accepts ".~saving-" followed by six characters and rejects tails of two and
    // eight characters, as well as names without the marker. removeLeftovers then deletes only the
    // matching leftover and leaves every name in kept.
    void leftoversOfCutShortSaves()
    {
        QCOMPARE(textfile::savedNameOf(QStringLiteral("R$TR001.DAT.~saving-ejvKtq")),
                 QStringLiteral("R$TR001.DAT"));
        QCOMPARE(textfile::savedNameOf(QStringLiteral("R$TR001.DAT")), QString());
        QCOMPARE(textfile::savedNameOf(QStringLiteral("R$TR001.DAT.~saving-ab")), QString());
        QCOMPARE(textfile::savedNameOf(QStringLiteral("R$TR001.DAT.ejvKtq")), QString());

        QTemporaryDir dir;
        const QStringList kept = {QStringLiteral("R$TR001.DAT"), QStringLiteral("notes.~saving"),
                                  QStringLiteral("x.~saving-toolong1")};
        for (const QString& name : kept + QStringList{QStringLiteral("R$TR001.DAT.~saving-Ab12Cd")})
            QVERIFY(textfile::writeLines(dir.filePath(name), {name}));
        QVERIFY(textfile::writeLines(dir.filePath(QStringLiteral("R$TR001.DAT")), {}));
        QStringList expected = kept;
        expected.sort();
        textfile::removeLeftovers(dir.path());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    }

    // Names differing only in case must find the same file, both for exists and for readLines.
    void namesCompareWithoutCase()
    {
        QTemporaryDir dir;
        QVERIFY(textfile::writeLines(dir.filePath(QStringLiteral("R#tr001A.DAT")), {}));
        QVERIFY(textfile::exists(dir.filePath(QStringLiteral("r#TR001a.dat"))));
        QVERIFY(textfile::readLines(dir.filePath(QStringLiteral("R#TR001A.DAT"))).has_value());
    }

    // The folder is made read-only so the save cannot create its file there. Write permission is
    // restored before any check so the temporary folder can still be removed.
    void failedWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.dat"));
        QVERIFY(textfile::writeLines(path, {QStringLiteral("old")}));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool wrote = textfile::writeLines(path, {QStringLiteral("new")});
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (wrote)
            QSKIP("running with rights that ignore folder permissions");
        QCOMPARE(textfile::readLines(path).value(), QStringList({QStringLiteral("old")}));
    }
};

QTEST_GUILESS_MAIN(TestTextFiles)
#include "test_textfiles.moc"
