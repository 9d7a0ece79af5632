#pragma once

#include <QIODevice>
#include <QString>

// A file written whole or not at all, and on the disk once it is there. The bytes go into a
// hidden temporary file in the target's folder, unbuffered, so that every failed write (a full
// disk, a file-size limit) is seen at once; `commit` flushes it to the disk, gives it the
// target's name in one step and flushes the folder, so that a crash or a power cut leaves the
// old file or the new one. Until then, and when anything failed or the file is dropped, the
// target is as it was and no temporary file is left: never a partial or an empty file.
class OWDurableFile : public QIODevice
{
    Q_OBJECT

public:
    explicit OWDurableFile(const QString &path, QObject *parent = nullptr);
    ~OWDurableFile() override; // drops what was not committed

    QString fileName() const { return m_path; }
    // Opens for writing (the mode must be WriteOnly); false with errorString() set.
    bool open(OpenMode mode) override;
    // Makes the written bytes the target's; false with errorString() set, the target then as
    // it was. Closes the device either way.
    [[nodiscard]] bool commit();
    // Drops what was written; the target stays as it was.
    void cancelWriting();
    bool isSequential() const override { return false; }

    // Writes `bytes` as `path` in one go (see above); false with `error` set to a sentence
    // that names the file and the reason ("No space left on device").
    [[nodiscard]] static bool writeWhole(const QString &path, const QByteArray &bytes,
                                         QString *error);
    // Flushes a folder's entries (a new name in it) to the disk; false when that failed.
    static bool syncFolder(const QString &folder);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void fail(const QString &reason);
    void dropTemporary();

    QString m_path;
    QString m_temporaryPath;
    int m_fd = -1;
    bool m_failed = false;
};
