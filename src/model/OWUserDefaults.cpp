/*
 * Keeps the user's settings in QSettings and the fallback values in memory. Reading tries the
 * stored settings first and then m_registered, so registerDefaults has to run before the first
 * read that relies on a default.
 */
#include "model/OWUserDefaults.h"

OWUserDefaults &OWUserDefaults::standardUserDefaults()
{
    static OWUserDefaults defaults;
    return defaults;
}

OWUserDefaults::OWUserDefaults()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Belvane"),
                 QStringLiteral("Belvane"))
{
}

void OWUserDefaults::registerDefaults(const QVariantMap &defaults)
{
    // A later registration of the same key replaces the earlier one. Nothing reaches QSettings, so
    // a default can change between launches without looking like the user's choice.
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

QVariant OWUserDefaults::value(const QString &key) const
{
    if (m_settings.contains(key))
        return m_settings.value(key);
    // A key neither set nor registered gives an invalid QVariant, which the typed readers turn
    // into false, 0 or an empty text.
    return m_registered.value(key);
}

void OWUserDefaults::setValue(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
    emit changed(key);
}

bool OWUserDefaults::synchronize()
{
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

void OWUserDefaults::removeAllUserValues()
{
    m_settings.clear();
    m_settings.sync();
}

QVariantMap OWUserDefaults::applicationDefaults()
{
    // AutomaticBackupFailure and the three map endpoints are left out on purpose of meaning: they
    // read as empty until something sets them.
    return {
        {OWDefaultsKey::FirstLaunch, 1},
        {OWDefaultsKey::UseiCloudSync, 2},
        {OWDefaultsKey::SearchAsYouType, true},
        {OWDefaultsKey::SearchAllDetails, true},
        {OWDefaultsKey::SearchMatchCase, true},
        {OWDefaultsKey::ShowIconsInListView, true},
        {OWDefaultsKey::DefaultItemType, QStringLiteral("General Item")},
        {OWDefaultsKey::iCloudEnabled, false},
        {OWDefaultsKey::SelectedViewStyle, 0},
        {OWDefaultsKey::BackUpAutomatically, true},
        {OWDefaultsKey::ShowBuildingMap, false},
        {OWDefaultsKey::CsvByteOrderMark, true},
    };
}
