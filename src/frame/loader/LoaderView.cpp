/*
 * Shows and hides the view by switching its own object on and off, and hands one progress value to
 * each living indicator.
 */
#include "frame/loader/LoaderView.h"

#include "engine/core/GameObject.h"

namespace Framework::Views {

void LoaderView::Load() { gameObject()->SetActive(true); }

void LoaderView::Unload() { gameObject()->SetActive(false); }

void LoaderView::SetLoadingProgress(float progress) {
    for (ProgressIndicator* indicator : loadingIndicators)
        if (engine::IsAlive(indicator)) indicator->SetNormalizedValue(progress);
}

}  // namespace Framework::Views
