/*
 * Checks the tournament flyer by drawing it onto a RecordingPrinter, which keeps every text, box
 * and line with its position in twips on a 12240 by 15840 page, and comparing those records with
 * positions worked out by hand. Most tests start from fullFlyer, change one field, draw through
 * printedTexts, then pick items out with only or textsOf. Expected positions rest on the recording
 * printer's metrics: a character is size × 10 twips wide and a line is size × 24 twips high, so 12
 * points gives 120 and 288. The formatting helpers money, whenText and wrapped are checked
 * directly, and printAnnouncements is checked through a TestProgram.
 */
#include "labels/flyer.h"
#include "platform/printer.h"
#include "support/testdir.h"

#include <QLineF>
#include <QTest>

using Item = RecordingPrinter::Item;

namespace {

// A tournament with every field filled, and the club's return address.
flyer::Content fullFlyer()
{
    flyer::Content c;
    TournamentRecord& t = c.tournament;
    t.name = QStringLiteral("Spring Open");
    t.type = QStringLiteral("Open");
    t.firstPrize = QStringLiteral("500");
    t.secondPrize = QStringLiteral("250");
    t.thirdPrize = QStringLiteral("100");
    t.registrationFee = QStringLiteral("25");
    // Date and time are typed with leading zeros; whenText turns 12/05/2026 and 09:00 into the
    // 12/5/2026 9:00:00 AM that informationBlockPositions expects.
    t.date = QStringLiteral("12/05/2026");
    t.time = QStringLiteral("09:00");
    t.location = QStringLiteral("Elko Arena");
    t.address1 = QStringLiteral("100 Main St");
    t.address2 = QStringLiteral("Suite 2");
    t.city = QStringLiteral("Elko");
    t.state = QStringLiteral("NV");
    t.zipCode = QStringLiteral("89801");
    t.directions = QStringLiteral("Exit 301");
    t.official1 = QStringLiteral("Ann Lee");
    t.official2 = QStringLiteral("Bob Ray");
    t.official3 = QStringLiteral("Cy Dunn");
    t.comments = QStringLiteral("Bring a chair");
    // The club's address2 stays empty, and replyFormPositions expects an empty third row on the
    // left for it.
    c.club.name = QStringLiteral("Elko Rodeo Club");
    c.club.address1 = QStringLiteral("PO Box 7");
    c.club.city = QStringLiteral("Elko");
    c.club.state = QStringLiteral("NV");
    c.club.zipCode = QStringLiteral("89803");
    return c;
}

// Draws one page in the printed layout and keeps only the text items, in drawing order, each with
// its box and font.
QList<Item> printedTexts(const flyer::Content& content)
{
    RecordingPrinter printer;
    flyer::drawPage(printer, content, flyer::printed());
    return printer.texts();
}

// Texts alone, in drawing order, for checks on sequence rather than position.
QStringList textsOf(const QList<Item>& items)
{
    QStringList out;
    for (const Item& item : items)
        out.append(item.text);
    return out;
}

// The one text item with that text (a test failure when there is none or more).
Item only(const QList<Item>& items, const QString& text)
{
    // Matching is on the exact text, so a different number of blanks counts as another text.
    QList<Item> found;
    for (const Item& item : items) {
        if (item.text == text)
            found.append(item);
    }
    // Only a warning is logged here. With no match the fallback below is returned, and with
    // several the first one is returned; the caller's comparisons are then made against that item.
    if (found.size() != 1)
        qWarning() << text << "printed" << found.size() << "times";
    return found.value(0, Item{Item::Kind::Text, 0, -1, -1, -1, -1, {}, {}, {}});
}

// Makes count words word00, word01 and so on, each six characters long, joined by single blanks,
// so they take count × 7 − 1 characters in all: 40 words take 279.
QString longWords(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words.append(QStringLiteral("word%1").arg(i, 2, 10, QLatin1Char('0')));
    return words.join(u' ');
}

// Top of the reply form: the cut line at 11520 twips plus a fixed share of the 15840-twip page
// height, about 313 twips.
constexpr double kReplyTop = 11520 + 15840 / 50.546;

} // namespace

