/*
 * Builds the labelled grid of RuleEdit fields that the member windows share, places it in twips,
 * and moves records in and out of it. Builder bundles the context, the editable flag and the
 * target so that each caption is collected in labels and each field gets its key rule only when
 * editable. The fieldform helpers set the row spacing and reportRefusals turns refused keys into a
 * beep and a message. build must come before show, clear or readInto, which use the base fields
 * without null checks. buildTournament is optional, and hasTournament decides whether the
 * tournament methods touch anything.
 */
#include "members/memberfields.h"

#include "members/ruleedit.h"
#include "shell/appcontext.h"
#include "shell/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

using keyrules::Rule;

using fieldform::kRowHeight;
using fieldform::row;

// Design places, in twips.
constexpr int kLabelA = 120;
// Column A holds captions at 120 and fields at 1440, column B captions at 3780 and fields at 5040,
// and no field goes past 7230.
constexpr int kFieldA = 1440;
constexpr int kLabelB = 3780;
constexpr int kFieldB = 5040;
constexpr int kRightEdge = 7230;
constexpr int kAreaWidth = 480;
constexpr int kNumberWidth = 1080;

// Holds a reference to the MemberFields being filled, so it must not outlive that object; build
// and buildTournament each use it only within the call.
struct Builder {
    AppContext& ctx;
    bool editable;
    MemberFields& f;

    // Collecting every caption in labels lets the owning window reach all of them later without
    // knowing their names.
    QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width)
    {
        QLabel* l = fieldform::label(parent, name, text, left, top, width);
        f.labels.append(l);
        return l;
    }

    // Unlike label, the field is not recorded here; the caller stores the returned pointer in its
    // named member.
    RuleEdit* edit(QWidget* parent, const char* name, int maxLength, Rule rule, int left, int top,
                   int width)
    {
        return fieldform::edit(parent, ctx, name, maxLength, rule, editable, left, top, width);
    }
};

} // namespace

// Using edit as the context object drops the connection when the field is destroyed. The lambda
// keeps ctx by reference, so ctx must outlive the field. A rule whose refusalMessage is empty only
// beeps.
void reportRefusals(RuleEdit* edit, AppContext& ctx)
{
    QObject::connect(edit, &RuleEdit::refused, edit, [&ctx](keyrules::Rule rule) {
        ctx.prompter->beep();
        const QString message = keyrules::refusalMessage(rule);
        if (!message.isEmpty())
            ctx.prompter->tell(message, QStringLiteral("Error"), Prompter::Icon::Warning);
    });
}

namespace fieldform {

// Row i starts 330 twips below row i-1: row(0) is 120, row(6) is 2100 and row(7) is 2430, whose
// 285-twip fields end at 2715, just above the contact frame at 2820.
int row(int i)
{
    return 120 + i * 330;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
              int height)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // The 30-twip drop plus the default height of 255 makes a caption end at the same line as a
    // 285-twip field on the same top.
    twips::place(l, left, top + 30, width, height);
    return l;
}

RuleEdit* edit(QWidget* parent, AppContext& ctx, const char* name, int maxLength,
               keyrules::Rule rule, bool editable, int left, int top, int width)
{
    // A read-only field gets Rule::None, so it filters no keys, and it is also left without a
    // refusal connection below.
    auto* e = new RuleEdit(parent, editable ? rule : keyrules::Rule::None);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setReadOnly(!editable);
    twips::place(e, left, top, width, kRowHeight);
    if (editable)
        reportRefusals(e, ctx);
    return e;
}

} // namespace fieldform

