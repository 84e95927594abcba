// Label sheets as they come out of the print system into a PDF, read back word by word with
// `pdftotext -bbox` and held against the physical labels, measured from the paper's edge.
#include "labels/labelprint.h"
#include "platform/qtprinter.h"
#include "platform/scriptedprompter.h"
#include "sheetwords.h"

#include <QDir>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

using sheetwords::Word;

// Each test prints through QtPrintService into the test's own folder and reads the resulting PDF
// back. With no printer installed, the service reports where it wrote the PDF through the
// prompter, and print() takes that report as the file's path.
class TestLabelSheets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Output goes to a PDF only when the machine has no printer at all, so any installed
        // printer name means there would be nothing to read back.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed on this machine: printouts do not go to a PDF");
        installFontSubstitutes();
    }

    void everyWordOnItsLabel_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("count");
        // One label onto a second sheet.
        QTest::newRow("5160, Arial 12") << QStringLiteral("Avery - 5160") << 12.0 << 31;
        // The counts are one past a full sheet. 5160 holds 30 labels (3 columns × 10 rows), so 31
        // members put one label on a second sheet. 5161 holds 20, so 21 does the same.
        QTest::newRow("5161, Arial 10") << QStringLiteral("Avery - 5161") << 10.0 << 21;
    }
    void everyWordOnItsLabel()
    {
        QFETCH(QString, stock);
        QFETCH(double, size);
        QFETCH(int, count);
        const LabelStock s = sheetwords::shippedStock(stock);
        const QList<labelprint::Member> members = sheetwords::members(count);
        const QString pdf = print(
            [&](Printer& printer, Prompter& prompter) {
                QCOMPARE(labelprint::print(printer, s, {QStringLiteral("Arial"), size},
                                           sheetwords::sourceOf(members), prompter)
                             .outcome,
                         labelprint::Outcome::Printed);
            },
            s);
        const QList<Word> words = sheetwords::wordsOf(pdf);
        QVERIFY(!words.isEmpty());
        const int perSheet = s.columns * s.rows;
        for (int i = 0; i < count; ++i) {
            // The labels begin on the second page.
            const int page = 2 + i / perSheet;
            // Positions count from 1 within a sheet, because byLabel keeps 0 for words outside
            // every label. For example, with 5160 (perSheet 30), i = 30 gives page 3, position 1.
            const int position = 1 + i % perSheet;
            const auto onPage = sheetwords::byLabel(s, words, page);
            // Any word in the 0 group fails the row, and the message names the first such word.
            QVERIFY2(!onPage.contains(0), qPrintable(QStringLiteral("\"%1\" outside every label")
                                                         .arg(onPage.value(0).value(0).text)));
            QStringList text;
            for (const Word& w : onPage.value(position))
                text.append(w.text);
            // The words, read in order, must equal the label's lines joined by blanks with
            // whitespace runs collapsed, so line breaks and empty fields do not count as words.
            QCOMPARE(text.join(u' '), labelprint::labelLines(members[i]).join(u' ').simplified());
            sheetwords::verifyCentred(sheetwords::labelAt(s, position),
                                      sheetwords::linesOf(onPage.value(position)));
            // verifyCentred can fail without returning from here, so the loop stops at the first
            // failing label instead of reporting every later one.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The test page numbers each outline inside it, where the sheet's label is.
    void testPageWhereTheLabelsAre_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::newRow("5160") << QStringLiteral("Avery - 5160");
        QTest::newRow("5161") << QStringLiteral("Avery - 5161");
    }
    void testPageWhereTheLabelsAre()
    {
        QFETCH(QString, stock);
        const LabelStock s = sheetwords::shippedStock(stock);
        const QString pdf =
            print([&](Printer& printer, Prompter&) { labelprint::printOutlines(printer, s); }, s);
        const QList<Word> words = sheetwords::wordsOf(pdf);
        // The test page carries exactly one word per label, its position number. The word count
        // must therefore be columns × rows, and each number must sit inside the label it names.
        QCOMPARE(words.size(), s.columns * s.rows);
        for (const Word& w : words)
            QCOMPARE(sheetwords::positionOf(s, w.box), w.text.toInt());
    }

private:
    // Lays a document out on the stock's sheet through the print system; the PDF it left.
    template <typename Layout> QString print(const Layout& layout, const LabelStock& s)
    {
        ScriptedPrompter prompter;
        QtPrintService service(dir_.path() + u'/', prompter);
        layout(*service.open(QStringLiteral("Sheet"), labelprint::sheetPaper(s)), prompter);
        // The path is everything after the first line of the prompter's last message. If there is
        // no message, the path is empty, and wordsOf then has nothing to read.
        const QString said =
            prompter.messages().isEmpty() ? QString() : prompter.lastMessage().text;
        return said.section(u'\n', 1);
    }

    // One folder serves the whole test object. Every print writes into it, and QTemporaryDir
    // removes it when the object is destroyed.
    QTemporaryDir dir_;
};

QTEST_MAIN(TestLabelSheets)
#include "test_labelsheets.moc"
