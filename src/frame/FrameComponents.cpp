/*
 * Enters the frame's component classes in the engine's registry under string names, chaining to an
 * entry its base, fields and methods where it has them. It creates no components itself. The
 * container's own components are registered first and each base before the classes derived from
 * it, so keep that order when adding entries. The keys carry no namespace.
 */
#include "frame/FrameComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/di/ContextRoot.h"
#include "engine/di/DiComponents.h"
#include "frame/context/BaseMainContext.h"
#include "frame/context/GameSceneContext.h"
#include "frame/context/GameSceneStarter.h"
#include "frame/context/PreloaderContext.h"
#include "frame/context/PreloaderStarter.h"
#include "frame/events/EventDispatcher.h"
#include "frame/loader/ControllerAsyncLoader.h"
#include "frame/loader/ControllerLoader.h"
#include "frame/loader/DummyLoader.h"
#include "frame/loader/LoaderView.h"
#include "frame/loader/PreloaderProgress.h"
#include "frame/pool/PoolManager.h"
#include "frame/pool/PoolObject.h"
#include "frame/states/StateManager.h"
#include "frame/tick/UpdateManager.h"
#include "level/flow/GameLevelController.h"
#include "level/flow/LevelStarter.h"
#include "ui/screens/GameLooseView.h"
#include "ui/screens/GamePanelView.h"
#include "ui/screens/GameWinView.h"
#include "ui/screens/MenuView.h"
#include "ui/screens/ResumeRewardView.h"
#include "services/audio/MusicAudioSystem.h"
#include "services/audio/SoundAudioSystem.h"

namespace Framework {

void RegisterFrameComponents() {
    using namespace Framework::Contexts;
    using namespace Framework::Controllers::Loader;
    using namespace Framework::Managers;
    engine::di::RegisterDiComponents();
    auto& r = engine::ComponentRegistry::Get();

    // An abstract class, so no object can be made of it; the entry lets the two contexts below
    // name it as their base.
    r.Register<BaseMainContext>("BaseMainContext").Base<engine::di::ContextRoot>();
    r.Register<PreloaderContext>("PreloaderContext").Base<BaseMainContext>().Field("loaderView", &PreloaderContext::loaderView);
    // These pointers start as null, and the context binds only those that are alive. Without
    // gameLevelController it also leaves out the win, menu and loss controllers and the level
    // prefab loader.
    r.Register<GameSceneContext>("GameSceneContext")
        .Base<BaseMainContext>()
        .Field("soundAudioSystem", &GameSceneContext::soundAudioSystem)
        .Field("musicAudioSystem", &GameSceneContext::musicAudioSystem)
        .Field("gameLevelController", &GameSceneContext::gameLevelController)
        .Field("menuView", &GameSceneContext::menuView)
        .Field("gamePanelView", &GameSceneContext::gamePanelView)
        .Field("gameWinView", &GameSceneContext::gameWinView)
        .Field("gameLooseView", &GameSceneContext::gameLooseView)
        .Field("levelStarter", &GameSceneContext::levelStarter)
        .Field("resumeRewardView", &GameSceneContext::resumeRewardView);
    // PreloaderStarter::Start schedules NewScene by this same string, so the two must stay equal.
    // The load time ranges from 0 to 3600.
    r.Register<PreloaderStarter>("PreloaderStarter")
        .Field("nextSceneName", &PreloaderStarter::nextSceneName)
        .Field("loadTime", &PreloaderStarter::loadTime, 0., 3600.)
        .Method("NewScene", &PreloaderStarter::NewScene);
    r.Register<GameSceneStarter>("GameSceneStarter");

    r.Register<UpdateManager>("UpdateManager");
    r.Register<States::StateManager>("StateManager");
    r.Register<Event::EventDispatcher>("EventDispatcher");

    r.Register<PoolManager>("PoolManager");
    // The cast selects the Done that takes no parameters, since the bare name of an overloaded
    // method does not tell which one is meant.
    r.Register<PoolObject>("PoolObject")
        .Field("poolKey", &PoolObject::poolKey)
        .Field("lifeTime", &PoolObject::lifeTime, 0., 1e6)
        .Method("Done", static_cast<void (PoolObject::*)()>(&PoolObject::Done));

    r.Register<Views::LoaderView>("LoaderView").Field("loadingIndicators", &Views::LoaderView::loadingIndicators);
    // With this field set, StartLoad only prepares the load and LoadNextLevel has to be called to
    // begin it.
    r.Register<ControllerAsyncLoader>("ControllerAsyncLoader")
        .Field("waitingToStartLoading", &ControllerAsyncLoader::waitingToStartLoading);
    r.Register<ControllerLoader>("ControllerLoader").Field("waitingToStartLoading", &ControllerLoader::waitingToStartLoading);
    r.Register<DummyLoader>("DummyLoader");
    // The share is a fraction, hence the range from 0 to 1.
    r.Register<Views::PreloaderProgress>("PreloaderProgress")
        .Field("starter", &Views::PreloaderProgress::starter)
        .Field("loaderView", &Views::PreloaderProgress::loaderView)
        .Field("waitShare", &Views::PreloaderProgress::waitShare, 0., 1.);
}

}  // namespace Framework