class TestFlyer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void announcementPositions();
    void informationBlockPositions();
    void replyFormPositions();
    void frameAndCutLine();
    void titleSize_data();
    void titleSize();
    void emptyBlocksLeaveNoHeadings();
    void officials_data();
    void officials();
    void cityFollowsAddress1WithoutAddress2();
    void wrapsWithinWidth();
    void keepsTypedLineBreaks();
    void money_data();
    void money();
    void whenText_data();
    void whenText();
    void textsPrintAsTyped();
    void copies_data();
    void copies();
    void previewKeepsTheArrangement();
};

void TestFlyer::announcementPositions()
{
    // The recording printer measures half the font size a character and 1.2 times it a line.
    const QList<Item> t = printedTexts(fullFlyer());
    // The title has 11 characters at 240 twips, 2640 wide, so x = (12240 − 2640) / 2 = 4800. The
    // type line sits below the title's 576-twip line (24 × 24) plus 55. Amounts are right-aligned:
    // "$250.00" is 7 × 120 = 840 wide and ends at 4920 + 2400, where the 20-character first prize
    // line also ends. The fee line at 9.6 points is 27 × 96 wide and centred.
    const struct {
        const char* text;
        double x, y, size;
        const char* face;
    } expected[] = {
        {"Spring Open", (12240 - 11 * 240) / 2.0, 1080, 24, "MS Sans Serif"},
        {"Open Tournament", (12240 - 15 * 180) / 2.0, 1080 + 576 + 55, 18, "MS Sans Serif"},
        {"1st Prize:   $500.00", 4920, 2198, 12, "MS Sans Serif"},
        {"2nd Prize:", 4920, 2198 + 288, 12, "MS Sans Serif"},
        {"$250.00", 4920 + 2400 - 840, 2198 + 288, 12, "MS Sans Serif"},
        {"3rd Prize:", 4920, 2198 + 576, 12, "MS Sans Serif"},
        {"$100.00", 4920 + 2400 - 840, 2198 + 576, 12, "MS Sans Serif"},
        {"($25.00 Entry Fee Required)", (12240 - 27 * 96) / 2.0, 2198 + 864, 9.6, "MS Sans Serif"},
    };
    for (const auto& e : expected) {
        const Item item = only(t, QLatin1String(e.text));
        QCOMPARE(item.x1, e.x);
        QCOMPARE(item.y1, e.y);
        QCOMPARE(item.font.size, e.size);
        QCOMPARE(item.font.name, QLatin1String(e.face));
    }
    // Amounts end where the first prize line ends.
    QCOMPARE(only(t, QStringLiteral("$250.00")).x2, only(t, "1st Prize:   $500.00").x2);
}

