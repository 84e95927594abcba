#include "labels/labelprint.h"
#include "labels/labelstore.h"
#include "platform/database.h"
#include "platform/printer.h"
#include "platform/scriptedprompter.h"
#include "shell/maindatabase.h"
#include "support/labelfixture.h"
#include "support/testdir.h"

#include <QTest>

using labelprint::Member;

namespace {

// Fields run first, last, street, second line, city, state and zip, the zip being 89800 + n. With
// secondAddress false the second line is empty and the label has three lines.
Member numbered(int n, bool secondAddress = true)
{
    return {QStringLiteral("First%1").arg(n),
            QStringLiteral("Last%1").arg(n),
            QStringLiteral("%1 Main St").arg(n),
            secondAddress ? QStringLiteral("Apt %1").arg(n) : QString(),
            QStringLiteral("Elko"),
            QStringLiteral("NV"),
            QStringLiteral("%1").arg(89800 + n)};
}

// Each call fills m with the next member and returns false once the list is used up. The lambda's
// call is const, so the position sits behind a shared_ptr; copies of the source also share it.
labelprint::MemberSource listOf(QList<Member> members)
{
    auto at = std::make_shared<qsizetype>(0);
    return [members = std::move(members), at](Member& m) {
        if (*at >= members.size())
            return false;
        m = members[(*at)++];
        return true;
    };
}

QList<Member> members(int count, bool secondAddress = true)
{
    QList<Member> list;
    for (int n = 1; n <= count; ++n)
        list.append(numbered(n, secondAddress));
    return list;
}

// At 8 points the recording printer measures 80 twips per character and 192 per line.
const Printer::Font kSmall{QStringLiteral("Arial"), 8};

// The first line of every label printed, with its page, in print order.
struct Placed {
    int page;
    double x, y;
    QString text;
};
// Only name lines begin "First". The lead page's empty line and the lines "n Main St", "Apt n" and
// "Elko, NV  898nn" never do.
QList<Placed> nameLines(const RecordingPrinter& printer)
{
    QList<Placed> out;
    for (const auto& t : printer.texts()) {
        if (t.text.startsWith(QLatin1String("First")))
            out.append({t.page, t.x1, t.y1, t.text});
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(labelprint::Member)
Q_DECLARE_METATYPE(QList<labelprint::Member>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestLabelPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labelText_data();
    void labelText();
    void fillsColumnByColumnFromTheSecondPage();
    void blockAndLinesAreCentred_data();
    void blockAndLinesAreCentred();
    void twentyOneMembersOnTwentyLabels();
    void fontTooLargeStopsBeforeThatLabel();
    void noMembersPrintsNoLabels();
    void membersWithoutAnAddressAreLeftOut_data();
    void membersWithoutAnAddressAreLeftOut();
    void leadPageLeftOut();
    void stockWithoutLabelsIsRefused_data();
    void stockWithoutLabelsIsRefused();
    void wholeJobReadsPlayersInZipOrder();
    void startsAtTheChosenPosition_data();
    void startsAtTheChosenPosition();
    void askingForTheFirstPosition_data();
    void askingForTheFirstPosition();
    void wholeJobCancelledByThePositionQuestion();
    void testPageOutlinesEveryLabel();
    void testPageOfADamagedStockStaysOnTheSheet();
};

void TestLabelPrint::labelText_data()
{
    QTest::addColumn<Member>("member");
    QTest::addColumn<QStringList>("lines");
    // The city line is "City, ST  zip", with two blanks before the zip.
    QTest::newRow("four lines") << Member{"Ann", "O'Neil", "1 Elm", "Box 2", "Reno", "NV", "89501"}
                                << QStringList{"Ann O'Neil", "1 Elm", "Box 2", "Reno, NV  89501"};
    QTest::newRow("no address 2") << Member{"Zoë", "Ångström", "5 Oak", "", "Élan", "CO", "80202"}
                                  << QStringList{"Zoë Ångström", "5 Oak", "Élan, CO  80202"};
    // An empty second line is dropped, but an empty street is kept. Empty city, state and zip
    // still give the comma and three blanks.
    QTest::newRow("empty address 1 still a line")
        << Member{"A", "B", "", "", "", "", ""} << QStringList{"A B", "", ",   "};
}

void TestLabelPrint::labelText()
{
    QFETCH(Member, member);
    QFETCH(QStringList, lines);
    QCOMPARE(labelprint::labelLines(member), lines);
}

void TestLabelPrint::fillsColumnByColumnFromTheSecondPage()
{
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    // avery5160 holds 3 columns of 10 rows, 30 labels to a sheet.
    const LabelStock stock = avery5160();
    QCOMPARE(labelprint::print(printer, stock, kSmall, listOf(members(31)), prompter).outcome,
             labelprint::Outcome::Printed);
    QVERIFY(prompter.messages().isEmpty());
    QVERIFY(printer.ended());

    const QList<Placed> placed = nameLines(printer);
    QCOMPARE(placed.size(), 31);
    const labelprint::PageConstants k = labelprint::pageConstants(stock);
    const double lineHeight = 8 * 24; // the recording printer's measure
    // Labels fill down each column first: i = 12 is column 1, row 2. Each line is centred across
    // the text width, and the four-line block is centred in the text height.
    for (int i = 0; i < 30; ++i) {
        const int column = i / 10;
        const int row = i % 10;
        QCOMPARE(placed[i].page, 2);
        const double width = placed[i].text.size() * 80.0;
        QCOMPARE(placed[i].x, k.x0 + column * k.columnStep + (k.textWidth - width) / 2);
        QCOMPARE(placed[i].y, k.y0 + row * k.rowStep + (k.textHeight - 4 * lineHeight) / 2);
    }
    QCOMPARE(placed[30].page, 3);
    QCOMPARE(placed[30].text, QStringLiteral("First31 Last31"));
    QCOMPARE(placed[30].y, placed[0].y);
    // "First31 Last31" has two characters more than "First1 Last1", so it is centred 2 × 40 = 80
    // twips further left.
    QCOMPARE(placed[30].x, placed[0].x + (placed[0].text.size() - placed[30].text.size()) * 40.0);
    // Page 1 holds only the empty line the job starts with.
    QCOMPARE(printer.texts().first().text, QString());
    QCOMPARE(printer.texts().first().page, 1);
    // The pages are the lead page, a full sheet of 30 and one more label.
    QCOMPARE(printer.pageCount(), 3);
}

void TestLabelPrint::blockAndLinesAreCentred_data()
{
    QTest::addColumn<bool>("secondAddress");
    QTest::addColumn<int>("lineCount");
    QTest::newRow("four lines") << true << 4;
    QTest::newRow("without address 2, three lines") << false << 3;
}

void TestLabelPrint::blockAndLinesAreCentred()
{
    QFETCH(bool, secondAddress);
    QFETCH(int, lineCount);
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    LabelStock stock = avery5160();
    // With both offsets zero the text area is the label itself, so the block's margins above and
    // below must match.
    stock.offSetT = stock.offSetB = 0; // equal margins: centred in the label itself
    labelprint::print(printer, stock, kSmall, listOf({numbered(7, secondAddress)}), prompter);
    // Skips the lead page's empty line.
    const QList<RecordingPrinter::Item> texts = printer.texts().mid(1);
    QCOMPARE(texts.size(), lineCount);
    // The sheet's measures in inches at 1440 twips each: a first label 0.5" down and 1" high,
    // 0.1875" in and 2.625" wide.
    const double labelTop = 0.5 * 1440;
    const double labelHeight = 1440;
    const double blockTop = texts.first().y1;
    const double blockBottom = texts.last().y2;
    QCOMPARE(blockTop - labelTop, labelTop + labelHeight - blockBottom);
    for (qsizetype i = 1; i < texts.size(); ++i)
        QCOMPARE(texts[i].y1, texts[i - 1].y2); // one line under the other
    const double labelLeft = 0.1875 * 1440;
    const double labelRight = labelLeft + 2.625 * 1440;
    for (const auto& t : texts)
        QCOMPARE(t.x1 - labelLeft, labelRight - t.x2);
}

void TestLabelPrint::twentyOneMembersOnTwentyLabels()
{
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    LabelStock stock = avery5160();
    // Two columns of 10 make 20 labels to a sheet; the wider label keeps them the stock's own
    // shape.
    stock.columns = 2;
    stock.labelWidth = 4;
    labelprint::print(printer, stock, kSmall, listOf(members(21)), prompter);
    const QList<Placed> placed = nameLines(printer);
    QCOMPARE(placed.size(), 21);
    // The 20th label ends page 2 (the first sheet), and the 21st starts page 3 at the top of its
    // first column.
    QCOMPARE(placed[19].page, 2);
    QCOMPARE(placed[20].page, 3);
    QCOMPARE(placed[20].y, placed[0].y); // top of the first column
    QCOMPARE(printer.pageCount(), 3);
}

void TestLabelPrint::fontTooLargeStopsBeforeThatLabel()
{
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    // 17 points: three lines (3 x 408 twips) fit a 1" label, four (1632) do not.
    const Printer::Font large{QStringLiteral("Arial"), 17};
    // The first two members have three lines and fit; the third has four and stops the job, so two
    // labels print.
    const QList<Member> list{numbered(1, false), numbered(2, false), numbered(3), numbered(4)};
    QCOMPARE(labelprint::print(printer, avery5160(), large, listOf(list), prompter).outcome,
             labelprint::Outcome::FontTooLarge);
    QCOMPARE(prompter.texts(), QStringList{labelprint::fontTooLargeMessage()});
    QCOMPARE(nameLines(printer).size(), 2);
    QVERIFY(printer.ended());
    // The document is still ended after the stop, and ending it is the last thing sent to the
    // printer.
    QCOMPARE(printer.items().last().kind, RecordingPrinter::Item::Kind::EndDoc);
}

void TestLabelPrint::noMembersPrintsNoLabels()
{
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    // Even with nobody to print, the job starts with the lead page's empty line and is ended.
    labelprint::print(printer, avery5160(), kSmall, listOf({}), prompter);
    QCOMPARE(printer.texts().size(), 1); // the empty first line
    QVERIFY(printer.ended());
}

// A member without a street line once printed a label of his name and a lone comma.
void TestLabelPrint::membersWithoutAnAddressAreLeftOut_data()
{
    QTest::addColumn<QList<Member>>("list");
    QTest::addColumn<QStringList>("labelled"); // name lines, in print order
    QTest::addColumn<int>("leftOut");
    const Member nowhere{"Di", "Dunn", "", "", "", "", ""};
    // A street of only a blank counts as no street.
    const Member cityOnly{"Ed", "Eads", " ", "", "Elko", "NV", "89801"};
    // A second address line alone is enough for a label.
    const Member secondLineOnly{"Flo", "Fay", "", "Box 9", "Ely", "NV", "89301"};
    QTest::newRow("none left out") << QList<Member>{numbered(1), numbered(2)}
                                   << QStringList{"First1 Last1", "First2 Last2"} << 0;
    QTest::newRow("between members") << QList<Member>{numbered(1), nowhere, cityOnly, numbered(2)}
                                     << QStringList{"First1 Last1", "First2 Last2"} << 2;
    QTest::newRow("a second line is an address")
        << QList<Member>{secondLineOnly, nowhere} << QStringList{"Flo Fay"} << 1;
    QTest::newRow("nobody with an address") << QList<Member>{nowhere} << QStringList{} << 1;
}

void TestLabelPrint::membersWithoutAnAddressAreLeftOut()
{
    QFETCH(QList<Member>, list);
    QFETCH(QStringList, labelled);
    QFETCH(int, leftOut);
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    const LabelStock stock = avery5160();
    // Wherever the ones left out stood, the labels follow one another from the first position.
    const labelprint::Printed printed =
        labelprint::print(printer, stock, kSmall, listOf(list), prompter);
    QCOMPARE(printed.outcome, labelprint::Outcome::Printed);
    QCOMPARE(printed.leftOut, leftOut);
    const labelprint::PageConstants k = labelprint::pageConstants(stock);
    QStringList names;
    QStringList places;
    // Every text is checked for a leading comma, not only the name lines.
    for (const auto& t : printer.texts()) {
        QVERIFY2(!t.text.startsWith(u','), qPrintable(t.text)); // no label of a lone comma
        if (!labelled.contains(t.text))
            continue;
        names.append(t.text);
        places.append(QStringLiteral("%1:%2:%3")
                          .arg(t.page)
                          .arg(int((t.x1 - k.x0) / k.columnStep))
                          .arg(int((t.y1 - k.y0) / k.rowStep)));
    }
    QCOMPARE(names, labelled);
    QStringList expected;
    // Labels follow one another down the first column of page 2, the sheet after the lead page:
    // "2:0:0", "2:0:1" and on.
    for (qsizetype i = 0; i < labelled.size(); ++i)
        expected.append(QStringLiteral("2:0:%1").arg(i));
    QCOMPARE(places, expected);
    QVERIFY(prompter.messages().isEmpty()); // the whole job says it, after the printing
}

// Laser sheets need no lead page: the labels start on the job's first page.
void TestLabelPrint::leadPageLeftOut()
{
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    const LabelStock stock = avery5160();
    // The last two arguments are the first position and whether to print the lead page.
    labelprint::print(printer, stock, kSmall, listOf(members(31)), prompter, 1, false);
    QCOMPARE(printer.texts().first().text, QStringLiteral("First1 Last1"));
    const QList<Placed> placed = nameLines(printer);
    QCOMPARE(placed.size(), 31);
    QCOMPARE(placed[0].page, 1);
    QCOMPARE(placed[29].page, 1);
    QCOMPARE(placed[30].page, 2);
    QCOMPARE(printer.pageCount(), 2);
}

void TestLabelPrint::stockWithoutLabelsIsRefused_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("no columns") << 0 << 10;
    QTest::newRow("no rows") << 3 << 0;
    QTest::newRow("negative") << -2 << 5;
}

// The bad stock is written to the label store and selected by name, so it reaches the job through
// the program as a stock read back would.
void TestLabelPrint::stockWithoutLabelsIsRefused()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    TestProgram program;
    program.startUp();
    LabelStock stock = avery5160();
    stock.columns = columns;
    stock.rows = rows;
    labelstore::writeStock(program.path(labelstore::fileName()), *program.ctx.settings, stock);
    program.state().labelStock.name = stock.name;
    QCOMPARE(labelprint::printMailingLabels(program.ctx, kSmall), labelprint::Outcome::NoRoom);
    QCOMPARE(program.prompter().messages().size(), 1);
    QVERIFY(program.printing().documents.isEmpty());
}

void TestLabelPrint::wholeJobReadsPlayersInZipOrder()
{
    TestProgram program;
    program.startUp();
    labelstore::ensureFile(program.dir());
    {
        Database db = maindatabase::open(program.state().mainDatabasePath);
        const QList<QStringList> rows{
            {"Seán", "O'Brien", " 9 Elm ", "", "Élan", "CO", "80202"},
            {"Ann", "Ames", "1 Oak", "Unit 4", "Reno", "NV", "89501"},
            {"Bo", "Bell", "2 Ash", "", "Boise", "ID", "83702"},
        };
        for (const QStringList& r : rows)
            db.exec(
                QStringLiteral("INSERT INTO Players (\"First Name\", \"Last Name\", \"Address 1\", "
                               "\"Address 2\", City, State, \"Zip Code\") VALUES "
                               "(?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                {r[0], r[1], r[2], r[3].isEmpty() ? QVariant() : QVariant(r[3]), r[4], r[5], r[6]});
    }
    program.state().labelStock.name = QStringLiteral("Avery - 5161");
    QCOMPARE(labelprint::printMailingLabels(program.ctx, kSmall), labelprint::Outcome::Printed);
    QCOMPARE(program.printing().documents.size(), 1);
    QStringList printed;
    for (const auto& t : program.printing().documents.first()->texts())
        printed.append(t.text);
    // Zip order is 80202, 83702, then 89501. Only Ames has a second line, so her label alone has
    // four texts.
    QCOMPARE(printed,
             (QStringList{"", "Seán O'Brien", "9 Elm", "Élan, CO  80202", "Bo Bell", "2 Ash",
                          "Boise, ID  83702", "Ann Ames", "1 Oak", "Unit 4", "Reno, NV  89501"}));
    QCOMPARE(program.state().labelStock.columns, 2); // the stock was read from LABELS.INI
}

// Where each label went: "page:column:row", from the positions of its first line.
static QStringList labelPlaces(const RecordingPrinter& printer, const LabelStock& stock)
{
    const labelprint::PageConstants k = labelprint::pageConstants(stock);
    QStringList out;
    for (const Placed& p : nameLines(printer))
        out.append(QStringLiteral("%1:%2:%3")
                       .arg(p.page)
                       .arg(int((p.x - k.x0) / k.columnStep))
                       .arg(int((p.y - k.y0) / k.rowStep)));
    return out;
}

// Positions count down the columns: 11 is the top of column 1, and after 20 (column 1, row 9)
// comes 2:2:0. print clamps a position out of range to 1 or 30, where askFirstPosition would
// refuse it.
void TestLabelPrint::startsAtTheChosenPosition_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("places"); // page:column:row of each label
    QTest::newRow("first position") << 1 << 2 << QStringList{"2:0:0", "2:0:1"};
    QTest::newRow("down the first column") << 4 << 2 << QStringList{"2:0:3", "2:0:4"};
    QTest::newRow("top of the second column") << 11 << 1 << QStringList{"2:1:0"};
    QTest::newRow("over a column's end") << 20 << 2 << QStringList{"2:1:9", "2:2:0"};
    QTest::newRow("last label, then a full sheet")
        << 30 << 3 << QStringList{"2:2:9", "3:0:0", "3:0:1"};
    QTest::newRow("beyond the sheet taken as its last label") << 31 << 1 << QStringList{"2:2:9"};
    QTest::newRow("below 1 taken as 1") << 0 << 1 << QStringList{"2:0:0"};
}

void TestLabelPrint::startsAtTheChosenPosition()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QStringList, places);
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    const LabelStock stock = avery5160();
    QCOMPARE(
        labelprint::print(printer, stock, kSmall, listOf(members(count)), prompter, first).outcome,
        labelprint::Outcome::Printed);
    QCOMPARE(labelPlaces(printer, stock), places);
    // The job ends on the page of its last label.
    QCOMPARE(printer.pageCount(), places.last().section(u':', 0, 0).toInt());
}

