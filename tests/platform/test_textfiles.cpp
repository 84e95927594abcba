#include "platform/numbertext.h"
#include "platform/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTextFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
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

    void oldFilesReadAsWindows1252AndLfAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.dat"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("Jos\xe9;\x93quoted\x94\nplain");
        f.close();
        const QStringList lines = textfile::readLines(path).value();
        QCOMPARE(lines, QStringList({QStringLiteral("José;“quoted”"), QStringLiteral("plain")}));
    }

    void namesCompareWithoutCase()
    {
        QTemporaryDir dir;
        QVERIFY(textfile::writeLines(dir.filePath(QStringLiteral("R#tr001A.DAT")), {}));
        QVERIFY(textfile::exists(dir.filePath(QStringLiteral("r#TR001a.dat"))));
        QVERIFY(textfile::readLines(dir.filePath(QStringLiteral("R#TR001A.DAT"))).has_value());
    }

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