// The result is returned by value; it holds only pointers to widgets parented to canvas, so the
// copy points at the same controls.
MemberFields MemberFields::build(QWidget* canvas, AppContext& ctx, bool editable)
{
    MemberFields f;
    Builder b{ctx, editable, f};
    // With the column places, widthA is 3780 - 180 - 1440 = 2160, which keeps a 180-twip gap
    // before column B's captions, and widthB is 7230 - 5040 = 2190.
    const int widthA = kLabelB - 180 - kFieldA;
    const int widthB = kRightEdge - kFieldB;

    b.label(canvas, "lblFirstName", QStringLiteral("First Name"), kLabelA, row(0), 1200);
    f.firstName = b.edit(canvas, "EF_FirstName", memberrules::kNameLength, Rule::None, kFieldA,
                         row(0), widthA);
    b.label(canvas, "lblMiddleName", QStringLiteral("Middle Name"), kLabelB, row(0), 1260);
    f.middleName = b.edit(canvas, "EF_MiddleName", memberrules::kNameLength, Rule::None, kFieldB,
                          row(0), widthB);

    b.label(canvas, "lblLastName", QStringLiteral("Last Name"), kLabelA, row(1), 1200);
    f.lastName = b.edit(canvas, "EF_LastName", memberrules::kNameLength, Rule::None, kFieldA,
                        row(1), widthA);
    b.label(canvas, "lblIDNumber", QStringLiteral("ID #"), kLabelB, row(1), 1260);
    f.idNumber = b.edit(canvas, "EF_IDNumber", 15, Rule::Digits, kFieldB, row(1), widthB);

    b.label(canvas, "lblAddress", QStringLiteral("Address"), kLabelA, row(2), 1200);
    f.address1 = b.edit(canvas, "EF_Address1", memberrules::kAddressLength, Rule::None, kFieldA,
                        row(2), widthA);
    b.label(canvas, "lblIDType", QStringLiteral("ID Type"), kLabelB, row(2), 1260);
    f.idType = b.edit(canvas, "EF_IDType", 15, Rule::None, kFieldB, row(2), widthB);

    f.address2 = b.edit(canvas, "EF_Address2", memberrules::kAddressLength, Rule::None, kFieldA,
                        row(3), widthA);
    b.label(canvas, "lblDateOfBirth", QStringLiteral("Date of Birth"), kLabelB, row(3), 1260);
    // The date field takes 10 characters, exactly MM/DD/YYYY, and is narrower than the other
    // column B fields.
    f.dateOfBirth = b.edit(canvas, "EF_DateOfBirth", 10, Rule::Date, kFieldB, row(3), 1260);

    b.label(canvas, "lblCity", QStringLiteral("City"), kLabelA, row(4), 1200);
    f.city =
        b.edit(canvas, "EF_City", memberrules::kCityLength, Rule::None, kFieldA, row(4), widthA);
    b.label(canvas, "lblState", QStringLiteral("State"), kLabelB, row(4), 600);
    // State, zip caption and zip field share row 4 after the State caption: state from 4380 (450
    // wide), Zip Code caption at 4980 and zip field from 5880 to 6780.
    f.state = b.edit(canvas, "EF_State", memberrules::kStateLength, Rule::None, kLabelB + 600,
                     row(4), 450);
    b.label(canvas, "lblZipCode", QStringLiteral("Zip Code"), kLabelB + 1200, row(4), 900);
    f.zipCode = b.edit(canvas, "EF_ZipCode", memberrules::kZipCodeLength, Rule::Digits,
                       kLabelB + 2100, row(4), 900);

    b.label(canvas, "lblEmailAddress", QStringLiteral("Email Address"), kLabelA, row(5), 1200);
    // The email field spans both columns, from 1440 to 7230, a width of 5790.
    f.emailAddress =
        b.edit(canvas, "EF_EmailAddress", 40, Rule::None, kFieldA, row(5), kRightEdge - kFieldA);

    // Each phone is a 3-character area code and an 8-character number; the number starts 60 twips
    // after the 480-wide area code, so for the home phone it runs from 1980 to 3060.
    const auto phone = [&](const char* labelName, const QString& text, const char* areaName,
                           const char* numberName, Rule areaRule, Rule numberRule, int labelLeft,
                           int fieldLeft, int r, RuleEdit*& area, RuleEdit*& number) {
        b.label(canvas, labelName, text, labelLeft, row(r), 1260);
        area = b.edit(canvas, areaName, 3, areaRule, fieldLeft, row(r), kAreaWidth);
        number = b.edit(canvas, numberName, 8, numberRule, fieldLeft + kAreaWidth + 60, row(r),
                        kNumberWidth);
    };
    // Only the home phone gets key rules, digits for its area code and the phone rule for its
    // number; the other phones accept any key.
    phone("lblHomePhone", QStringLiteral("Home Phone"), "EF_HomeAreaCode", "EF_HomePhone",
          Rule::Digits, Rule::Phone, kLabelA, kFieldA, 6, f.homeAreaCode, f.homePhone);
    phone("lblCellularPhone", QStringLiteral("Cellular Phone"), "EF_CellularAreaCode",
          "EF_CellularPhone", Rule::None, Rule::None, kLabelB, kFieldB, 6, f.cellularAreaCode,
          f.cellularPhone);
    phone("lblVoiceMail", QStringLiteral("Voice Mail"), "EF_VoiceMailAreaCode",
          "EF_VoiceMailNumber", Rule::None, Rule::None, kLabelA, kFieldA, 7, f.voiceMailAreaCode,
          f.voiceMailNumber);
    phone("lblPager", QStringLiteral("Pager"), "EF_PagerAreaCode", "EF_PagerNumber", Rule::None,
          Rule::None, kLabelB, kFieldB, 7, f.pagerAreaCode, f.pagerNumber);

    auto* contact = new QGroupBox(QStringLiteral("Preferred Contact Method"), canvas);
    contact->setObjectName(QStringLiteral("fraContactMethod"));
    // The frame starts at 2820 and is 570 high; option positions inside it are relative to the
    // frame.
    twips::place(contact, kLabelA, 2820, kRightEdge - kLabelA, 570);
    f.frames.append(contact);
    const char* const optionNames[5] = {"OB_Mail", "OB_Phone", "OB_Cellular", "OB_Pager",
                                        "OB_Email"};
    const QString optionTexts[5] = {QStringLiteral("Mail"), QStringLiteral("Phone"),
                                    QStringLiteral("Cellular"), QStringLiteral("Pager"),
                                    QStringLiteral("Email")};
    // Option i sits at 150 + i * 1400, giving 150, 1550, 2950, 4350 and 5750; the last 1300-wide
    // option ends at 7050, inside the 7110-wide frame. Sharing one parent makes the options
    // mutually exclusive.
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(optionTexts[i], contact);
        option->setObjectName(QLatin1String(optionNames[i]));
        twips::place(option, 150 + i * 1400, 240, 1300, kRowHeight);
        if (!editable) {
            // Shown, not chosen: the records window only displays the stored method.
            option->setAttribute(Qt::WA_TransparentForMouseEvents);
            option->setFocusPolicy(Qt::NoFocus);
        }
        // contactOption and setContactOption convert between this index and ContactOption, so this
        // order must stay Mail, Phone, Cellular, Pager, Email, the same as the enum's.
        f.contact[static_cast<size_t>(i)] = option;
    }

    auto* emergency = new QGroupBox(QStringLiteral("Emergency Contact Information"), canvas);
    emergency->setObjectName(QStringLiteral("fraEmergencyContact"));
    // At 3450 and 600 high, the frame ends at 4050, the bottom of the base layout.
    twips::place(emergency, kLabelA, 3450, kRightEdge - kLabelA, 600);
    f.frames.append(emergency);
    b.label(emergency, "lblEmergencyName", QStringLiteral("Name"), 150, 240, 600);
    // The emergency fields are children of the frame, so their places are counted from its
    // top-left corner.
    f.emergencyName = b.edit(emergency, "EF_EmergencyName", 15, Rule::None, 750, 240, 2700);
    b.label(emergency, "lblEmergencyPhone", QStringLiteral("Phone"), 3600, 240, 700);
    f.emergencyAreaCode =
        b.edit(emergency, "EF_EmergencyAreaCode", 3, Rule::None, 4320, 240, kAreaWidth);
    f.emergencyNumber = b.edit(emergency, "EF_EmergencyNumber", 8, Rule::None,
                               4320 + kAreaWidth + 60, 240, kNumberWidth);
    return f;
}

