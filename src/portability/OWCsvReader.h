#pragma once

#include "portability/OWCsv.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct UConverter;

// Reads the records of a CSV file one at a time, whatever its size: the bytes are decoded in
// blocks and only the record being read is kept. Opening looks at the start of the file: a
// file that is not text is refused, and the encoding (a byte-order mark, valid UTF-8, or the
// best single-byte guess of ICU's detector) and the separator (comma, semicolon or tab,
// quotes respected) are found unless they are given. Decoding is strict: a byte that the
// encoding does not define stops the reading with an error naming its line, so that no
// replacement character ever reaches an item.
class OWCsvReader
{
    Q_DECLARE_TR_FUNCTIONS(OWCsvReader)

public:
    // More columns than this and the file is refused: the import shows one menu per column.
    static constexpr int maximumColumns = 500;

    struct Options
    {
        QByteArray encoding; // an ICU converter name; empty: detected
        QChar separator;     // ',', ';' or '\t'; null: detected
    };

    OWCsvReader();
    ~OWCsvReader();
    OWCsvReader(const OWCsvReader &) = delete;
    OWCsvReader &operator=(const OWCsvReader &) = delete;

    // Opens `path` and reads its header; false with error() set when it cannot be read.
    bool open(const QString &path, const Options &options = {});
    // Back to the first record after the header.
    bool rewind();
    // The next data record; nothing at the end of the file or on an error (see error()).
    std::optional<OWCsv::Record> next();

    const QStringList &header() const { return m_header; }
    int headerLine() const { return m_headerLine; }
    QByteArray encoding() const { return m_encoding; }
    bool hasByteOrderMark() const { return m_bom; }
    QChar separator() const { return m_separator; }
    const QString &error() const { return m_error; }
    int errorLine() const { return m_errorLine; }
    QString fileName() const;
    QString path() const { return m_file.fileName(); }

    // The encodings that a menu offers, the detected one among them.
    static QList<QByteArray> offeredEncodings();
    // Whether ICU has a converter of that name.
    static bool isKnownEncoding(const QByteArray &name);
    // How a menu names an encoding ("Western (Windows-1252)").
    static QString encodingDisplayName(const QByteArray &encoding);
    static QString separatorDisplayName(QChar separator);
    // The encoding of `head`, the first bytes of a file; empty when it is not text.
    static QByteArray detectEncoding(const QByteArray &head, bool *bom = nullptr);
    // The separator that splits `text` (the first lines of a file) most consistently.
    static QChar detectSeparator(const QString &text);
    // Records of `text` split at `separator`, for tests and small pieces of text.
    static OWCsv::Table parseText(const QString &text, QChar separator);

private:
    bool fill();
    bool restart();
    bool decode(const char *bytes, qint64 size, bool flush);
    std::optional<OWCsv::Record> readRecord();

    QFile m_file;
    QByteArray m_encoding;
    bool m_bom = false;
    bool m_givenEncoding = false;
    QChar m_separator;
    UConverter *m_converter = nullptr;
    QString m_buffer;
    qsizetype m_position = 0;
    qint64 m_bytesDecoded = 0;
    bool m_atEnd = false; // every byte of the file is in m_buffer
    bool m_started = false;
    int m_line = 1;
    QStringList m_header;
    int m_headerLine = 1;
    QString m_error;
    int m_errorLine = 0;
};
