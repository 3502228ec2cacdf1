#pragma once
// Picks a random style when the style system has found its nodes, and a new one every
// `defStyleChangePeriod` level-load starts (a different one where a second draw allows).
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "services/flow/LevelControllerBase.h"

namespace Framework::UI {

class VisualStyleSystem;

class VisualStyleChanger : public engine::Component {
public:
    VisualStyleSystem* visualStyleSystem = nullptr;
    LevelControllerBase* levelController = nullptr;
    int minStyle = 0;
    int maxStyle = 2;  // never drawn itself
    int defStyleChangePeriod = 2;
    int styleChangePeriod = 2;
    bool initIsEnd = false;

    static void DeclareInjections(engine::di::Injections<VisualStyleChanger>& in) {
        in.Field(&VisualStyleChanger::levelController);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void VisualStyleSystem_InitEndAction();
    void GameLevelController_OnLoadStarted();

private:
    int DrawStyle() const;
    // The level controller whose notification was subscribed to, so exactly that one is left.
    LevelControllerBase* subscribedController = nullptr;
    VisualStyleSystem* subscribedSystem = nullptr;
};

}  // namespace Framework::UI
