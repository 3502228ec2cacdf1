#pragma once
// The order in which the engine calls components: by execution order, then by creation.
#include "engine/core/Component.h"

namespace engine {

inline bool ByOrder(const Component* a, const Component* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    if (oa != ob) return oa < ob;
    return a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace engine
