#pragma once
// The two-stage win screen: a pre-win state, then the win state with the next and restart buttons.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "ui/screens/ScreenButtons.h"

#include <cstdint>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Framework::UI {

class GameWinView : public engine::Component {
public:
    engine::Button* nextBtn = nullptr;
    engine::Button* restartBtn = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::GameObject* preWinState = nullptr;
    engine::GameObject* winState = nullptr;
    engine::GameObject* visual = nullptr;
    bool forceNextLevelMode = false;
    engine::Notification<> NextBtnClickAction;
    engine::Notification<> RestartBtnClickAction;

    bool ForceNextLevelMode() const { return forceNextLevelMode; }

    void Start() override;
    void OnDestroy() override;
    // "Level 3 Completed".
    void ShowLevelCompletedText(int32_t _levelCompNumb);
    void ShowPreWinState();
    void ShowWinState();
    void Hide();

private:
    ScreenButton next, restart;
};

}  // namespace Framework::UI
