#pragma once

#include <QString>

// An error of the store layer, shown to the user by the application's error presentation.
struct StoreError
{
    QString domain;
    int code = 0;
    QString description;
    QString failureReason;

    bool isNull() const { return code == 0 && description.isEmpty(); }
    // One line for the log: the description followed by the reason.
    QString toString() const
    {
        if (isNull())
            return {};
        return failureReason.isEmpty() ? description
                                       : description + QLatin1Char(' ') + failureReason;
    }
};

namespace StoreErrors {
// The domain and codes of the application's own store errors.
inline const QString domain = QStringLiteral("YOUR_ERROR_DOMAIN");
constexpr int FileWhereFolderExpected = 101;
constexpr int NoCoordinator = 9999;
// Codes of the store file itself, in the style of the platform's file errors.
inline const QString fileDomain = QStringLiteral("BelvaneStoreErrorDomain");
constexpr int FileReadNoSuchFile = 260;
constexpr int FileReadNoPermission = 257;
constexpr int FileReadCorruptFile = 259;
constexpr int FileReadTooNew = 134100;
constexpr int MigrationFailed = 134110;
constexpr int SaveFailed = 134030;
// Saving was stopped on purpose: the file was found damaged.
constexpr int SavingStopped = 134031;
// The folder that holds the store cannot be written.
constexpr int FolderNotWritable = 513;
// The disk that holds the store has no room left.
constexpr int OutOfSpace = 640;
constexpr int NotOpen = 134060;
} // namespace StoreErrors
