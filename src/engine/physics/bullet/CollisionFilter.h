#pragma once
// Decides which collision objects may meet: the layer table, static against static never, a body
// never against its own triggers. Installed as Bullet's broadphase filter, and (while a step runs) as
// the filter of compound children, so each part of a body is checked with its own layer. Private to
// the physics back-end.
#include "engine/physics/LayerCollisionTable.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace engine {

class BodyProxy;
class ColliderProxy;

class CollisionFilter : public btOverlapFilterCallback {
public:
    struct Info {
        const BodyProxy* body = nullptr;  // owning body, or nullptr when static
        uint32_t layerBits = 0;
        uint32_t collideMask = 0;
        bool trigger = false;
        bool solid = false;  // has any shape at all
    };

    explicit CollisionFilter(const LayerCollisionTable& table) : table(&table) {}

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    // Whether a body swept through the world should stop at `other`.
    bool SweepMayHit(const BodyProxy* mover, const btCollisionObject* other) const;
    Info Describe(const btCollisionObject* object) const;
    const LayerCollisionTable& Table() const { return *table; }

    // Installs the compound child filters for the duration of a step, restoring Bullet's after.
    class StepScope {
    public:
        explicit StepScope(const CollisionFilter& filter);
        ~StepScope();

    private:
        const CollisionFilter* previousFilter;
        btShapePairCallback previousChild;
        btShapePairCallback previousCompound;
    };

private:
    static bool ChildPair(const btCollisionShape* s0, const btCollisionShape* s1);
    const LayerCollisionTable* table;
};

}  // namespace engine
