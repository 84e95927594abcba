/*
 * Tests tableexport, which turns ExportTable values into CSV or HTML bytes, picks a format and
 * file name from a path or caption, and saves files through a Prompter that confirms replacing and
 * reports the result. Output is read back with exportreader, so the checks compare cell text
 * rather than exact markup. ScriptedPrompter records each message and plays back queued answers,
 * so the save tests follow the confirmation flow without dialogs. The last case feeds ResultRows
 * through resultsexport::table, which adds place and prize columns.
 */
#include "platform/scriptedprompter.h"
#include "results/resultsexport.h"
#include "shell/tableexport.h"
#include "support/exportreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using exportreader::readCsv;
using exportreader::readHtml;

// Cells that need escaping in one format or the other: an ampersand in the caption, a comma and
// apostrophe, quotes and angle brackets, a non-ASCII name with an embedded CR LF, and an empty
// cell.
const ExportTable kTricky{QStringLiteral("Section 1 & 2"),
                          {QStringLiteral("Name"), QStringLiteral("Score")},
                          {{QStringLiteral("O'Brien, Pat"), QStringLiteral("2.5")},
                           {QStringLiteral("Say \"Hi\" <b>"), QStringLiteral("1")},
                           {QStringLiteral("Muñoz\r\nJosé"), QString()}}};

} // namespace

class TestTableExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void csvField_data();
    void csvField();
    void csvReadsBack();
    void csvSeveralTables();
    void htmlReadsBack();
    void formatBySuffix();
    void saveAsksBeforeReplacing();
    void saveIntoMissingFolder();
    void resultPlaces();
};

void TestTableExport::csvField_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("line");
    // A field with a comma, quote or line feed is wrapped in quotes with inner quotes doubled; an
    // apostrophe is left alone; text is UTF-8 and each line ends in CR LF.
    QTest::newRow("plain") << QStringLiteral("Smith") << QByteArray("Smith\r\n");
    QTest::newRow("comma") << QStringLiteral("Smith, Jo") << QByteArray("\"Smith, Jo\"\r\n");
    QTest::newRow("quote") << QStringLiteral("6\" Jo") << QByteArray("\"6\"\" Jo\"\r\n");
    QTest::newRow("line feed") << QStringLiteral("a\nb") << QByteArray("\"a\nb\"\r\n");
    QTest::newRow("apostrophe") << QStringLiteral("O'Brien") << QByteArray("O'Brien\r\n");
    QTest::newRow("accent") << QStringLiteral("José") << QByteArray("Jos\xC3\xA9\r\n");
    QTest::newRow("empty") << QString() << QByteArray("\r\n");
}

void TestTableExport::csvField()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, line);
    // The cell is the only header of an uncaptioned table with no rows, so the bytes are just the
    // byte-order mark and one line.
    const QByteArray bytes = tableexport::csv({{QString(), {cell}, {}}});
    // The expected output starts with the UTF-8 byte-order mark.
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF") + line);
}

void TestTableExport::csvReadsBack()
{
    // With a single table the caption is left out: the file holds the header line and three data
    // rows, each read back equal to what was written, CR LF included.
    const auto rows = readCsv(tableexport::csv({kTricky}));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], kTricky.headers);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rows[i + 1], kTricky.rows[i]);
}

void TestTableExport::csvSeveralTables()
{
    const ExportTable second{QStringLiteral("Round 2"), {QStringLiteral("Bd")}, {{"1"}}};
    const auto rows = readCsv(tableexport::csv({kTricky, second}));
    // With several tables each starts with its caption line, and a line holding one empty field
    // separates them; the second table follows the gap as caption, header and row.
    QCOMPARE(rows.first(), QStringList{kTricky.caption});
    QCOMPARE(rows[1], kTricky.headers);
    const qsizetype gap = rows.indexOf(QStringList{QString()});
    QVERIFY(gap > 1);
    QCOMPARE(rows.mid(gap + 1), (QList<QStringList>{{QStringLiteral("Round 2")}, {"Bd"}, {"1"}}));
}

