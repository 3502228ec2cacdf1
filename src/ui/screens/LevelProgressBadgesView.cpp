/*
 * Fills two level badges at start and refreshes them on every load start, through a handler that
 * is removed again from the controller it was added to.
 */
#include "ui/screens/LevelProgressBadgesView.h"

#include "engine/di/Inject.h"
#include "engine/ui/Text.h"
#include "services/flow/LevelControllerBase.h"

namespace Framework::UI {

void LevelProgressBadgesView::Start() {
    engine::di::Inject(this);
    Show();
    if (engine::IsAlive(gameLevelController)) {
        gameLevelController->OnLoadStarted().Add(this, &LevelProgressBadgesView::Show);
        subscribed = gameLevelController;
    }
}

void LevelProgressBadgesView::OnDestroy() {
    if (engine::IsAlive(subscribed)) subscribed->OnLoadStarted().Remove(this, &LevelProgressBadgesView::Show);
}

void LevelProgressBadgesView::Show() {
    // Without a controller both badges keep the text they had.
    if (!engine::IsAlive(gameLevelController)) return;
    int32_t shown = gameLevelController->FakeCurrentLevel();
    if (engine::IsAlive(currentLevelTxt)) currentLevelTxt->SetText(std::to_string(shown));
    // A shown level of 7 puts 7 in one badge and 8 in the other.
    if (engine::IsAlive(nextLevelTxt)) nextLevelTxt->SetText(std::to_string(shown + 1));
}

}  // namespace Framework::UI
