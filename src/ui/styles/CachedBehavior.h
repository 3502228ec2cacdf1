#pragma once
// A component base whose accessors look a component of their own object up on first use and
// remember the answer (a missing one as missing too).
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class RectTransform;
class Rigidbody;
class Rigidbody2D;
}  // namespace engine

namespace Framework::UI {

class CachedBehavior : public engine::Component {
public:
    engine::Transform* CachedTransform();
    // The scene object is no component; it is always at hand, so this is simply the owner.
    engine::GameObject* CachedGameObject();
    engine::Rigidbody2D* CachedRigidBody2D();
    engine::Rigidbody* CachedRigidBody();
    engine::Collider* CachedCollider();
    engine::RectTransform* CachedRectTransform();
    engine::AudioSource* CachedAudioSource();

private:
    template <typename T>
    T* Lookup(T*& slot, bool& looked);

    engine::Transform* cachedTransform = nullptr;
    bool transformLooked = false;
    engine::GameObject* cachedGameObject = nullptr;
    bool gameObjectLooked = false;
    engine::Rigidbody2D* cachedRigidBody2D = nullptr;
    bool rigidBody2DLooked = false;
    engine::Rigidbody* cachedRigidBody = nullptr;
    bool rigidBodyLooked = false;
    engine::Collider* cachedCollider = nullptr;
    bool colliderLooked = false;
    engine::RectTransform* cachedRectTransform = nullptr;
    bool rectTransformLooked = false;
    engine::AudioSource* cachedAudioSource = nullptr;
    bool audioSourceLooked = false;
};

}  // namespace Framework::UI
