#include "sectionscreen/sectionoutputs.h"
#include "sectionscreen/sectionscreen.h"
#include "support/crosstablefixture.h"
#include "support/exportreader.h"
#include "support/testdir.h"
#include "support/windowtest.h"
#include "tournamentdata/sectionstate.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The played section of the fixture behind an open section screen, its exports landing in the
// program directory under the names the test gives.
struct Screen {
    TestProgram p;
    QWidget opener;
    std::unique_ptr<TournamentFixture> t;
    SecDefs* s = nullptr;
    QString chosen; // the file the operator names; empty: Cancel
    QString offered;

    Screen()
    {
        p.startUp();
        opener.setObjectName(QStringLiteral("Schedule"));
        p.state().tournament.databasePath = p.path(QStringLiteral("T062026.MDB"));
        p.state().tournament.record.name = QStringLiteral("Spring Open");
        p.state().tournament.record.date = QStringLiteral("06/20/2026");
        t = std::make_unique<TournamentFixture>(p.state().tournament.databasePath);
        crosstablefixture::writeTournament(*t);
        t->settings.write(QStringLiteral("Section1 Title"), QStringLiteral("Open"));
        s = SecDefs::open(p.ctx, &opener);
        auto choose = [this](QWidget*, const QString&, const QString& name) {
            offered = name;
            return chosen;
        };
        s->outputs().exporter().chooseFile = choose;
        s->outputs().chooseReportFile = choose;
        p.prompter().clear();
    }
    ~Screen()
    {
        s->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void trigger(const char* item) { control<QAction>(s, QLatin1String(item))->trigger(); }
};

} // namespace

