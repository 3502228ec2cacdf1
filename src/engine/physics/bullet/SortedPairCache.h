#pragma once
// Bullet's hashed pair cache, walking its pairs in the order of the proxies' unique ids when the
// dispatch asks for deterministic pairs, exactly as Bullet's own cache orders them, but keeping the
// order list from step to step instead of building it on the heap every step. Private to the
// physics back-end.
#include <btBulletCollisionCommon.h>

namespace engine {

class SortedPairCache : public btHashedOverlappingPairCache {
public:
    using btHashedOverlappingPairCache::processAllOverlappingPairs;
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& info) override;

private:
    struct Entry {
        int index;  // into the pair array
        int id0;
        int id1;
    };
    btAlignedObjectArray<Entry> order;
};

}  // namespace engine
