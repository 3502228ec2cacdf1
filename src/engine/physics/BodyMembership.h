#pragma once
// The rules shared by the 3D and the 2D world for which body a collider belongs to, and for finding
// the components enabled before a world was added to the engine.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <functional>

namespace engine {

class BodyMembership {
public:
    // A collider belongs to the nearest body on its object or an ancestor that is in the world:
    // `recordOf` gives the world's record of a body component (nullptr for none, or not in it).
    template <typename Body, typename RecordOf>
    static auto OwnerOf(const Transform* t, const RecordOf& recordOf) -> decltype(recordOf(static_cast<Body*>(nullptr))) {
        for (; t; t = t->Parent())
            if (auto* record = recordOf(t->gameObject()->template GetComponent<Body>())) return record;
        return nullptr;
    }

    // Every enabled component that has woken, in the running scenes of the current engine (its
    // scenes in order, then the persistent one), object by object.
    static void ForEachEnabledComponent(const std::function<void(Component*)>& visit);
};

}  // namespace engine
