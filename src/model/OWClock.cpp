/*
 * Answers the current time in UTC unless a valid pinned time replaces it.
 */
#include "model/OWClock.h"

namespace {
QDateTime pinnedNow;
}

QDateTime OWClock::now()
{
    return pinnedNow.isValid() ? pinnedNow : QDateTime::currentDateTimeUtc();
}

void OWClock::setNowForTesting(const QDateTime &now)
{
    pinnedNow = now.toUTC();
}
