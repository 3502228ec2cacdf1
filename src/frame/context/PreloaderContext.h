#pragma once
// Composition root of the preloader scene: the loading view placed in the scene, the background
// scene loader and the state manager.
#include "frame/context/BaseMainContext.h"

namespace Framework::Views {
class LoaderView;
}

namespace Framework::Contexts {

class PreloaderContext : public BaseMainContext {
public:
    Views::LoaderView* loaderView = nullptr;

protected:
    void BindComponents() override {}
    void BindView() override;
    void BindManagers() override {}
    void BindModels() override {}
    void BindControllers() override;
    void BindCommands() override {}
};

}  // namespace Framework::Contexts
