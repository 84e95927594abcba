/*
 * Turns an installation's event-kind flag text into how the Central Office presents itself, and
 * maps between that text and the three installation kinds the Options menu offers. fromFlags reads
 * one character per kind, where 'Y' enables that kind. When exactly one 'Y' is present, the office
 * takes that kind's caption and title and hides the events menu. Team roping as the single kind
 * also replaces the four button captions and becomes the active event. kindOf is built on
 * fromFlags, so the kind it reports agrees with what the office shows.
 */
#include "app/officemode.h"

QStringList OfficeMode::eventKindCaptions()
{
    // The position of each caption is the position of its flag character; flagsOf and kindOf rely
    // on Team Roping being at index 0.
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
    // Only the first kEventKinds characters are read; with shorter text such as "YN", count is 2
    // and the remaining kinds stay disabled.
    const int count = static_cast<int>(std::min<qsizetype>(flags.size(), kEventKinds));
    // The count covers the whole text. "NNYNNNNN" gives one 'Y', so the caption becomes "Bull
    // Riding" and the menu is hidden, while "YYNNNNNN" keeps "Central Office" and the menu.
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
        // Only Team Roping changes the buttons and sets activeEvent; any other single kind keeps
        // the default four buttons.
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

QString OfficeMode::flagsOf(Kind kind)
{
    // Every kind but TeamRoping gets all 'N', which kindOf reads back as Tournament.
    return kind == Kind::TeamRoping ? QStringLiteral("YNNNNNNN") : QStringLiteral("NNNNNNNN");
}

OfficeMode::Kind OfficeMode::kindOf(const QString& flags)
{
    const OfficeMode mode = fromFlags(flags);
    if (mode.teamRoping)
        return Kind::TeamRoping;
    // "YNNNNNNN" gives TeamRoping, "YYNNNNNN" or "NNYNNNNN" gives Other, and all 'N' or empty text
    // gives Tournament.
    return flags.contains(u'Y') ? Kind::Other : Kind::Tournament;
}

QString OfficeMode::changeQuestion(Kind kind)
{
    const QString name = kind == Kind::TeamRoping ? QStringLiteral("team roping")
                                                  : QStringLiteral("tournament mode");
    // arg fills both %1 places with the same name.
    return QStringLiteral("Run this installation in %1? The program starts again in that mode: "
                          "every other window closes and the Central Office comes back as %1 "
                          "shows it, now and at every later start.")
        .arg(name);
}
