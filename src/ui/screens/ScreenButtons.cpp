/*
 * Switches scene objects for the screens, skipping those not alive.
 */
#include "ui/screens/ScreenButtons.h"

#include "engine/core/GameObject.h"

namespace Framework::UI {

void SetShown(engine::GameObject* go, bool shown) {
    if (engine::IsAlive(go)) go->SetActive(shown);
}

}  // namespace Framework::UI