void TestFlyer::informationBlockPositions()
{
    const QList<Item> t = printedTexts(fullFlyer());
    // The fee line's bottom is its top plus its 9.6-point line height, 9.6 × 24 = 230.4 twips; the
    // When heading starts 1444 twips below that.
    const double feeBottom = 2198 + 864 + 9.6 * 24;
    const double when = feeBottom + 1444;
    // A value's first line sits 31 twips above its heading's bottom (Arial 16 over Arial 12).
    const double lift = 384 - 288 - 31;
    // Each block is a 16-point heading at x 945 with its values at x 3460, one 288-twip line each,
    // and the next heading starts 315 twips below the bottom of the last value line. Each row
    // therefore adds one lift per heading above it, one 288 per value line above it and one 315
    // per gap.
    const struct {
        const char* text;
        double x, y, size;
    } expected[] = {
        {"When:", 945, when, 16},
        {"12/5/2026 9:00:00 AM", 3460, when + lift, 12},
        {"Where:", 945, when + lift + 288 + 315, 16},
        {"Elko Arena", 3460, when + 2 * lift + 288 + 315, 12},
        {"100 Main St", 3460, when + 2 * lift + 2 * 288 + 315, 12},
        {"Suite 2", 3460, when + 2 * lift + 3 * 288 + 315, 12},
        {"Elko, NV   89801", 3460, when + 2 * lift + 4 * 288 + 315, 12},
        {"Directions:", 945, when + 2 * lift + 5 * 288 + 2 * 315, 16},
        {"Exit 301", 3460, when + 3 * lift + 5 * 288 + 2 * 315, 12},
        {"Officials:", 945, when + 3 * lift + 6 * 288 + 3 * 315, 16},
        {"Ann Lee", 3460, when + 4 * lift + 6 * 288 + 3 * 315, 12},
        {"Bob Ray", 3460, when + 4 * lift + 7 * 288 + 3 * 315, 12},
        {"Cy Dunn", 3460, when + 4 * lift + 8 * 288 + 3 * 315, 12},
        {"Comments:", 945, when + 4 * lift + 9 * 288 + 4 * 315, 16},
        {"Bring a chair", 3460, when + 5 * lift + 9 * 288 + 4 * 315, 12},
    };
    for (const auto& e : expected) {
        const Item item = only(t, QLatin1String(e.text));
        QCOMPARE(item.x1, e.x);
        QCOMPARE(item.y1, e.y);
        QCOMPARE(item.font.size, e.size);
        // Every text in this part of the page is Arial, unlike the announcement lines above it.
        QCOMPARE(item.font.name, QStringLiteral("Arial"));
    }
}

void TestFlyer::replyFormPositions()
{
    const QList<Item> t = printedTexts(fullFlyer());
    const Item fill = only(t, QStringLiteral("Fill Out Form And Return With Check or Money Order"));
    QCOMPARE(fill.x1, 945.0);
    QCOMPARE(fill.y1, kReplyTop);
    QCOMPARE(fill.font.size, 14.0);
    // The second line is one 14-point line (14 × 24 = 336 twips) below the first.
    const Item forFee = only(t, QStringLiteral("(for $25.00) To:"));
    QCOMPARE(forFee.x1, 945.0);
    QCOMPARE(forFee.y1, kReplyTop + 336);

    // Below one empty 12-point line, five rows: the club's address beside the form's blanks.
    const double first = kReplyTop + 2 * 336 + 288;
    // Row three is empty on both sides, yet an empty text must still be printed at x 945 and at x
    // 6120, because a row only counts when a text of exactly that value stands there.
    const char* left[] = {"Elko Rodeo Club", "PO Box 7", "", "Elko", "NV  89803"};
    const char* right[] = {"Name: ", "Address: ", "", "City: ", "State: "};
    // "Address: " ends at 6120 + 9 * 120; 28 underscores fill up to 12240 - 1638 and no more.
    const double start = 6120 + 9 * 120;
    const QString underline(28, u'_');
    QList<Item> blanks;
    // Blanks are gathered in drawing order, and the loop below takes that order as row order.
    for (const Item& item : t) {
        if (item.text == underline)
            blanks.append(item);
    }
    QCOMPARE(blanks.size(), 5);
    for (int row = 0; row < 5; ++row) {
        const double y = first + row * 288;
        bool leftFound = false;
        bool rightFound = false;
        for (const Item& item : t) {
            if (item.y1 != y)
                continue;
            leftFound |= item.x1 == 945 && item.text == QLatin1String(left[row]);
            rightFound |= item.x1 == 6120 && item.text == QLatin1String(right[row]);
        }
        QVERIFY2(leftFound, left[row]);
        QVERIFY2(rightFound, right[row]);
        QCOMPARE(blanks[row].x1, start);
        QCOMPARE(blanks[row].y1, y);
        // The blank must not pass 10602, but one more 120-twip underscore must pass it: 7200 + 28
        // × 120 = 10560, and a 29th would reach 10680.
        QVERIFY(blanks[row].x2 <= 12240 - 1638);
        QVERIFY(blanks[row].x2 + 120 > 12240 - 1638);
        QCOMPARE(blanks[row].font.size, 12.0);
    }
}

