#pragma once

#include "members/keyrules.h"
#include "members/memberrecord.h"
#include "members/memberrules.h"
#include "members/playerregister.h"

#include <QList>
#include <array>

class QGroupBox;
class QLabel;
class QRadioButton;
class QString;
class QWidget;
class RuleEdit;
struct AppContext;

// The fields of a member as the three member windows lay them out: read-only in the records
// window, with the key rules in the add and update windows.
struct MemberFields {
    RuleEdit* firstName = nullptr;
    RuleEdit* middleName = nullptr;
    RuleEdit* lastName = nullptr;
    RuleEdit* idNumber = nullptr;
    RuleEdit* address1 = nullptr;
    RuleEdit* idType = nullptr;
    RuleEdit* address2 = nullptr;
    RuleEdit* dateOfBirth = nullptr;
    RuleEdit* city = nullptr;
    RuleEdit* state = nullptr;
    RuleEdit* zipCode = nullptr;
    RuleEdit* emailAddress = nullptr;
    RuleEdit* homeAreaCode = nullptr;
    RuleEdit* homePhone = nullptr;
    RuleEdit* cellularAreaCode = nullptr;
    RuleEdit* cellularPhone = nullptr;
    RuleEdit* voiceMailAreaCode = nullptr;
    RuleEdit* voiceMailNumber = nullptr;
    RuleEdit* pagerAreaCode = nullptr;
    RuleEdit* pagerNumber = nullptr;
    RuleEdit* emergencyName = nullptr;
    RuleEdit* emergencyAreaCode = nullptr;
    RuleEdit* emergencyNumber = nullptr;
    // What only tournaments keep; built in tournament mode only, otherwise null.
    RuleEdit* uscfId = nullptr;
    RuleEdit* grade = nullptr;
    RuleEdit* feesDue = nullptr;
    RuleEdit* school = nullptr;
    RuleEdit* team = nullptr;
    RuleEdit* rating = nullptr; // the member's own rating, kept in both tables
    // Mail, Phone, Cellular, Pager, Email.
    std::array<QRadioButton*, 5> contact = {};
    QList<QLabel*> labels;
    QList<QGroupBox*> frames;

    // Places the fields on the canvas at their design places (they end 4050 twips down).
    static MemberFields build(QWidget* canvas, AppContext& ctx, bool editable);
    // Adds the two rows of tournament fields from `top` on (660 twips high).
    void buildTournament(QWidget* canvas, AppContext& ctx, bool editable, int top);
    bool hasTournament() const { return uscfId != nullptr; }
    static constexpr int kTournamentHeight = 660;

    void showTournament(const playerregister::TournamentFields& fields);
    playerregister::TournamentFields readTournament() const;

    // Shows a record; the date of birth padded when asked.
    void show(const MemberRecord& record, bool padDate);
    void clear();
    // Copies what the fields hold into the record (fields not shown stay as they are).
    void readInto(MemberRecord& record) const;

    memberrules::ContactOption contactOption() const;
    void setContactOption(memberrules::ContactOption option);

    RuleEdit* edit(memberrules::Field field) const;
};

// Refused keys beep and, for rules with a message, say what form the field expects.
void reportRefusals(RuleEdit* edit, AppContext& ctx);

// The rows of the field forms (member fields, system defaults): 330 twips apart, fields 285
// twips high, captions set 30 twips lower so their text lines up with the field's.
namespace fieldform {

constexpr int kRowHeight = 285;

int row(int i);
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
              int height = kRowHeight - 30);
// A read-only field takes no key rule and reports no refusals.
RuleEdit* edit(QWidget* parent, AppContext& ctx, const char* name, int maxLength,
               keyrules::Rule rule, bool editable, int left, int top, int width);

} // namespace fieldform
