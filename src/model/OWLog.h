#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The application's log: plain lines on standard error, one per call.
void OWLog(const QString &line);
// A line that only traces the program's progress: seen by a capture, written to standard
// error only when the environment variable BELVANE_DEBUG is set, so that a user's terminal
// stays quiet.
void OWDebugLog(const QString &line);

// Lets a test see the lines written while the returned guard lives.
class OWLogCapture
{
public:
    OWLogCapture();
    ~OWLogCapture();
    OWLogCapture(const OWLogCapture &) = delete;
    OWLogCapture &operator=(const OWLogCapture &) = delete;
    const QStringList &lines() const { return m_lines; }
    int count(const QString &line) const { return int(m_lines.count(line)); }

private:
    QStringList m_lines;
    OWLogCapture *m_previous;
};
