/*
 * Reads a CSV file of any size record by record, working out its encoding and separator when they
 * are not given. open looks at the start of the file, sets up an ICU converter through restart,
 * picks the separator and reads the header; next then gives the rows and rewind goes back to the
 * first of them. Underneath, fill reads a block, decode appends it to m_buffer as UTF-16, and
 * parseRecord takes records from m_position, asking for more text when one is incomplete. Once
 * m_error is set, readRecord gives no more records.
 */
#include "portability/OWCsvReader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <algorithm>

namespace {

constexpr qint64 kBlockSize = 1 << 20;
// Counts bytes when the encoding is detected and UTF-16 units when the separator is.
constexpr qint64 kSniffSize = 64 * 1024;
// A quoted field this long is taken for a quote that is never closed.
constexpr qsizetype kLongestQuotedField = 4 << 20;

// NeedMore occurs only while more text may follow, End only when the text is complete and used up.
// OpenQuote means that a quoted field ran to the end of the text or grew too long.
enum class Outcome
{
    Record,
    NeedMore,
    End,
    OpenQuote
};

// Reads one record of `text` from `pos`. With `final` false, a record that reaches the end of
// the text answers NeedMore and leaves `pos` where it was.
Outcome parseRecord(const QString &text, qsizetype &pos, QChar separator, bool final,
                    OWCsv::Record &record, int &line)
{
    const qsizetype n = text.size();
    if (pos >= n)
        return final ? Outcome::End : Outcome::NeedMore;
    // Works on its own position and line count; pos and line move only when a whole record has
    // been read. After NeedMore the caller can therefore add text and start the same record again,
    // and after OpenQuote line still tells where the record begins.
    qsizetype i = pos;
    int lines = 0;
    record = OWCsv::Record{};
    record.line = line;
    QString field;
    bool inQuotes = false;
    bool quoted = false; // the field began with a quote
    qsizetype quoteStart = 0;
    // Counts every field but keeps at most maximumColumns + 1 of them, so a line with a huge
    // number of separators does not fill memory while fieldCount still tells its true width.
    auto endField = [&] {
        ++record.fieldCount;
        if (record.fields.size() <= OWCsvReader::maximumColumns)
            record.fields.append(field);
        field.clear();
        quoted = false;
    };
    const QChar *data = text.constData();
    while (i < n) {
        const QChar c = data[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // A quote at the end of the text so far may close the field or be the first half
                // of a doubled quote; only the next character tells.
                if (i + 1 >= n && !final)
                    return Outcome::NeedMore;
                if (i + 1 < n && data[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                inQuotes = false;
            } else {
                // Counting only the line feed makes a CRLF inside quotes one line.
                if (c == QLatin1Char('\n'))
                    ++lines;
                field += c;
                // Without this limit a stray quote would pull the rest of the file into memory
                // before it was noticed.
                if (i - quoteStart > kLongestQuotedField)
                    return Outcome::OpenQuote;
            }
            ++i;
            continue;
        }
        // Only a quote at the start of a field opens quoting; later ones, as in 5", are kept as
        // text.
        if (c == QLatin1Char('"') && field.isEmpty() && !quoted) {
            inQuotes = true;
            quoted = true;
            quoteStart = i;
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // The line feed of a CRLF may come with the next block. Ending the record here would
            // turn that line feed into a blank record and put the line count one too high.
            if (c == QLatin1Char('\r') && i + 1 >= n && !final)
                return Outcome::NeedMore;
            if (c == QLatin1Char('\r') && i + 1 < n && data[i + 1] == QLatin1Char('\n'))
                ++i;
            endField();
            pos = i + 1;
            line += lines + 1;
            return Outcome::Record;
        } else {
            field += c;
        }
        ++i;
    }
    if (!final)
        return Outcome::NeedMore;
    if (inQuotes)
        return Outcome::OpenQuote;
    // The last record has no line break after it. When the text does end in one, pos is already at
    // the end and the next call answers End instead.
    endField();
    pos = n;
    line += lines + 1;
    return Outcome::Record;
}

bool isBlank(const OWCsv::Record &record)
{
    // A line of spaces or a lone "" is blank; a line holding just a separator has two fields and
    // is not.
    return record.fieldCount <= 1 && record.fields.value(0).trimmed().isEmpty();
}

// Pairs the name given to ICU with the text to translate for display.
struct Encoding
{
    const char *name;
    const char *display;
};

const Encoding kEncodings[] = {
    {"UTF-8", QT_TRANSLATE_NOOP("OWCsvReader", "Unicode (UTF-8)")},
    {"UTF-16LE", QT_TRANSLATE_NOOP("OWCsvReader", "Unicode (UTF-16 little-endian)")},
    {"UTF-16BE", QT_TRANSLATE_NOOP("OWCsvReader", "Unicode (UTF-16 big-endian)")},
    {"windows-1252", QT_TRANSLATE_NOOP("OWCsvReader", "Western (Windows-1252)")},
    {"ISO-8859-15", QT_TRANSLATE_NOOP("OWCsvReader", "Western (ISO 8859-15)")},
    {"macintosh", QT_TRANSLATE_NOOP("OWCsvReader", "Western (Mac Roman)")},
    {"windows-1250", QT_TRANSLATE_NOOP("OWCsvReader", "Central European (Windows-1250)")},
    {"ISO-8859-2", QT_TRANSLATE_NOOP("OWCsvReader", "Central European (ISO 8859-2)")},
    {"windows-1251", QT_TRANSLATE_NOOP("OWCsvReader", "Cyrillic (Windows-1251)")},
    {"KOI8-R", QT_TRANSLATE_NOOP("OWCsvReader", "Cyrillic (KOI8-R)")},
    {"windows-1253", QT_TRANSLATE_NOOP("OWCsvReader", "Greek (Windows-1253)")},
    {"windows-1254", QT_TRANSLATE_NOOP("OWCsvReader", "Turkish (Windows-1254)")},
    {"Shift_JIS", QT_TRANSLATE_NOOP("OWCsvReader", "Japanese (Shift JIS)")},
    {"GB18030", QT_TRANSLATE_NOOP("OWCsvReader", "Chinese (GB 18030)")},
    {"Big5", QT_TRANSLATE_NOOP("OWCsvReader", "Traditional Chinese (Big5)")},
    {"EUC-KR", QT_TRANSLATE_NOOP("OWCsvReader", "Korean (EUC-KR)")},
};

// The offered encoding that the detector's name stands for; empty when none does.
QByteArray offeredFor(const char *detected)
{
    // A detector name that is not a key gives an empty array, which makes detectEncoding pass over
    // that match. The spelling of windows-1252 matters, since detectEncoding compares with it.
    static const QHash<QByteArray, QByteArray> aliases{
        {"ISO-8859-1", "windows-1252"},
        {"ISO-8859-5", "windows-1251"},
        {"ISO-8859-7", "windows-1253"},
        {"ISO-8859-9", "windows-1254"},
        {"ISO-8859-2", "windows-1250"},
        {"windows-1250", "windows-1250"},
        {"windows-1251", "windows-1251"},
        {"windows-1252", "windows-1252"},
        {"windows-1253", "windows-1253"},
        {"windows-1254", "windows-1254"},
        {"KOI8-R", "KOI8-R"},
        {"Shift_JIS", "Shift_JIS"},
        {"GB18030", "GB18030"},
        {"Big5", "Big5"},
        {"EUC-KR", "EUC-KR"},
    };
    return aliases.value(QByteArray(detected));
}

// Whether `bytes` is well-formed UTF-8, but for a character cut off at the end.
bool isUtf8(const QByteArray &bytes)
{
    // The first byte gives the length of the character and the smallest code that needs this
    // length; the following bytes add six bits each. E2 82 AC builds 0x2, 0x82 and then 0x20AC,
    // which is above the minimum of 0x800 and passes. An empty array counts as well-formed.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        int length = 0;
        char32_t minimum = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, minimum = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, minimum = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, minimum = 0x10000, code = c & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up.
            return false;
        }
        for (int k = 1; k < length; ++k) {
            if (i + k >= n)
                return true; // cut off by the end of the sample
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Refuses codes written longer than needed, codes beyond Unicode and surrogates. C1 81 has
        // the right shape, but gives 0x41, below the minimum of 0x80 for two bytes.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace

OWCsvReader::OWCsvReader() = default;

OWCsvReader::~OWCsvReader()
{
    if (m_converter)
        ucnv_close(m_converter);
}

QList<QByteArray> OWCsvReader::offeredEncodings()
{
    QList<QByteArray> names;
    for (const Encoding &encoding : kEncodings)
        names.append(encoding.name);
    return names;
}

// Opens a converter just to see whether ICU knows the name. An empty name has to be refused
// separately, because ICU opens its default converter for it.
bool OWCsvReader::isKnownEncoding(const QByteArray &name)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open(name.constData(), &status);
    if (converter)
        ucnv_close(converter);
    return U_SUCCESS(status) && converter && !name.isEmpty();
}

QString OWCsvReader::encodingDisplayName(const QByteArray &name)
{
    for (const Encoding &encoding : kEncodings) {
        if (name.compare(encoding.name, Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("OWCsvReader", encoding.display);
    }
    return QString::fromLatin1(name);
}

QString OWCsvReader::separatorDisplayName(QChar separator)
{
    if (separator == QLatin1Char(';'))
        return tr("Semicolon");
    if (separator == QLatin1Char('\t'))
        return tr("Tab");
    return tr("Comma");
}

// Tries a byte-order mark, then a check for binary content, then UTF-8, and only then ICU's
// statistical guess. An empty result means that the bytes do not look like text; an empty file
// counts as UTF-8.
QByteArray OWCsvReader::detectEncoding(const QByteArray &head, bool *bom)
{
    if (bom)
        *bom = true;
    if (head.startsWith("\xEF\xBB\xBF"))
        return "UTF-8";
    // The UTF-16 marks have to be tested before the loop below, since UTF-16 text normally holds
    // NUL bytes and would be taken for binary.
    if (head.startsWith("\xFF\xFE"))
        return "UTF-16LE";
    if (head.startsWith("\xFE\xFF"))
        return "UTF-16BE";
    if (bom)
        *bom = false;
    // Text has no NUL bytes and hardly any control characters besides tab and line ends.
    qsizetype controls = 0;
    for (const char c : head) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0)
            return {};
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f')
            ++controls;
    }
    // More than one percent is too many: in 1000 bytes, 10 control characters pass and 11 do not.
    if (controls * 100 > head.size())
        return {};
    // Valid UTF-8 (pure ASCII included) is UTF-8; the last character may be cut off.
    if (isUtf8(head))
        return "UTF-8";

    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector *detector = ucsdet_open(&status);
    QByteArray best;
    if (U_SUCCESS(status)) {
        ucsdet_setText(detector, head.constData(), int32_t(head.size()), &status);
        int32_t count = 0;
        // The matches come in order of falling confidence and belong to the detector, so they are
        // used before it is closed.
        const UCharsetMatch **matches = ucsdet_detectAll(detector, &count, &status);
        int bestConfidence = 0;
        int westernConfidence = 0;
        for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
            UErrorCode matchStatus = U_ZERO_ERROR;
            const QByteArray offered = offeredFor(ucsdet_getName(matches[i], &matchStatus));
            const int confidence = ucsdet_getConfidence(matches[i], &matchStatus);
            if (offered.isEmpty() || U_FAILURE(matchStatus))
                continue;
            // The first match with an offered encoding is the best one. The loop goes on only to
            // learn how likely Western text is.
            if (best.isEmpty()) {
                best = offered;
                bestConfidence = confidence;
            }
            if (offered == "windows-1252") {
                westernConfidence = confidence;
                break;
            }
        }
        // Western text is the common case, and short samples are easy to mistake: another
        // encoding has to be clearly more likely.
        if (best != "windows-1252" && bestConfidence < westernConfidence + 20)
            best.clear();
        ucsdet_close(detector);
    }
    // With windows-1251 at 45 and windows-1252 at 30, 45 is less than 30 + 20, so the answer is
    // windows-1252. Without a Western match the best one still needs a confidence of 20. The same
    // fallback serves when the detector cannot be opened.
    return best.isEmpty() ? QByteArray("windows-1252") : best;
}

// Parses the text with each candidate and prefers the one under which the largest share of records
// has the same number of fields. For the lines a;b;c and 1,5;2;3 the comma gives one and two
// fields, a share of 0.5, while the semicolon gives three fields twice, a share of 1, and wins.
QChar OWCsvReader::detectSeparator(const QString &text)
{
    QChar chosen = QLatin1Char(',');
    double bestShare = -1;
    qsizetype bestCount = 1;
    for (const QChar separator : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')}) {
        const OWCsv::Table table = parseText(text, separator);
        QHash<qsizetype, int> counts;
        int records = 0;
        for (const OWCsv::Record &record : table.records) {
            if (isBlank(record))
                continue;
            ++counts[record.fieldCount];
            ++records;
        }
        if (records == 0)
            continue;
        qsizetype mode = 1;
        int modeRecords = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            // On a tie the larger field count wins, which also makes the result independent of the
            // order in which the hash is walked.
            if (it.value() > modeRecords || (it.value() == modeRecords && it.key() > mode)) {
                mode = it.key();
                modeRecords = it.value();
            }
        }
        // The usual record is not split at all, so this candidate is out. If that holds for all
        // three, the comma stays.
        if (mode < 2)
            continue;
        const double share = double(modeRecords) / records;
        // Shares within 1e-9 count as equal, and then more columns win. If those are equal too,
        // the earlier candidate stays.
        if (share > bestShare + 1e-9 || (share > bestShare - 1e-9 && mode > bestCount)) {
            chosen = separator;
            bestShare = share;
            bestCount = mode;
        }
    }
    return chosen;
}

