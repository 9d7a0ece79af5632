/*
 * Saves one set of claim answers per building in the user defaults, as a map of texts, and reads
 * it back. Both directions build the key with keyFor, where a null building gives
 * "ClaimDetails/all", and must agree on the entry names.
 */
#include "claim/OWClaimDetails.h"

#include "model/Building.h"
#include "model/OWUserDefaults.h"

#include <QVariantMap>

namespace {

QString keyFor(const Building *building)
{
    return QStringLiteral("ClaimDetails/%1")
        .arg(building ? building->uid() : QStringLiteral("all"));
}

} // namespace

OWClaimDetails OWClaimDetails::rememberedFor(const Building *building)
{
    const QVariantMap stored =
        OWUserDefaults::standardUserDefaults().value(keyFor(building)).toMap();
    OWClaimDetails details;
    details.policyholder = stored.value(QStringLiteral("policyholder")).toString();
    details.policyNumber = stored.value(QStringLiteral("policyNumber")).toString();
    details.insurer = stored.value(QStringLiteral("insurer")).toString();
    // A missing or empty text parses to an invalid QDate, the struct's mark for a date not given;
    // rememberFor stores an invalid date as an empty text to match.
    details.lossDate =
        QDate::fromString(stored.value(QStringLiteral("lossDate")).toString(), Qt::ISODate);
    details.lossKind = stored.value(QStringLiteral("lossKind")).toString();
    return details;
}

void OWClaimDetails::rememberFor(const Building *building) const
{
    const QVariantMap stored{{QStringLiteral("policyholder"), policyholder},
                             {QStringLiteral("policyNumber"), policyNumber},
                             {QStringLiteral("insurer"), insurer},
                             {QStringLiteral("lossDate"),
                              lossDate.isValid() ? lossDate.toString(Qt::ISODate) : QString()},
                             {QStringLiteral("lossKind"), lossKind}};
    OWUserDefaults::standardUserDefaults().setValue(keyFor(building), stored);
}
