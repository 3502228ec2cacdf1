/*
 * Has gameLevelController filled in by injection when the component starts.
 */
#include "ui/screens/GamePanelView.h"

#include "engine/di/Inject.h"
#include "services/flow/LevelControllerBase.h"

namespace Framework::UI {

void GamePanelView::Start() { engine::di::Inject(this); }

}  // namespace Framework::UI
