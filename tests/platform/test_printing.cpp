/*
 * Tests the printing layer. RecordingPrintService keeps every call as data, so pen positions,
 * fonts and pages can be checked without paper. QtPrintService writes PDFs into the given folder
 * when no printer is installed, and tells the prompter where each one went. Tests of
 * QtPrintService skip on machines with a printer, because they expect the PDF route. Positions use
 * 1440 units per inch, as the page-width checks show.
 */
#include "platform/qtprinter.h"
#include "platform/scriptedprompter.h"
#include "support/testdir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordingPrinterKeepsPositionsAndPages()
    {
        // The service keeps each document it opened, so the printer can be checked after it goes
        // out of scope.
        RecordingPrintService service;
        {
            auto printer = service.open(QStringLiteral("Teams"));
            printer->setFont({QStringLiteral("Arial"), 12, true});
            printer->moveTo(820, 3070);
            printer->printLine(QStringLiteral("1"));
            QCOMPARE(printer->currentX(), 0.0);
            // printLine returns to x 0 and moves down 12 × 24 units for a 12-point font: 3070 +
            // 288 = 3358.
            QCOMPARE(printer->currentY(), 3070 + 12 * 24.0);
            printer->line(720, 3500, 11322, 3500, Printer::LineStyle::Dot);
            printer->newPage();
            printer->printInline(QStringLiteral("ab"));
            // printInline stays on the line and moves right 12 × 10 units per character: 2 × 120 =
            // 240.
            QCOMPARE(printer->currentX(), 2 * 12 * 10.0);
            printer->endDoc();
        }
        QCOMPARE(service.titles, QList<QString>({QStringLiteral("Teams")}));
        const RecordingPrinter& doc = *service.documents.first();
        QCOMPARE(doc.pageCount(), 2);
        QVERIFY(doc.ended());
        // The first text keeps the position and bold font it was printed with.
        QCOMPARE(doc.texts().first().x1, 820.0);
        QCOMPARE(doc.texts().first().font.bold, true);
        // Pages are numbered from 1, so text after newPage is on page 2.
        QCOMPARE(doc.texts().last().page, 2);
    }

    void withoutPrinterWritesPdfAndSaysWhere()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed on this machine");
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        // The trailing slash makes the folder a prefix for the PDF names.
        QtPrintService service(dir.path() + u'/', prompter);
        auto printer = service.open(QStringLiteral("Run Sheet: Spring/Jackpot"));
        printer->setFont({QStringLiteral("Arial"), 12});
        printer->moveTo(820, 3070);
        printer->printLine(QStringLiteral("Team 1"));
        QVERIFY(printer->textWidth(QStringLiteral("Team 1")) > 0);
        printer->endDoc();
        const QStringList pdfs = QDir(dir.path()).entryList({QStringLiteral("*.pdf")});
        QCOMPARE(pdfs.size(), 1);
        // The ':' and '/' from the title become '_' in the file name.
        QVERIFY(pdfs.first().startsWith(QStringLiteral("Run Sheet_ Spring_Jackpot")));
        QVERIFY(QFileInfo(dir.filePath(pdfs.first())).size() > 0);
        QCOMPARE(prompter.messages().size(), 1);
        // One message per document, naming the file written.
        QVERIFY(prompter.lastMessage().text.contains(pdfs.first()));
    }

    // Printouts of one kind within the same second, beside a file that already has the name:
    // each keeps a file of its own, nothing is written over, and each message names the file
    // written.
    void pdfPrintoutsNeverOverwrite()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed on this machine");
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        QtPrintService service(dir.path() + u'/', prompter);
        const QDateTime at(QDate(2026, 6, 20), QTime(9, 30, 5));
        // A fixed clock gives every printout the same timestamped stem.
        service.now = [at] { return at; };
        const QString stem = dir.filePath(QStringLiteral("Results 2026-06-20 09.30.05"));
        // A file that already holds the name, which must survive with its bytes.
        QFile earlier(stem + QStringLiteral(".pdf"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("kept");
        earlier.close();
        for (const char* team : {"Team 1", "Team 2", "Team 3"}) {
            auto printer = service.open(QStringLiteral("Results"));
            printer->setFont({QStringLiteral("Arial"), 12});
            printer->printLine(QLatin1String(team));
            printer->endDoc();
        }
        QCOMPARE(bytesOf(stem + QStringLiteral(".pdf")), QByteArray("kept"));
        QCOMPARE(prompter.messages().size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The new files are numbered (2), (3) and (4), skipping the name already taken.
            const QString pdf = stem + QStringLiteral(" (%1).pdf").arg(i + 2);
            // Each message ends with a line holding the full path of its own file.
            QVERIFY(prompter.messages()[i].text.endsWith(u'\n' + pdf));
            QVERIFY(bytesOf(pdf).startsWith("%PDF"));
        }
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).size(), 4);
    }

    // Each document goes out on the paper it was laid out for, whatever came before it; a
    // sheet laid out from its edge has the whole paper to draw on.
    void eachDocumentOnItsPaper()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed on this machine");
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        QtPrintService service(dir.path() + u'/', prompter);
        struct Job {
            const char* title;
            Paper paper;
            // The size line pdfinfo prints, which the PDF's output must contain.
            const char* size; // as pdfinfo gives it
        };
        const Job jobs[] = {
            {"Sheet", {4, 6, Paper::Origin::PaperEdge}, "288 x 432 pts"},
            {"List", Paper::letter(), "612 x 792 pts (letter)"},
            {"Labels", {8.5, 11, Paper::Origin::PaperEdge}, "612 x 792 pts (letter)"},
            {"Damaged", {0, 1e9, Paper::Origin::PaperEdge}, "612 x 792 pts (letter)"},
        };
        for (const Job& job : jobs) {
            auto printer = service.open(QLatin1String(job.title), job.paper);
            // A sheet laid out from the paper's edge gets the full 4 inches, 4 × 1440 units.
            if (job.paper.origin == Paper::Origin::PaperEdge && job.paper.width == 4)
                QCOMPARE(printer->pageWidth(), 4 * 1440.0);
            if (job.paper.origin == Paper::Origin::PrintableArea)
                QVERIFY(printer->pageWidth() < 12240);
            printer->setFont({QStringLiteral("Arial"), 12});
            printer->printLine(QLatin1String(job.title));
            printer->endDoc();
            // The path is the second line of the message, the text after its first newline.
            const QString pdf = prompter.lastMessage().text.section(u'\n', 1);
            QProcess info;
            // Reads the PDF's page size with the external pdfinfo tool, which must be installed
            // for the test to pass.
            info.start(QStringLiteral("pdfinfo"), {pdf});
            QVERIFY(info.waitForFinished());
            // Letter after the 4 × 6 sheet shows that no earlier document's paper carries over.
            QVERIFY2(info.readAllStandardOutput().contains(job.size), job.title);
        }
    }

    // The preview shows the laid-out pages; printing from it writes the PDF and names it,
    // closing it prints nothing.
    void previewBeforePrinting_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::newRow("printed from the preview") << true;
        QTest::newRow("preview closed") << false;
    }
    void previewBeforePrinting()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed on this machine");
        QFETCH(bool, printed);
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        QtPrintService service(dir.path() + u'/', prompter, QtPrintService::Preview::Shown);
        int pages = 0;
        QString caption;
        // Stands in for running the dialog: it counts the preview's pages, prints from it only in
        // the printed row and returns whether it printed.
        service.runPreview = [&](QPrintPreviewDialog& dialog) {
            caption = dialog.windowTitle();
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            preview->updatePreview();
            pages = preview->pageCount();
            if (printed)
                preview->print();
            return printed;
        };
        {
            auto printer = service.open(QStringLiteral("Results"));
            printer->setFont({QStringLiteral("Arial"), 12});
            printer->printLine(QStringLiteral("Page one"));
            // The box on page one, along with the two lines, makes the preview hold two pages.
            printer->box(720, 720, 2880, 1440);
            printer->newPage();
            printer->printLine(QStringLiteral("Page two"));
            // Nothing reaches the printer before the document ends.
            QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
            printer->endDoc();
        }
        QCOMPARE(caption, QStringLiteral("Print Preview - Results"));
        QCOMPARE(pages, 2);
        const QStringList pdfs = QDir(dir.path()).entryList({QStringLiteral("*.pdf")});
        // Closing the preview without printing leaves no PDF and no message.
        QCOMPARE(pdfs.size(), printed ? 1 : 0);
        QCOMPARE(prompter.messages().size(), printed ? 1 : 0);
        if (printed)
            QVERIFY(prompter.lastMessage().text.contains(pdfs.first()));
    }
};

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
