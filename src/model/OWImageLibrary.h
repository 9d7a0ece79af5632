#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The application's pictures, looked up by image name ("star", "room-general.png", …).
namespace OWImageLibrary {
// True when a picture of that name ships with the application.
bool hasImage(const QString &name);
// The picture rendered at `size` pixels square; a null image when there is none.
QImage image(const QString &name, int size = 64);
// The picture as an icon that renders sharply at any size; a null icon when there is none.
QIcon icon(const QString &name);
// The resource path behind a name, or an empty text.
QString resourcePath(const QString &name);
} // namespace OWImageLibrary
