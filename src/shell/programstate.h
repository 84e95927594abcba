#pragma once

#include "shell/state/currentevent.h"
#include "shell/state/flyerstate.h"
#include "shell/state/labelstate.h"
#include "shell/state/memberhandover.h"
#include "shell/state/sectionscreenstate.h"
#include "shell/state/tournamentstate.h"

#include <QString>

// The club's standing information, pre-filled into new tournaments and printed on flyers.
struct ClubDefaults {
    QString name;
    QString location;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zipCode;
    QString areaCode;
    QString phoneNumber;
    QString extension;
    QString director;
    QString staff1;
    QString staff2;
    QString directions;
    QString comments;
};

// Everything the program keeps for the whole run, in one place.
struct ProgramState {
    QString programDirectory; // always ends in "/"
    QString helpFile;
    QString mainDatabasePath;
    QString activeEvent; // "Team Roping" in team-roping mode, empty in tournament mode
    QString eventKinds;  // eight "Y"/"N" flags, one per item of the Events menu

    bool hideParent = false;
    bool confirmDelete = false;
    bool allowResize = false;
    bool feeFlag = false;
    bool trBuddyPair = false;
    bool printPairingLogic = false;

    QString trMaxHandicap;
    QString pairTechnique;

    ClubDefaults club;
    CurrentEvent event;
    MemberHandover members;
    SelectedTournament tournament;
    LabelStock labelStock; // the current label stock
    FlyerState flyer;
    SectionScreenState sectionScreen;

    bool teamRopingMode() const { return activeEvent == QLatin1String("Team Roping"); }
    QString pathOf(const QString& fileName) const { return programDirectory + fileName; }
};