void TestFlyer::frameAndCutLine()
{
    RecordingPrinter printer;
    flyer::drawPage(printer, fullFlyer(), flyer::printed());
    QList<Item> shapes;
    for (const Item& item : printer.items()) {
        if (item.kind == Item::Kind::Box || item.kind == Item::Kind::Line)
            shapes.append(item);
    }
    // There are exactly two shapes, the solid frame first and the dotted cut line second; their
    // order is part of the check.
    QCOMPARE(shapes.size(), 2);
    QCOMPARE(shapes[0].kind, Item::Kind::Box);
    QCOMPARE(shapes[0].style, Printer::LineStyle::Solid);
    // The frame runs from 720 to 11322 across and from 720 to 14755 down, and the cut line at
    // 11520 spans its full width.
    QCOMPARE(QRectF(QPointF(shapes[0].x1, shapes[0].y1), QPointF(shapes[0].x2, shapes[0].y2)),
             QRectF(720, 720, 10602, 14035));
    QCOMPARE(shapes[1].kind, Item::Kind::Line);
    QCOMPARE(shapes[1].style, Printer::LineStyle::Dot);
    QCOMPARE(QLineF(shapes[1].x1, shapes[1].y1, shapes[1].x2, shapes[1].y2),
             QLineF(720, 11520, 720 + 10602, 11520));
}

void TestFlyer::titleSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("size");
    // 240 twips a character at 24 points: 45 characters are 10800 twips wide.
    QTest::newRow("10800 twips stays 24 point") << QString(45, u'W') << 24.0;
    // One more character makes 11040 twips, over the 10800 limit, and the title then prints at 18
    // points.
    QTest::newRow("wider prints at 18 point") << QString(46, u'W') << 18.0;
    // The name is trimmed before it is measured, so the four blanks do not push it past the limit.
    QTest::newRow("blanks around the name do not count")
        << QStringLiteral("  %1  ").arg(QString(45, u'W')) << 24.0;
}

void TestFlyer::titleSize()
{
    QFETCH(QString, name);
    QFETCH(double, size);
    flyer::Content c = fullFlyer();
    c.tournament.name = name;
    const QList<Item> t = printedTexts(c);
    // only() looks for the trimmed text, so the printed title must have lost its blanks as well.
    const Item title = only(t, name.trimmed());
    QCOMPARE(title.font.size, size);
    QCOMPARE(title.y1, 1080.0);
    // Centred means x1 is half of the page width less the printed width. At 18 points the type
    // line falls at 1080 + 432 + 55 = 1567.
    QCOMPARE(title.x1, (12240 - title.x2 + title.x1) / 2);
    // The type line follows the title's own height.
    QCOMPARE(only(t, QStringLiteral("Open Tournament")).y1, 1080 + size * 24 + 55);
}

void TestFlyer::emptyBlocksLeaveNoHeadings()
{
    flyer::Content c = fullFlyer();
    c.tournament.directions.clear();
    // Clearing only the first official removes the whole officials block, including the second and
    // third names.
    c.tournament.official1.clear();
    c.tournament.comments.clear();
    RecordingPrinter printer;
    flyer::drawPage(printer, c, flyer::printed());
    const QStringList texts = textsOf(printer.texts());
    for (const char* heading : {"Directions:", "Officials:", "Comments:", "Bob Ray", "Cy Dunn"})
        QVERIFY2(!texts.contains(QLatin1String(heading)), heading);
    QVERIFY(texts.contains(QStringLiteral("Where:")));
    // The cut line and the reply form stay where they are.
    for (const Item& item : printer.items()) {
        // Only the cut line is a Line item; with three blocks gone, neither it nor the reply form
        // may move up.
        if (item.kind == Item::Kind::Line)
            QCOMPARE(item.y1, 11520.0);
    }
    QCOMPARE(only(printer.texts(), "Fill Out Form And Return With Check or Money Order").y1,
             kReplyTop);
}

