#pragma once

#include <QList>
#include <QString>

enum class EntityKind
{
    Building,
    Room,
    Item,
    Type,
    Tag,
    Photo,
    Attachment,
    SmartCollection
};
constexpr int kEntityKindCount = 8;

enum class AttributeType
{
    Text,
    Integer,
    Real,
    Date,
    Image
};
enum class DeleteRule
{
    Nullify,
    Cascade
};

struct AttributeDescription
{
    QString name;
    AttributeType type;
    // Kept in a text column as well, for fast "contains" searches.
    bool searched = false;
};

struct RelationshipDescription
{
    QString name;
    EntityKind target;
    int inverse; // index of the inverse relationship on the target
    bool toMany;
    DeleteRule deleteRule;
    // Many-to-many relationships live in a join table; the owning side writes it.
    QString joinTable;
    bool ownsJoin = false;
    // The side of a one-to-one relationship whose partner holds the column.
    bool inverseOfOneToOne = false;

    bool isManyToMany() const { return !joinTable.isEmpty(); }
    // A to-one relationship is kept as a column named after it.
    bool hasColumn() const { return !toMany && !inverseOfOneToOne; }
};

struct EntityDescription
{
    EntityKind kind;
    QString name;
    QList<AttributeDescription> attributes;
    QList<RelationshipDescription> relationships;

    int imageAttribute() const;
    // Image bytes live in a table of their own so that scans of the entity never read them.
    QString imageTable() const { return name + QStringLiteral("Image"); }
};

const EntityDescription &entityDescription(EntityKind kind);
const QList<EntityKind> &allEntityKinds();
