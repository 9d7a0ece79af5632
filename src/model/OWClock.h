#pragma once

#include <QDateTime>

// "Now" for the whole application; tests may pin it.
namespace OWClock {
QDateTime now();
void setNowForTesting(const QDateTime &now); // an invalid date returns to the real clock
} // namespace OWClock
