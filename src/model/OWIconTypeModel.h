#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

// One entry of the type-icon catalogue: an image name, its picture and a caption.
class OWIconTypeModel
{
public:
    QString iconName;
    QImage iconImage; // null when no picture of that name ships with the application
    QString description;

    // A new entry for the image name and caption; the receiver is not changed.
    std::shared_ptr<OWIconTypeModel> icon(const QString &name, const QString &desc) const;
    // The 92 entries of the catalogue, in order, made anew on every call.
    static QList<std::shared_ptr<OWIconTypeModel>> listOfIconTypes();
};
