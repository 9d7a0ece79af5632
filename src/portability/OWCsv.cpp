/*
 * Writes single CSV records and parses a whole CSV text held in memory. parse walks the decoded
 * text once, character by character, with two flags for its state: whether it is inside quotes and
 * whether the current field has begun. Each finished record goes into the table together with the
 * line it started on.
 */
#include "portability/OWCsv.h"

#include <QCoreApplication>

// A field that needs quoting has its quotes doubled before the outer pair is added, so a"b becomes
// "a""b". An empty list gives just the line end.
QString OWCsv::formatRecord(const QStringList &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        const QString &field = fields[i];
        const bool quote = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                           field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
        if (quote) {
            QString escaped = field;
            escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
            line += QLatin1Char('"') + escaped + QLatin1Char('"');
        } else {
            line += field;
        }
    }
    line += QLatin1String("\r\n");
    return line;
}

OWCsv::Table OWCsv::parse(const QByteArray &utf8)
{
    Table table;
    QByteArrayView bytes(utf8);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QString text = QString::fromUtf8(bytes);
    Record record;
    QString field;
    int line = 1;
    record.line = 1;
    bool inQuotes = false;
    bool fieldStarted = false; // something (even "") was read for the current field
    const qsizetype n = text.size();
    auto endRecord = [&] {
        record.fields.append(field);
        field.clear();
        fieldStarted = false;
        record.fieldCount = record.fields.size();
        table.records.append(record);
        record = Record{};
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only at the field's start; in 5" it is ordinary text.
        if (c == QLatin1Char('"') && field.isEmpty() && !fieldStarted) {
            inQuotes = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            record.fields.append(field);
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
            record.line = line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Reports the line where the record starts, not where the text ends. What was read of the
    // record is still added below.
    if (inQuotes) {
        table.error = QCoreApplication::translate("OWCsv", "A quoted field is not closed.");
        table.errorLine = record.line;
    }
    // Adds a last record without a line end. A final "" counts because of fieldStarted, while a
    // text that ends in a line break adds nothing.
    if (fieldStarted || !field.isEmpty() || !record.fields.isEmpty())
        endRecord();
    return table;
}