// Runs the same record parser over a complete text. Since final is true, NeedMore cannot occur,
// and the loop ends at End or at an open quote, keeping the records read before it.
OWCsv::Table OWCsvReader::parseText(const QString &text, QChar separator)
{
    OWCsv::Table table;
    qsizetype pos = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    int line = 1;
    OWCsv::Record record;
    while (true) {
        const Outcome outcome = parseRecord(text, pos, separator, true, record, line);
        if (outcome == Outcome::Record) {
            table.records.append(record);
            continue;
        }
        if (outcome == Outcome::OpenQuote) {
            table.error = tr("A quoted field is not closed.");
            table.errorLine = line;
        }
        break;
    }
    return table;
}

QString OWCsvReader::fileName() const
{
    return QFileInfo(m_file.fileName()).fileName();
}

bool OWCsvReader::open(const QString &path, const Options &options)
{
    m_error.clear();
    // The file name may only be changed while the file is closed.
    m_file.close();
    m_file.setFileName(path);
    const QString name = QFileInfo(path).fileName();
    if (QFileInfo(path).isDir() || !m_file.open(QIODevice::ReadOnly)) {
        m_error = tr("“%1” cannot be read: %2").arg(name, m_file.errorString());
        return false;
    }
    // Peeking leaves the read position where it is.
    const QByteArray head = m_file.peek(kSniffSize);
    bool bom = false;
    const QByteArray detected = detectEncoding(head, &bom);
    // UTF-16 text without a byte-order mark looks binary to detectEncoding because of its NUL
    // bytes, so an explicit choice of UTF-16 is accepted all the same.
    if (detected.isEmpty() && !options.encoding.startsWith("UTF-16")) {
        m_error = tr("“%1” is not a text file; only CSV text files can be imported.").arg(name);
        return false;
    }
    m_givenEncoding = !options.encoding.isEmpty();
    m_encoding = m_givenEncoding ? options.encoding : detected;
    m_bom = bom;
    m_separator = QLatin1Char(',');
    if (!restart())
        return false;
    if (!options.separator.isNull()) {
        m_separator = options.separator;
    } else {
        // The text decoded here stays in m_buffer with m_position unmoved past any record, so the
        // header is read from it afterwards without going back in the file.
        while (m_buffer.size() < kSniffSize && !m_atEnd) {
            if (!fill())
                return false;
        }
        QString sample = m_buffer.left(kSniffSize);
        // The last line of the sample may be cut off and would show too few fields, so it is
        // dropped. If there is no line break at all, the sample becomes empty and the comma is
        // chosen.
        if (!m_atEnd || m_buffer.size() > kSniffSize)
            sample.truncate(std::max<qsizetype>(0, sample.lastIndexOf(QLatin1Char('\n'))));
        m_separator = detectSeparator(sample);
    }
    // The header: the first record that is not blank.
    while (true) {
        std::optional<OWCsv::Record> record = readRecord();
        // No record and no error means that the file ended before a line with content.
        if (!record) {
            if (m_error.isEmpty())
                m_error = tr("“%1” holds no rows.").arg(name);
            return false;
        }
        if (isBlank(*record))
            continue;
        // Compares fieldCount, because fields itself is cut off at maximumColumns + 1.
        if (record->fieldCount > maximumColumns) {
            m_error = tr("“%1” has %2 columns; at most %3 can be imported.")
                          .arg(name)
                          .arg(record->fieldCount)
                          .arg(maximumColumns);
            return false;
        }
        m_header = record->fields;
        m_headerLine = record->line;
        break;
    }
    m_started = true;
    return true;
}

