/*
 * Checks reading and writing of the label-stock INI file against byte-exact expectations. It
 * covers the [Labels] list that pairs stock names with descriptions, the per-stock sections and
 * their key order, recreating the shipped file when it is missing, and which stock names are
 * refused. Each test works in its own TestProgram folder, writing raw bytes with writeBytes and
 * comparing with bytesOf, so line endings and blanks are checked exactly. The shipped data file
 * also serves as a fixture: each of its stocks must fill its sheet within layoutrules' tolerance.
 */
#include "labels/labelstore.h"
#include "labels/layoutrules.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"
#include "support/labelfixture.h"
#include "support/testdir.h"

#include <QFile>
#include <QTest>

namespace {

// QVERIFY inside this void helper fails the test but returns only from the helper, so the caller
// keeps running without the file. The file is flushed and closed when it goes out of scope.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString shippedPath()
{
    // This is the data file in the source tree itself, so tests that write to it must copy it
    // first, as writeKeepsTheListAndOtherStocks does.
    return TestProgram::sourcePath(QStringLiteral("data/LABELS.INI"));
}

} // namespace

class TestLabelStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listEndsAtBracketSpaceOrEndOfFile_data();
    void listEndsAtBracketSpaceOrEndOfFile();
    void readsLongestLeadingNumberAndMissingKeysAsZero();
    void writesKeysInOrderWithLeadingBlank();
    void writeKeepsTheListAndOtherStocks();
    void writeMakesTheStockCurrent();
    void newStockJoinsTheList_data();
    void newStockJoinsTheList();
    void shippedFileIsTheOneInData();
    void missingFileIsRecreatedPresentOneNeverOverwritten();
    void shippedStocksFitTheirSheets_data();
    void shippedStocksFitTheirSheets();
    void stockNamesThatCannotNameASection_data();
    void stockNamesThatCannotNameASection();
    void shownNameReplacesTheFirstDash();
};

// The rows trace where the list stops. The next line beginning with '[' or with a blank ends it,
// while an empty line does not. The header must begin its line. Values are trimmed, so ' Second '
// reads as Second. Both CR LF and LF line endings are read.
void TestLabelStore::listEndsAtBracketSpaceOrEndOfFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("descriptions");
    QTest::newRow("next section") << QByteArray("[Labels]\r\nA - 1=First\r\nB - 2= Second \r\n"
                                                "[A - 1]\r\nColumns= 2\r\n")
                                  << QStringList{"First", "Second"};
    QTest::newRow("last section, to the end")
        << QByteArray("[X]\r\nk=v\r\n[Labels]\r\nA=One\r\nB=Two") << QStringList{"One", "Two"};
    QTest::newRow("line beginning with a space")
        << QByteArray("[Labels]\nA=One\n B=Two\nC=Three\n") << QStringList{"One"};
    QTest::newRow("blank line is no stock")
        << QByteArray("[Labels]\r\nA=One\r\n\r\nB=Two\r\n") << QStringList{"One", "Two"};
    QTest::newRow("no list") << QByteArray("[Other]\r\nA=One\r\n") << QStringList{};
    QTest::newRow("indented header is not the list")
        << QByteArray(" [Labels]\r\nA=One\r\n") << QStringList{};
}

void TestLabelStore::listEndsAtBracketSpaceOrEndOfFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, descriptions);
    TestProgram program;
    writeBytes(program.path(QStringLiteral("LABELS.INI")), file);
    QStringList shown;
    for (const labelstore::ListEntry& e : labelstore::readList(program.path("LABELS.INI")))
        shown.append(e.description());
    QCOMPARE(shown, descriptions);
}

