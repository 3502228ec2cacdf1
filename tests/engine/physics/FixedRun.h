#pragma once
// The fixed run of the determinism check: a busy scene built in a fresh engine and run for 240 frames.
// Shared by the tests and the release benchmarks, so both build types are held to the same hash.
#include "engine/core/Coordinates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <cstdint>
#include <string>

namespace fixed_run {

using namespace engine;

// Hash of the fixed run, the same in the dev, release and sanitizer builds.
constexpr uint64_t EXPECTED_HASH = 0x5dd4b322e3849fcbull;

// Moves its object along +x each frame, as game code moves a projectile.
class Mover : public Component {
public:
    void Update() override { transform()->Translate({30 * Time::DeltaTime(), 0, 0}, true); }
    void OnCollisionEnter(const Collision&) override { SetEnabled(false); }
};

// Pushes the bodies it touches, so reports feed back into the simulation.
class Kicker : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        if (c.rigidbody) c.rigidbody->AddForce({0, 3, 0}, ForceMode::Impulse);
    }
};

// Builds the same busy scene in a fresh engine, runs it and returns the hash of every body's state.
inline uint64_t RunScene(const std::string& assetDir, float nudge) {
    Engine eng;
    eng.SetAssetDir(assetDir);
    PhysicsWorld physics;
    eng.AddSystem(&physics);
    RegisterPhysicsComponents();

    auto box = [](const std::string& name, glm::vec3 pos, glm::vec3 size, bool body) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(size);
        if (body) go->AddComponent<Rigidbody>();
        return go;
    };
    box("Ground", {0, -0.5f, 0}, {60, 1, 60}, false)->AddComponent<Kicker>();
    for (int i = 0; i < 40; ++i) {
        GameObject* b = box("Crate" + std::to_string(i), {float(i % 4) * 1.02f, 0.5f + float(i / 4) * 1.05f, float(i % 3) * 0.3f},
                            {1, 1, 1}, true);
        b->transform()->SetEulerAngles({0, float(i * 7 % 30), 0});
    }
    // A hanging chain of bones.
    Rigidbody* previous = nullptr;
    for (int i = 0; i < 6; ++i) {
        GameObject* bone = GameObject::Create("Bone" + std::to_string(i));
        bone->transform()->SetPosition({-6 + i * 0.6f + (i == 5 ? nudge : 0), 6, 0});
        auto* capsule = bone->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.2f);
        capsule->SetHeight(0.6f);
        capsule->SetDirection(0);
        auto* rb = bone->AddComponent<Rigidbody>();
        if (i == 0) {
            bone->AddComponent<FixedJoint>();
        } else {
            auto* j = bone->AddComponent<CharacterJoint>();
            j->SetConnectedBody(previous);
            j->SetAnchor({-0.3f, 0, 0});
        }
        previous = rb;
    }
    GameObject* shot = GameObject::Create("Shot");
    shot->transform()->SetPosition({-20, 1, 0.3f});
    shot->AddComponent<SphereCollider>()->SetRadius(0.2f);
    shot->AddComponent<Rigidbody>()->SetIsKinematic(true);
    eng.RunFrames(2, 1.f / 60);
    shot->AddComponent<Mover>();

    for (int frame = 0; frame < 240; ++frame) {
        if (frame == 100) {
            previous->AddExplosionForce(200, {-4, 5, 0}, 10, 1, ForceMode::Impulse);
            for (int i = 0; i < 40; i += 5)
                GameObject::Find("Crate" + std::to_string(i))
                    ->GetComponent<Rigidbody>()
                    ->AddExplosionForce(300, {1.5f, 0, 0}, 8, 0.5f, ForceMode::Force);
        }
        eng.RunFrame(1.f / 60);
    }
    return physics.StateHash();
}

}  // namespace fixed_run