class TestSectionOutputs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each table written as a web page and as CSV and read back: the same header and rows as the
    // screen's tables, and the operator told where the file went. Player 3's tie-breaks by hand:
    // opponents 4 (twice: the forfeit counts as a game) and 1, scoring 0.5, 0.5, 1.5 as opponents
    // count them: Median 2.0 (a plus score drops the lowest), Solkoff 2.5; Cumulative
    // 0.5 + 1.5 + 2.5 = 4.5; Opponents' Cumulative 1.5 + 1.5 + 4.0 = 7.0.
    void exportsReadBack_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<int>("rows");
        const QStringList standings{"Place", "No.",  "Player", "Rating", "Score",
                                    "MMed",  "Solk", "Cum",    "OpCm",   "Note"};
        const QStringList crosstable{"No.",   "Player", "Rating", "Rd 1", "Rd 2", "Rd 3",
                                     "Score", "MMed",   "Solk",   "Cum",  "OpCm"};
        const QStringList pairings{"Board", "White",  "No.",        "Black",
                                   "No.",   "Result", "Not playing"};
        for (const char* suffix : {".html", ".csv"}) {
            const QString s = QLatin1String(suffix);
            QTest::addRow("standings%s", suffix)
                << "mnuExportStandings"
                << "s" + s << "Standings Open.html" << standings
                << QStringList{"1",   "3",   "Player3, Sam", "1700", "2.5",
                               "2.0", "2.5", "4.5",          "7.0",  ""}
                << 6;
            QTest::addRow("crosstable%s", suffix)
                << "mnuExportCrosstable"
                << "c" + s << "Crosstable Open.html" << crosstable
                << QStringList{"1",   "Player3, Sam", "1700", "D5",  "X5", "W2",
                               "2.5", "2.0",          "2.5",  "4.5", "7.0"}
                << 6;
            QTest::addRow("pairings%s", suffix)
                << "mnuExportPairings"
                << "p" + s << "Pairings Open Round 2.html" << pairings
                << QStringList{"1", "Player2, Sam", "2", "Player5, Sam", "5", "1-0", ""} << 5;
        }
    }
    void exportsReadBack()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QString, offered);
        QFETCH(QStringList, header);
        QFETCH(QStringList, firstRow);
        QFETCH(int, rows);
        Screen screen;
        screen.chosen = screen.p.path(file);
        screen.p.prompter().queueText(QStringLiteral("2")); // the round, when asked
        screen.trigger(item.toLatin1().constData());
        QCOMPARE(screen.offered, screen.p.path(offered));
        QCOMPARE(screen.p.prompter().lastMessage().text, "Saved as " + screen.chosen);
        const QByteArray bytes = contents(screen.chosen);
        QList<QStringList> read;
        if (file.endsWith(QLatin1String(".csv"))) {
            read = exportreader::readCsv(bytes);
        } else {
            const exportreader::Page page = exportreader::readHtml(bytes);
            QVERIFY(page.wellFormed);
            QVERIFY(!page.outsideReference);
            QCOMPARE(page.title, offered.chopped(5));
            QCOMPARE(page.tables.size(), 1);
            read = page.tables.first();
        }
        QCOMPARE(read.size(), rows + 1);
        QCOMPARE(read[0], header);
        QCOMPARE(read[1], firstRow);
    }

    // The pairings ask for the round (the last paired one offered); a round out of range or
    // Cancel writes nothing.
    void pairingsAskForTheRound_data()
    {
        QTest::addColumn<QVariant>("answer"); // null: Cancel
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("firstResult");
        QTest::newRow("round 1") << QVariant(QStringLiteral(" 1 ")) << ""
                                 << "1-0";
        QTest::newRow("round 3") << QVariant(QStringLiteral("3")) << ""
                                 << "0-1";
        QTest::newRow("past the last")
            << QVariant(QStringLiteral("4")) << "Enter a round number from 1 to 3."
            << "";
        QTest::newRow("cancel") << QVariant() << ""
                                << "";
    }
    void pairingsAskForTheRound()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, message);
        QFETCH(QString, firstResult);
        Screen screen;
        screen.chosen = screen.p.path(QStringLiteral("p.csv"));
        screen.p.prompter().queueText(answer.isNull() ? std::nullopt
                                                      : std::optional(answer.toString()));
        screen.trigger("mnuExportPairings");
        QCOMPARE(screen.p.prompter().texts().value(0),
                 QStringLiteral("Export the pairings of which round (1 to 3)?"));
        if (!message.isEmpty())
            QCOMPARE(screen.p.prompter().lastMessage().text, message);
        const auto read = exportreader::readCsv(contents(screen.chosen));
        QCOMPARE(read.value(1).value(5), firstResult);
    }

    // A section not paired yet has no pairings to export.
    void noPairingsBeforeTheFirstRound()
    {
        Screen screen;
        screen.t->db.exec(QStringLiteral("UPDATE \"Player Records\" SET TSection = 2"));
        screen.chosen = screen.p.path(QStringLiteral("p.csv"));
        screen.trigger("mnuExportPairings");
        QCOMPARE(screen.p.prompter().lastMessage().text,
                 QStringLiteral("No round of this section has been paired yet."));
        QVERIFY(!QFile::exists(screen.chosen));
    }

    // The report file lands where the operator says, named after the tournament and section,
    // with the tournament's lines first.
    void reportFile()
    {
        Screen screen;
        screen.chosen = screen.p.path(QStringLiteral("open.trf"));
        screen.trigger("mnuExportTrf");
        QCOMPARE(screen.offered, screen.p.path(QStringLiteral("Spring Open Open.trf")));
        const QStringList lines =
            QString::fromUtf8(contents(screen.chosen)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.mid(0, 4), (QStringList{"012 Spring Open Open", "032 USA", "042 2026/06/20",
                                               "052 2026/06/20"}));
        QVERIFY(lines.contains(QStringLiteral("092 Swiss")));
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^001 "))).size(), 6);
        // Cancelled: nothing written, nothing said.
        screen.chosen.clear();
        screen.p.prompter().clear();
        screen.trigger("mnuExportTrf");
        QVERIFY(screen.p.prompter().messages().isEmpty());
    }

    // Options sets the points of either kind of bye for the sections; anything but 0, 0.5 or 1
    // is refused and leaves the setting as it was.
    void byeScoresFromTheOptionsMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("pairing");
        QTest::newRow("requested bye") << "mnuRequestedByeScore"
                                       << "1" << 1.0 << 0.0;
        QTest::newRow("pairing bye") << "mnuPairingByeScore"
                                     << "0.5" << 0.5 << 0.5;
        QTest::newRow("pairing bye refused") << "mnuPairingByeScore"
                                             << "2" << 0.5 << 0.0;
    }
    void byeScoresFromTheOptionsMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, answer);
        Screen screen;
        screen.p.prompter().queueText(answer);
        screen.trigger(qPrintable(item));
        SectionSettings settings(screen.t->db);
        QTEST(attendance::requestedByeScore(settings, 1), "requested");
        QTEST(sectionstate::pairingByeScore(settings, 1), "pairing");
    }

    // The crosstable on screen and on paper show the same lines.
    void crosstableOnScreenAndPaper()
    {
        Screen screen;
        screen.trigger("mnuCrosstableScreen");
        auto* shown = screen.s->findChild<QDialog*>(QStringLiteral("Crosstable"));
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), QStringLiteral("Crosstable Open"));
        const QStringList lines = control<QPlainTextEdit>(shown, QStringLiteral("CrosstableText"))
                                      ->toPlainText()
                                      .split(u'\n');
        QCOMPARE(lines.size(), 8);
        QVERIFY(lines[0].contains(QLatin1String("Rd 3")));
        screen.trigger("mnuCrosstable");
        // The job, and so a PDF file, named after the tournament; the page says which section.
        QCOMPARE(screen.p.printing().titles,
                 QList<QString>{QStringLiteral("Spring Open - Crosstable - Open")});
        QStringList printed;
        for (const auto& item : screen.p.printing().documents.first()->texts())
            printed << item.text;
        QVERIFY(printed.contains(QStringLiteral("Spring Open")));
        QVERIFY(printed.contains(QStringLiteral("Crosstable - Open")));
        for (const QString& line : lines.mid(2))
            QVERIFY2(printed.contains(line), qPrintable(line));
    }
};

QTEST_MAIN(TestSectionOutputs)
#include "test_sectionoutputs.moc"
