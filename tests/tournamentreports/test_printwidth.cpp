// The tournament printouts as they come out of the print system into a PDF, read back word by
// word with `pdftotext -bbox`: with the longest names and marks, every word stays on the page.
#include "platform/qtprinter.h"
#include "platform/scriptedprompter.h"
#include "support/pdfwords.h"
#include "tournamentreports/crosstable.h"
#include "tournamentreports/standings.h"
#include "tournamentreports/teamstandings.h"
#include "tournamentreports/tournamentprint.h"
#include "tournamentreports/wallpairings.h"
#include "tournaments/feesledger.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// A fixed print date, so every heading prints the same text on each run.
const QDate kPrinted(2026, 5, 26);

using pdfwords::Word;
using pdfwords::wordsOf;

// Names as long as the entry windows take, with a hyphen no word break helps.
const QString kLast = QStringLiteral("Castellano-Whitfield-Montgomery");
const QString kFirst = QStringLiteral("Maximiliana-Bartholomew");

// Fills every printed field at its widest: a four-digit rating, three-digit tie-breaks with a
// decimal, and the withdrawn mark set. Place and rank are both n, so the caller sets how many
// digits they take. In the standings layout, n*7 reaches 490.
standings::Entry longEntry(int n)
{
    standings::Entry e;
    e.place = n;
    e.rank = n;
    e.lastName = kLast;
    e.firstName = kFirst;
    e.rating = 2875;
    e.score = 10.5;
    e.modifiedMedian = 100.5;
    e.solkoff = 110.5;
    e.cumulative = 120.5;
    e.opponentsCumulative = 999.5;
    e.withdrawn = true;
    return e;
}

} // namespace

class TestPrintWidth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // With a printer installed, the print service sends output to it rather than to a PDF
        // file, and there would be no file to read back.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed on this machine: printouts do not go to a PDF");
        installFontSubstitutes();
        // print() writes the PDFs into this directory unless the environment variable it reads
        // names another folder.
        QVERIFY(dir_.isValid());
    }

    // Each printout with its widest lines: no word leaves the printable area of the letter page.
    void everyWordOnThePage_data()
    {
        // Each row tag equals its name. print() uses the current data tag as the job title when
        // none is given, so each PDF is named after its row.
        QTest::addColumn<QString>("name");
        QTest::newRow("standings") << "standings";
        QTest::newRow("crosstable") << "crosstable";
        QTest::newRow("team standings") << "team standings";
        QTest::newRow("wall pairings") << "wall pairings";
        QTest::newRow("fees ledger") << "fees ledger";
        QTest::newRow("pairing list") << "pairing list";
    }
    void everyWordOnThePage()
    {
        QFETCH(QString, name);
        // std::map::at throws if a row names no layout, so a new row needs a matching entry in
        // layouts().
        const QString pdf = print(layouts().at(name));
        const QList<Word> words = wordsOf(pdf);
        // An empty word list means no readable PDF came back. The path is shown on failure, and it
        // is empty when the prompter said nothing.
        QVERIFY2(!words.isEmpty(), qPrintable(pdf));
        // The printable area the print service lays its documents out in.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        // paintRectPoints is the letter page minus its default margins, in points. That is the
        // unit of pdftotext's boxes, so the two compare directly.
        const QRectF printable = printer.pageLayout().paintRectPoints().toRectF();
        int pages = 0;
        for (const Word& w : words) {
            // The largest page number seen is kept for the check after the loop.
            pages = std::max(pages, w.page);
            // QRectF::contains with a rectangle needs the whole word box inside, so a word that
            // only touches past the edge fails.
            QVERIFY2(printable.contains(w.box),
                     qPrintable(QStringLiteral("\"%1\" at (%2, %3) to (%4, %5) on page %6")
                                    .arg(w.text)
                                    .arg(w.box.left())
                                    .arg(w.box.top())
                                    .arg(w.box.right())
                                    .arg(w.box.bottom())
                                    .arg(w.page)));
        }
        // Long enough to run onto a second page, where the bottom of the first is tested.
        QVERIFY(pages >= 2);
    }

    // A printout's PDF file is named after the tournament, whatever its name holds.
    void pdfNamedAfterTheTournament_data()
    {
        QTest::addColumn<QString>("tournament");
        QTest::addColumn<QString>("file");
        // The plain row shows the outer blanks trimmed. The unsafe row shows each of . ' / : " ?
        // turned into an underscore while hyphens and spaces stay. The none row shows that an
        // empty name leaves the title with no " - " before it.
        QTest::newRow("plain") << "  Spring Open "
                               << "Spring Open - Standings - 7-12";
        QTest::newRow("unsafe") << "St. Mary's K-8 / Open: \"Fall\"?"
                                << "St_ Mary_s K-8 _ Open_ _Fall__ - Standings - 7-12";
        QTest::newRow("none") << ""
                              << "Standings - 7-12";
    }
    void pdfNamedAfterTheTournament()
    {
        QFETCH(QString, tournament);
        QFETCH(QString, file);
        const QString pdf = print(
            [](Printer& p) {
                // Only the file name is checked, so one entry and a heading with just the print
                // date are enough.
                standings::print(p, {{}, {}, {}, kPrinted}, {longEntry(1)});
            },
            tournamentprint::jobTitle(tournament, QStringLiteral("Standings - 7-12")));
        // Text starting with "20" follows the title and a blank, so only the part before it is
        // compared.
        QVERIFY2(QFileInfo(pdf).fileName().startsWith(file + QStringLiteral(" 20")),
                 qPrintable(pdf));
        // The file must land in the temporary directory. This fails when the environment variable
        // read in print() names another folder.
        QCOMPARE(QFileInfo(pdf).absolutePath(), QFileInfo(dir_.path()).absoluteFilePath());
    }