void TestLabelPrint::askingForTheFirstPosition_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    // A cancelled answer reads as 0 through value_or, the same as a refused one, so refused tells
    // the two apart.
    QTest::addColumn<int>("position"); // 0: none
    QTest::addColumn<bool>("refused");
    QTest::newRow("first") << std::optional<QString>("1") << 1 << false;
    QTest::newRow("blanks around") << std::optional<QString>(" 12 ") << 12 << false;
    QTest::newRow("last of the sheet") << std::optional<QString>("30") << 30 << false;
    QTest::newRow("beyond the sheet") << std::optional<QString>("31") << 0 << true;
    QTest::newRow("zero") << std::optional<QString>("0") << 0 << true;
    QTest::newRow("negative") << std::optional<QString>("-3") << 0 << true;
    QTest::newRow("decimal") << std::optional<QString>("1.5") << 0 << true;
    QTest::newRow("text") << std::optional<QString>("ten") << 0 << true;
    QTest::newRow("empty") << std::optional<QString>("") << 0 << true;
    // A number too long for an int is refused, not read as some position in range.
    QTest::newRow("too many digits") << std::optional<QString>("4294967297") << 0 << true;
    QTest::newRow("cancelled") << std::optional<QString>() << 0 << false;
}

void TestLabelPrint::askingForTheFirstPosition()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(int, position);
    QFETCH(bool, refused);
    ScriptedPrompter prompter;
    prompter.queueText(answer);
    const std::optional<int> asked = labelprint::askFirstPosition(avery5160(), prompter);
    QCOMPARE(asked.value_or(0), position);
    QCOMPARE(prompter.messages().first().text,
             QStringLiteral(
                 "Start on which label of the first sheet?  (1 to 30, counted down the columns)"));
    // A refused answer adds one message and is not asked again; cancelling adds none.
    QCOMPARE(prompter.messages().size(), refused ? 2 : 1);
    if (refused)
        QCOMPARE(prompter.lastMessage().text,
                 QStringLiteral("Please Enter a Label Position from 1 to 30"));
}

