/*
 * Prints results onto a RecordingPrinter, which keeps each text, line and box together with its
 * page, position in twips, font and line style. The tests then check the layout: page breaks, the
 * heading, column positions, font size fallback and the shortening of long team names. The helpers
 * build identical team rows and pick out items by column start or by kind, so each test can assert
 * on one column or one page.
 */
#include "results/resultsprint.h"

#include <QTest>

namespace {

using Item = RecordingPrinter::Item;

// Every row gets the same time 7.5, penalty 5, handicap -0.0 and total 12.5. Only team 1 has a
// prize, so any prize printed must be its prize.
ResultRows teams(int count)
{
    ResultRows rows;
    for (int i = 1; i <= count; ++i) {
        ResultRow row;
        row.team = QStringLiteral(" %1").arg(i);
        row.ropingTeam = QStringLiteral("HEADER %1 & HEELER %1").arg(i);
        row.time = QStringLiteral("7.5");
        row.penalty = QStringLiteral("5");
        row.handicap = QStringLiteral("-0.0");
        row.total = QStringLiteral(" 12.5");
        row.prize = i == 1 ? QStringLiteral("$500.00") : QString();
        rows.append(row);
    }
    return rows;
}

// Matches x1 exactly, so only items that start at that column are returned, in the order they were
// printed.
QList<Item> textsAt(const RecordingPrinter& printer, double x, int page)
{
    QList<Item> out;
    for (const Item& item : printer.texts()) {
        if (item.x1 == x && item.page == page)
            out.append(item);
    }
    return out;
}

// The style defaults to Solid, so a call without a style counts only solid items.
int count(const RecordingPrinter& printer, Item::Kind kind, int page,
          Printer::LineStyle style = Printer::LineStyle::Solid)
{
    int n = 0;
    for (const Item& item : printer.items()) {
        if (item.kind == kind && item.page == page && item.style == style)
            ++n;
    }
    return n;
}

} // namespace

class TestResultsPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fortyTeamsOnTwoPages()
    {
        RecordingPrinter printer;
        resultsprint::print(printer, QStringLiteral("Spring Jackpot"),
                            QStringLiteral("#  8  Roping"), teams(40));
        QVERIFY(printer.ended());
        QCOMPARE(printer.pageCount(), 2);
        const QList<Item> first = textsAt(printer, 820, 1);
        const QList<Item> second = textsAt(printer, 820, 2);
        // The 40 teams split into 33 on the first page and 7 on the second. Rows start at y 3070
        // and step 360, so the 33rd row sits at 3070 + 32 × 360 = 14590.
        QCOMPARE(first.size(), 33);
        QCOMPARE(second.size(), 7);
        QCOMPARE(first[0].text, QStringLiteral(" 1"));
        QCOMPARE(first[0].y1, 3070.0);
        QCOMPARE(first[1].y1, 3430.0);
        QCOMPARE(first[32].y1, 3070.0 + 32 * 360);
        QCOMPARE(second[0].text, QStringLiteral(" 34"));
        QCOMPARE(second[0].y1, 3070.0);
        QCOMPARE(first[0].font.name, QStringLiteral("Courier New"));
        QCOMPARE(first[0].font.size, 12.0);
        // Dotted rules under every line but the 33rd of a page.
        QCOMPARE(count(printer, Item::Kind::Line, 1, Printer::LineStyle::Dot), 32);
        // All seven rows of page two get a dotted rule, since none of them is the 33rd row.
        QCOMPARE(count(printer, Item::Kind::Line, 2, Printer::LineStyle::Dot), 7);
        // Each page has the whole head: frame, heading rule and six column rules.
        for (int page = 1; page <= 2; ++page) {
            QCOMPARE(count(printer, Item::Kind::Box, page), 1);
            QCOMPARE(count(printer, Item::Kind::Line, page), 7);
            QCOMPARE(textsAt(printer, 7290, page).first().text, QStringLiteral("Time"));
            QCOMPARE(textsAt(printer, 10190, page).first().text, QStringLiteral("PRIZE"));
            QCOMPARE(textsAt(printer, 945, page).first().font.size, 16.0);
        }
        // The one prize stands against the frame; teams without a prize print nothing there.
        QList<Item> prizes;
        for (const Item& item : printer.texts()) {
            // Items at or right of x 10080, from the first row down, are taken as the prize
            // column.
            if (item.page == 1 && item.x1 >= 10080 && item.y1 >= 3070)
                prizes.append(item);
        }
        QCOMPARE(prizes.size(), 1);
        QCOMPARE(prizes[0].text, QStringLiteral("$500.00"));
        // The prize's right edge is 45 twips inside the frame's right side at 720 + 10602 = 11322.
        QCOMPARE(prizes[0].x2, 720.0 + 10602 - 45);
        QCOMPARE(prizes[0].y1, 3070.0);
    }

    // Totals and prizes stand against the right rule of their column; a value too wide for its
    // column at 12 pt is printed smaller, centred on the line, and never crosses a rule.
    void valuesStayInsideTheirColumns_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("prize");
        QTest::addColumn<QString>("time");
        QTest::newRow("short") << " 8.4"
                               << "$500.00"
                               << "7.9";
        QTest::newRow("over ten, a thousand") << " 11.2"
                                              << "$1,000.00"
                                              << "7.2";
        QTest::newRow("widest") << " 999.9"
                                << "$99,999.99"
                                << "123.45";
        QTest::newRow("negative") << " -1.5"
                                  << "$0.01"
                                  << "0";
    }
    void valuesStayInsideTheirColumns()
    {
        QFETCH(QString, total);
        QFETCH(QString, prize);
        QFETCH(QString, time);
        ResultRows rows = teams(1);
        rows[0].total = total;
        rows[0].prize = prize;
        rows[0].time = time;
        RecordingPrinter printer;
        resultsprint::print(printer, QStringLiteral("E"), QStringLiteral("R"), rows);
        auto printed = [&](const QString& text) {
            for (const Item& item : printer.texts()) {
                if (item.text == text && item.y1 >= 3000)
                    return item;
            }
            return Item{};
        };
        struct Expect {
            QString text;
            double left, right;
        };
        // Each value must lie strictly between its column's left and right bounds; the prize
        // column's right bound is the frame edge, 11322.
        const Expect expected[] = {{time, 7200, 7920},
                                   {QStringLiteral("5"), 7920, 8640},
                                   {QStringLiteral("-0.0"), 8640, 9360},
                                   {total.trimmed(), 9360, 10080},
                                   {prize, 10080, 720 + 10602}};
        for (const Expect& e : expected) {
            const Item item = printed(e.text);
            QVERIFY2(item.text == e.text, qPrintable(e.text));
            QVERIFY2(item.x1 > e.left && item.x2 < e.right, qPrintable(e.text));
            QVERIFY(item.font.size <= 12);
            // Smaller text sits in the middle of the 12 pt line.
            QCOMPARE((item.y1 + item.y2) / 2, 3070 + 12 * 24.0 / 2);
        }
        // The right-aligned values end at the same place whatever their length.
        QCOMPARE(printed(total.trimmed()).x2, 10080.0 - 45);
        QCOMPARE(printed(prize).x2, 720.0 + 10602 - 45);
    }

    void headCentredAndSized()
    {
        RecordingPrinter printer;
        resultsprint::print(printer, QStringLiteral("Spring Jackpot"),
                            QStringLiteral("Open Roping"), teams(1));
        const QList<Item> texts = printer.texts();
        const Item name = texts[0];
        QCOMPARE(name.text, QStringLiteral("Spring Jackpot"));
        QCOMPARE(name.font.size, 24.0);
        // The event name starts at y 720 and is centred on x 6120.
        QCOMPARE(name.y1, 720.0);
        QCOMPARE((name.x1 + name.x2) / 2, 6120.0);
        const Item roping = texts[1];
        QCOMPARE(roping.font.size, 18.0);
        QCOMPARE(roping.y1, name.y2 + 360);
        // The third item printed is the frame box, 10602 wide and 12340 tall, with its corner at
        // (720, 2520).
        QCOMPARE(printer.items()[2].kind, Item::Kind::Box);
        QCOMPARE(printer.items()[2].x1, 720.0);
        QCOMPARE(printer.items()[2].y1, 2520.0);
        QCOMPARE(printer.items()[2].x2, 720.0 + 10602);
        QCOMPARE(printer.items()[2].y2, 2520.0 + 12340);

        // A name too wide at 24 pt falls back to 18 pt.
        RecordingPrinter wide;
        // Fifty W's are too wide at 24 pt, so the name drops to 18 pt.
        resultsprint::print(wide, QString(50, u'W'), QStringLiteral("#  8  Roping"), teams(1));
        QCOMPARE(wide.texts()[0].font.size, 18.0);
    }

    void longTeamShortened()
    {
        RecordingPrinter printer;
        ResultRows rows = teams(1);
        rows[0].ropingTeam = QStringLiteral("BARTHOLOMEW MAXIMILIAN HENDERSON & CHRISTOPHER "
                                            "ALEXANDER WORTHINGTON");
        resultsprint::print(printer, QStringLiteral("E"), QStringLiteral("R"), rows);
        // Team names are printed from x 2100. The long name is cut to a prefix at most 5140 wide,
        // ending before the Time heading at 7290.
        const Item team = textsAt(printer, 2100, 1).first();
        QVERIFY(team.x2 - team.x1 <= 5140);
        QVERIFY(team.x2 < 7290);
        QVERIFY(rows[0].ropingTeam.startsWith(team.text));
        QVERIFY(team.text.size() < rows[0].ropingTeam.size());
    }
};

// Runs without a GUI application, as these tests make no widgets.
QTEST_GUILESS_MAIN(TestResultsPrint)
#include "test_resultsprint.moc"
