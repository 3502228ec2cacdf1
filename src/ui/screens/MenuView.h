/*
 * Start hooks the play button and OnDestroy unhooks it, while Show and Close only switch the
 * visual, so the click handler stays attached while the menu is closed.
 */
#pragma once
// The start menu: a visual with a play button.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "ui/screens/ScreenButtons.h"

namespace engine {
class GameObject;
}

namespace Framework::UI {

class MenuView : public engine::Component {
public:
    engine::GameObject* visual = nullptr;
    engine::Button* playBtn = nullptr;
    engine::Notification<> PlayBtnClickedAction;

    void Start() override;
    void OnDestroy() override { play.Detach(); }
    void Show() { SetShown(visual, true); }
    void Close() { SetShown(visual, false); }

private:
    ScreenButton play;
};

}  // namespace Framework::UI
