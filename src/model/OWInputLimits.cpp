/*
 * Checks whether a date can be stored, judging its year in UTC, not local time.
 */
#include "model/OWInputLimits.h"

#include "model/OWFormatting.h"

bool OWInputLimits::isStorableDate(const QDateTime &date)
{
    if (!date.isValid() || date == OWFormatting::distantPast())
        return true;
    const int year = date.toUTC().date().year();
    return year >= kEarliestYear && year <= kLatestYear;
}
