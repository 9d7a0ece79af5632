#include "model/OWUserDefaults.h"

#include <optional>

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
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

namespace {

// The stored value as the type of `model`, or nothing when it is not of that type. The file
// holds texts ("true", "12") for what was written as switches and numbers.
std::optional<QVariant> asTypeOf(const QVariant &stored, const QVariant &model)
{
    const int type = model.metaType().id();
    const QString text =
        stored.metaType().id() == QMetaType::QString ? stored.toString() : QString();
    const bool isText = stored.metaType().id() == QMetaType::QString;
    switch (type) {
    case QMetaType::Bool:
        if (stored.metaType().id() == QMetaType::Bool)
            return stored;
        if (isText && (text == QLatin1String("true") || text == QLatin1String("false")))
            return QVariant(text == QLatin1String("true"));
        break;
    case QMetaType::Int:
    case QMetaType::LongLong: {
        bool ok = false;
        const qlonglong number = stored.toLongLong(&ok);
        const bool numeric = isText || stored.metaType().id() == QMetaType::Int ||
                             stored.metaType().id() == QMetaType::LongLong ||
                             stored.metaType().id() == QMetaType::UInt ||
                             stored.metaType().id() == QMetaType::ULongLong;
        if (ok && numeric)
            return type == QMetaType::Int ? QVariant(int(number)) : QVariant(number);
        break;
    }
    case QMetaType::QString:
        if (isText)
            return stored;
        break;
    default:
        if (stored.metaType() == model.metaType())
            return stored;
        break;
    }
    return std::nullopt;
}

} // namespace

const QList<OWPreference> &OWUserDefaults::preferences()
{
    // One row a preference: its key and its default. A new preference is a new row (and its
    // key in OWDefaultsKey).
    static const QList<OWPreference> table{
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
        {OWDefaultsKey::AutomaticBackupFailure, QString()},
        {OWDefaultsKey::ShowBuildingMap, false},
        {OWDefaultsKey::RemindersEnabled, true},
        {OWDefaultsKey::ReminderDays, 30},
        {OWDefaultsKey::CsvByteOrderMark, true},
        {OWDefaultsKey::MapSearchEndpoint, QString()},
        {OWDefaultsKey::MapTileEndpoint, QString()},
        {OWDefaultsKey::MapImageryEndpoint, QString()},
    };
    return table;
}

const OWPreference *OWUserDefaults::preference(const QString &key)
{
    for (const OWPreference &row : preferences()) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

QVariant OWUserDefaults::defaultValue(const QString &key) const
{
    if (m_registered.contains(key))
        return m_registered.value(key);
    const OWPreference *row = preference(key);
    return row ? row->defaultValue : QVariant();
}

QVariant OWUserDefaults::value(const QString &key) const
{
    const QVariant fallback = defaultValue(key);
    if (!m_settings.contains(key))
        return fallback;
    const QVariant stored = m_settings.value(key);
    const OWPreference *row = preference(key);
    if (!row)
        return stored; // a key of a test or of a later version: as written
    return asTypeOf(stored, row->defaultValue).value_or(fallback);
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
    QVariantMap defaults;
    for (const OWPreference &row : preferences())
        defaults.insert(row.key, row.defaultValue);
    return defaults;
}
