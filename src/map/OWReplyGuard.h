#pragma once

#include <QString>

class QNetworkReply;
class QNetworkRequest;

// Holds the answers of the map services within bounds: no answer larger than a cap (refused
// on its Content-Length, or stopped at the first block over the cap as it arrives), none
// taking longer than an overall deadline however slowly it trickles in, and no redirect to
// another host. A stopped reply finishes with an error, so that nothing of it is cached.
namespace OWReplyGuard {

// Sets what the request itself carries: redirects only within the same host.
void prepare(QNetworkRequest &request);
// Watches `reply` from now on; stops it past `maximumBytes` or after `deadlineMs`.
void watch(QNetworkReply *reply, qint64 maximumBytes, int deadlineMs);
// Why the guard stopped `reply`, for the user; empty when it did not.
QString stopReason(const QNetworkReply *reply);

} // namespace OWReplyGuard