void TestTableExport::htmlReadsBack()
{
    // The title contains markup characters and must come back unchanged, so the page has to escape
    // it.
    const exportreader::Page page =
        readHtml(tableexport::html(QStringLiteral("Club <Open> & Co"), {kTricky}));
    QCOMPARE(page.title, QStringLiteral("Club <Open> & Co"));
    QVERIFY(page.wellFormed);
    QVERIFY(!page.outsideReference);
    QCOMPARE(page.tables.size(), 1);
    QCOMPARE(page.tables[0].size(), 4);
    // Readable on a phone: the page takes the screen's width, a wide table scrolls in its box.
    QCOMPARE(page.viewport, QStringLiteral("width=device-width, initial-scale=1"));
    // Each table gets its own scrolling box, so two tables give two.
    QCOMPARE(page.scrollingTables, 1);
    QCOMPARE(readHtml(tableexport::html(QStringLiteral("Two"), {kTricky, kTricky})).scrollingTables,
             2);
    QCOMPARE(page.tables[0][0], kTricky.headers);
    // A page's reader takes CR LF as one line break, as browsers do.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(page.tables[0][i + 1].join('|'),
                 kTricky.rows[i].join('|').replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TestTableExport::formatBySuffix()
{
    // The suffix check ignores case, and a path with no suffix falls back to HTML.
    QCOMPARE(tableexport::formatOf(QStringLiteral("/a/b.CSV")), tableexport::Format::Csv);
    QCOMPARE(tableexport::formatOf(QStringLiteral("/a/b.csv")), tableexport::Format::Csv);
    QCOMPARE(tableexport::formatOf(QStringLiteral("/a/b.html")), tableexport::Format::Html);
    QCOMPARE(tableexport::formatOf(QStringLiteral("/a/b")), tableexport::Format::Html);
    // Slashes and colons become hyphens; a caption of only spaces gives the name Export.
    QCOMPARE(tableexport::fileNameFor(QStringLiteral("4/5 Open: Finals"), QStringLiteral(".csv")),
             QStringLiteral("4-5 Open- Finals.csv"));
    QCOMPARE(tableexport::fileNameFor(QStringLiteral("  "), QStringLiteral(".html")),
             QStringLiteral("Export.html"));
}

void TestTableExport::saveAsksBeforeReplacing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("standings.csv"));
    ScriptedPrompter prompter;
    // A first save to a new path asks nothing and reports the saved file's name.
    QVERIFY(tableexport::save(path, "first", prompter, QStringLiteral("Export")));
    QVERIFY(prompter.lastMessage().text.startsWith(QStringLiteral("Saved as ")));
    QVERIFY(prompter.lastMessage().text.endsWith(QStringLiteral("standings.csv")));

    prompter.clear();
    // The queued No declines the replace question, so save returns false and the file keeps its
    // first contents.
    prompter.queueAnswer(Prompter::Answer::No);
    QVERIFY(!tableexport::save(path, "second", prompter, QStringLiteral("Export")));
    QVERIFY(prompter.messages().first().text.endsWith(QStringLiteral("Replace it?")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("first"));
    file.close();

    // Without an answer the default is No: nothing is replaced by a stray Enter.
    prompter.clear();
    QVERIFY(!tableexport::save(path, "second", prompter, QStringLiteral("Export")));

    prompter.clear();
    prompter.queueAnswer(Prompter::Answer::Yes);
    // A queued Yes lets the file be overwritten.
    QVERIFY(tableexport::save(path, "third", prompter, QStringLiteral("Export")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("third"));
}

void TestTableExport::saveIntoMissingFolder()
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // Saving into a folder that does not exist fails with exactly one message, a Stop, and asks no
    // question.
    QVERIFY(!tableexport::save(dir.filePath(QStringLiteral("gone/page.html")), "x", prompter,
                               QStringLiteral("Export")));
    QCOMPARE(prompter.messages().size(), 1);
    QVERIFY(prompter.lastMessage().text.endsWith(QStringLiteral("Nothing was changed.")));
    QCOMPARE(prompter.lastMessage().icon, Prompter::Icon::Stop);
}

void TestTableExport::resultPlaces()
{
    auto row = [](QString team, QString time, QString total, QString prize) {
        ResultRow r;
        r.team = team;
        r.ropingTeam = QStringLiteral("A & B");
        r.time = time;
        r.total = total;
        r.prize = prize;
        return r;
    };
    // Rows keep the given order. With places on, equal totals share a place and the next place
    // skips (1, 2, 2, 4), and the row with no time gets none.
    const ResultRows rows{row("3", "6.1", " 6.1", "$500.00"), row("1", "7.0", " 7", "$250.00"),
                          row("2", "7.0", " 7", "$250.00"), row("4", "9.9", " 9.9", ""),
                          row("5", "", " 0", "")};
    const ExportTable ranked = resultsexport::table(QStringLiteral("Open Roping"), rows, true);
    QStringList places;
    for (const QStringList& r : ranked.rows)
        places << r.first();
    QCOMPARE(places, (QStringList{"1", "2", "2", "4", ""}));
    // The prize is the last column, carried over from the row.
    QCOMPARE(ranked.rows[1].last(), QStringLiteral("$250.00"));

    // With places off, both the place and prize columns stay empty, even where rows carry a prize.
    const ExportTable posted = resultsexport::table(QStringLiteral("Open Roping"), rows, false);
    for (const QStringList& r : posted.rows) {
        QVERIFY(r.first().isEmpty());
        QVERIFY(r.last().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestTableExport)
#include "test_tableexport.moc"
