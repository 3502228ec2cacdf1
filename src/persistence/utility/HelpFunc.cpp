#include "persistence/utility/HelpFunc.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Framework::Utility {

bool HelpFunc::IsPointerOverUIObject() {
    if (engine::EventSystem::IsPointerOverGameObject()) return true;
    // On a phone the press is a finger, which the event system tracks under its finger id.
    if (engine::Input::TouchCount() > 0)
        return engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
    return false;
}

}  // namespace Framework::Utility
