#include "ui/screens/GamePanelView.h"

#include "engine/di/Inject.h"
#include "level/flow/GameLevelController.h"

namespace Framework::UI {

void GamePanelView::Start() { engine::di::Inject(this); }

}  // namespace Framework::UI