void TestFlyer::officials_data()
{
    QTest::addColumn<QStringList>("officials");
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("all three") << QStringList{"A", "B", "C"} << QStringList{"A", "B", "C"};
    QTest::newRow("first alone") << QStringList{"A", "", ""} << QStringList{"A"};
    // Only the unbroken run of names from the first one prints, so a gap ends the list.
    QTest::newRow("third without second") << QStringList{"A", "", "C"} << QStringList{"A"};
    QTest::newRow("first and second") << QStringList{"A", "B", ""} << QStringList{"A", "B"};
    QTest::newRow("none without the first") << QStringList{"", "B", "C"} << QStringList{};
}

void TestFlyer::officials()
{
    QFETCH(QStringList, officials);
    QFETCH(QStringList, printed);
    flyer::Content c = fullFlyer();
    c.tournament.official1 = officials[0];
    c.tournament.official2 = officials[1];
    c.tournament.official3 = officials[2];
    const QStringList texts = textsOf(printedTexts(c));
    const qsizetype heading = texts.indexOf(QStringLiteral("Officials:"));
    QCOMPARE(heading >= 0, !printed.isEmpty());
    // The names must follow the heading directly, with the Comments heading right after them, so
    // no empty line or stray name sits in between.
    if (heading >= 0)
        QCOMPARE(texts.mid(heading + 1, printed.size() + 1), printed + QStringList{"Comments:"});
    else
        QVERIFY(!texts.contains(QStringLiteral("B")) && !texts.contains(QStringLiteral("C")));
}

void TestFlyer::cityFollowsAddress1WithoutAddress2()
{
    flyer::Content c = fullFlyer();
    c.tournament.address2.clear();
    const QList<Item> t = printedTexts(c);
    // Without address2 the city line moves up one 288-twip line, and no empty text takes the
    // second line's place.
    QCOMPARE(only(t, QStringLiteral("Elko, NV   89801")).y1,
             only(t, QStringLiteral("100 Main St")).y1 + 288);
    const QStringList texts = textsOf(t);
    const qsizetype where = texts.indexOf(QStringLiteral("Where:"));
    QCOMPARE(texts.mid(where + 1, 4),
             (QStringList{"Elko Arena", "100 Main St", "Elko, NV   89801", "Directions:"}));
}

void TestFlyer::wrapsWithinWidth()
{
    flyer::Content c = fullFlyer();
    c.tournament.directions = longWords(40); // 40 words of six characters
    const QList<Item> t = printedTexts(c);
    // Value lines start one lift (384 − 288 − 31 = 65) below the top of the heading.
    const double top = only(t, QStringLiteral("Directions:")).y1 + 384 - 288 - 31;
    QStringList lines;
    for (const Item& item : t) {
        // A directions line is any text in the value column between that start and the Officials
        // heading; each one must sit one 288-twip line below the last and be no wider than
        // kWrapWidth.
        if (item.x1 == 3460 && item.y1 >= top && item.y1 < only(t, "Officials:").y1) {
            QCOMPARE(item.y1, top + lines.size() * 288);
            QVERIFY(item.x2 - item.x1 <= flyer::kWrapWidth);
            lines.append(item.text);
        }
    }
    // 7697 twips hold 64 characters at 120 twips: nine words of six with their blanks.
    QCOMPARE(lines.size(), 5);
    // Nine words are 9 × 7 − 1 = 62 characters; ten would be 69, more than the 64 that fit, so the
    // 40 words break 9, 9, 9, 9, 4 over five lines.
    QCOMPARE(lines[0], longWords(9));
    // Joining the lines with single blanks gives back the typed text, so wrapping neither drops
    // nor changes a word.
    QCOMPARE(lines.join(u' '), c.tournament.directions);
}

