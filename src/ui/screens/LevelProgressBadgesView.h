#pragma once
// The in-game badges on either side of the progress bar: the level the player sees and the one
// after it, both from the shown level, so they go on counting when the levels repeat.
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "services/flow/LevelControllerBase.h"

namespace engine {
class Text;
}

namespace Framework::UI {

class LevelProgressBadgesView : public engine::Component {
public:
    engine::Text* currentLevelTxt = nullptr;
    engine::Text* nextLevelTxt = nullptr;
    LevelControllerBase* gameLevelController = nullptr;  // injected

    static void DeclareInjections(engine::di::Injections<LevelProgressBadgesView>& in) {
        in.Field(&LevelProgressBadgesView::gameLevelController);
    }

    void Start() override;
    void OnDestroy() override;
    void Show();

private:
    LevelControllerBase* subscribed = nullptr;
};

}  // namespace Framework::UI
