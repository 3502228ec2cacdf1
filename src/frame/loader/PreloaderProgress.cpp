#include "frame/loader/PreloaderProgress.h"

#include "engine/core/Time.h"
#include "frame/context/PreloaderStarter.h"
#include "frame/loader/LoaderView.h"

#include <algorithm>

namespace Framework::Views {

void PreloaderProgress::Update() { waited += engine::Time::DeltaTime(); }

void PreloaderProgress::LateUpdate() {
    if (!engine::IsAlive(loaderView) || !engine::IsAlive(starter)) return;
    // After the timed call has run the game scene is on its way: the last frame shows it done.
    bool loading = starter->HasStarted() && !starter->IsInvoking("NewScene");
    float wait = starter->loadTime > 0.f ? std::clamp(waited / starter->loadTime, 0.f, 1.f) : 1.f;
    loaderView->SetLoadingProgress(loading ? 1.f : wait * waitShare);
}

}  // namespace Framework::Views