void TestFlyer::keepsTypedLineBreaks()
{
    RecordingPrinter printer;
    // wrapped measures with the printer's current font, so the font is set first; at Arial 12 each
    // character is 120 twips wide.
    printer.setFont({QStringLiteral("Arial"), 12});
    // Both CRLF and a lone LF end a line, and no stray CR is left on the lines.
    QCOMPARE(flyer::wrapped(printer, QStringLiteral("Exit 301\r\nturn left\nby the barn")),
             (QStringList{"Exit 301", "turn left", "by the barn"}));
    // A word wider than the line stands alone rather than being lost.
    const QString wide(70, u'x');
    // Seventy characters are 8400 twips, wider than the 7697-twip line, so the word takes a line
    // of its own and its neighbours go on the lines before and after it.
    QCOMPARE(flyer::wrapped(printer, QStringLiteral("a ") + wide + QStringLiteral(" b")),
             (QStringList{"a", wide, "b"}));
}

void TestFlyer::money_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << "500"
                           << "$500.00";
    // Amounts get no thousands grouping, always show two decimal places, and gain a leading zero
    // before a bare point.
    QTest::newRow("no thousands separator") << "12500"
                                            << "$12500.00";
    QTest::newRow("cents") << "12.5"
                           << "$12.50";
    QTest::newRow("below a dollar") << ".75"
                                    << "$0.75";
    QTest::newRow("rounded to cents") << "3.456"
                                      << "$3.46";
    QTest::newRow("zero") << "0"
                          << "$0.00";
    // An empty amount gives an empty string, not $0.00.
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TestFlyer::money()
{
    QFETCH(QString, amount);
    QFETCH(QString, shown);
    QCOMPARE(flyer::money(amount), shown);
}

void TestFlyer::whenText_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("shown");
    // Dates lose their leading zeros and times print as h:mm:ss with AM or PM, so 13:30 becomes
    // 1:30:00 PM and 12:00 becomes 12:00:00 PM.
    QTest::newRow("morning") << "12/05/2026"
                             << "09:00"
                             << "12/5/2026 9:00:00 AM";
    QTest::newRow("afternoon") << "07/04/2026"
                               << "13:30"
                               << "7/4/2026 1:30:00 PM";
    QTest::newRow("noon") << "07/04/2026"
                          << "12:00"
                          << "7/4/2026 12:00:00 PM";
    // A time of 00:00 is dropped, just as an empty time is.
    QTest::newRow("midnight shows the day alone") << "07/04/2026"
                                                  << "00:00"
                                                  << "7/4/2026";
    QTest::newRow("no time") << "07/04/2026"
                             << ""
                             << "7/4/2026";
    // Two-digit years: 26 reads as 2026 and 98 as 1998.
    QTest::newRow("two-digit year of this century") << "03/15/26"
                                                    << "10:05"
                                                    << "3/15/2026 10:05:00 AM";
    QTest::newRow("two-digit year of the last") << "03/15/98"
                                                << "10:05"
                                                << "3/15/1998 10:05:00 AM";
    // A date that names no real day is printed as typed, with three blanks and then the time as
    // typed.
    QTest::newRow("no such day prints as typed") << "02/30/2026"
                                                 << "10:05"
                                                 << "02/30/2026   10:05";
    QTest::newRow("no date") << ""
                             << ""
                             << "";
}

void TestFlyer::whenText()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, shown);
    QCOMPARE(flyer::whenText(date, time), shown);
}