private:
    using Layout = std::function<void(Printer&)>;

    // The layouts are built afresh on each call. Each lambda copies the heading and constants
    // ([=]), so it still holds them when run after this function returns.
    static std::map<QString, Layout> layouts()
    {
        const tournamentprint::Heading heading{
            QStringLiteral("Castellano-Whitfield Memorial Grand Prix Scholastic Championship"),
            QStringLiteral("Standings - Kindergarten through Twelfth Grade Open Section"),
            QDate(2026, 9, 30), kPrinted};
        // Seventy rows run past one page; the standings test puts 41 players on a page.
        constexpr int kPlayers = 70;
        std::map<QString, Layout> out;
        out["standings"] = [=](Printer& p) {
            std::vector<standings::Entry> entries;
            for (int n = 1; n <= kPlayers; ++n)
                entries.push_back(longEntry(n * 7));
            standings::print(p, heading, entries);
        };
        out["crosstable"] = [=](Printer& p) {
            crosstable::Table table;
            // Twelve rounds of three-digit numbers (170 down to 159) make the widest crosstable
            // line.
            table.rounds = 12;
            for (int n = 1; n <= kPlayers; ++n) {
                crosstable::Line line{n, longEntry(n + 100), QStringLiteral("12345678"), {}};
                for (int r = 0; r < table.rounds; ++r)
                    line.cells.push_back({crosstable::Outcome::Win, 100 + kPlayers - r, "W", 1});
                table.lines.push_back(line);
            }
            crosstable::print(p, heading, table);
        };
        out["team standings"] = [=](Printer& p) {
            std::vector<teamstandings::Team> teams;
            // Thirty teams of four counted players, with school and section text at length, fill
            // more than a page.
            for (int n = 1; n <= 30; ++n) {
                teamstandings::Team team{n,    QStringLiteral("Our Lady of Perpetual Help Academy"),
                                         120,  110.5,
                                         10.5, 999.5,
                                         {}};
                for (int k = 0; k < 4; ++k)
                    team.counted.push_back({kLast, kFirst,
                                            QStringLiteral("Kindergarten through Twelfth Grade"),
                                            10.5});
                teams.push_back(team);
            }
            teamstandings::print(p, heading, teams, true);
        };
        out["wall pairings"] = [=](Printer& p) {
            std::vector<wallpairings::Row> rows;
            for (int n = 0; n < kPlayers; ++n) {
                wallpairings::Row row{
                    kLast,   kFirst,
                    7,       QStringLiteral("Kindergarten through Twelfth"),
                    10.5,    n % 2 ? wallpairings::Kind::Game : wallpairings::Kind::Late,
                    n + 100, QStringLiteral("W"),
                    kLast,   kFirst,
                    10.5};
                rows.push_back(row);
            }
            wallpairings::print(p, heading, rows);
        };
        out["fees ledger"] = [=](Printer& p) {
            std::vector<feesledger::Line> lines;
            for (int n = 0; n < kPlayers; ++n)
                lines.push_back({kLast, kFirst, QStringLiteral("12345678"), true,
                                 feesledger::Standing::OnAccount, 12345.67, -123456.78});
            feesledger::print(p, heading, feesledger::ledger(lines));
        };
        out["pairing list"] = [=](Printer& p) {
            std::vector<tournamentprint::ListedGame> games;
            QStringList notPlaying;
            for (int n = 1; n <= 30; ++n) {
                // Each side prints the full "last, first" name at its longest, and every game also
                // has a not-playing line.
                games.push_back({n, kLast + QStringLiteral(", ") + kFirst, 100 + n,
                                 kLast + QStringLiteral(", ") + kFirst, 200 + n});
                notPlaying << tournamentprint::notPlayingLine(kLast, kFirst, 300 + n,
                                                              QStringLiteral("requested bye"));
            }
            tournamentprint::printPairingList(
                p, QStringLiteral("Kindergarten through Twelfth  - Round 12"), kPrinted, games,
                notPlaying);
        };
        return out;
    }

    // Runs a layout on a printer opened by QtPrintService and returns the PDF path. The path is
    // everything after the first line of the prompter's last message, or empty if it said nothing.
    // Without a job title, the current data tag is used.
    QString print(const Layout& layout, const QString& job = {})
    {
        ScriptedPrompter prompter;
        // Looked at by hand: the PDF files kept in that folder.
        const QString kept = qEnvironmentVariable("CORRAVIN_SCREENSHOTS");
        QtPrintService service((kept.isEmpty() ? dir_.path() : kept) + u'/', prompter);
        layout(*service.open(job.isEmpty() ? QString::fromLatin1(QTest::currentDataTag()) : job));
        const QString said =
            prompter.messages().isEmpty() ? QString() : prompter.lastMessage().text;
        return said.section(u'\n', 1);
    }

    QTemporaryDir dir_;
};

QTEST_MAIN(TestPrintWidth)
#include "test_printwidth.moc"
