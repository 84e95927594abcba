/*
 * Data-driven QTest cases pin down the widget-free rules behind the tournament schedule. They
 * cover which keystroke each field rule (Date, Time, Money) takes after the text already typed,
 * the refusal messages, and the ordered save checks measured against a fixed today. They also
 * cover derived database names and paths, fee display text, calendar parsing, the type list and
 * the record field table. Each `_data` slot fills rows under shared or local columns, and its
 * partner slot fetches one row and compares a single call's result. goodRecord and kToday give
 * every save row the same passing base, so only the fields a row changes can refuse it.
 */
#include "tournaments/schedulerules.h"

#include <QTest>

using keyrules::Rule;

// Registers TournamentRecord with the meta-type system so it can be a QTest column in
// saveChecksInOrder_data and a QFETCH target; addColumn<TournamentRecord> needs this.
Q_DECLARE_METATYPE(TournamentRecord)

namespace {

// A record that passes every save check on 05/26/2026.
TournamentRecord goodRecord()
{
    TournamentRecord r;
    // The name avoids the word "Tournament", the date lies after kToday, and location and city are
    // non-blank, so checkSave finds nothing; goodRecordsPass shows that the fields left empty here
    // are not required.
    r.name = QStringLiteral("Spring Open");
    r.date = QStringLiteral("06/20/2026");
    r.time = QStringLiteral("09:00");
    r.location = QStringLiteral("Civic Hall");
    r.city = QStringLiteral("Dayton");
    return r;
}

// Fixed "today" handed to checkSave so the future check does not depend on the clock: "05/25/2026"
// is refused as past, while "05/26/2026" itself passes.
const QDate kToday(2026, 5, 26);

} // namespace

class TestScheduleRules : public QObject {
    Q_OBJECT
private:
    // Columns of the key tables: the text already typed, the key, whether it is taken.
    static void keyColumns()
    {
        // Every key row reads (text before, one-character key, expected answer); the test slots
        // pass key.at(0), so each key string must hold exactly one character.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
    }

private Q_SLOTS:
    void dateKeys_data()
    {
        keyColumns();
        // The month's first digit may only be 0 or 1.
        QTest::newRow("month starts 0") << ""
                                        << "0" << true;
        QTest::newRow("month starts 1") << ""
                                        << "1" << true;
        QTest::newRow("month cannot start 2") << ""
                                              << "2" << false;
        // The second month digit depends on the first: after 0 any digit but 0 (no month 00),
        // after 1 only 0 to 2, so 13 is refused.
        QTest::newRow("0 then 0") << "0"
                                  << "0" << false;
        QTest::newRow("0 then 9") << "0"
                                  << "9" << true;
        QTest::newRow("1 then 2") << "1"
                                  << "2" << true;
        QTest::newRow("1 then 3") << "1"
                                  << "3" << false;
        // With two month digits typed only "/" is taken; a third digit is refused, not moved past
        // the slash.
        QTest::newRow("slash after month") << "12"
                                           << "/" << true;
        QTest::newRow("no digit after month") << "12"
                                              << "0" << false;
        // The day's first digit is 0 to 3; after 0 not 0, after 2 up to 9, after 3 only 0 or 1, so
        // day 32 is refused.
        QTest::newRow("day starts 3") << "12/"
                                      << "3" << true;
        QTest::newRow("day cannot start 4") << "12/"
                                            << "4" << false;
        QTest::newRow("0 then 0 in day") << "12/0"
                                         << "0" << false;
        QTest::newRow("0 then 1 in day") << "12/0"
                                         << "1" << true;
        QTest::newRow("2 then 9 in day") << "12/2"
                                         << "9" << true;
        QTest::newRow("3 then 1 in day") << "12/3"
                                         << "1" << true;
        QTest::newRow("3 then 2 in day") << "12/3"
                                         << "2" << false;
        QTest::newRow("slash after day") << "12/31"
                                         << "/" << true;
        QTest::newRow("no digit after day") << "12/31"
                                            << "2" << false;
        // The year must start with 19 or 20: the first digit is 1 or 2 and the second is fixed by
        // it (1 then 9, 2 then 0), so 18 and 21 are refused.
        QTest::newRow("year starts 1") << "12/31/"
                                       << "1" << true;
        QTest::newRow("year starts 2") << "12/31/"
                                       << "2" << true;
        QTest::newRow("year cannot start 3") << "12/31/"
                                             << "3" << false;
        QTest::newRow("19 only") << "12/31/1"
                                 << "9" << true;
        QTest::newRow("18 refused") << "12/31/1"
                                    << "8" << false;
        QTest::newRow("20 only") << "12/31/2"
                                 << "0" << true;
        QTest::newRow("21 refused") << "12/31/2"
                                    << "1" << false;
        // The last two year digits take any digit but no letter; once all ten characters
        // "MM/DD/YYYY" are typed every further key is refused.
        QTest::newRow("third year digit") << "12/31/20"
                                          << "7" << true;
        QTest::newRow("last year digit") << "12/31/202"
                                         << "6" << true;
        QTest::newRow("letter in year") << "12/31/202"
                                        << "x" << false;
        QTest::newRow("nothing after the year") << "12/31/2026"
                                                << "1" << false;
    }
    void dateKeys()
    {
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        // accepts asks whether the key may be appended to the text before it under the given rule.
        QCOMPARE(keyrules::accepts(Rule::Date, before, key.at(0)), accepted);
    }

