/*
 * Writes both mirrored bits of a layer pair, keeping the table symmetric; an out-of-range layer
 * changes nothing.
 */
#include "engine/physics/LayerCollisionTable.h"

namespace engine {

void LayerCollisionTable::SetCollides(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    if (collide) {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    } else {
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    }
}

}  // namespace engine
