#include "engine/physics/bullet/SortedPairCache.h"

namespace engine {

namespace {

// Descending ids, the order Bullet's cache uses, so the simulation is the one it would give.
struct ByIdsDescending {
    template <typename E>
    bool operator()(const E& x, const E& y) const {
        return x.id0 > y.id0 || (x.id0 == y.id0 && x.id1 > y.id1);
    }
};

}  // namespace

void SortedPairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                                 const btDispatcherInfo& info) {
    if (!info.m_deterministicOverlappingPairs) {
        processAllOverlappingPairs(callback, dispatcher);
        return;
    }
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    order.resizeNoInitialize(pairs.size());
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& p = pairs[i];
        order[i] = {i, p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1, p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1};
    }
    // The same sort routine on the same list gives the same order as Bullet's own.
    order.quickSort(ByIdsDescending());
    for (int i = 0; i < order.size();) {
        btBroadphasePair* pair = &pairs[order[i].index];
        // A pair the callback asks to drop leaves the cache; the next one takes its place in the walk.
        if (callback->processOverlap(*pair))
            removeOverlappingPair(pair->m_pProxy0, pair->m_pProxy1, dispatcher);
        else
            ++i;
    }
}

}  // namespace engine
