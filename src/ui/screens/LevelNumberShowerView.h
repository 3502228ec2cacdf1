#pragma once
// "Level N" with the shown level N, refreshed every time a level starts loading. Once shown it
// stays: nothing hides it.
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "services/flow/LevelControllerBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Framework::UI {

class LevelNumberShowerView : public engine::Component {
public:
    engine::GameObject* visual = nullptr;
    engine::Text* levelTxt = nullptr;
    float showTimeInSec = 2.f;
    LevelControllerBase* gameLevelController = nullptr;  // injected

    static void DeclareInjections(engine::di::Injections<LevelNumberShowerView>& in) {
        in.Field(&LevelNumberShowerView::gameLevelController);
    }

    void Start() override;
    void OnDestroy() override;
    void Show();

private:
    LevelControllerBase* subscribed = nullptr;
};

}  // namespace Framework::UI
