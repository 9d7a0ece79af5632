/*
 * Builds the table that describes each entity: its attributes with their types, and its
 * relationships with target, inverse and delete rule. Position is the key throughout. The
 * enumerators of the entity classes are indexes into these lists, and entityDescription() finds an
 * entity by the number of its kind. The table is made on first use and is not changed afterwards,
 * so the references handed out stay valid while the program runs.
 */
#include "model/EntityDescription.h"

#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/MaintenanceTask.h"
#include "model/Photo.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/Tag.h"
#include "model/Type.h"

namespace {

using A = AttributeType;
using D = DeleteRule;
using K = EntityKind;

// Has no join table and is not to-many, so hasColumn() is true and the link is kept as a column
// named after the relationship.
RelationshipDescription toOne(const char *name, K target, int inverse)
{
    return {QString::fromLatin1(name), target, inverse, false, D::Nullify, {}, false};
}

// Has neither a column nor a join table: the link is held by the column of the to-one relationship
// that `inverse` points at. The caller picks the delete rule, which says what happens to the
// targets when this side is deleted.
RelationshipDescription toMany(const char *name, K target, int inverse, D rule)
{
    return {QString::fromLatin1(name), target, inverse, true, rule, {}, false};
}

// Both sides must name the same join table, and just one of them may pass `owns` as true, since
// the owning side writes the rows. The table name is fixed here, so a second many-to-many pair
// would need a name of its own.
RelationshipDescription manyToMany(const char *name, K target, int inverse, bool owns)
{
    return {QString::fromLatin1(name),           target, inverse, true, D::Nullify,
            QStringLiteral("Item_containsTags"), owns};
}

// The entities must be appended in the order of EntityKind, and the attributes and relationships
// of each in the order of its class's enumerators. An entry put in the middle of one list but not
// the other shifts those after it, and getters would then read the wrong attribute without any
// error. The inverses are enumerators too, so reordering relationships also affects the entities
// that point at them.
QList<EntityDescription> makeDescriptions()
{
    QList<EntityDescription> d;
    // The two rules differ: deleting a building takes its collections with it, while its rooms
    // stay and only lose their building.
    d.append({K::Building,
              QStringLiteral("Building"),
              {{"name", A::Text},
               {"address", A::Text},
               {"propertyType", A::Integer},
               {"purchaseDate", A::Date},
               {"purchasePrice", A::Real},
               {"squareFootage", A::Integer},
               {"yearBuilt", A::Integer},
               {"uid", A::Text}},
              {toMany("containsRooms", K::Room, Room::InBuilding, D::Nullify),
               toMany("containsCollections", K::SmartCollection, SmartCollection::InBuilding,
                      D::Cascade)}});
    // Deleting a room leaves its items in place without a room.
    d.append({K::Room,
              QStringLiteral("Room"),
              {{"name", A::Text}, {"icon", A::Text}, {"uid", A::Text}, {"labelCode", A::Text}},
              {toOne("inBuilding", K::Building, Building::ContainsRooms),
               toMany("containsItems", K::Item, Item::InRoom, D::Nullify)}});
    // A third value of true marks text that is also kept in a text column for "contains" searches.
    // `image` is the third attribute, so its index is 2, the value of Item::Image. Attachments,
    // photos and maintenance tasks belong to the item and are deleted with it, whereas its tags
    // are only unlinked.
    d.append(
        {K::Item,
         QStringLiteral("Item"),
         {{"name", A::Text, true},
          {"date", A::Date},
          {"image", A::Image},
          {"notes", A::Text, true},
          {"value", A::Real},
          {"warrantyA", A::Integer},
          {"warrantyB", A::Integer},
          {"warrantyContact", A::Text},
          {"warrantyProvider", A::Text, true},
          {"attribute1", A::Text, true},
          {"attribute2", A::Text, true},
          {"attribute3", A::Text, true},
          {"attribute4", A::Text, true},
          {"attribute5", A::Text},
          {"uid", A::Text},
          {"quantity", A::Integer},
          {"purchasePlace", A::Text, true},
          {"replacementValue", A::Real},
          {"condition", A::Integer},
          {"labelCode", A::Text},
          {"barcode", A::Text, true}},
         {toOne("inRoom", K::Room, Room::ContainsItems), toOne("isType", K::Type, Type::ForItems),
          manyToMany("containsTags", K::Tag, Tag::ForItem, true),
          toMany("containsAttachments", K::Attachment, Attachment::ForItem, D::Cascade),
          toMany("containsPhotos", K::Photo, Photo::ForItem, D::Cascade),
          toMany("containsMaintenanceTasks", K::MaintenanceTask, MaintenanceTask::ForItem,
                 D::Cascade)}});
    // Deleting a type keeps its items, which are then without a type.
    d.append({K::Type,
              QStringLiteral("Type"),
              {{"name", A::Text},
               {"attributename1", A::Text},
               {"attributename2", A::Text},
               {"attributename3", A::Text},
               {"attributename4", A::Text},
               {"attributename5", A::Text},
               {"color", A::Text},
               {"uid", A::Text}},
              {toMany("forItems", K::Item, Item::IsType, D::Nullify)}});
    // The other half of Item's `containsTags`; it passes false because the item side writes the
    // join table.
    d.append({K::Tag,
              QStringLiteral("Tag"),
              {{"name", A::Text, true}, {"color", A::Text}},
              {manyToMany("forItem", K::Item, Item::ContainsTags, false)}});
    d.append({K::Photo,
              QStringLiteral("Photo"),
              {{"uid", A::Text},
               {"image", A::Image},
               {"location", A::Text},
               {"caption", A::Text},
               {"position", A::Integer}},
              {toOne("forItem", K::Item, Item::ContainsPhotos)}});
    d.append({K::Attachment,
              QStringLiteral("Attachment"),
              {{"name", A::Text}, {"path", A::Text}, {"uid", A::Text}},
              {toOne("forItem", K::Item, Item::ContainsAttachments),
               toMany("forMaintenanceRecords", K::MaintenanceRecord, MaintenanceRecord::Invoice,
                      D::Nullify)}});
    d.append(
        {K::SmartCollection,
         QStringLiteral("SmartCollection"),
         {{"name", A::Text}, {"matchType", A::Integer}, {"matchString", A::Text}, {"uid", A::Text}},
         {toOne("inBuilding", K::Building, Building::ContainsCollections)}});
    // The cascades chain: deleting an item deletes its tasks, and each deleted task takes its
    // records along.
    d.append({K::MaintenanceTask,
              QStringLiteral("MaintenanceTask"),
              {{"title", A::Text},
               {"intervalCount", A::Integer},
               {"intervalUnit", A::Integer},
               {"lastDone", A::Date},
               {"notes", A::Text},
               {"uid", A::Text}},
              {toOne("forItem", K::Item, Item::ContainsMaintenanceTasks),
               toMany("containsRecords", K::MaintenanceRecord, MaintenanceRecord::ForTask,
                      D::Cascade)}});
    d.append({K::MaintenanceRecord,
              QStringLiteral("MaintenanceRecord"),
              {{"date", A::Date}, {"cost", A::Real}, {"note", A::Text}, {"uid", A::Text}},
              {toOne("forTask", K::MaintenanceTask, MaintenanceTask::ContainsRecords),
               toOne("invoice", K::Attachment, Attachment::ForMaintenanceRecords)}});
    return d;
}

} // namespace

// Finds the first attribute of type Image. Item gives 2, Photo gives 1, and Room, which has none,
// gives -1, so callers must test the answer before using it as an index.
int EntityDescription::imageAttribute() const
{
    for (int i = 0; i < attributes.size(); ++i) {
        if (attributes[i].type == AttributeType::Image)
            return i;
    }
    return -1;
}

// The kind's number is used directly as the index, which is why the append order in
// makeDescriptions() matters: Item is 2 and must be the third entry. The local static is
// initialized once, on the first call, even when several threads arrive together.
const EntityDescription &entityDescription(EntityKind kind)
{
    static const QList<EntityDescription> descriptions = makeDescriptions();
    return descriptions[int(kind)];
}

// Kept by hand next to the table. An entity added to makeDescriptions() must be added here as
// well, or code that walks this list will pass over it.
const QList<EntityKind> &allEntityKinds()
{
    static const QList<EntityKind> kinds = {K::Building,
                                            K::Room,
                                            K::Item,
                                            K::Type,
                                            K::Tag,
                                            K::Photo,
                                            K::Attachment,
                                            K::SmartCollection,
                                            K::MaintenanceTask,
                                            K::MaintenanceRecord};
    return kinds;
}
