#pragma once

#include <QString>

// The guide's page of each window, as the context numbers of the help file (an anchor of that
// number heads the page). The team-roping numbers are those their windows have always opened;
// the others are the pages of windows whose Help had no command of its own.
namespace helpcontext {

constexpr int kContents = 0;
constexpr int kRegistration = 200000;
constexpr int kTeamBuilder = 300000;
constexpr int kHandicapsAndExceptions = 300100;
constexpr int kResultPosting = 400000;
constexpr int kPairing = 800300;

constexpr int kSystemDefaults = 150000;
constexpr int kSelectEvent = 210000;
constexpr int kNumberedRoping = 210100;
constexpr int kFileUtilities = 210200;
constexpr int kPersonalInformation = 610000;
constexpr int kSchedule = 710000;
constexpr int kTournamentDetails = 720000;
constexpr int kAdvancedFunctions = 720100;
constexpr int kPreRegistration = 730000;
constexpr int kCheckIn = 740000;
constexpr int kPostResults = 840000;
constexpr int kRestoreState = 850000;
constexpr int kSectionReports = 860000;
constexpr int kMailingLabels = 910000;
constexpr int kLabelCustomization = 920000;
constexpr int kAnnouncement = 940000;
constexpr int kCopies = 940100;

// The page F1 opens over a window of this object name: the page its Help opens, the contents
// for a window the guide has no page of its own for.
int ofWindow(const QString& objectName);

} // namespace helpcontext
