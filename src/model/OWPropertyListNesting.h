#pragma once

#include <QByteArray>

// How deep the containers (arrays, dictionaries, sets) of a property list nest, found without
// parsing it. libplist parses and frees recursively, so a crafted file nested a few hundred
// thousand levels deep would overflow the stack inside it: such a file is refused before
// libplist sees it.
namespace OWPropertyListNesting {

// Deeper than any property list a person or a program of ours writes, and shallow enough for
// every recursive pass over the tree.
constexpr int maximumDepth = 256;

// True when `bytes` (an XML or a binary property list) nests no deeper than `limit`. A binary
// list whose objects refer to themselves, or to objects it does not hold, answers false: it is
// not a tree. Text that is not well-formed XML may answer either way; libplist judges it.
bool isWithin(const QByteArray &bytes, int limit = maximumDepth);

} // namespace OWPropertyListNesting
