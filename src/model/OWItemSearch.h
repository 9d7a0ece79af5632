#pragma once

#include "model/ObjectSelection.h"

#include <QList>
#include <QString>

#include <optional>

class Building;
class Item;
class ObjectContext;

// The item search of the window's search field. It finds the items of a building whose name
// holds the text, and with `allDetails` also those whose tags, attributes, notes, warranty
// provider or place of purchase hold it. A text that only adds to the previous one, on an
// unchanged store, looks only among what that one found.
class OWItemSearch
{
public:
    struct Query
    {
        QString text;
        Building *building = nullptr;
        bool allDetails = true;
        bool matchCase = true; // off: case and diacritics are ignored ("so" finds "Sofa")
    };

    // The items found, in name order.
    QList<Item *> find(const Query &query, ObjectContext &context);
    // How many items of the building the query finds when case and diacritics are ignored
    // (what a search that minds case and finds nothing can offer instead).
    static int countIgnoringCase(Query query, ObjectContext &context);
    // The next search starts from the whole building.
    void forget() { m_last.reset(); }

private:
    static ObjectSelection matching(const Query &query, const ObjectSelection &candidates,
                                    ObjectContext &context);
    struct Last
    {
        Query query;
        ObjectContext *context = nullptr;
        quint64 changeCount = 0;
        ObjectSelection found{EntityKind::Item, 0};
    };
    std::optional<Last> m_last;
};
