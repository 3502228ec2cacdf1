/*
 * Takes icons from the scene's pool, tweens them to a target and hands them back. Start creates
 * the pool under the key that Spawn later asks for. The pool is looked up again at each step
 * instead of being kept, so no pointer to a vanished one is used.
 */
#include "ui/FloatingIndicatorSystemUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "ui/ObjectPoolBase.h"

#include <glm/gtc/quaternion.hpp>

namespace Framework::UI {

void FloatingIndicatorSystemUI::Start() {
    ObjectPoolBase* pools = ObjectPoolBase::Current();
    if (!pools) {
        engine::Log::Error("FloatingIndicatorSystemUI \"" + gameObject()->Name() + "\": the scene has no PoolManager");
        return;
    }
    pools->CreatePool(indicatorPoolKey, indicatorPrefab, indicatorSpawnCount);
}

void FloatingIndicatorSystemUI::Spawn(const glm::vec3& pos) {
    ObjectPoolBase* pools = ObjectPoolBase::Current();
    if (!pools || !engine::IsAlive(finishMovePoint)) return;
    engine::GameObject* indicator = pools->GetObject(indicatorPoolKey, pos, glm::quat(1, 0, 0, 0));
    if (!indicator) return;
    indicator->transform()->SetParent(transform());
    glm::vec3 target = finishMovePoint->transform()->Position();
    // Held weakly because the icon may be destroyed during its flight; the callback then returns
    // nothing to the pool.
    engine::WeakRef<engine::GameObject> flying(indicator);
    engine::Tweens::Move(indicator->transform(), target, FLIGHT_SECONDS).SetSnapping(false).OnComplete([flying] {
        ObjectPoolBase* owner = ObjectPoolBase::Current();
        if (owner && flying) owner->ReturnObjectToQueue(flying.Get());
    });
}

// A count of zero or less spawns nothing.
void FloatingIndicatorSystemUI::SpawnRandomMultiply(const glm::vec3&, int _count) {
    for (int i = 0; i < _count; ++i) {
        glm::vec2 point = engine::Random::InsideUnitCircle();
        Spawn(glm::vec3(point, 0.f));
    }
}

}  // namespace Framework::UI
