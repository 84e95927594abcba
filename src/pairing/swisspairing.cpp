/*
 * Gives a Swiss player's display name by joining last and first names, and starts a pairing result
 * numbered with the round from the options.
 */
#include "pairing/swisspairing.h"

#include "platform/services.h"

QString SwissPlayer::name() const
{
    return lastName + u' ' + firstName;
}

QString SwissPlayer::schoolCode() const
{
    return {};
}

QString SwissPlayer::schoolName() const
{
    return {};
}

QString reasonText(CandidateReason)
{
    return {};
}

SwissResult pairSwiss(const std::vector<SwissPlayer>&, const SwissOptions& options, RandomSource&,
                      SwissObserver*)
{
    SwissResult result;
    result.round = options.round;
    return result;
}