// Writes the tournament pointers into this object; once uscfId is set, hasTournament turns true
// and the tournament show and read methods start working.
void MemberFields::buildTournament(QWidget* canvas, AppContext& ctx, bool editable, int top)
{
    Builder b{ctx, editable, *this};
    // The second row sits 330 below top, so the two rows take the 660 twips given by
    // kTournamentHeight.
    const int second = top + 330;
    b.label(canvas, "lblUSCFID", QStringLiteral("USCF ID"), kLabelA, top, 1200);
    uscfId =
        b.edit(canvas, "EF_USCFID", memberrules::kUscfIdLength, Rule::Digits, kFieldA, top, 1080);
    b.label(canvas, "lblGrade", QStringLiteral("Grade"), 2640, top, 600);
    grade = b.edit(canvas, "EF_Grade", memberrules::kGradeLength, Rule::Digits, 3240, top, 360);
    b.label(canvas, "lblFeesDue", QStringLiteral("Fees Due"), kLabelB, top, 1260);
    feesDue = b.edit(canvas, "EF_FeesDue", 12, Rule::Money, kFieldB, top, 900);
    b.label(canvas, "lblRating", QStringLiteral("Rating"), 6060, top, 600);
    // The rating field runs from 6660 to the right edge, 570 wide.
    rating = b.edit(canvas, "EF_Rating", 4, Rule::Digits, 6660, top, kRightEdge - 6660);
    b.label(canvas, "lblSchool", QStringLiteral("School"), kLabelA, second, 1200);
    school = b.edit(canvas, "EF_School", memberrules::kSchoolLength, Rule::None, kFieldA, second,
                    kLabelB - 180 - kFieldA);
    b.label(canvas, "lblTeam", QStringLiteral("Team"), kLabelB, second, 1260);
    team = b.edit(canvas, "EF_Team", memberrules::kTeamLength, Rule::None, kFieldB, second,
                  kRightEdge - kFieldB);
}

// Rating is not set here; show fills it from the record whenever the field exists.
void MemberFields::showTournament(const playerregister::TournamentFields& f)
{
    if (!hasTournament())
        return;
    uscfId->setText(f.uscfId);
    grade->setText(f.grade);
    // The fee value is turned into text by playerregister, and readTournament converts it back
    // with feesValue.
    feesDue->setText(playerregister::feesText(f.feesDue));
    school->setText(f.school);
    team->setText(f.team);
}

