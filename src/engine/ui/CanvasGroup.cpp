#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
// Visits the enabled groups from `go` upward, stopping after one that ignores its parents or when
// the visitor returns false.
template <typename Visit>
void ForEachGroup(const GameObject* go, Visit visit) {
    for (const Transform* t = go->transform(); t; t = t->Parent()) {
        bool stop = false;
        // The object's own list, not a copy: a button's state is asked every frame.
        for (auto& c : t->gameObject()->Components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            if (!visit(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float value) { alpha = std::clamp(value, 0.f, 1.f); }

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1.f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool allowed = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool allowed = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

}  // namespace engine
