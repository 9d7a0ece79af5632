#pragma once

#include <QHashFunctions>

// One tile of one layer of the map: its zoom and its column and row at that zoom.
struct OWTileKey
{
    int layer = 0;
    int z = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const OWTileKey &, const OWTileKey &) = default;
};

inline size_t qHash(const OWTileKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.layer, key.z, key.x, key.y);
}
