#pragma once

#include <QObject>
#include <QSettings>
#include <QVariantMap>

// One preference: its key and its default, whose type is the preference's type.
struct OWPreference
{
    QString key;
    QVariant defaultValue;
};

// The user's preferences over QSettings. Every preference is one row of a table with its
// default (OWUserDefaults.cpp); a key the user has not set reads its default, and so does a
// value in the file that is not of the preference's type (a hand-edited "maybe" for a switch).
// Emits `changed` for every key written.
class OWUserDefaults : public QObject
{
    Q_OBJECT

public:
    static OWUserDefaults &standardUserDefaults();

    // Every preference of the application, one row each.
    static const QList<OWPreference> &preferences();
    // The row of that key; null for a key that is no preference.
    static const OWPreference *preference(const QString &key);
    // Replaces defaults of the table, or adds some (tests).
    void registerDefaults(const QVariantMap &defaults);
    // The table's defaults, as a map.
    static QVariantMap applicationDefaults();
    // The user's value when it has the preference's type; otherwise the default.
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
    QVariant defaultValue(const QString &key) const;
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
// Desktop reminders of warranties that end and upkeep that falls due: on or off, and how many
// days ahead they look.
inline const QString RemindersEnabled = QStringLiteral("BVRemindersEnabled");
inline const QString ReminderDays = QStringLiteral("BVReminderDays");
// When the last reminder was posted (a date), and when each warranty or task was last named
// in one ("warranty:<uid>" or "task:<uid>" to a date).
inline const QString LastReminderDate = QStringLiteral("BVLastReminderDate");
inline const QString RemindedObjects = QStringLiteral("BVRemindedObjects");
// CSV exports begin with a UTF-8 byte-order mark, so that spreadsheets read accented text.
inline const QString CsvByteOrderMark = QStringLiteral("BVCsvByteOrderMark");
} // namespace OWDefaultsKey
