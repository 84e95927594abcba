#include "platform/qtprinter.h"
#include "platform/scriptedprompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

class TestPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordingPrinterKeepsPositionsAndPages()
    {
        RecordingPrintService service;
        {
            auto printer = service.open(QStringLiteral("Teams"));
            printer->setFont({QStringLiteral("Arial"), 12, true});
            printer->moveTo(820, 3070);
            printer->printLine(QStringLiteral("1"));
            QCOMPARE(printer->currentX(), 0.0);
            QCOMPARE(printer->currentY(), 3070 + 12 * 24.0);
            printer->line(720, 3500, 11322, 3500, Printer::LineStyle::Dot);
            printer->newPage();
            printer->printInline(QStringLiteral("ab"));
            QCOMPARE(printer->currentX(), 2 * 12 * 10.0);
            printer->endDoc();
        }
        QCOMPARE(service.titles, QList<QString>({QStringLiteral("Teams")}));
        const RecordingPrinter& doc = *service.documents.first();
        QCOMPARE(doc.pageCount(), 2);
        QVERIFY(doc.ended());
        QCOMPARE(doc.texts().first().x1, 820.0);
        QCOMPARE(doc.texts().first().font.bold, true);
        QCOMPARE(doc.texts().last().page, 2);
    }

    void withoutPrinterWritesPdfAndSaysWhere()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed on this machine");
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        QtPrintService service(dir.path() + u'/', prompter);
        auto printer = service.open(QStringLiteral("Run Sheet: Spring/Jackpot"));
        printer->setFont({QStringLiteral("Arial"), 12});
        printer->moveTo(820, 3070);
        printer->printLine(QStringLiteral("Team 1"));
        QVERIFY(printer->textWidth(QStringLiteral("Team 1")) > 0);
        printer->endDoc();
        const QStringList pdfs = QDir(dir.path()).entryList({QStringLiteral("*.pdf")});
        QCOMPARE(pdfs.size(), 1);
        QVERIFY(pdfs.first().startsWith(QStringLiteral("Run Sheet_ Spring_Jackpot")));
        QVERIFY(QFileInfo(dir.filePath(pdfs.first())).size() > 0);
        QCOMPARE(prompter.messages().size(), 1);
        QVERIFY(prompter.lastMessage().text.contains(pdfs.first()));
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
        QCOMPARE(pdfs.size(), printed ? 1 : 0);
        QCOMPARE(prompter.messages().size(), printed ? 1 : 0);
        if (printed)
            QVERIFY(prompter.lastMessage().text.contains(pdfs.first()));
    }
};

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
