#include "model/OWLog.h"

#include <QStringList>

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

OWLogCapture::OWLogCapture() : m_previous(activeCapture)
{
    activeCapture = this;
}

OWLogCapture::~OWLogCapture()
{
    activeCapture = m_previous;
}