// Puts the reader back at the first byte with a new converter, so no half-read character is
// carried over. It needs m_encoding set and leaves m_error for the caller to clear.
bool OWCsvReader::restart()
{
    if (m_converter)
        ucnv_close(m_converter);
    m_converter = nullptr;
    UErrorCode status = U_ZERO_ERROR;
    m_converter = ucnv_open(m_encoding.constData(), &status);
    if (U_FAILURE(status) || !m_converter) {
        m_converter = nullptr;
        m_error = tr("The encoding “%1” is not known.").arg(QString::fromLatin1(m_encoding));
        return false;
    }
    // By default ICU puts a replacement character for invalid bytes; with this callback it stops,
    // and decode can report the line.
    ucnv_setToUCallBack(m_converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // File position, buffer and counters describe one place in the text and have to be reset
    // together.
    m_file.seek(0);
    m_buffer.clear();
    m_position = 0;
    m_bytesDecoded = 0;
    m_atEnd = false;
    m_line = 1;
    return true;
}

// Reads again from the start until the header has passed, so that next() gives the first row after
// it. The header is recognised by its line number, which comes out the same because encoding and
// separator are unchanged. It works only after a successful open.
bool OWCsvReader::rewind()
{
    if (!m_started)
        return false;
    m_error.clear();
    if (!restart())
        return false;
    // Skip to the record after the header.
    while (true) {
        std::optional<OWCsv::Record> record = readRecord();
        if (!record)
            return false;
        if (record->line == m_headerLine)
            return true;
    }
}

bool OWCsvReader::decode(const char *bytes, qint64 size, bool flush)
{
    const char *source = bytes;
    const char *sourceEnd = bytes + size;
    do {
        const qsizetype oldSize = m_buffer.size();
        // One UTF-16 unit for each byte left plus a few spare, and at least 1024; the resize after
        // the call cuts off what was not filled.
        const qsizetype room = std::max<qsizetype>(1024, (sourceEnd - source) + 16);
        m_buffer.resize(oldSize + room);
        auto *target = reinterpret_cast<UChar *>(m_buffer.data() + oldSize);
        UChar *const targetStart = target;
        UErrorCode status = U_ZERO_ERROR;
        const char *before = source;
        // While flush is false the converter holds on to a character cut off at the end of the
        // block and completes it from the next one. With flush set, such a remainder is an error.
        ucnv_toUnicode(m_converter, &target, targetStart + room, &source, sourceEnd, nullptr, flush,
                       &status);
        m_buffer.resize(oldSize + (target - targetStart));
        m_bytesDecoded += source - before;
        if (status == U_BUFFER_OVERFLOW_ERROR)
            continue;
        if (U_FAILURE(status)) {
            const int line =
                m_line + int(QStringView(m_buffer).sliced(m_position).count(QLatin1Char('\n')));
            m_errorLine = line;
            m_error = tr("“%1” is not valid %2 text: line %3 holds a byte that this encoding does "
                         "not define. Choose another encoding.")
                          .arg(fileName(), encodingDisplayName(m_encoding))
                          .arg(line);
            return false;
        }
    } while (source < sourceEnd);
    return true;
}

// Adds one more decoded block to m_buffer. At the end of the file it adds nothing and still
// answers true; false means that m_error is set.
bool OWCsvReader::fill()
{
    if (m_atEnd)
        return true;
    // Text already used is removed only once there is more than 1 Mi characters of it, because
    // each removal moves the rest of the buffer. m_position is the only index into the buffer kept
    // between calls, so it alone is adjusted.
    if (m_position > kBlockSize) {
        m_buffer.remove(0, m_position);
        m_position = 0;
    }
    const bool first = m_bytesDecoded == 0 && m_buffer.isEmpty();
    const QByteArray block = m_file.read(kBlockSize);
    // An empty block can mean the end of the file or a failed read; only the file's error state
    // tells them apart.
    if (block.isEmpty() && m_file.error() != QFileDevice::NoError) {
        m_error = tr("“%1” cannot be read: %2").arg(fileName(), m_file.errorString());
        return false;
    }
    // Set before decoding, because it also tells the converter that no more bytes will follow.
    m_atEnd = m_file.atEnd() || block.isEmpty();
    if (!decode(block.constData(), block.size(), m_atEnd))
        return false;
    // Left in place, the mark would become part of the first column's name and keep an opening
    // quote from being recognised.
    if (first && m_buffer.startsWith(QChar(0xFEFF)))
        m_position = 1; // the byte-order mark
    return true;
}

// Parses from m_position and fetches another block each time the record turns out to be
// incomplete, starting that record over. This ends because m_atEnd makes the parser treat the text
// as final, and it then no longer answers NeedMore.
std::optional<OWCsv::Record> OWCsvReader::readRecord()
{
    if (!m_error.isEmpty())
        return std::nullopt;
    OWCsv::Record record;
    while (true) {
        int line = m_line;
        const Outcome outcome =
            parseRecord(m_buffer, m_position, m_separator, m_atEnd, record, line);
        if (outcome == Outcome::Record) {
            m_line = line;
            return record;
        }
        if (outcome == Outcome::End)
            return std::nullopt;
        if (outcome == Outcome::OpenQuote) {
            // m_line has not moved, so the message names the line where the unfinished record
            // starts.
            m_errorLine = m_line;
            m_error = tr("Line %1: a quoted field is not closed.").arg(m_line);
            return std::nullopt;
        }
        if (!fill())
            return std::nullopt;
    }
}

// Skips blank lines. No value means either the end of the file or an error, and m_error tells
// which. Rows are not checked against maximumColumns as the header is; in a very wide one
// fieldCount exceeds the number of fields kept.
std::optional<OWCsv::Record> OWCsvReader::next()
{
    while (true) {
        std::optional<OWCsv::Record> record = readRecord();
        if (!record || !isBlank(*record))
            return record;
    }
}
