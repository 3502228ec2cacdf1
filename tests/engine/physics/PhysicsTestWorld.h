/*
 * Gives the physics tests a common fixture: an engine with a physics world attached, builders for
 * simple objects, and a component that records contact reports. A test builds its scene, attaches
 * logs, advances time with Steps, then reads positions and counts. The engine delivers callbacks
 * to the logs while frames run, so entries build up in the order they arrive.
 */
#pragma once
// A fresh engine with a physics world, and small builders for test scenes.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_physics {

// Seconds per step, so 50 steps make one second. Steps uses it as the frame time to keep frames
// and physics steps one to one.
constexpr float STEP = 0.02f;

// Records the reports its object receives.
class ContactLog : public engine::Component {
public:
    struct Entry {
        std::string kind;  // "enter", "exit", "trigger enter", "trigger exit"
        engine::Collider* other;
        // Left empty for trigger entries, as those callbacks pass only the other collider.
        engine::Collision collision;
    };
    std::vector<Entry> entries;

    void OnCollisionEnter(const engine::Collision& c) override { entries.push_back({"enter", c.collider, c}); }
    void OnCollisionExit(const engine::Collision& c) override { entries.push_back({"exit", c.collider, c}); }
    void OnTriggerEnter(engine::Collider* other) override { entries.push_back({"trigger enter", other, {}}); }
    void OnTriggerExit(engine::Collider* other) override { entries.push_back({"trigger exit", other, {}}); }

    // The whole kind must match, so counting "enter" leaves out "trigger enter".
    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : entries) n += e.kind == kind;
        return n;
    }
    // The pointer leads into the entries vector, so a later report may invalidate it. Null means
    // no such report came.
    const Entry* First(const std::string& kind) const {
        for (auto& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterPhysicsComponents();
        // Set before the world is constructed, so that the fixture's project settings are the ones
        // it finds.
        eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/physics");
        physics = std::make_unique<engine::PhysicsWorld>();
        eng.AddSystem(physics.get());
    }

    // One frame of exactly one physics step.
    void Steps(int count) { eng.RunFrames(count, STEP); }

    // The position is the box's centre and the size its full extent. Without a body it is a static
    // collider and the mass is unused.
    engine::GameObject* Box(const std::string& name, const glm::vec3& pos, const glm::vec3& size, bool body,
                            float mass = 1, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        if (body) go->AddComponent<engine::Rigidbody>()->SetMass(mass);
        return go;
    }
    engine::GameObject* Ball(const std::string& name, const glm::vec3& pos, float radius, bool body, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        if (body) go->AddComponent<engine::Rigidbody>();
        return go;
    }
    // One unit thick and centred at -0.5, which puts its top at y = 0.
    engine::GameObject* Ground(int layer = 0) { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, 1, layer); }
    static ContactLog* Log(engine::GameObject* go) {
        // Reuses a log the object already has, so repeated calls share one list of entries.
        auto* log = go->GetComponent<ContactLog>();
        return log ? log : go->AddComponent<ContactLog>();
    }

    // Declared before the world, so it is constructed first and destroyed last.
    engine::Engine eng{engine::SceneFiles()};
    // Owned here; the engine is handed a plain pointer.
    std::unique_ptr<engine::PhysicsWorld> physics;
};

}  // namespace testing_physics
