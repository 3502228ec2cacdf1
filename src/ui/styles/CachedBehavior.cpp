/*
 * Answers component lookups from a slot and a flag per type, so GetComponent runs at most once for
 * each accessor.
 */
#include "ui/styles/CachedBehavior.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"

namespace Framework::UI {

// Defined here and not in the header, which works because the accessors below are its only users.
template <typename T>
T* CachedBehavior::Lookup(T*& slot, bool& looked) {
    // The flag is tested, not the pointer, since null is a valid remembered answer. A component
    // added after the first call is therefore not picked up.
    if (!looked) {
        slot = gameObject()->GetComponent<T>();
        looked = true;
    }
    return slot;
}

// The transform comes from transform() and not GetComponent, so this does not go through Lookup.
engine::Transform* CachedBehavior::CachedTransform() {
    if (!transformLooked) {
        cachedTransform = transform();
        transformLooked = true;
    }
    return cachedTransform;
}

engine::GameObject* CachedBehavior::CachedGameObject() {
    if (!gameObjectLooked) {
        cachedGameObject = gameObject();
        gameObjectLooked = true;
    }
    return cachedGameObject;
}

engine::Rigidbody2D* CachedBehavior::CachedRigidBody2D() { return Lookup(cachedRigidBody2D, rigidBody2DLooked); }
engine::Rigidbody* CachedBehavior::CachedRigidBody() { return Lookup(cachedRigidBody, rigidBodyLooked); }
engine::Collider* CachedBehavior::CachedCollider() { return Lookup(cachedCollider, colliderLooked); }
engine::RectTransform* CachedBehavior::CachedRectTransform() { return Lookup(cachedRectTransform, rectTransformLooked); }
engine::AudioSource* CachedBehavior::CachedAudioSource() { return Lookup(cachedAudioSource, audioSourceLooked); }

}  // namespace Framework::UI
