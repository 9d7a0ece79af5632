#pragma once

#include <QIcon>
#include <QString>

#include <memory>
#include <vector>

class ManagedObject;

// One node of the sidebar: a group row ("ROOMS", "COLLECTIONS") or a room or collection row.
class OWSourceListItem
{
public:
    static std::unique_ptr<OWSourceListItem>
    itemWithTitle(const QString &title, const QString &identifier, const QIcon &icon = {});

    QString title;
    QString identifier;
    QIcon icon;
    std::vector<std::unique_ptr<OWSourceListItem>> children;
    qint64 badgeNumber = -1; // -1: no badge
    ManagedObject *representedObject = nullptr;
    OWSourceListItem *parent = nullptr;

    bool hasBadge() const { return badgeNumber != -1; }
    bool hasChildren() const { return !children.empty(); }
    bool hasIcon() const { return !icon.isNull(); }
    bool isGroup() const { return parent == nullptr; }
    void appendChild(std::unique_ptr<OWSourceListItem> child);
    int row() const;
};
