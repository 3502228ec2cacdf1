/*
 * Binds the loading view as an existing instance and has the container create the loader and state
 * manager.
 */
#include "frame/context/PreloaderContext.h"

#include "frame/loader/ControllerAsyncLoader.h"
#include "frame/loader/ISceneLoader.h"
#include "frame/loader/LoaderView.h"
#include "frame/states/StateManager.h"

namespace Framework::Contexts {

void PreloaderContext::BindView() { (void)Bindings().Bind<Views::LoaderView>().ToInstance(loaderView); }

// Callers ask for ISceneLoader, so the loader class is chosen in this place alone.
void PreloaderContext::BindControllers() {
    (void)Bindings()
        .Bind<Controllers::Loader::ISceneLoader>()
        .ToNewSceneObject<Controllers::Loader::ControllerAsyncLoader>()
        .Bind<Managers::States::StateManager>()
        .ToNewSceneObject();
}

}  // namespace Framework::Contexts
