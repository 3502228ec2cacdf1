#pragma once
// Bullet's hashed pair cache, walking its pairs in the order of the proxies' unique ids when the
// dispatch asks for deterministic pairs, exactly as Bullet's own cache orders them. The order is
// kept from step to step and mended with the pairs added and removed since, instead of sorting every
// pair again each step: ids make each pair's place unique, so the mended order is the sorted one.
// Private to the physics back-end.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine {

class SortedPairCache : public btHashedOverlappingPairCache {
public:
    // Room for the pairs of a busy level, made once, so steps do not grow the lists.
    static constexpr size_t RESERVED_PAIRS = 1024;
    SortedPairCache();

    using btHashedOverlappingPairCache::processAllOverlappingPairs;
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& info) override;
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;

private:
    struct Entry {
        int index;  // into the pair array; -1 once removed
        int id0;
        int id1;
    };
    // Where a pair array index is listed: its place in `order`, or ADDED_BASE - k for `added[k]`.
    static constexpr int ADDED_BASE = -2;

    void Rebuild();
    void Mend();
    Entry& EntryAt(int where) { return where >= 0 ? order[where] : added[ADDED_BASE - where]; }

    std::vector<Entry> order;  // sorted as Bullet sorts
    std::vector<Entry> added;  // added since the last walk, unsorted
    std::vector<Entry> merged;
    std::vector<int> where;    // by pair array index
    int removed = 0;                    // entries of `order` marked removed
    bool stale = true;                  // the order must be built afresh
    bool walking = false;
};

}  // namespace engine