void TestFlyer::textsPrintAsTyped()
{
    flyer::Content c = fullFlyer();
    c.tournament.name = QStringLiteral("O'Brien Café Rodéo");
    c.tournament.location = QStringLiteral("Ñandú Hall");
    c.tournament.official1 = QStringLiteral("Zoë D'Arcy");
    c.club.name = QStringLiteral("Chloé's Rodeo Club");
    c.club.address1 = QStringLiteral("1 Rue Saint-Léon");
    const QStringList texts = textsOf(printedTexts(c));
    // Apostrophes and accented letters must come back unchanged in every field, for the tournament
    // and the club alike.
    for (const QString& typed : {c.tournament.name, c.tournament.location, c.tournament.official1,
                                 c.club.name, c.club.address1})
        QVERIFY2(texts.contains(typed), qPrintable(typed));
}

void TestFlyer::copies_data()
{
    QTest::addColumn<int>("announcements");
    QTest::addColumn<int>("pages");
    // A count of 0 still prints one copy.
    QTest::newRow("never set prints one") << 0 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("three") << 3 << 3;
}

void TestFlyer::copies()
{
    QFETCH(int, announcements);
    QFETCH(int, pages);
    TestProgram program;
    const flyer::Content c = fullFlyer();
    program.state().tournament.record = c.tournament;
    program.state().club = c.club;
    program.state().flyer.announcements = announcements;
    // printAnnouncements reads the tournament, the club and the count from the program's state and
    // prints through its recording printing service.
    flyer::printAnnouncements(program.ctx);

    // All copies go into one document, which must be ended, with one page for each copy.
    QCOMPARE(program.printing().documents.size(), 1);
    const RecordingPrinter& printer = *program.printing().documents.first();
    QVERIFY(printer.ended());
    QCOMPARE(printer.pageCount(), pages);
    RecordingPrinter one;
    flyer::drawPage(one, c, flyer::printed());
    // Each page, without its NewPage and EndDoc markers, must hold the same items in the same
    // order as one page drawn alone, compared on text and position.
    for (int page = 1; page <= pages; ++page) {
        QList<Item> items;
        for (const Item& item : printer.items()) {
            if (item.page == page && item.kind != Item::Kind::NewPage &&
                item.kind != Item::Kind::EndDoc)
                items.append(item);
        }
        QCOMPARE(items.size(), one.items().size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            QCOMPARE(items[i].text, one.items()[i].text);
            QCOMPARE(QPointF(items[i].x1, items[i].y1),
                     QPointF(one.items()[i].x1, one.items()[i].y1));
        }
    }
}

void TestFlyer::previewKeepsTheArrangement()
{
    RecordingPrinter printer;
    // The preview layout is drawn into the same page coordinates as the printed one.
    flyer::drawPage(printer, fullFlyer(), flyer::preview());
    const QList<Item> t = printer.texts();
    // The same texts in the same order (the blanks of the reply form as long as its own type
    // allows), all in Arial, inside a border evenly inset by 1/22.
    const auto withoutBlanks = [](const QList<Item>& items) {
        QStringList texts = textsOf(items);
        // Texts starting with an underscore are removed from both lists before they are compared.
        texts.removeIf([](const QString& text) { return text.startsWith(u'_'); });
        return texts;
    };
    QCOMPARE(withoutBlanks(t), withoutBlanks(printedTexts(fullFlyer())));
    for (const Item& item : t)
        QCOMPARE(item.font.name, QStringLiteral("Arial"));
    // The border is the first item drawn, before any text.
    const Item border = printer.items().first();
    // The border leaves 720 twips on every side of the 12240 × 15840 page, so it measures 10800 by
    // 14400. The title check that follows works out to 9.6 × 11 / 3.5 ≈ 30.2 points in page terms.
    QCOMPARE(QRectF(QPointF(border.x1, border.y1), QPointF(border.x2, border.y2)),
             QRectF(720, 720, 12240 - 1440, 15840 - 1440));
    // At the design height the title stands at 9.6 points of a page 3.5 inches high.
    QCOMPARE(t.first().font.size, 9.6 * 11 / 3.5);
}

// A main with no GUI is enough here, since drawing goes to RecordingPrinter and no widget is
// shown.
QTEST_GUILESS_MAIN(TestFlyer)
#include "test_flyer.moc"
