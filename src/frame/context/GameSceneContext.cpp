#include "frame/context/GameSceneContext.h"

#include "combat/shooter/BulletTimeEffect.h"
#include "engine/core/GameObject.h"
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
#include "ui/screens/GameLooseView.h"
#include "ui/screens/GamePanelView.h"
#include "ui/screens/GameWinView.h"
#include "ui/screens/MenuView.h"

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
}

void GameSceneContext::BindManagers() {
    (void)Bindings().Bind<Services::Ads::BaseAdSystem>().ToNewSceneObject<Services::Ads::DummyAdSystem>();
    (void)Bindings().Bind<LevelPrefabLoader>().ToNewSceneObject();
    BindPlaced(Bindings(), gameLevelController);
    (void)Bindings().Bind<Managers::UpdateManager>().ToNewSceneObject();
    if (auto* manager = PlacedInScene<GameManager>(gameObject())) (void)Bindings().Bind<GameManager>().ToInstance(manager);
    if (auto* effect = PlacedInScene<BulletTimeEffect>(gameObject()))
        (void)Bindings().Bind<BulletTimeEffect>().ToInstance(effect);
}

void GameSceneContext::BindControllers() {
    (void)Bindings().Bind<GameWinController>().ToNewSceneObject();
    BindPlaced(Bindings(), gamePanelView);
    (void)Bindings().Bind<MenuController>().ToNewSceneObject();
    (void)Bindings().Bind<GameLooseController>().ToNewSceneObject();
    BindPlaced(Bindings(), levelStarter);
}

}  // namespace Framework::Contexts
