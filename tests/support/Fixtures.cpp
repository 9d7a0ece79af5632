#include "Fixtures.h"

#include "model/Building.h"
#include "model/Room.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

Room *roomNamed(Building *building, const QString &name)
{
    for (Room *room : building->containsRooms()) {
        if (room->name() == name)
            return room;
    }
    return nullptr;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
