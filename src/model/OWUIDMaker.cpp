/*
 * Makes unique identifiers by formatting a random UUID from Qt.
 */
#include "model/OWUIDMaker.h"

#include <QUuid>

QString OWUIDMaker::makeUID()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}
