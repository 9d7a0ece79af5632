/*
 * Gives the addresses of the map services and the text the application identifies itself with. The
 * three endpoints are read from the preferences on each call, so a changed preference counts from
 * the next call on.
 */
#include "map/OWMapEndpoints.h"

#include "config/OWBuildSettings.h"
#include "model/OWUserDefaults.h"

namespace {
// A preference of nothing but spaces counts as unset, and the built-in address is used.
QString endpoint(const QString &key, const char *built)
{
    const QString preferred = OWUserDefaults::standardUserDefaults().stringForKey(key).trimmed();
    return preferred.isEmpty() ? QString::fromUtf8(built) : preferred;
}
} // namespace

QString OWMapEndpoints::searchEndpoint()
{
    return endpoint(OWDefaultsKey::MapSearchEndpoint, BELVANE_MAP_SEARCH_URL);
}

QString OWMapEndpoints::tileEndpoint()
{
    return endpoint(OWDefaultsKey::MapTileEndpoint, BELVANE_MAP_TILE_URL);
}

QString OWMapEndpoints::imageryEndpoint()
{
    return endpoint(OWDefaultsKey::MapImageryEndpoint, BELVANE_MAP_IMAGERY_URL);
}

QString OWMapEndpoints::imageryAttribution()
{
    return QString::fromUtf8(BELVANE_MAP_IMAGERY_ATTRIBUTION);
}

QByteArray OWMapEndpoints::userAgent()
{
    return QByteArrayLiteral("Belvane/" BELVANE_VERSION " (" BELVANE_APP_ID
                             "; " BELVANE_SUPPORT_EMAIL ")");
}