// Each value is read as its longest leading number: '8.5 inches' gives 8.5, '3.7' into an int
// field gives 3, and 'x' gives 0. A key absent from the section sets its field to 0 instead of
// leaving the old value.
void TestLabelStore::readsLongestLeadingNumberAndMissingKeysAsZero()
{
    TestProgram program;
    writeBytes(program.path(QStringLiteral("labels.ini")),
               "[Odd]\r\nPageWidth= 8.5 inches\r\nColumns= 3.7\r\nRows=x\r\nMarginT=-0.25\r\n"
               "FeedType=TF\r\n");
    LabelStock stock;
    stock.name = QStringLiteral("Odd");
    stock.labelWidth = 9; // replaced by the missing key's 0
    // The file was written as labels.ini and is read as LABELS.INI, so this also relies on the
    // file lookup ignoring the case of the name.
    labelstore::readStock(program.path(QStringLiteral("LABELS.INI")), stock);
    QCOMPARE(stock.pageWidth, 8.5f);
    QCOMPARE(stock.columns, 3);
    QCOMPARE(stock.rows, 0);
    QCOMPARE(stock.marginT, -0.25f);
    QCOMPARE(stock.labelWidth, 0.0f);
    QCOMPARE(stock.feedType, QStringLiteral("TF"));

    // A section that is not in the file at all leaves a stock equal to a fresh one of that name.
    stock.name = QStringLiteral("Missing");
    labelstore::readStock(program.path(QStringLiteral("LABELS.INI")), stock);
    QCOMPARE(stock, stockNamed(QStringLiteral("Missing")));
}

// Keys go out in a fixed order, each as '= ' followed by the value. A negative number or a text
// value has no blank, as in 'OffSetB=-0.5' and 'FeedType=BF'.
void TestLabelStore::writesKeysInOrderWithLeadingBlank()
{
    TestProgram program;
    const QString ini = program.path(QStringLiteral("LABELS.INI"));
    LabelStock stock = avery5160();
    stock.name = QStringLiteral("Mine");
    stock.offSetR = 0.2f;
    stock.offSetB = -0.5f;
    stock.feedType = QStringLiteral("BF");
    QVERIFY(labelstore::writeStock(ini, *program.ctx.settings, stock));
    QCOMPARE(textfile::readLines(ini).value(),
             (QStringList{"[Mine]", "Columns= 3", "Rows= 10", "LabelHeight= 1", "LabelWidth= 2.625",
                          "PageHeight= 11", "PageWidth= 8.5", "ColumnSpacing= 0.125",
                          "RowSpacing= 0", "MarginL= 0.1875", "MarginT= 0.5", "OffSetL= 0.1",
                          "OffSetR= 0.2", "OffSetT= 0.05", "OffSetB=-0.5", "FeedType=BF"}));
    // Reading back what was just written must give an equal stock, so the format round-trips.
    LabelStock back;
    back.name = stock.name;
    labelstore::readStock(ini, back);
    QCOMPARE(back, stock);
}

void TestLabelStore::writeKeepsTheListAndOtherStocks()
{
    TestProgram program;
    const QString ini = program.path(QStringLiteral("LABELS.INI"));
    QVERIFY(QFile::copy(shippedPath(), ini));
    // The copy may keep the source file's permissions, which could be read-only. Owner read/write
    // is set so that writeStock can rewrite the file.
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
    LabelStock stock = stockNamed(QStringLiteral("Avery - 5160"));
    labelstore::readStock(ini, stock);
    const QByteArray before = bytesOf(ini);
    QVERIFY(labelstore::writeStock(ini, *program.ctx.settings, stock));
    QCOMPARE(bytesOf(ini), before); // the shipped file is written the way the program writes

    // Changing 3 columns to 2 keeps the file's size, since both values are one digit. Everything
    // before the [Avery - 5159] header, including the list, must stay byte-identical.
    stock.columns = 2;
    QVERIFY(labelstore::writeStock(ini, *program.ctx.settings, stock));
    const QByteArray after = bytesOf(ini);
    QCOMPARE(after.size(), before.size());
    QVERIFY(after.contains("[Avery - 5160]\r\nColumns= 2\r\nRows= 10\r\n"));
    QCOMPARE(after.left(after.indexOf("[Avery - 5159]")),
             before.left(before.indexOf("[Avery - 5159]")));
}

