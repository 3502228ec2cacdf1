#include "frame/context/GameSceneContext.h"

#include "frame/tick/UpdateManager.h"

namespace Framework::Contexts {

void GameSceneContext::BindView() {}

void GameSceneContext::BindManagers() { (void)Bindings().Bind<Managers::UpdateManager>().ToNewSceneObject(); }

void GameSceneContext::BindControllers() {}

}  // namespace Framework::Contexts
