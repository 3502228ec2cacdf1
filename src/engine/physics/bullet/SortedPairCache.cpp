#include "engine/physics/bullet/SortedPairCache.h"

#include <algorithm>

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

SortedPairCache::SortedPairCache() {
    order.reserve(RESERVED_PAIRS);
    merged.reserve(RESERVED_PAIRS);
    where.reserve(RESERVED_PAIRS);
    added.reserve(RESERVED_PAIRS / 4);
}

btBroadphasePair* SortedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() == before || stale) return pair;
    if (walking) {
        stale = true;
        return pair;
    }
    // A new pair goes to the end of the array.
    const btBroadphasePair& p = getOverlappingPairArray()[before];
    added.push_back({before, p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1, p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1});
    where.push_back(ADDED_BASE - static_cast<int>(added.size() - 1));
    return pair;
}

void* SortedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                             btDispatcher* dispatcher) {
    btBroadphasePair* pair = stale || walking ? nullptr : findPair(proxy0, proxy1);
    int index = pair ? static_cast<int>(pair - &getOverlappingPairArray()[0]) : -1;
    int last = getNumOverlappingPairs() - 1;
    int before = getNumOverlappingPairs();
    void* result = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() == before) return result;
    if (walking || !pair) {
        stale = true;
        return result;
    }
    // The array's last pair moves into the hole.
    Entry& gone = EntryAt(where[index]);
    if (where[index] >= 0) ++removed;
    gone.index = -1;
    if (index != last) {
        EntryAt(where[last]).index = index;
        where[index] = where[last];
    }
    where.pop_back();
    return result;
}

void SortedPairCache::Rebuild() {
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    order.resize(pairs.size());
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& p = pairs[i];
        order[i] = {i, p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1, p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1};
    }
    // No two pairs have the same ids, so any sort gives Bullet's order.
    std::sort(order.begin(), order.end(), ByIdsDescending());
}

void SortedPairCache::Mend() {
    if (added.empty() && removed == 0) return;
    std::sort(added.begin(), added.end(), ByIdsDescending());
    merged.clear();
    size_t i = 0, j = 0;
    ByIdsDescending before;
    while (i < order.size() || j < added.size()) {
        if (i < order.size() && order[i].index < 0) {
            ++i;
            continue;
        }
        if (j < added.size() && added[j].index < 0) {
            ++j;
            continue;
        }
        if (j == added.size() || (i < order.size() && before(order[i], added[j])))
            merged.push_back(order[i++]);
        else
            merged.push_back(added[j++]);
    }
    order.assign(merged.begin(), merged.end());  // a copy, not a swap: each list keeps its own room
}

void SortedPairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                                 const btDispatcherInfo& info) {
    if (!info.m_deterministicOverlappingPairs) {
        processAllOverlappingPairs(callback, dispatcher);
        return;
    }
    if (stale)
        Rebuild();
    else
        Mend();
    added.clear();
    removed = 0;
    stale = false;
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    where.resize(pairs.size());
    for (size_t k = 0; k < order.size(); ++k) where[order[k].index] = static_cast<int>(k);
    walking = true;
    for (size_t i = 0; i < order.size();) {
        btBroadphasePair* pair = &pairs[order[i].index];
        // A pair the callback asks to drop leaves the cache; the next one takes its place in the walk.
        if (callback->processOverlap(*pair))
            removeOverlappingPair(pair->m_pProxy0, pair->m_pProxy1, dispatcher);
        else
            ++i;
    }
    walking = false;
}

}  // namespace engine
