/*
 * Visits the awake, enabled components of the current engine's running scenes, so a world added
 * late can take in what already exists; without an engine it visits nothing.
 */
#include "engine/physics/BodyMembership.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <vector>

namespace engine {

void BodyMembership::ForEachEnabledComponent(const std::function<void(Component*)>& visit) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    // Gathering pointers first lets the persistent scene share the loop below.
    std::vector<Scene*> scenes;
    for (auto& s : e->Scenes()) scenes.push_back(s.get());
    scenes.push_back(e->PersistentScene());
    for (Scene* s : scenes) {
        if (!s->IsRunning()) continue;
        for (GameObject* go : s->AllObjects())
            for (auto& comp : go->Components())
                if (comp->IsActiveAndEnabled() && comp->HasAwoken()) visit(comp.get());
    }
}

}  // namespace engine
