#pragma once

#include <QString>

class OWUIDMaker
{
public:
    // A fresh UUID as 32 upper-case hexadecimal characters, without hyphens.
    static QString makeUID();
};
