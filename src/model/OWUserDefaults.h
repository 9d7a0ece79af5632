#pragma once

#include <QObject>
#include <QSettings>
#include <QVariantMap>

// The user's preferences over QSettings, with registered defaults: a key the user has not set
// reads its registered default. Emits `changed` for every key written.
class OWUserDefaults : public QObject
{
    Q_OBJECT

public:
    static OWUserDefaults &standardUserDefaults();

    void registerDefaults(const QVariantMap &defaults);
    // The defaults the application registers at every launch.
    static QVariantMap applicationDefaults();
    QVariant value(const QString &key) const;
    bool boolForKey(const QString &key) const { return value(key).toBool(); }
    qint64 integerForKey(const QString &key) const { return value(key).toLongLong(); }
    QString stringForKey(const QString &key) const { return value(key).toString(); }
    void setValue(const QString &key, const QVariant &value);
    // Writes pending values to disk now; false when they could not be written.
    [[nodiscard]] bool synchronize();
    // Forgets every value the user set, so that each key reads its registered default.
    void removeAllUserValues();

signals:
    void changed(const QString &key);

private:
    OWUserDefaults();
    QSettings m_settings;
    QVariantMap m_registered;
};

// The preference keys.
namespace OWDefaultsKey {
inline const QString FirstLaunch = QStringLiteral("Belv2FirstLaunch");
inline const QString UseiCloudSync = QStringLiteral("BVUseiCloudSync");
inline const QString SearchAsYouType = QStringLiteral("BVSearchAsYouType");
inline const QString SearchAllDetails = QStringLiteral("BVSearchAllDetails");
// Off, the search ignores case and diacritics.
inline const QString SearchMatchCase = QStringLiteral("BVSearchMatchCase");
inline const QString ShowIconsInListView = QStringLiteral("BVShowIconsInListView");
inline const QString DefaultItemType = QStringLiteral("BVDefaultItemType");
inline const QString iCloudEnabled = QStringLiteral("BViCloudEnabled");
inline const QString SelectedViewStyle = QStringLiteral("BVSelectedViewStyle");
// "Back up automatically": a backup a day at quit after changes.
inline const QString BackUpAutomatically = QStringLiteral("BVBackUpAutomatically");
// Why the last automatic backup failed, until it has been shown.
inline const QString AutomaticBackupFailure = QStringLiteral("BVAutomaticBackupFailure");
// The overview shows a map of the building's address, looked up online; off unless chosen.
inline const QString ShowBuildingMap = QStringLiteral("BVShowBuildingMap");
// Where the map looks addresses up and loads its pictures; empty or unset: the build's own.
inline const QString MapSearchEndpoint = QStringLiteral("BVMapSearchEndpoint");
inline const QString MapTileEndpoint = QStringLiteral("BVMapTileEndpoint");
inline const QString MapImageryEndpoint = QStringLiteral("BVMapImageryEndpoint");
// CSV exports begin with a UTF-8 byte-order mark, so that spreadsheets read accented text.
inline const QString CsvByteOrderMark = QStringLiteral("BVCsvByteOrderMark");
} // namespace OWDefaultsKey
