#include "frame/context/GameSceneContext.h"

#include "combat/shooter/BulletTimeEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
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
    engine::Scene* scene = gameObject()->GetScene();
    if (auto* manager = engine::FindObjectOfType<GameManager>(scene))
        (void)Bindings().Bind<GameManager>().ToInstance(manager);
    if (auto* effect = engine::FindObjectOfType<BulletTimeEffect>(scene))
        (void)Bindings().Bind<BulletTimeEffect>().ToInstance(effect);
    // Combat asks for the level it reports to; the answer is the scene's GameManager as above.
    (void)Bindings().Bind<LevelPlayBase>().To<GameManager>();
}

void GameSceneContext::BindControllers() {}

}  // namespace Framework::Contexts
