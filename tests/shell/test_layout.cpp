/*
 * Tests layout helpers without showing a widget. ControlRatios records a control's rectangle as
 * fractions of the inner area, rounded to four places and kept below 1, plus a font size scaled by
 * design height, and maps them back into any new size. windowsizes::ruleFor picks a per-form rule
 * that onResize applies to a requested size in twips, deciding whether to snap, keep or raise it
 * and whether to save it. Saved sizes are written and parsed as "height, width" text.
 */
#include "shell/layoutratios.h"
#include "shell/windowsizes.h"

#include <QTest>

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ratios_data()
    {
        QTest::addColumn<double>("part");
        QTest::addColumn<double>("whole");
        QTest::addColumn<double>("ratio");
        // 1/3 rounds to 0.3333; a part as wide or wider than the whole is held at 0.9999;
        // 499.96/500 is 0.99992 and rounds to that cap; negative offsets stay negative; a zero
        // whole gives 0 instead of dividing by zero.
        QTest::newRow("rounded to four places") << 1.0 << 3.0 << 0.3333;
        QTest::newRow("full width capped") << 500.0 << 500.0 << 0.9999;
        QTest::newRow("wider than the window capped") << 700.0 << 500.0 << 0.9999;
        QTest::newRow("just below the cap") << 499.96 << 500.0 << 0.9999;
        QTest::newRow("zero") << 0.0 << 500.0 << 0.0;
        QTest::newRow("outside to the left kept negative") << -10.0 << 500.0 << -0.02;
        QTest::newRow("no inner area") << 10.0 << 0.0 << 0.0;
    }
    void ratios()
    {
        QFETCH(double, part);
        QFETCH(double, whole);
        QFETCH(double, ratio);
        QCOMPARE(ControlRatios::ratio(part, whole), ratio);
    }

    void doublingWidthDoublesLeftAndWidthFontFollowsHeight()
    {
        const QSizeF inner(400, 300);
        // Recorded in a 400 by 300 area: left 40/400 = 0.1 becomes 80 in an 800-wide area and
        // width 100/400 = 0.25 becomes 200; top and height follow only the height, which is
        // unchanged.
        const ControlRatios r = ControlRatios::record(QRectF(40, 30, 100, 60), 8.25, inner, 4500);
        const QRectF wide = r.geometryIn(QSizeF(800, 300));
        QCOMPARE(wide.left(), 80.0);
        QCOMPARE(wide.width(), 200.0);
        QCOMPARE(wide.top(), 30.0);
        QCOMPARE(wide.height(), 60.0);
        // fontPointsFor multiplies the stored font ratio by the height, so doubling the height
        // from 4500 to 9000 doubles the points.
        QCOMPARE(r.fontPointsFor(4500), r.font * 4500);
        QCOMPARE(r.fontPointsFor(9000), 2 * r.font * 4500);
        // A control filling the width records the capped 0.9999, giving 999.9 in a 1000-wide area;
        // a font size of 0 records no font.
        const ControlRatios noFont = ControlRatios::record(QRectF(0, 0, 400, 10), 0, inner, 4500);
        QCOMPARE(noFont.width, 0.9999);
        QVERIFY(!noFont.hasFont());
        QCOMPARE(noFont.geometryIn(QSizeF(1000, 300)).width(), 999.9);
    }

    void resizeRules_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("newHeight");
        QTest::addColumn<int>("newWidth");
        QTest::addColumn<bool>("apply");
        // Columns are form, allow, minimized, requested height and width, expected height and
        // width, and whether proportions are applied and the size saved. Rodeo snaps to 6570 by
        // 7470 when allow is off and is raised to at least that when on; larger sizes stand. A
        // minimized window is left as requested.
        QTest::newRow("office off snaps")
            << "Rodeo" << false << false << 9000 << 9000 << 6570 << 7470 << false;
        QTest::newRow("office minimum")
            << "Rodeo" << true << false << 3000 << 4000 << 6570 << 7470 << true;
        QTest::newRow("office larger kept")
            << "Rodeo" << true << false << 8000 << 9000 << 8000 << 9000 << true;
        QTest::newRow("minimised ignored")
            << "Rodeo" << false << true << 10 << 10 << 10 << 10 << false;
        QTest::newRow("member records off")
            << "MemInfo" << false << false << 100 << 100 << 7065 << 7470 << false;
        QTest::newRow("member records minimum")
            << "MemInfo" << true << false << 100 << 8000 << 7065 << 8730 << true;
        // CheckIn enforces only a width floor: 7436 is kept, 7000 is widened to 7440, and the
        // height stays.
        QTest::newRow("check-in wide enough")
            << "CheckIn" << true << false << 7000 << 7436 << 7000 << 7436 << true;
        QTest::newRow("check-in too narrow")
            << "CheckIn" << true << false << 7000 << 7000 << 7000 << 7440 << true;
        // TREvnt returns its fixed size even when allowed, Handicap never changes, and Copies
        // applies proportions even with allow off.
        QTest::newRow("event window always fixed")
            << "TREvnt" << true << false << 100 << 100 << 3930 << 7575 << false;
        QTest::newRow("handicap untouched")
            << "Handicap" << true << false << 100 << 100 << 100 << 100 << false;
        QTest::newRow("copies free")
            << "Copies" << false << false << 100 << 100 << 100 << 100 << true;
    }
    void resizeRules()
    {
        QFETCH(QString, form);
        QFETCH(bool, allow);
        QFETCH(bool, minimized);
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(int, newHeight);
        QFETCH(int, newWidth);
        QFETCH(bool, apply);
        const ResizeOutcome out =
            windowsizes::onResize(windowsizes::ruleFor(form), allow, minimized, height, width);
        QCOMPARE(out.heightTw, newHeight);
        QCOMPARE(out.widthTw, newWidth);
        // setSize is expected exactly when the outcome differs from the request, and saveSize
        // always matches applyProportions.
        QCOMPARE(out.setSize, newHeight != height || newWidth != width);
        QCOMPARE(out.applyProportions, apply);
        QCOMPARE(out.saveSize, apply);
    }

    void entries()
    {
        // entryText puts a space before each number; parseEntry accepts the text with or without
        // that space and fails on an empty string.
        QCOMPARE(windowsizes::entryText(6570, 7470), QStringLiteral(" 6570, 7470"));
        int h = 0;
        int w = 0;
        QVERIFY(windowsizes::parseEntry(QStringLiteral("6570, 7470"), h, w));
        QCOMPARE(h, 6570);
        QCOMPARE(w, 7470);
        QVERIFY(windowsizes::parseEntry(QStringLiteral(" 100, 200"), h, w));
        QCOMPARE(w, 200);
        QVERIFY(!windowsizes::parseEntry(QString(), h, w));
        // A lowercase form name still finds the rule whose entry is "Change".
        QCOMPARE(windowsizes::ruleFor(QStringLiteral("change")).entry, QStringLiteral("Change"));
    }
};

QTEST_GUILESS_MAIN(TestLayout)
#include "test_layout.moc"
