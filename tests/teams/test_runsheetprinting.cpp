// The run sheet through the machine's print system to a real print queue: tools/test brings up a
// CUPS server of its own with the PDF printer of cups-pdf and names it in the environment; the
// pages that queue writes are read back. Without that queue the test is skipped.
#include "platform/qtprinter.h"
#include "platform/scriptedprompter.h"
#include "teams/teamprints.h"

#include <QDateTime>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice()); // warnings about the queue's fonts
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A finished PDF of the queue's output folder whose name holds the token.
QString findOutput(const QString& folder, const QString& token)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.pdf")})) {
        if (file.fileName().contains(token) &&
            !run(QStringLiteral("pdfinfo"), {file.filePath()}).isEmpty())
            return file.filePath();
    }
    return {};
}

int pageCount(const QString& pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(u'\n')) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}

// The page's lines of text, blanks between words counted as one.
QStringList pageLines(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), number,
                                          QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line.simplified());
    }
    return lines;
}

} // namespace

class TestRunSheetPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        server_ = qEnvironmentVariable("CORRAVIN_TEST_CUPS_SERVER");
        queue_ = qEnvironmentVariable("CORRAVIN_TEST_PRINTER");
        out_ = qEnvironmentVariable("CORRAVIN_TEST_PRINTER_OUT");
        if (server_.isEmpty() || queue_.isEmpty() || out_.isEmpty())
            QSKIP("no print queue: tools/test brings one up (tools/printqueue)");
        // Before the first look at the printers: the print system reads it once.
        qputenv("CUPS_SERVER", server_.toLocal8Bit());
    }

    // Forty teams make two pages of 33 and 7; the preview shows them, printing from it sends
    // them to the default printer, and the queue's PDF holds the same two pages.
    void runSheetComesOutOfTheQueue()
    {
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue_),
                 qPrintable(QPrinterInfo::availablePrinterNames().join(u',')));
        QCOMPARE(QPrinterInfo::defaultPrinterName(), queue_);

        QTemporaryDir dir;
        ScriptedPrompter prompter;
        QtPrintService service(dir.path() + u'/', prompter, QtPrintService::Preview::Shown);
        int previewPages = 0;
        service.runPreview = [&](QPrintPreviewDialog& dialog) {
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            preview->updatePreview();
            previewPages = preview->pageCount();
            preview->print();
            return true;
        };

        TeamList teams;
        for (int i = 1; i <= 40; ++i)
            teams.append({u' ' + QString::number(i), QStringLiteral("03.5  HEADER%1  ADAMS").arg(i),
                          QStringLiteral("04.0  HEELER%1  BAKER").arg(i)});
        const QString token =
            QStringLiteral("CorravinRunSheet%1").arg(QDateTime::currentMSecsSinceEpoch());
        {
            const std::unique_ptr<Printer> printer = service.open(token);
            teamprints::printRunSheet(*printer, QStringLiteral("Spring Jackpot"), 8, teams,
                                      std::nullopt);
            printer->endDoc();
        }
        QCOMPARE(previewPages, 2);
        QVERIFY(prompter.messages().isEmpty()); // a printer is installed: no PDF of our own
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());

        QString pdf;
        QTRY_VERIFY_WITH_TIMEOUT(!(pdf = findOutput(out_, token)).isEmpty(), 120000);
        QCOMPARE(pageCount(pdf), 2);
        QVERIFY(run(QStringLiteral("pdfinfo"), {pdf}).contains(QLatin1String("(letter)")));
        // The queue prints through PostScript, which keeps the glyphs but not the letters they
        // stand for: the pages are read by their lines. Each page has the event name, the
        // roping and the headings, the same on both; then 33 teams and 7.
        const QStringList first = pageLines(pdf, 1);
        const QStringList second = pageLines(pdf, 2);
        QCOMPARE(first.size(), 3 + 33);
        QCOMPARE(second.size(), 3 + 7);
        QCOMPARE(second.mid(0, 3), first.mid(0, 3));
        // "Spring Jackpot", "#  8  Roping", "Team HEADER HEELER Time PEN HND TOT"; a team:
        // its number, the header's two names and the heeler's.
        QCOMPARE(first[0].count(u' '), 1);
        QCOMPARE(first[1].count(u' '), 2);
        QCOMPARE(first[2].count(u' '), 6);
        QCOMPARE(second.last().count(u' '), 4);
        QFile::remove(pdf);
    }

private:
    QString server_;
    QString queue_;
    QString out_;
};

QTEST_MAIN(TestRunSheetPrinting)
#include "test_runsheetprinting.moc"
