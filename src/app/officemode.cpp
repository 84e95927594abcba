#include "app/officemode.h"

QStringList OfficeMode::eventKindCaptions()
{
    return {QStringLiteral("Team Roping"),     QStringLiteral("Calf Roping"),
            QStringLiteral("Bull Riding"),     QStringLiteral("Barrel Racing"),
            QStringLiteral("Saddle Bronc"),    QStringLiteral("Ribbon Roping"),
            QStringLiteral("Steer Wrestling"), QStringLiteral("Bareback")};
}

OfficeMode OfficeMode::fromFlags(const QString& flags)
{
    OfficeMode mode;
    mode.buttons = {QStringLiteral("Personal Data"), QStringLiteral("Rodeo Events"),
                    QStringLiteral("Reporting"), QStringLiteral("Exit")};
    const QStringList captions = eventKindCaptions();
    const int count = static_cast<int>(std::min<qsizetype>(flags.size(), kEventKinds));
    const bool singleKind = flags.count(u'Y') == 1;
    mode.eventsMenuVisible = !singleKind;
    for (int i = 0; i < count; ++i) {
        if (flags[i] != u'Y')
            continue;
        mode.eventEnabled[i] = true;
        if (!singleKind)
            continue;
        mode.caption = captions[i];
        mode.title = captions[i];
        if (captions[i] == QLatin1String("Team Roping")) {
            mode.buttons[0] = QStringLiteral("Registration");
            mode.buttons[1] = QStringLiteral("Determine Teams");
            mode.buttons[2] = QStringLiteral("Post Results/Determine Winner");
            mode.activeEvent = captions[i];
            mode.teamRoping = true;
        }
    }
    return mode;
}
