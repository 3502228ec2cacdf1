/*
 * Finds the pool by searching the engine's scenes on every call; nothing is cached and the first
 * match wins.
 */
#include "ui/ObjectPoolBase.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Framework::UI {

namespace {

ObjectPoolBase* FindInScene(engine::Scene* scene) {
    // A scene that is not running is passed over even if it holds a pool.
    if (!scene || !scene->IsRunning()) return nullptr;
    for (engine::GameObject* root : scene->RootObjects())
        if (auto* found = root->GetComponentInChildren<ObjectPoolBase>()) return found;
    return nullptr;
}

}  // namespace

ObjectPoolBase* ObjectPoolBase::Current() {
    // A missing engine also gives nullptr, so callers need just one check.
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    if (!eng) return nullptr;
    for (auto& scene : eng->Scenes())
        if (ObjectPoolBase* found = FindInScene(scene.get())) return found;
    return FindInScene(eng->PersistentScene());
}

}  // namespace Framework::UI
