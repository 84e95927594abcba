/*
 * Asks for a numbered roping and stores it as the current event's roping number. The field takes
 * only digits and a point. Because no Enter action is set on its key filter, Enter in the field
 * warns instead of submitting. OK refuses a blank entry and any number below either of the event's
 * two minimums, and accepts the dialog only after the number is stored.
 */
#include "events/getnum.h"

#include "events/keyfilter.h"
#include "platform/numbertext.h"
#include "shell/appcontext.h"
#include "shell/formgeometry.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

GETNUM::GETNUM(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("GETNUM"));
    setWindowTitle(QStringLiteral("Enter Numbered Roping"));
    setModal(true);

    auto* label = new QLabel(QStringLiteral("Roping #"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFont(twips::designFont(13.5));
    twips::place(label, 240, 240, 1440, 420);

    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("EF_RopingNum"));
    number_->setFont(twips::designFont(12));
    twips::place(number_, 1800, 210, 1320, 450);
    // The filter is parented to the field, which therefore owns it. Without onEnter, pressing
    // Enter in the field beeps and shows the "must be numeric" message.
    new KeyFilter(number_, *ctx_.prompter, keys::decimal(),
                  QStringLiteral("Roping Number Must Be Numeric"), windowTitle());

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setFont(twips::designFont(12));
    ok->setAutoDefault(false);
    twips::place(ok, 1080, 960, 1320, 480);
    connect(ok, &QPushButton::clicked, this, &GETNUM::ok);

    twips::resizeWindow(this, 1680, 3450);
    (new FormGeometry(this, this, ctx_, QStringLiteral("GETNUM")))->load();
    number_->setFocus();
}

void GETNUM::ok()
{
    const QString text = number_->text();
    // Blanks alone count as no entry, and the event is left untouched.
    if (text.trimmed().isEmpty()) {
        ctx_.prompter->tell(QStringLiteral("You must enter Roping # - You may change it later"),
                            windowTitle(), Prompter::Icon::Warning);
        return;
    }
    CurrentEvent& event = ctx_.state.event;
    const double n = numbertext::decimalValue(text);
    // Both minimums must be met; with minimums 9 and 10, entering 9.5 is refused because it is
    // below 10, while 10 is accepted.
    if (n < event.minimumByRatings || n < event.minimumByPairs) {
        ctx_.prompter->tell(QStringLiteral("Teams or Individual Ropers are Already Defined to this "
                                           "Event that Have Higher Rating - Specify a Higher "
                                           "Roping Number"),
                            windowTitle(), Prompter::Icon::Warning);
        return;
    }
    event.ropingNumber = n;
    accept();
}
