/*
 * Relays a bone's contact to a live, active root, skipping a root that is this same object.
 */
#include "combat/shooter/PlayerBodyPart.h"

#include "engine/core/GameObject.h"

void PlayerBodyPart::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::IsAlive(root) && root != gameObject() && root->ActiveInHierarchy()) root->SendCollisionEnter(collision);
}
