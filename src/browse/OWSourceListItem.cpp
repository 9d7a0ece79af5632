/*
 * Builds the sidebar's tree: a parent owns its children, and each child points back to its parent
 * without owning it.
 */
#include "browse/OWSourceListItem.h"

std::unique_ptr<OWSourceListItem>
OWSourceListItem::itemWithTitle(const QString &title, const QString &identifier, const QIcon &icon)
{
    auto item = std::make_unique<OWSourceListItem>();
    item->title = title;
    item->identifier = identifier;
    item->icon = icon;
    return item;
}

void OWSourceListItem::appendChild(std::unique_ptr<OWSourceListItem> child)
{
    // Set before the move, which leaves `child` null; row() relies on this link.
    child->parent = this;
    children.push_back(std::move(child));
}

int OWSourceListItem::row() const
{
    // A top-level item has no parent to search, so it gives -1.
    if (!parent)
        return -1;
    for (size_t i = 0; i < parent->children.size(); ++i) {
        if (parent->children[i].get() == this)
            return int(i);
    }
    return -1;
}