    void timeKeys_data()
    {
        keyColumns();
        // The hour starts 0 to 2; after 2 only 0 to 3 (24 refused), after 0 or 1 any digit, so
        // unlike the date rule 00 is accepted.
        QTest::newRow("hour starts 0") << ""
                                       << "0" << true;
        QTest::newRow("hour starts 2") << ""
                                       << "2" << true;
        QTest::newRow("hour cannot start 3") << ""
                                             << "3" << false;
        QTest::newRow("2 then 3") << "2"
                                  << "3" << true;
        QTest::newRow("2 then 4") << "2"
                                  << "4" << false;
        QTest::newRow("1 then 9") << "1"
                                  << "9" << true;
        QTest::newRow("0 then 0") << "0"
                                  << "0" << true;
        // After two hour digits only ":" is taken; the minutes start 0 to 5 and end with any
        // digit, and "23:59" is full.
        QTest::newRow("colon after hour") << "23"
                                          << ":" << true;
        QTest::newRow("no digit after hour") << "23"
                                             << "5" << false;
        QTest::newRow("minutes start 5") << "23:"
                                         << "5" << true;
        QTest::newRow("minutes cannot start 6") << "23:"
                                                << "6" << false;
        QTest::newRow("last minute digit") << "23:5"
                                           << "9" << true;
        QTest::newRow("letter in minutes") << "23:5"
                                           << "a" << false;
        QTest::newRow("nothing after 23:59") << "23:59"
                                             << "0" << false;
    }
    void timeKeys()
    {
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        QCOMPARE(keyrules::accepts(Rule::Time, before, key.at(0)), accepted);
    }

    void moneyKeys_data()
    {
        keyColumns();
        // Money takes digits and one point only; comma, minus and dollar are refused, so no sign,
        // currency mark or thousands separator can be typed.
        QTest::newRow("digit") << ""
                               << "7" << true;
        QTest::newRow("first point") << "12"
                                     << "." << true;
        QTest::newRow("digits after the point") << "12."
                                                << "5" << true;
        QTest::newRow("second point") << "12.5"
                                      << "." << false;
        QTest::newRow("comma") << "12"
                               << "," << false;
        QTest::newRow("minus") << ""
                               << "-" << false;
        QTest::newRow("dollar") << ""
                                << "$" << false;
    }
    void moneyKeys()
    {
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        QCOMPARE(keyrules::accepts(Rule::Money, before, key.at(0)), accepted);
    }

    void pointTypedBeforeAnotherIsRefused()
    {
        // "5.25" with a point typed at the front would hold two points.
        QVERIFY(!keyrules::acceptsTyped(Rule::Money, QStringLiteral(".5.25"), 0, 1));
        // The same call on "15.25" passes, so the refusal comes from the second point and not from
        // the place typed; follows checks a complete value, and both "23:59" and the leap day
        // "02/29/2028" satisfy their rules.
        QVERIFY(keyrules::acceptsTyped(Rule::Money, QStringLiteral("15.25"), 0, 1));
        QVERIFY(keyrules::follows(Rule::Time, QStringLiteral("23:59")));
        QVERIFY(keyrules::follows(Rule::Date, QStringLiteral("02/29/2028")));
    }

    void refusalMessages()
    {
        // Only Date and Time have a message; Money and Digits return an empty string, which is why
        // the details window only beeps on money and zip refusals.
        QCOMPARE(schedulerules::refusalMessage(Rule::Date),
                 QStringLiteral("Tournament Date Must Be In The Format: MM/DD/YYYY"));
        QCOMPARE(schedulerules::refusalMessage(Rule::Time),
                 QStringLiteral("Tournament Time Must Be In The Format: HH:MM (00:00 thru 23:59)"));
        QCOMPARE(schedulerules::refusalMessage(Rule::Money), QString());
        QCOMPARE(schedulerules::refusalMessage(Rule::Digits), QString());
    }

