// A label sheet through the machine's print system to a real print queue whose printer cannot
// print near the paper's edge (tools/test brings one up with tools/printqueue); the pages the
// queue writes are read back word by word and held against the physical labels. Without that
// queue the test is skipped.
#include "labels/labelprint.h"
#include "platform/qtprinter.h"
#include "platform/scriptedprompter.h"
#include "sheetwords.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using sheetwords::Word;

namespace {

QString pdfInfo(const QString& pdf)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("pdfinfo"), {pdf});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A finished PDF of the queue's output folder whose name holds the token.
QString findOutput(const QString& folder, const QString& token)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.pdf")})) {
        if (file.fileName().contains(token) && !pdfInfo(file.filePath()).isEmpty())
            return file.filePath();
    }
    return {};
}

QString token(const char* kind)
{
    return QStringLiteral("Corravin%1%2")
        .arg(QLatin1String(kind))
        .arg(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

class TestLabelQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QString server = qEnvironmentVariable("CORRAVIN_TEST_CUPS_SERVER");
        queue_ = qEnvironmentVariable("CORRAVIN_TEST_LASER_PRINTER");
        out_ = qEnvironmentVariable("CORRAVIN_TEST_PRINTER_OUT");
        if (server.isEmpty() || queue_.isEmpty() || out_.isEmpty())
            QSKIP("no print queue: tools/test brings one up (tools/printqueue)");
        // Before the first look at the printers: the print system reads them once. The laser
        // queue is this program's default printer.
        qputenv("CUPS_SERVER", server.toLocal8Bit());
        qputenv("PRINTER", queue_.toLocal8Bit());
        installFontSubstitutes();
    }

    // Avery 5160 at Arial 12, one full sheet. The printer's printable area begins 1/4" and 1/6"
    // in; the labels still land on their die-cuts, centred. The print dialog was accepted first
    // on a printer whose own paper is A4: the sheet still goes out on letter paper, and so does
    // the list after it.
    void sheetComesOutOnItsDieCuts()
    {
        QCOMPARE(QPrinterInfo::defaultPrinterName(), queue_);
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        QtPrintService service(dir.path() + u'/', prompter);
        bool dialogShown = false;
        QTimer::singleShot(0, [&dialogShown] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            dialogShown = dialog != nullptr;
            if (dialog)
                dialog->accept();
        });
        service.setup();
        QVERIFY(dialogShown);

        const LabelStock s = sheetwords::shippedStock(QStringLiteral("Avery - 5160"));
        const QList<labelprint::Member> members = sheetwords::members(30);
        const QString sheet = token("Labels");
        QCOMPARE(labelprint::print(*service.open(sheet, labelprint::sheetPaper(s)), s,
                                   {QStringLiteral("Arial"), 12}, sheetwords::sourceOf(members),
                                   prompter)
                     .outcome,
                 labelprint::Outcome::Printed);
        const QString list = token("List");
        {
            const std::unique_ptr<Printer> printer = service.open(list);
            printer->printLine(QStringLiteral("Standings"));
            printer->endDoc();
        }
        QVERIFY(prompter.messages().isEmpty()); // a printer is installed: no PDF of our own

        QString pdf;
        QTRY_VERIFY_WITH_TIMEOUT(!(pdf = findOutput(out_, sheet)).isEmpty(), 120000);
        QVERIFY(pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages: +2\n"))));
        QVERIFY(pdfInfo(pdf).contains(QLatin1String("(letter)")));
        // The queue prints through PostScript, which keeps the glyphs but not the letters they
        // stand for: the words are known by their places and number.
        const auto onPage = sheetwords::byLabel(s, sheetwords::wordsOf(pdf), 2);
        QVERIFY2(!onPage.contains(0), "a word outside every label");
        // The queue's font gives the first glyph of the sheet no letter, so it is not read back:
        // a line that begins with it begins that much further left than its first word.
        const QString lost = labelprint::labelLines(members[0]).first().left(1);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(12);
        QPdfWriter device(QStringLiteral("/dev/null"));
        const double lostWidth =
            QFontMetricsF(font, &device).horizontalAdvance(lost) * 72 / device.resolution();
        for (int i = 0; i < 30; ++i) {
            const QList<Word> words = onPage.value(i + 1);
            const QStringList lines = labelprint::labelLines(members[i]);
            QCOMPARE(words.size(), lines.join(u' ').simplified().count(u' ') + 1);
            QList<QRectF> boxes = sheetwords::linesOf(words);
            QCOMPARE(boxes.size(), lines.size());
            for (int l = 0; l < lines.size(); ++l) {
                if (lines[l].startsWith(lost))
                    boxes[l].setLeft(boxes[l].left() - lostWidth);
            }
            sheetwords::verifyCentred(sheetwords::labelAt(s, i + 1), boxes);
            if (QTest::currentTestFailed())
                return;
        }
        QFile::remove(pdf);

        QTRY_VERIFY_WITH_TIMEOUT(!(pdf = findOutput(out_, list)).isEmpty(), 120000);
        QVERIFY(pdfInfo(pdf).contains(QLatin1String("(letter)")));
        QFile::remove(pdf);
    }

    // Printed from the preview, the operator first chooses the printer, whose own paper is A4:
    // the sheet still goes out on letter paper, every word on its label.
    void sheetPrintedFromThePreviewKeepsItsPaper()
    {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        QtPrintService service(dir.path() + u'/', prompter, QtPrintService::Preview::Shown);
        const QString other = qEnvironmentVariable("CORRAVIN_TEST_PRINTER");
        bool chosen = false;
        service.runPreview = [&](QPrintPreviewDialog& preview) {
            // The dialog's printer list, moved to another printer and back, as by hand.
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                auto* printers =
                    dialog ? dialog->findChild<QComboBox*>(QStringLiteral("printers")) : nullptr;
                if (!printers)
                    return;
                printers->setCurrentIndex(printers->findText(other));
                printers->setCurrentIndex(printers->findText(queue_));
                chosen = printers->currentText() == queue_;
                dialog->accept();
            });
            for (QAction* action : preview.findChildren<QAction*>()) {
                if (action->text() == QLatin1String("Print"))
                    action->trigger();
            }
            return preview.result() == QDialog::Accepted;
        };
        const LabelStock s = sheetwords::shippedStock(QStringLiteral("Avery - 5161"));
        const QList<labelprint::Member> members = sheetwords::members(20);
        const QString sheet = token("Preview");
        QCOMPARE(labelprint::print(*service.open(sheet, labelprint::sheetPaper(s)), s,
                                   {QStringLiteral("Arial"), 10}, sheetwords::sourceOf(members),
                                   prompter)
                     .outcome,
                 labelprint::Outcome::Printed);
        QVERIFY(chosen);

        QString pdf;
        QTRY_VERIFY_WITH_TIMEOUT(!(pdf = findOutput(out_, sheet)).isEmpty(), 120000);
        QVERIFY2(pdfInfo(pdf).contains(QLatin1String("(letter)")), qPrintable(pdfInfo(pdf)));
        const auto onPage = sheetwords::byLabel(s, sheetwords::wordsOf(pdf), 2);
        QVERIFY2(!onPage.contains(0), "a word outside every label");
        QCOMPARE(onPage.size(), 20);
        QFile::remove(pdf);
    }

private:
    QString queue_;
    QString out_;
};

QTEST_MAIN(TestLabelQueue)
#include "test_labelqueue.moc"