// A stock written under a new name is listed at the end of the list, every other line kept; one
// already listed (in any case) leaves the file as it was.
void TestLabelStore::newStockJoinsTheList_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("before a blank line and the next section")
        << QByteArray("; c\r\n[Labels]\r\nA - 1=One\r\n\r\n[A - 1]\r\nRows= 2\r\n")
        << QStringLiteral("Club - 4x2")
        << QByteArray("; c\r\n[Labels]\r\nA - 1=One\r\nClub - 4x2=Club   4x2\r\n\r\n[A - 1]\r\n"
                      "Rows= 2\r\n");
    QTest::newRow("list to the end of the file")
        << QByteArray("[X]\r\nk=v\r\n[Labels]\r\nA=One\r\n") << QStringLiteral("Office")
        << QByteArray("[X]\r\nk=v\r\n[Labels]\r\nA=One\r\nOffice=Office\r\n");
    // A line beginning with a blank ends the list, so the new entry is inserted before that line
    // rather than at the end of the file.
    QTest::newRow("before a line beginning with a space")
        << QByteArray("[Labels]\r\nA=One\r\n B=Two\r\n") << QStringLiteral("C")
        << QByteArray("[Labels]\r\nA=One\r\nC=C\r\n B=Two\r\n");
    QTest::newRow("already listed")
        << QByteArray("[Labels]\r\nAvery - 5160=Avery   5160\r\n") << QStringLiteral("avery - 5160")
        << QByteArray("[Labels]\r\nAvery - 5160=Avery   5160\r\n");
    // With no list at all, a [Labels] section holding just the new entry is appended at the end of
    // the file.
    QTest::newRow("no list yet") << QByteArray("[A]\r\nRows= 2\r\n") << QStringLiteral("A")
                                 << QByteArray("[A]\r\nRows= 2\r\n[Labels]\r\nA=A\r\n");
}

void TestLabelStore::newStockJoinsTheList()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, name);
    QFETCH(QByteArray, after);
    TestProgram program;
    const QString ini = program.path(QStringLiteral("LABELS.INI"));
    writeBytes(ini, before);
    QVERIFY(labelstore::addToList(ini, name));
    QCOMPARE(bytesOf(ini), after);
    // Besides the exact bytes, readList must find the name, ignoring case, with a description that
    // contains its shown name.
    bool listed = false;
    for (const labelstore::ListEntry& e : labelstore::readList(ini)) {
        listed |= e.stockName().compare(name, Qt::CaseInsensitive) == 0 &&
                  e.description().contains(labelstore::shownName(e.stockName()));
    }
    QVERIFY(listed);
}

void TestLabelStore::writeMakesTheStockCurrent()
{
    TestProgram program;
    LabelStock stock = stockNamed(QStringLiteral("New Stock"));
    // Writing a stock also records its name under the 'Label Description' setting.
    labelstore::writeStock(program.path(QStringLiteral("LABELS.INI")), *program.ctx.settings,
                           stock);
    QCOMPARE(program.ctx.settings->read(QStringLiteral("Label Description")),
             QStringLiteral("New Stock"));
}

void TestLabelStore::shippedFileIsTheOneInData()
{
    // shippedFile() is the program's own copy of the data file, and it must match the source file
    // byte for byte.
    const QByteArray shipped = labelstore::shippedFile();
    QCOMPARE(shipped, bytesOf(shippedPath()));
    QVERIFY(shipped.contains("[Avery - 5161]\r\n"));
    QVERIFY(!shipped.contains("]\n")); // CR LF throughout
}

// ensureFile writes only when no file is found. A present file, even one with other content, is
// left untouched, and a name differing only in case counts as present.
void TestLabelStore::missingFileIsRecreatedPresentOneNeverOverwritten()
{
    TestProgram program;
    QCOMPARE(labelstore::ensureFile(program.dir()), labelstore::Ensure::Recreated);
    QCOMPARE(bytesOf(program.path(QStringLiteral("LABELS.INI"))), labelstore::shippedFile());

    writeBytes(program.path(QStringLiteral("LABELS.INI")), "[Labels]\r\nMine=Mine\r\n");
    QCOMPARE(labelstore::ensureFile(program.dir()), labelstore::Ensure::Present);
    QCOMPARE(bytesOf(program.path(QStringLiteral("LABELS.INI"))),
             QByteArray("[Labels]\r\nMine=Mine\r\n"));

    // Another case of the same name is the same file.
    QFile::rename(program.path(QStringLiteral("LABELS.INI")), program.path("Labels.ini"));
    QCOMPARE(labelstore::ensureFile(program.dir()), labelstore::Ensure::Present);
}

