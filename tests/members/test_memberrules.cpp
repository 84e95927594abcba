/*
 * Checks the rules behind the member windows that need no widgets. keyrules decides, one key at a
 * time, whether a character may follow what is already typed under the Date, Phone, Digits or no
 * rule, and tells the refusal message for a rule. memberrules pads and checks dates, turns contact
 * options into stored letters and back, prepares a record for saving, builds search and locator
 * texts and splits or joins colour values. prepareForSave trims the names, checks fields in a
 * fixed order and sets the contact letter, time stamp and padded date only when nothing is
 * refused; on an update it checks only what differs from the stored record.
 */
#include "members/keyrules.h"
#include "members/memberrules.h"

#include <QTest>

using keyrules::Rule;
using memberrules::ContactOption;
using memberrules::Field;

// Declared so Rule and ContactOption can be table columns and fetched with QFETCH.
Q_DECLARE_METATYPE(keyrules::Rule)
Q_DECLARE_METATYPE(memberrules::ContactOption)

class TestMemberRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The "MM/DD/YYYY" table, by the characters already typed.
    void dateOfBirthKey_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        // The month's first digit can only be 0 or 1.
        QTest::newRow("0 typed") << ""
                                 << "01"
                                 << "23456789/a";
        // After 0 the month needs a digit from 1 to 9, so 00 is refused.
        QTest::newRow("1 typed after 0") << "0"
                                         << "123456789"
                                         << "0/";
        // After 1 only 10, 11 and 12 are months.
        QTest::newRow("1 typed after 1") << "1"
                                         << "012"
                                         << "3456789/";
        // Once the month has two digits only the slash may follow.
        QTest::newRow("2 typed") << "01"
                                 << "/"
                                 << "0123456789-";
        // The day's first digit runs from 0 to 3.
        QTest::newRow("3 typed") << "01/"
                                 << "0123"
                                 << "456789/";
        // After a day digit of 0, a second 0 would make day 00.
        QTest::newRow("4 typed after 0") << "01/0"
                                         << "123456789"
                                         << "0/";
        // After 1 or 2 any digit is taken; whether the day fits the month is left to
        // isCalendarDate.
        QTest::newRow("4 typed after 1") << "01/1"
                                         << "0123456789"
                                         << "/";
        QTest::newRow("4 typed after 2") << "01/2"
                                         << "0123456789"
                                         << "/";
        // After 3 only 30 and 31, whatever the month.
        QTest::newRow("4 typed after 3") << "01/3"
                                         << "01"
                                         << "23456789/";
        QTest::newRow("5 typed") << "01/31"
                                 << "/"
                                 << "0123456789";
        // The year begins with 1 or 2, and the next rows allow only 19 or 20, so years run from
        // 1900 to 2099.
        QTest::newRow("6 typed") << "01/31/"
                                 << "12"
                                 << "03456789/";
        QTest::newRow("7 typed after 1") << "01/31/1"
                                         << "9"
                                         << "012345678/";
        QTest::newRow("7 typed after 2") << "01/31/2"
                                         << "0"
                                         << "123456789/";
        QTest::newRow("8 typed") << "01/31/19"
                                 << "0123456789"
                                 << "/-";
        QTest::newRow("9 typed") << "01/31/196"
                                 << "0123456789"
                                 << "/";
        // A full date takes no further key.
        QTest::newRow("10 typed") << "01/31/1960"
                                  << ""
                                  << "0123456789/";
    }
    void dateOfBirthKey()
    {
        QFETCH(QString, before);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        // Each character is tried alone against the same text typed so far, and is named in the
        // failure message.
        for (const QChar c : accepted)
            QVERIFY2(keyrules::accepts(Rule::Date, before, c), qPrintable(QString(c)));
        for (const QChar c : refused)
            QVERIFY2(!keyrules::accepts(Rule::Date, before, c), qPrintable(QString(c)));
    }

    void phoneAndDigitKeys_data()
    {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("accepted");
        // Digits takes only 0 to 9.
        QTest::newRow("digit") << Rule::Digits << "12" << QChar(u'7') << true;
        QTest::newRow("digit refuses letter") << Rule::Digits << "" << QChar(u'a') << false;
        QTest::newRow("digit refuses blank") << Rule::Digits << "1" << QChar(u' ') << false;
        QTest::newRow("digit refuses minus") << Rule::Digits << "" << QChar(u'-') << false;
        // A digit from another script is refused, so Digits is narrower than any Unicode digit
        // test.
        QTest::newRow("digit refuses other scripts")
            << Rule::Digits << "" << QChar(u'\u0663') << false;
        QTest::newRow("phone digit first") << Rule::Phone << "" << QChar(u'5') << true;
        // The phone form is ###-####: the dash is taken only as the fourth character, after three
        // digits.
        QTest::newRow("phone dash fourth") << Rule::Phone << "555" << QChar(u'-') << true;
        QTest::newRow("phone dash third") << Rule::Phone << "55" << QChar(u'-') << false;
        QTest::newRow("phone dash fifth") << Rule::Phone << "555-" << QChar(u'-') << false;
        QTest::newRow("phone digit after dash") << Rule::Phone << "555-" << QChar(u'1') << true;
        QTest::newRow("phone letter") << Rule::Phone << "555-1" << QChar(u'x') << false;
        QTest::newRow("phone blank") << Rule::Phone << "555" << QChar(u' ') << false;
        // With no rule every key is taken.
        QTest::newRow("no rule") << Rule::None << "" << QChar(u'x') << true;
    }
    void phoneAndDigitKeys()
    {
        QFETCH(Rule, rule);
        QFETCH(QString, before);
        QFETCH(QChar, key);
        QFETCH(bool, accepted);
        QCOMPARE(keyrules::accepts(rule, before, key), accepted);
    }

    void pastedTextIsTypedCharacterByCharacter()
    {
        // follows types the whole text key by key from empty, so any refused character rejects it;
        // "13" fails on its second digit.
        QVERIFY(keyrules::follows(Rule::Date, QStringLiteral("12/31/2009")));
        QVERIFY(!keyrules::follows(Rule::Date, QStringLiteral("13/01/2000")));
        QVERIFY(keyrules::follows(Rule::Phone, QStringLiteral("555-1234")));
        QVERIFY(!keyrules::follows(Rule::Phone, QStringLiteral("5551-234")));
        // Only the inserted part is checked: "1960" typed after "01/05/".
        QVERIFY(keyrules::acceptsTyped(Rule::Date, QStringLiteral("01/05/1960"), 6, 4));
        // "3960" is refused at its first digit, since a year starts with 1 or 2.
        QVERIFY(!keyrules::acceptsTyped(Rule::Date, QStringLiteral("01/05/3960"), 6, 4));
        // Digits has no message, so its refused keys are dropped with nothing shown.
        QVERIFY(keyrules::refusalMessage(Rule::Digits).isEmpty());
        QCOMPARE(keyrules::refusalMessage(Rule::Phone),
                 QStringLiteral("Phone Number Must Be In The Format: ###-####"));
        QCOMPARE(keyrules::refusalMessage(Rule::Date),
                 QStringLiteral("Date of Birth Must Be In The Format: MM/DD/YYYY"));
    }

    void paddedDate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // A one-digit month or day before a slash is padded with a zero.
        QTest::newRow("both short") << "1/5/1960"
                                    << "01/05/1960";
        QTest::newRow("month short") << "1/15/1960"
                                     << "01/15/1960";
        QTest::newRow("day short") << "11/5/1960"
                                   << "11/05/1960";
        QTest::newRow("already padded") << "11/15/1960"
                                        << "11/15/1960";
        QTest::newRow("empty") << ""
                               << "";
        // A lone digit with no slash yet is left as it is, while "1/" already pads to "01/".
        QTest::newRow("one character") << "1"
                                       << "1";
        QTest::newRow("partial") << "1/"
                                 << "01/";
    }
    void paddedDate()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(memberrules::paddedDate(stored), shown);
    }

    void calendarDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ordinary") << "05/26/1960" << true;
        // 2000 is a leap year, since it divides by 400, while 1999 is not.
        QTest::newRow("leap day") << "02/29/2000" << true;
        QTest::newRow("no leap day") << "02/29/1999" << false;
        QTest::newRow("thirty first of April") << "04/31/1980" << false;
        QTest::newRow("day zero") << "01/00/1980" << false;
        // Anything short of the full MM/DD/YYYY form is no calendar date.
        QTest::newRow("unfinished") << "01/05/19" << false;
        QTest::newRow("letters") << "ab/cd/efgh" << false;
    }
    void calendarDate()
    {
        QFETCH(QString, date);
        QFETCH(bool, valid);
        QCOMPARE(memberrules::isCalendarDate(date), valid);
    }

    void contactLetters_data()
    {
        QTest::addColumn<ContactOption>("option");
        QTest::addColumn<QString>("letter");
        QTest::newRow("mail") << ContactOption::Mail << "M";
        QTest::newRow("phone") << ContactOption::Phone << "P";
        // Cellular, pager and e-mail are all stored as E.
        QTest::newRow("cellular") << ContactOption::Cellular << "E";
        QTest::newRow("pager") << ContactOption::Pager << "E";
        QTest::newRow("email") << ContactOption::Email << "E";
    }
    void contactLetters()
    {
        QFETCH(ContactOption, option);
        QFETCH(QString, letter);
        QCOMPARE(memberrules::contactLetter(option), letter);
    }

    void contactOptionShown()
    {
        QCOMPARE(memberrules::contactOptionFor(QStringLiteral("M")), ContactOption::Mail);
        QCOMPARE(memberrules::contactOptionFor(QStringLiteral("P")), ContactOption::Phone);
        // C and B, which contactLetter gives for none of the options above, still read back as
        // Cellular and Pager.
        QCOMPARE(memberrules::contactOptionFor(QStringLiteral("C")), ContactOption::Cellular);
        QCOMPARE(memberrules::contactOptionFor(QStringLiteral("B")), ContactOption::Pager);
        QCOMPARE(memberrules::contactOptionFor(QStringLiteral("E")), ContactOption::Email);
        // An empty letter reads as Email.
        QCOMPARE(memberrules::contactOptionFor(QString()), ContactOption::Email);
    }

    void prepareForSave_data()
    {
        QTest::addColumn<ContactOption>("option");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("address1");
        QTest::addColumn<QString>("homePhone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("zip");
        QTest::addColumn<QString>("dateOfBirth");
        QTest::addColumn<QString>("message"); // empty: saved
        // The field the refusal points at; 0 when the record saves.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("letter");
        // An empty string stands for a blank field in the rows below.
        const QString none;
        QTest::newRow("mail with address") << ContactOption::Mail << true << "1 Main St" << none
                                           << none << "59301" << none << none << 0 << "M";
        // An address of blanks counts as none, and a phone or e-mail does not make up for it under
        // mail.
        QTest::newRow("mail without address")
            << ContactOption::Mail << true << "   "
            << "555-1234"
            << "a@b.c" << none << none << "Address Required if Contact Method is by Mail"
            << int(Field::Address1) << none;
        // This update is refused because the chosen method differs from the stored "?", so the
        // phone number is checked.
        QTest::newRow("phone without number")
            << ContactOption::Phone << false << "1 Main St" << none << none << none << none
            << "Phone Number Required if Contact Method is by Phone" << int(Field::HomePhone)
            << none;
        QTest::newRow("phone with number") << ContactOption::Phone << false << none << "555-1234"
                                           << none << none << none << none << 0 << "P";
        QTest::newRow("pager without email")
            << ContactOption::Pager << true << "1 Main St"
            << "555-1234" << none << none << none
            << "Email Address Required if Contact Method is by Email" << int(Field::EmailAddress)
            << none;
        QTest::newRow("pager with email") << ContactOption::Pager << true << none << none << "a@b.c"
                                          << none << none << none << 0 << "E";
        QTest::newRow("cellular with email") << ContactOption::Cellular << true << none << none
                                             << "a@b.c" << none << none << none << 0 << "E";
        QTest::newRow("email without email")
            << ContactOption::Email << true << none << none << none << none << none
            << "Email Address Required if Contact Method is by Email" << int(Field::EmailAddress)
            << none;
        // The zip must be all digits, but only when adding.
        QTest::newRow("add checks zip")
            << ContactOption::Mail << true << "1 Main St" << none << none << "59a01" << none
            << "Zip Code Must be Numeric" << int(Field::ZipCode) << none;
        QTest::newRow("update does not check zip")
            << ContactOption::Mail << false << "1 Main St" << none << none << "59a01" << none
            << none << 0 << "M";
        // The zip is checked before the contact method, so its message wins over the missing
        // address.
        QTest::newRow("zip checked before contact method")
            << ContactOption::Mail << true << none << none << none << "5x" << none
            << "Zip Code Must be Numeric" << int(Field::ZipCode) << none;
        // February 30 passes the key rules but not the calendar check.
        QTest::newRow("no calendar date")
            << ContactOption::Mail << true << "1 Main St" << none << none << none << "02/30/1990"
            << "Date of Birth Must Be a Valid Date In The Format: MM/DD/YYYY"
            << int(Field::DateOfBirth) << none;
        QTest::newRow("unfinished date")
            << ContactOption::Mail << true << "1 Main St" << none << none << none << "02/3"
            << "Date of Birth Must Be a Valid Date In The Format: MM/DD/YYYY"
            << int(Field::DateOfBirth) << none;
        // A stored short date is padded on save; this is the only row with a date that saves,
        // which the check below relies on.
        QTest::newRow("short stored date is padded")
            << ContactOption::Mail << false << "1 Main St" << none << none << none << "2/3/1990"
            << none << 0 << "M";
    }
    void prepareForSave()
    {
        QFETCH(ContactOption, option);
        QFETCH(bool, adding);
        QFETCH(QString, address1);
        QFETCH(QString, homePhone);
        QFETCH(QString, email);
        QFETCH(QString, zip);
        QFETCH(QString, dateOfBirth);
        QFETCH(QString, message);
        QFETCH(int, field);
        QFETCH(QString, letter);
        MemberRecord r;
        r.firstName = QStringLiteral("  Jo");
        r.lastName = QStringLiteral("  Brady ");
        r.address1 = address1;
        r.homePhone = homePhone;
        r.emailAddress = email;
        r.zipCode = zip;
        r.dateOfBirth = dateOfBirth;
        r.contactMethod = QStringLiteral("?");
        // An update starts from the same record kept with no method the window knows.
        const MemberRecord stored = r;
        // A fixed time, so the stamp set on save can be compared exactly.
        const QDateTime now(QDate(2026, 5, 26), QTime(9, 30));
        const auto problem =
            memberrules::prepareForSave(r, option, adding ? nullptr : &stored, now);
        // Leading blanks are cut from the first name too.
        QCOMPARE(r.firstName, QStringLiteral("Jo"));
        QCOMPARE(r.lastName, QStringLiteral("Brady ")); // only leading blanks go
        if (message.isEmpty()) {
            QVERIFY(!problem);
            QCOMPARE(r.contactMethod, letter);
            QCOMPARE(r.timeStamp, now);
            // Every date that saves in the table is 2/3/1990, stored padded.
            if (!dateOfBirth.isEmpty())
                QCOMPARE(r.dateOfBirth, QStringLiteral("02/03/1990"));
        } else {
            QVERIFY(problem);
            QCOMPARE(problem->text, message);
            QCOMPARE(int(problem->field), field);
            QCOMPARE(r.contactMethod, QStringLiteral("?")); // nothing set on a refusal
            // No time stamp is set when the save is refused.
            QVERIFY(!r.timeStamp.isValid());
        }
    }

    void lastNameRequired()
    {
        MemberRecord r;
        r.firstName = QStringLiteral("Jo");
        r.lastName = QStringLiteral("   ");
        r.address1 = QStringLiteral("1 Main St");
        // Checked with an address so that mail would otherwise pass; a last name of blanks counts
        // as none.
        const auto problem = memberrules::prepareForSave(r, ContactOption::Mail, nullptr,
                                                         QDateTime::currentDateTime());
        QVERIFY(problem);
        QCOMPARE(problem->text, QStringLiteral("Last Name Required"));
        QCOMPARE(problem->field, Field::LastName);
    }

    // An update checks what the operator changed, never what he found: a member that a roster
    // import or team-roping registration stored without an address, phone or e-mail (and with a
    // date of birth that is no date) saves again as found.
    void updateChecksWhatWasChanged_data()
    {
        QTest::addColumn<QString>("storedLetter");
        QTest::addColumn<ContactOption>("option");
        QTest::addColumn<QString>("changed"); // the field the operator typed into, if any
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("letter");
        const QString none;
        const QString byMail = QStringLiteral("Address Required if Contact Method is by Mail");
        // Stored by mail without an address and nothing changed: it saves as found.
        QTest::newRow("by mail without an address")
            << "M" << ContactOption::Mail << none << none << none << "M";
        // An empty stored letter with e-mail chosen saves with E.
        QTest::newRow("no contact method stored")
            << "" << ContactOption::Email << none << none << none << "E";
        QTest::newRow("by phone without a number")
            << "P" << ContactOption::Phone << none << none << none << "P";
        // A pager member without an e-mail saves, its letter becoming E.
        QTest::newRow("by pager without an e-mail")
            << "B" << ContactOption::Pager << none << none << none << "E";
        QTest::newRow("a street typed") << "M" << ContactOption::Mail << "address1"
                                        << "1 Elm St" << none << "M";
        // Changing the method from mail to phone checks for the phone number.
        QTest::newRow("phone chosen without a number")
            << "M" << ContactOption::Phone << none << none
            << "Phone Number Required if Contact Method is by Phone" << none;
        QTest::newRow("mail chosen without an address")
            << "P" << ContactOption::Mail << none << none << byMail << none;
        // Typing only a city under mail counts as a change, so the street is asked for.
        QTest::newRow("a city typed without a street") << "M" << ContactOption::Mail << "city"
                                                       << "Reno" << byMail << none;
        // An area code typed alone makes the missing phone number count.
        QTest::newRow("an area code typed without a number")
            << "P" << ContactOption::Phone << "homeAreaCode"
            << "775"
            << "Phone Number Required if Contact Method is by Phone" << none;
        // A date typed wrong is refused, while the stored 13/45/1990 passes when left alone.
        QTest::newRow("a date of birth typed wrong")
            << "M" << ContactOption::Mail << "dateOfBirth"
            << "02/30/1990"
            << "Date of Birth Must Be a Valid Date In The Format: MM/DD/YYYY" << none;
    }
    void updateChecksWhatWasChanged()
    {
        QFETCH(QString, storedLetter);
        QFETCH(ContactOption, option);
        QFETCH(QString, changed);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, letter);
        MemberRecord stored;
        stored.firstName = QStringLiteral("Jo");
        stored.lastName = QStringLiteral("Brady");
        stored.dateOfBirth = QStringLiteral("13/45/1990");
        stored.contactMethod = storedLetter;
        MemberRecord r = stored;
        // Pointers to members let a row name the field it changes by its name in names.
        QString MemberRecord::*const fields[] = {&MemberRecord::address1, &MemberRecord::city,
                                                 &MemberRecord::homeAreaCode,
                                                 &MemberRecord::dateOfBirth};
        const char* const names[] = {"address1", "city", "homeAreaCode", "dateOfBirth"};
        // At most one field is changed; an empty name changes none, leaving the record equal to
        // the stored one.
        for (int i = 0; i < 4; ++i) {
            if (changed == QLatin1String(names[i]))
                r.*fields[i] = value;
        }
        const auto problem =
            memberrules::prepareForSave(r, option, &stored, QDateTime::currentDateTime());
        // A save is compared as an empty message.
        QCOMPARE(problem ? problem->text : QString(), message);
        if (!problem)
            QCOMPARE(r.contactMethod, letter);
    }

    void locatorTexts()
    {
        // searchText upper-cases and drops trailing blanks but keeps leading ones.
        QCOMPARE(memberrules::searchText(QStringLiteral("  o'brien  ")),
                 QStringLiteral("  O'BRIEN"));
        // locatorText trims and upper-cases each part, skips the empty one and joins the rest with
        // five blanks.
        QCOMPARE(memberrules::locatorText(QStringLiteral("Jo "), QStringLiteral("Brady"), QString(),
                                          QStringLiteral("Box 4  "), QStringLiteral("Miles City")),
                 QStringLiteral("JO     BRADY     BOX 4     MILES CITY"));
        // Letters outside ASCII are upper-cased too.
        QCOMPARE(memberrules::locatorText(QStringLiteral("José"), QStringLiteral("Muñoz"),
                                          QString(), QString(), QString()),
                 QStringLiteral("JOSÉ     MUÑOZ"));
    }

    void colourValues()
    {
        // 0x8080FF: the update windows' pink.
        QCOMPARE(memberrules::colourParts(8421631), (std::array<int, 3>{255, 128, 128}));
        // 16777088 is 0xFFFF80, so the parts are 128, 255, 255.
        QCOMPARE(memberrules::colourParts(16777088), (std::array<int, 3>{128, 255, 255}));
        // colourValue is r + g * 256 + b * 65536: 255 + 32768 + 8388608 = 8421631.
        QCOMPARE(memberrules::colourValue(255, 128, 128), qint64(8421631));
        QCOMPARE(memberrules::colourValue(0, 0, 0), qint64(0));
    }
};

QTEST_APPLESS_MAIN(TestMemberRules)
#include "test_memberrules.moc"
