/*
 * Adds up items one by one, or joins totals already made, such as those of several lists. An item
 * without a total value counts as 0 in the sum.
 */
#include "model/OWItemTotals.h"

#include "model/Item.h"

void OWItemTotals::add(const Item *item)
{
    ++items;
    quantity += item->quantity();
    value += item->totalValue().value_or(0.0);
    // A replacement value of 0 is still counted; only a missing one is left out.
    if (const std::optional<double> replacement = item->totalReplacementValue()) {
        replacementValue += *replacement;
        ++itemsWithReplacementValue;
    }
}

void OWItemTotals::add(const OWItemTotals &other)
{
    items += other.items;
    quantity += other.quantity;
    value += other.value;
    replacementValue += other.replacementValue;
    itemsWithReplacementValue += other.itemsWithReplacementValue;
}