    void saveChecksInOrder_data()
    {
        using F = schedulerules::Field;
        // The field is carried as int so the enum from the Field type can be compared in a plain
        // QTest column.
        QTest::addColumn<TournamentRecord>("record");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");

        // Each row breaks its own check and every later one: the earliest check answers.
        TournamentRecord r = goodRecord();
        // The record is changed cumulatively, so the answers fix the check order: name, date
        // required, date format (calendar validity included), future, time, location, city.
        r.city.clear();
        QTest::newRow("city blank") << r << "Tournament City is a Required Field" << int(F::City);
        // Three spaces count as blank, so the required checks trim before testing for emptiness.
        r.location = QStringLiteral("   ");
        QTest::newRow("location blank")
            << r << "Tournament Location is a Required Field" << int(F::Location);
        r.time.clear();
        QTest::newRow("time blank") << r << "Tournament Time is a Required Field" << int(F::Time);
        r.date = QStringLiteral("05/25/2026");
        // The future refusal reports Field::Unchanged: the cursor is not moved, as
        // saveRefusalsPutTheCursorBack checks in the window tests.
        QTest::newRow("yesterday")
            << r << "Tournament Must Be Scheduled in the Future" << int(F::Unchanged);
        // "02/31/2026" fits the pattern but has no calendar day and gets the same message as a
        // half-typed date.
        r.date = QStringLiteral("02/31/2026");
        QTest::newRow("no calendar date")
            << r << "Tournament Date Must Be In The Format: MM/DD/YYYY" << int(F::Date);
        r.date = QStringLiteral("06/2");
        QTest::newRow("date half typed")
            << r << "Tournament Date Must Be In The Format: MM/DD/YYYY" << int(F::Date);
        // A date of one space is blank, so it gets the required message, not the format one.
        r.date = QStringLiteral(" ");
        QTest::newRow("date blank") << r << "Tournament Date is a Required Field" << int(F::Date);
        r.name = QStringLiteral("  ");
        QTest::newRow("name blank") << r << "Tournament Name is a Required Field" << int(F::Name);
        r.name = QStringLiteral("Spring tournament");
        QTest::newRow("word tournament")
            << r << "Do not use the word [Tournament] in the name" << int(F::Name);
        // The word check ignores case: "tournament" and "TOURNAMENT" are both refused.
        r.name = QStringLiteral("TOURNAMENT");
        QTest::newRow("word in capitals")
            << r << "Do not use the word [Tournament] in the name" << int(F::Name);
    }
    void saveChecksInOrder()
    {
        QFETCH(TournamentRecord, record);
        QFETCH(QString, message);
        QFETCH(int, field);
        // checkSave returns an empty optional on success; here every row must be refused, with its
        // own text and field.
        const auto problem = schedulerules::checkSave(record, kToday);
        QVERIFY(problem.has_value());
        QCOMPARE(problem->text, message);
        QCOMPARE(int(problem->field), field);
    }

    void goodRecordsPass_data()
    {
        QTest::addColumn<QString>("date");
        // Today itself passes, and a two-digit year such as "26" is read as a year not before
        // kToday.
        QTest::newRow("today") << "05/26/2026";
        QTest::newRow("next month") << "06/20/2026";
        QTest::newRow("leap day") << "02/29/2028";
        QTest::newRow("older two-digit year") << "06/20/26";
    }
    void goodRecordsPass()
    {
        QFETCH(QString, date);
        TournamentRecord r = goodRecord();
        r.date = date;
        QVERIFY(!schedulerules::checkSave(r, kToday).has_value());
    }