void TestLabelPrint::wholeJobCancelledByThePositionQuestion()
{
    TestProgram program;
    program.startUp();
    labelstore::ensureFile(program.dir());
    program.state().labelStock.name = QStringLiteral("Avery - 5161");
    program.prompter().queueText(std::nullopt);
    // The first run is cancelled at the question itself. In the second, 21 is beyond the 20 labels
    // of "Avery - 5161", and the job ends as Cancelled after one refusal.
    QCOMPARE(labelprint::printMailingLabels(program.ctx, kSmall), labelprint::Outcome::Cancelled);
    program.prompter().queueText(QStringLiteral("21"));
    QCOMPARE(labelprint::printMailingLabels(program.ctx, kSmall), labelprint::Outcome::Cancelled);
    QCOMPARE(program.prompter().lastMessage().text,
             QStringLiteral("Please Enter a Label Position from 1 to 20"));
    QVERIFY(program.printing().documents.isEmpty());
}

void TestLabelPrint::testPageOutlinesEveryLabel()
{
    RecordingPrinter printer;
    const LabelStock stock = avery5160();
    labelprint::printOutlines(printer, stock);
    QVERIFY(printer.ended());
    QCOMPARE(printer.pageCount(), 1);
    QList<RecordingPrinter::Item> boxes;
    for (const auto& item : printer.items()) {
        if (item.kind == RecordingPrinter::Item::Kind::Box)
            boxes.append(item);
    }
    QCOMPARE(boxes.size(), 30);
    const QList<RecordingPrinter::Item> numbers = printer.texts();
    QCOMPARE(numbers.size(), 30);
    // Position 12: second column, second row; its number inside its outline.
    const auto& box = boxes[11];
    QCOMPARE(box.x1, (0.1875 + 2.625 + 0.125) * 1440);
    QCOMPARE(box.y1, (0.5 + 1) * 1440);
    QCOMPARE(box.x2 - box.x1, 2.625 * 1440);
    QCOMPARE(box.y2 - box.y1, 1440.0);
    QCOMPARE(box.style, Printer::LineStyle::Solid);
    QCOMPARE(numbers[11].text, QStringLiteral("12"));
    QVERIFY(numbers[11].x1 > box.x1 && numbers[11].x2 < box.x2);
    QVERIFY(numbers[11].y1 > box.y1 && numbers[11].y2 < box.y2);
}

