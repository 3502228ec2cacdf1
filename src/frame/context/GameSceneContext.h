#pragma once
// Composition root of the game scene. Each service, controller and view of the scene gets its row
// here once its type exists; references to components placed in the scene are fields set there.
#include "frame/context/BaseMainContext.h"

namespace Framework::Contexts {

class GameSceneContext : public BaseMainContext {
protected:
    void BindComponents() override {}
    void BindView() override;
    void BindManagers() override;
    void BindModels() override {}
    void BindControllers() override;
    void BindCommands() override {}
};

}  // namespace Framework::Contexts
