#include "frame/context/GameSceneContext.h"

#include "combat/shooter/BulletTimeEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "frame/tick/UpdateManager.h"
#include "level/GameManager.h"
#include "services/ads/DummyAdSystem.h"
#include "services/audio/MusicAudioSystem.h"
#include "services/audio/SoundAudioSystem.h"
#include "services/statistics/StatisticSystemController.h"
#include "services/statistics/StatisticTimeTracker.h"
#include "services/vibration/TapticVibrationSystem.h"

namespace Framework::Contexts {

namespace {
// The first component of a type placed in the root's own scene, in creation order.
template <typename T>
T* PlacedInScene(engine::GameObject* root) {
    engine::Scene* scene = root ? root->GetScene() : nullptr;
    if (!scene) return nullptr;
    for (engine::GameObject* go : scene->AllObjects())
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}
}  // namespace

void GameSceneContext::BindView() {}

void GameSceneContext::BindManagers() {
    (void)Bindings().Bind<IVibrationSystem>().ToSingle<TapticVibrationSystem>();
    (void)Bindings().Bind<Services::Ads::BaseAdSystem>().ToNewSceneObject<Services::Ads::DummyAdSystem>();
    (void)Bindings().Bind<StatisticSystemController>().ToSharedComponent();
    (void)Bindings().Bind<StatisticTimeTracker>().ToNewSceneObject();
    // Scenes without the audio services (fixtures, tools) leave them to default resolution.
    if (engine::IsAlive(soundAudioSystem)) (void)Bindings().Bind<SoundAudioSystem>().ToInstance(soundAudioSystem);
    if (engine::IsAlive(musicAudioSystem)) (void)Bindings().Bind<MusicAudioSystem>().ToInstance(musicAudioSystem);
    (void)Bindings().Bind<Managers::UpdateManager>().ToNewSceneObject();
    // Scenes without them (fixtures, tools) keep the container's default resolution.
    if (auto* manager = PlacedInScene<GameManager>(gameObject())) (void)Bindings().Bind<GameManager>().ToInstance(manager);
    if (auto* effect = PlacedInScene<BulletTimeEffect>(gameObject()))
        (void)Bindings().Bind<BulletTimeEffect>().ToInstance(effect);
}

void GameSceneContext::BindControllers() {}

}  // namespace Framework::Contexts
