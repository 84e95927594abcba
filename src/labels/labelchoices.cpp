/*
 * Reads and writes the label window's three choices under fixed setting names. read starts from
 * the LabelChoices defaults and changes a choice only for a value it recognises, trimmed and
 * compared without regard to case. write stores text forms that read accepts, so a written choice
 * reads back unchanged.
 */
#include "labels/labelchoices.h"

#include "platform/settingsstore.h"
#include "shell/settings.h"

namespace labelchoices {
namespace {

QString whoName()
{
    return QStringLiteral("Label Members");
}
QString orderName()
{
    return QStringLiteral("Label Order");
}
QString leadPageName()
{
    return QStringLiteral("Label Lead Page");
}

QString whoText(LabelChoices::Who who)
{
    switch (who) {
    case LabelChoices::Who::Registered:
        return QStringLiteral("Registered");
    case LabelChoices::Who::CheckedIn:
        return QStringLiteral("Checked In");
    case LabelChoices::Who::EveryMember:
        break;
    }
    // EveryMember is stored as "All". read never matches that text, so it leaves the default in
    // place.
    return QStringLiteral("All");
}

} // namespace

LabelChoices read(const SettingsStore& settings)
{
    LabelChoices c;
    const QString who = settings.read(whoName()).trimmed();
    // Only the two members other than EveryMember are matched; "All" or any other text keeps the
    // default.
    for (const auto w : {LabelChoices::Who::Registered, LabelChoices::Who::CheckedIn}) {
        if (who.compare(whoText(w), Qt::CaseInsensitive) == 0)
            c.who = w;
    }
    if (settings.read(orderName()).trimmed().compare(QLatin1String("Name"), Qt::CaseInsensitive) ==
        0)
        c.order = LabelChoices::Order::Name;
    const QString lead = settings.read(leadPageName()).trimmed();
    // An empty flag counts as true, so a missing setting keeps the lead page.
    c.leadPage = lead.isEmpty() || settings::flagValue(lead);
    return c;
}

void write(SettingsStore& settings, const LabelChoices& c)
{
    // One rewrite of the file for the three.
    settings.write(SettingsStore::Values{{whoName(), whoText(c.who)},
                                         {orderName(), c.order == LabelChoices::Order::Name
                                                           ? QStringLiteral("Name")
                                                           : QStringLiteral("Zip Code")},
                                         {leadPageName(), settings::flagText(c.leadPage)}});
}

} // namespace labelchoices