void TestLabelStore::shippedStocksFitTheirSheets_data()
{
    QTest::addColumn<QString>("name");
    // Each stock in the shipped list becomes one row, named after that stock.
    for (const labelstore::ListEntry& e : labelstore::readList(shippedPath()))
        QTest::newRow(qPrintable(e.stockName())) << e.stockName();
}

void TestLabelStore::shippedStocksFitTheirSheets()
{
    QFETCH(QString, name);
    LabelStock stock = stockNamed(name);
    labelstore::readStock(shippedPath(), stock);
    QVERIFY(stock.columns > 0 && stock.rows > 0);
    // Every shipped stock uses the LF feed type.
    QCOMPARE(stock.feedType, QStringLiteral("LF"));
    // Symmetric sheets: the labels and both side margins fill the width exactly.
    QVERIFY2(std::abs(layoutrules::acrossSum(stock) - stock.pageWidth) <= layoutrules::kTolerance,
             qPrintable(QString::number(layoutrules::acrossSum(stock), 'g', 10)));
    QVERIFY(layoutrules::fitsDown(stock));
    // The labels must fit down the sheet and leave less than 0.02 of the page height spare.
    QVERIFY(stock.pageHeight - layoutrules::downSum(stock) < 0.02);
    // Offsets on opposite sides must add up to less than the label's size, so some area is left to
    // print in.
    QVERIFY(stock.offSetL + stock.offSetR < stock.labelWidth);
    QVERIFY(stock.offSetT + stock.offSetB < stock.labelHeight);
    // The shown name is found in the description, so the selection window can mark it.
    bool marked = false;
    for (const labelstore::ListEntry& e : labelstore::readList(shippedPath()))
        marked |= e.stockName() == name && e.description().contains(labelstore::shownName(name));
    QVERIFY(marked);
}

// A name is refused when it is blank after trimming, is 'labels' (the list's own section name), or
// holds ']', a line break or '='. Apostrophes and accented letters are allowed.
void TestLabelStore::stockNamesThatCannotNameASection_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("ordinary") << QStringLiteral("Avery - 5161") << false;
    QTest::newRow("apostrophe and accent") << QStringLiteral("O'Brien Étiquettes") << false;
    QTest::newRow("empty") << QStringLiteral("  ") << true;
    QTest::newRow("the list") << QStringLiteral("labels") << true;
    QTest::newRow("bracket") << QStringLiteral("My]Stock") << true;
    QTest::newRow("line break") << QStringLiteral("My\nStock") << true;
    QTest::newRow("equals sign") << QStringLiteral("4=2 Sheet") << true;
}

void TestLabelStore::stockNamesThatCannotNameASection()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    QCOMPARE(!labelstore::nameProblem(name).isEmpty(), refused);
}

// Only the first '-' becomes a blank. 'Avery - 5161' becomes 'Avery   5161' (three blanks),
// 'A-B-C' becomes 'A B-C', and a name without a dash is unchanged.
void TestLabelStore::shownNameReplacesTheFirstDash()
{
    QCOMPARE(labelstore::shownName(QStringLiteral("Avery - 5161")), QStringLiteral("Avery   5161"));
    QCOMPARE(labelstore::shownName(QStringLiteral("A-B-C")), QStringLiteral("A B-C"));
    QCOMPARE(labelstore::shownName(QStringLiteral("Plain")), QStringLiteral("Plain"));
}

QTEST_GUILESS_MAIN(TestLabelStore)
#include "test_labelstore.moc"