playerregister::TournamentFields MemberFields::readTournament() const
{
    playerregister::TournamentFields f;
    // Without tournament fields the result is a default TournamentFields.
    if (!hasTournament())
        return f;
    f.uscfId = uscfId->text();
    f.grade = grade->text();
    f.feesDue = playerregister::feesValue(feesDue->text());
    f.school = school->text();
    f.team = team->text();
    return f;
}

void MemberFields::show(const MemberRecord& r, bool padDate)
{
    firstName->setText(r.firstName);
    middleName->setText(r.middleName);
    lastName->setText(r.lastName);
    idNumber->setText(r.idNumber);
    address1->setText(r.address1);
    idType->setText(r.idType);
    address2->setText(r.address2);
    // With padDate, a stored 1/5/2001 is shown as 01/05/2001.
    dateOfBirth->setText(padDate ? memberrules::paddedDate(r.dateOfBirth) : r.dateOfBirth);
    city->setText(r.city);
    state->setText(r.state);
    zipCode->setText(r.zipCode);
    emailAddress->setText(r.emailAddress);
    homeAreaCode->setText(r.homeAreaCode);
    homePhone->setText(r.homePhone);
    cellularAreaCode->setText(r.cellularAreaCode);
    cellularPhone->setText(r.cellularPhone);
    voiceMailAreaCode->setText(r.voiceMailAreaCode);
    voiceMailNumber->setText(r.voiceMailNumber);
    pagerAreaCode->setText(r.pagerAreaCode);
    pagerNumber->setText(r.pagerNumber);
    emergencyName->setText(r.emergencyName);
    emergencyAreaCode->setText(r.emergencyAreaCode);
    emergencyNumber->setText(r.emergencyNumber);
    // A letter that contactOptionFor does not know, including an empty one, checks Email.
    setContactOption(memberrules::contactOptionFor(r.contactMethod));
    if (rating)
        rating->setText(playerregister::ratingText(r.rating));
}

void MemberFields::clear()
{
    // The blank record carries M so that clearing leaves Mail checked; tournament fields other
    // than rating are left as they are.
    MemberRecord blank;
    blank.contactMethod = QStringLiteral("M");
    show(blank, false);
}

// The contact choice is not read here; contactMethod keeps its old letter until prepareForSave
// writes the letter for the chosen option. id, country and timeStamp are never touched.
void MemberFields::readInto(MemberRecord& r) const
{
    r.firstName = firstName->text();
    r.middleName = middleName->text();
    r.lastName = lastName->text();
    r.idNumber = idNumber->text();
    r.address1 = address1->text();
    r.idType = idType->text();
    r.address2 = address2->text();
    r.dateOfBirth = dateOfBirth->text();
    r.city = city->text();
    r.state = state->text();
    r.zipCode = zipCode->text();
    r.emailAddress = emailAddress->text();
    r.homeAreaCode = homeAreaCode->text();
    r.homePhone = homePhone->text();
    r.cellularAreaCode = cellularAreaCode->text();
    r.cellularPhone = cellularPhone->text();
    r.voiceMailAreaCode = voiceMailAreaCode->text();
    r.voiceMailNumber = voiceMailNumber->text();
    r.pagerAreaCode = pagerAreaCode->text();
    r.pagerNumber = pagerNumber->text();
    r.emergencyName = emergencyName->text();
    r.emergencyAreaCode = emergencyAreaCode->text();
    r.emergencyNumber = emergencyNumber->text();
    if (rating)
        r.rating = playerregister::ratingValue(rating->text());
}

// Returns the first checked option in array order; with none checked the answer is Email.
memberrules::ContactOption MemberFields::contactOption() const
{
    for (size_t i = 0; i < contact.size(); ++i) {
        if (contact[i]->isChecked())
            return static_cast<memberrules::ContactOption>(i);
    }
    return memberrules::ContactOption::Email;
}

void MemberFields::setContactOption(memberrules::ContactOption option)
{
    // Checking one option unchecks the others, since they share the frame as parent.
    contact[static_cast<size_t>(option)]->setChecked(true);
}

// Turns the Field named by a SaveProblem into the widget that holds it; any other Field value
// falls through to firstName.
RuleEdit* MemberFields::edit(memberrules::Field field) const
{
    switch (field) {
    case memberrules::Field::LastName:
        return lastName;
    case memberrules::Field::ZipCode:
        return zipCode;
    case memberrules::Field::Address1:
        return address1;
    case memberrules::Field::HomePhone:
        return homePhone;
    case memberrules::Field::EmailAddress:
        return emailAddress;
    case memberrules::Field::DateOfBirth:
        return dateOfBirth;
    }
    return firstName;
}
