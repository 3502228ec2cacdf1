#pragma once
// Drives the preloader's loading view while the starter waits: the bar fills over the wait up to
// `waitShare` and is full in the frame the game scene is asked for (the starter loads it at once,
// so that frame is the load).
#include "engine/core/Component.h"

namespace Framework::Contexts {
class PreloaderStarter;
}

namespace Framework::Views {

class LoaderView;

class PreloaderProgress : public engine::Component {
public:
    Contexts::PreloaderStarter* starter = nullptr;
    LoaderView* loaderView = nullptr;
    float waitShare = 0.9f;

    void Update() override;
    void LateUpdate() override;

private:
    float waited = 0.f;
};

}  // namespace Framework::Views