    void databaseNames_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        // The name is "T" plus month, day and the year's last two digits: "12/05/2026" gives T,
        // 12, 05, 26 = "T120526", as does "12/05/26". Blanks are trimmed, and anything not a full
        // date, including path-like text, gives an empty name.
        QTest::newRow("ten characters") << "12/05/2026"
                                        << "T120526";
        QTest::newRow("eight characters") << "12/05/26"
                                          << "T120526";
        QTest::newRow("nineteen hundreds") << "01/31/1999"
                                           << "T013199";
        QTest::newRow("blanks around") << " 07/04/2027 "
                                       << "T070427";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("half typed") << "12/05/2"
                                    << "";
        QTest::newRow("path characters") << "../../x/"
                                         << "";
        QTest::newRow("letters") << "ab/cd/efgh"
                                 << "";
    }
    void databaseNames()
    {
        QFETCH(QString, date);
        QFETCH(QString, name);
        QCOMPARE(schedulerules::derivedDatabaseName(date), name);
    }

    void databasePaths()
    {
        const QString dir = QStringLiteral("/rodeo/");
        // A plain name is trimmed, given ".MDB" and placed in the directory; a value already
        // holding a path comes back unchanged. Names with path parts such as "../" or a backslash
        // are not plain.
        QCOMPARE(schedulerules::databasePath(dir, QStringLiteral("T120526 ")),
                 QStringLiteral("/rodeo/T120526.MDB"));
        QCOMPARE(schedulerules::databasePath(dir, QStringLiteral("/old/T120526.MDB")),
                 QStringLiteral("/old/T120526.MDB"));
        QVERIFY(schedulerules::isPlainName(QStringLiteral("T120526")));
        QVERIFY(!schedulerules::isPlainName(QStringLiteral("../T120526")));
        QVERIFY(!schedulerules::isPlainName(QStringLiteral("a\\b")));
    }

    void feeTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // A number is shown rounded to two decimals without a thousands separator and with the
        // leading zero dropped (0.5 gives ".50", 7.126 gives "7.13"); empty or non-numeric text
        // comes back unchanged.
        QTest::newRow("whole") << "12"
                               << "12.00";
        QTest::newRow("below one") << "0.5"
                                   << ".50";
        QTest::newRow("zero") << "0"
                              << ".00";
        QTest::newRow("no thousands separator") << "1234.5"
                                                << "1234.50";
        QTest::newRow("rounded") << "7.126"
                                 << "7.13";
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("text stays text") << "free"
                                         << "free";
    }
    void feeTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(schedulerules::feeText(stored), shown);
    }

    void calendarDates()
    {
        QCOMPARE(schedulerules::calendarDate(QStringLiteral("12/05/2026")), QDate(2026, 12, 5));
        // "96" maps to 1996 while goodRecordsPass needs "26" to stay after kToday, so two-digit
        // years split somewhere between 26 and 96; 2027 has no 29 February and month 13 does not
        // exist, so both give no date.
        QCOMPARE(schedulerules::calendarDate(QStringLiteral("12/05/96")), QDate(1996, 12, 5));
        QVERIFY(!schedulerules::calendarDate(QStringLiteral("02/29/2027")));
        QVERIFY(!schedulerules::calendarDate(QStringLiteral("13/01/2026")));
    }

    void nineTypes()
    {
        const QStringList types = schedulerules::tournamentTypes();
        // Nine types from "Club" to "Speed"; the window tests choose index 4 and expect "Novice".
        QCOMPARE(types.size(), 9);
        QCOMPARE(types.first(), QStringLiteral("Club"));
        QCOMPARE(types.last(), QStringLiteral("Speed"));
    }

    // The schedule and the details window show and save the one-line values through this list: a
    // value left out or named twice would be lost on the way.
    void recordFieldsReachEveryLineOnce()
    {
        TournamentRecord record;
        QStringList names;
        // recordFields yields name and pointer-to-member pairs. Each member must still be empty
        // when reached and each name unique, so writing the name into the member makes a pointer
        // listed twice fail on its second visit.
        for (const auto& [name, value] : schedulerules::recordFields()) {
            QVERIFY2((record.*value).isEmpty(), name);
            record.*value = QString::fromLatin1(name);
            QVERIFY2(!names.contains(QLatin1String(name)), name);
            names.append(QLatin1String(name));
        }
        // Every one-line field must have been written by the loop, so a field left out of
        // recordFields shows up as empty here.
        for (const QString* line :
             {&record.name, &record.type, &record.location, &record.date, &record.time,
              &record.address1, &record.address2, &record.city, &record.state, &record.zipCode,
              &record.registrationFee, &record.firstPrize, &record.secondPrize, &record.thirdPrize,
              &record.official1, &record.official2, &record.official3})
            QVERIFY(!line->isEmpty());
        // Kept in controls of their own, or never shown.
        QVERIFY(record.directions.isEmpty());
        QVERIFY(record.comments.isEmpty());
        QVERIFY(record.databaseName.isEmpty());
    }
};

// The rules need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestScheduleRules)
#include "test_schedulerules.moc"
