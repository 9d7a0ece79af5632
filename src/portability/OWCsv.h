#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// Comma-separated values as RFC 4180 describes them: fields separated by commas, records by
// CRLF, a field quoted when it holds a comma, a quote or a line break, quotes doubled inside.
namespace OWCsv {

// One record as it is written, CRLF included.
QString formatRecord(const QStringList &fields);

struct Record
{
    int line = 0; // the line the record starts on, counting from 1
    QStringList fields;
    qsizetype fieldCount = 0; // every field of the line, kept in `fields` or not
};

struct Table
{
    QList<Record> records; // the header, when there is one, is the first record
    QString error;         // set when the text cannot be read as CSV at all
    int errorLine = 0;
};

// Splits UTF-8 text (a byte-order mark is skipped) into records. Lines may end in CRLF or LF;
// an empty last line is not a record. A quoted field may span lines.
Table parse(const QByteArray &utf8);

} // namespace OWCsv
