/*
 * Maps a window's object name to the number of the help page that F1 opens over it. A fixed table
 * pairs each listed window with a context constant, and several windows can share one page. Any
 * other name falls back to the contents.
 */
#include "platform/helpcontexts.h"

#include <QHash>

namespace helpcontext {

int ofWindow(const QString& objectName)
{
    // The table is built once, on the first call. Lookup is exact and case-sensitive: "TREvnt"
    // gives 210000, but "trevnt" does not.
    static const QHash<QString, int> pages = {
        {QStringLiteral("TeamRopingReg"), kRegistration},
        {QStringLiteral("TeamRopingPair"), kTeamBuilder},
        {QStringLiteral("Handicap"), kHandicapsAndExceptions},
        {QStringLiteral("TRExcpt"), kHandicapsAndExceptions},
        {QStringLiteral("JACKPOT"), kHandicapsAndExceptions},
        {QStringLiteral("TRResult"), kResultPosting},
        {QStringLiteral("Progresn"), kResultPosting},
        {QStringLiteral("DfltOpts"), kSystemDefaults},
        {QStringLiteral("TREvnt"), kSelectEvent},
        {QStringLiteral("GETNUM"), kNumberedRoping},
        {QStringLiteral("TRClean"), kFileUtilities},
        {QStringLiteral("MemInfo"), kPersonalInformation},
        {QStringLiteral("Schedule"), kSchedule},
        {QStringLiteral("SchedDtl"), kTournamentDetails},
        {QStringLiteral("Advanced"), kAdvancedFunctions},
        {QStringLiteral("PreReg"), kPreRegistration},
        {QStringLiteral("CheckIn"), kCheckIn},
        {QStringLiteral("Pair"), kPairing},
        {QStringLiteral("Post"), kPostResults},
        {QStringLiteral("RestoreState"), kRestoreState},
        {QStringLiteral("TeamStandings"), kSectionReports},
        {QStringLiteral("WallPairings"), kSectionReports},
        {QStringLiteral("SeLabel"), kMailingLabels},
        {QStringLiteral("Layout"), kLabelCustomization},
        {QStringLiteral("MailForm"), kAnnouncement},
        {QStringLiteral("Copies"), kCopies},
    };
    // Any name not in the table, including an empty one, gets kContents (0).
    return pages.value(objectName, kContents);
}

} // namespace helpcontext
