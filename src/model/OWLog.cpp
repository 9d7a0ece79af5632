/*
 * Writes log lines to standard error and records them in the innermost living capture. Captures
 * form a chain through m_previous, so they must end in the reverse order of their creation.
 */
#include "model/OWLog.h"

#include <QStringList>
#include <QtGlobal>

#include <cstdio>

namespace {
OWLogCapture *activeCapture = nullptr;
}

void OWLog(const QString &line)
{
    if (activeCapture)
        const_cast<QStringList &>(activeCapture->lines()).append(line);
    const QByteArray utf8 = line.toUtf8();
    std::fprintf(stderr, "%s\n", utf8.constData());
    std::fflush(stderr);
}

void OWDebugLog(const QString &line)
{
    // Read once, at the first call; later changes to the variable have no effect.
    static const bool printed = qEnvironmentVariableIsSet("BELVANE_DEBUG");
    if (printed) {
        // OWLog() also records the line, so returning here avoids a second entry.
        OWLog(line);
        return;
    }
    if (activeCapture)
        const_cast<QStringList &>(activeCapture->lines()).append(line);
}

OWLogCapture::OWLogCapture() : m_previous(activeCapture)
{
    activeCapture = this;
}

OWLogCapture::~OWLogCapture()
{
    activeCapture = m_previous;
}
