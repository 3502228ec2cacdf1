#pragma once
// On each bone of the player's ragdoll: a bone has its own body, so its contacts are reported to
// the bone alone; this hands them on to the root, where the body's controller and its hit
// reactions listen. Triggers are not handed on: the root's own collider tracks the zones it is in.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class PlayerBodyPart : public engine::Component {
public:
    engine::GameObject* root = nullptr;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
