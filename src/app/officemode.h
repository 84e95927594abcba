#pragma once

#include <QString>
#include <QStringList>
#include <array>

// How the Central Office presents itself for a set of event-kind flags.
struct OfficeMode {
    static constexpr int kEventKinds = 8;

    bool teamRoping = false;
    QString activeEvent; // "Team Roping" or empty
    bool eventsMenuVisible = true;
    std::array<bool, kEventKinds> eventEnabled{};
    QString caption = QStringLiteral("Central Office");
    QString title = QStringLiteral("Central Office");
    QStringList buttons; // captions of Command3D1..Command3D4

    static OfficeMode fromFlags(const QString& flags);
    static QStringList eventKindCaptions();

    // The installation kinds the Options menu offers: their flags, and the question that
    // confirms a change.
    enum class Kind { TeamRoping, Tournament, Other };
    static QString flagsOf(Kind kind);
    static Kind kindOf(const QString& flags);
    static QString changeQuestion(Kind kind);
};