// A damaged LABELS.INI may promise a million columns and rows, or labels without width.
void TestLabelPrint::testPageOfADamagedStockStaysOnTheSheet()
{
    LabelStock stock = avery5160();
    stock.columns = 1000000;
    stock.rows = 1000000;
    RecordingPrinter huge;
    labelprint::printOutlines(huge, stock);
    // Columns start at 0.1875" in steps of 2.75" (4 within 8.5"), rows at 0.5" in steps of 1"
    // (11 within 11"); the numbers still count the full columns.
    QCOMPARE(huge.texts().size(), 4 * 11);
    // Positions are counted over the full million rows: column 3, row 10 gives 3 × 1000000 + 10 +
    // 1 = 3000011.
    QCOMPARE(huge.texts().last().text, QStringLiteral("3000011"));

    // Ten thousand a way of 0.0001" all begin on the sheet; no more than the drawing's hundred a
    // way are outlined.
    LabelStock tiny = stock;
    tiny.columns = tiny.rows = 10000;
    // With 100 drawn each way, the last is column 99, row 99: 99 × 10000 + 99 + 1.
    tiny.labelWidth = tiny.labelHeight = 0.0001f;
    tiny.columnSpacing = tiny.rowSpacing = 0;
    RecordingPrinter dense;
    labelprint::printOutlines(dense, tiny);
    QVERIFY(dense.ended());
    QCOMPARE(dense.texts().size(), 100 * 100);
    QCOMPARE(dense.texts().last().text, QString::number(99 * 10000 + 100));

    // With zero size and zero spacing only one label is numbered.
    stock.labelWidth = stock.columnSpacing = 0;
    stock.labelHeight = stock.rowSpacing = 0;
    RecordingPrinter flat;
    labelprint::printOutlines(flat, stock);
    QCOMPARE(flat.texts().size(), 1);
}

// Only a recording printer and a scripted prompter are used, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestLabelPrint)
#include "test_labelprint.moc"
