#include "frame/context/GameSceneContext.h"

#include "combat/shooter/BulletTimeEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "frame/tick/UpdateManager.h"
#include "level/GameManager.h"
#include "level/flow/GameLevelController.h"
#include "level/flow/GameLooseController.h"
#include "level/flow/GameWinController.h"
#include "level/flow/LevelPrefabLoader.h"
#include "level/flow/LevelStarter.h"
#include "level/flow/MenuController.h"
#include "services/ads/BaseAdSystem.h"
#include "services/ads/DummyAdSystem.h"
#include "services/audio/MusicAudioSystem.h"
#include "services/audio/SoundAudioSystem.h"
#include "services/statistics/StatisticSystemController.h"
#include "services/statistics/StatisticTimeTracker.h"
#include "services/vibration/TapticVibrationSystem.h"
#include "ui/screens/GameLooseView.h"
#include "ui/screens/GamePanelView.h"
#include "ui/screens/GameWinView.h"
#include "ui/screens/MenuView.h"
#include "ui/screens/ResumeRewardView.h"

namespace Framework::Contexts {

namespace {
// Scenes without a screen or controller (fixtures, tools) leave its type to default resolution.
template <typename T>
void BindPlaced(engine::di::Container& container, T* instance) {
    if (engine::IsAlive(instance)) (void)container.Bind<T>().ToInstance(instance);
}
}  // namespace

void GameSceneContext::BindView() {
    BindPlaced(Bindings(), menuView);
    BindPlaced(Bindings(), gameWinView);
    BindPlaced(Bindings(), gameLooseView);
    BindPlaced(Bindings(), resumeRewardView);
}

void GameSceneContext::BindManagers() {
    (void)Bindings().Bind<IVibrationSystem>().ToSingle<TapticVibrationSystem>();
    (void)Bindings().Bind<Services::Ads::BaseAdSystem>().ToNewSceneObject<Services::Ads::DummyAdSystem>();
    if (HoldsLevelFlow()) (void)Bindings().Bind<LevelPrefabLoader>().ToNewSceneObject();
    (void)Bindings().Bind<StatisticSystemController>().ToSharedComponent();
    (void)Bindings().Bind<StatisticTimeTracker>().ToNewSceneObject();
    // Scenes without the audio services (fixtures, tools) leave them to default resolution.
    if (engine::IsAlive(soundAudioSystem)) (void)Bindings().Bind<SoundAudioSystem>().ToInstance(soundAudioSystem);
    if (engine::IsAlive(musicAudioSystem)) (void)Bindings().Bind<MusicAudioSystem>().ToInstance(musicAudioSystem);
    BindPlaced(Bindings(), gameLevelController);
    (void)Bindings().Bind<Managers::UpdateManager>().ToNewSceneObject();
    // Scenes without them (fixtures, tools) keep the container's default resolution.
    engine::Scene* scene = gameObject()->GetScene();
    if (auto* manager = engine::FindObjectOfType<GameManager>(scene))
        (void)Bindings().Bind<GameManager>().ToInstance(manager);
    if (auto* effect = engine::FindObjectOfType<BulletTimeEffect>(scene))
        (void)Bindings().Bind<BulletTimeEffect>().ToInstance(effect);
    // Combat asks for the level it reports to; the answer is the scene's GameManager as above.
    (void)Bindings().Bind<LevelPlayBase>().To<GameManager>();
    // Ads, statistics and the screens ask for the level flow by its bases; the answers are its
    // controllers as bound here (or made by default resolution, as before, where a scene has none).
    (void)Bindings().Bind<LevelControllerBase>().To<GameLevelController>();
    (void)Bindings().Bind<WinControllerBase>().To<GameWinController>();
    (void)Bindings().Bind<LooseControllerBase>().To<GameLooseController>();
}

void GameSceneContext::BindControllers() {
    if (HoldsLevelFlow()) (void)Bindings().Bind<GameWinController>().ToNewSceneObject();
    BindPlaced(Bindings(), gamePanelView);
    if (HoldsLevelFlow()) {
        (void)Bindings().Bind<MenuController>().ToNewSceneObject();
        (void)Bindings().Bind<GameLooseController>().ToNewSceneObject();
    }
    BindPlaced(Bindings(), levelStarter);
}

// A scene without the framework flow's level controller (a fixture of the level play manager
// alone) gets none of the controllers made for it, which would each ask for a controller of its own.
bool GameSceneContext::HoldsLevelFlow() const { return engine::IsAlive(gameLevelController); }

}  // namespace Framework::Contexts
