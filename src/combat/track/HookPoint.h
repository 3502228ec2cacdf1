#pragma once
// Marks where the next bonus block of a column is attached.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class HookPoint : public engine::Component {
public:
    engine::GameObject* HookPointTransform = nullptr;
};
