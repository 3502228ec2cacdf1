/*
 * Drives the style system from two notifications: the end of its initialisation draws the first
 * style, and level-load starts count down to the next. Load starts before that first draw are
 * ignored.
 */
#include "ui/styles/VisualStyleChanger.h"

#include "engine/di/Inject.h"
#include "ui/styles/CosmeticRandom.h"
#include "ui/styles/VisualStyleSystem.h"

namespace Framework::UI {

// The style system is not injected, so it can be used here, before Start runs the injection.
void VisualStyleChanger::Awake() {
    if (!engine::IsAlive(visualStyleSystem)) return;
    subscribedSystem = visualStyleSystem;
    subscribedSystem->InitEndAction.Add(this, &VisualStyleChanger::VisualStyleSystem_InitEndAction);
}

void VisualStyleChanger::Start() {
    engine::di::Inject(this);
    if (!engine::IsAlive(levelController)) return;
    // Remembered for OnDestroy, which must not depend on the public field still being the same.
    subscribedController = levelController;
    subscribedController->OnLoadStarted().Add(this, &VisualStyleChanger::GameLevelController_OnLoadStarted);
}

void VisualStyleChanger::OnDestroy() {
    if (engine::IsAlive(subscribedSystem))
        subscribedSystem->InitEndAction.Remove(this, &VisualStyleChanger::VisualStyleSystem_InitEndAction);
    if (engine::IsAlive(subscribedController))
        subscribedController->OnLoadStarted().Remove(this, &VisualStyleChanger::GameLevelController_OnLoadStarted);
}

// Looks draw from their own source, never from the simulation's.
int VisualStyleChanger::DrawStyle() const { return CosmeticRandom::Range(minStyle, maxStyle); }

void VisualStyleChanger::VisualStyleSystem_InitEndAction() {
    initIsEnd = true;
    styleChangePeriod = defStyleChangePeriod;
    if (engine::IsAlive(visualStyleSystem)) visualStyleSystem->ChangeVisual(DrawStyle());
}

void VisualStyleChanger::GameLevelController_OnLoadStarted() {
    if (!initIsEnd || !engine::IsAlive(visualStyleSystem)) return;
    // With a period of 2, the first load start only lowers the count to 1 and the second changes
    // the style. A period of 1 or less changes it every time.
    if (--styleChangePeriod > 0) return;
    styleChangePeriod = defStyleChangePeriod;
    int style = DrawStyle();
    // One more draw when the first repeats the current style; the second is kept whatever it is.
    if (style == visualStyleSystem->currentVisualStyleId) style = DrawStyle();
    // With styles 0 and 1, both draws repeat the current one a quarter of the time.
    visualStyleSystem->ChangeVisual(style);
}

}  // namespace Framework::UI
