#pragma once
// The loading view: a screen shown while a scene loads, whose indicators follow the progress.
#include "engine/core/Component.h"
#include "frame/loader/ILoadingProgressListener.h"
#include "ui/ProgressIndicator.h"
#include "frame/states/IState.h"

#include <vector>

namespace Framework::Views {

class LoaderView : public engine::Component, public Interfaces::IState, public Interfaces::ILoadingProgressListener {
public:
    std::vector<ProgressIndicator*> loadingIndicators;

    // Shows the view's own scene object.
    void Load() override;
    // Hides it.
    void Unload() override;
    // Sets every indicator, in order, to `progress`.
    void SetLoadingProgress(float progress) override;
};

}  // namespace Framework::Views
