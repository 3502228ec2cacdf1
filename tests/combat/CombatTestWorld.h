#pragma once
// A fresh engine with a physics world and every component type registered; the real assets are
// reachable, so tests can use the game's own templates.
#include "engine/data/SceneFileBuilder.h"
#include "app/Registrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace combat_test {

// One physics step per frame, so a frame's game time is exactly one fixed step.
constexpr float FRAME = 0.02f;

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::UseStore(std::make_unique<engine::KeyValueStore>());
        // A level play manager in a test places no course of its own.
        engine::PlayerPrefs::SetInt("level", NO_LEVEL);
        app::RegisterAllComponents();
        eng.SetAssetDir(BLASTBACK_ASSET_DIR);
        physics = std::make_unique<engine::PhysicsWorld>();
        eng.AddSystem(physics.get());
        auto source = std::make_unique<engine::ScriptedInputSource>();
        script = source.get();
        input.SetSource(std::move(source));
        eng.AddSystem(&input);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        engine::Time::SetFixedDeltaTime(FRAME);
        engine::PlayerPrefs::Close();
    }
    static constexpr int NO_LEVEL = 9999;

    void Frames(int n) { eng.RunFrames(n, FRAME); }
    // Runs frames of game time `seconds` long (at a time scale of 1).
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
    uint64_t NextFrame() const { return engine::Time::FrameCount() + 1; }

    engine::GameObject* Box(const std::string& name, const glm::vec3& pos, const glm::vec3& size, int layer = 0,
                            bool body = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        if (body) go->AddComponent<engine::Rigidbody>();
        return go;
    }
    static engine::GameObject* Template(const std::string& path) { return engine::Resources::LoadOrThrow(path); }

    engine::Engine eng{engine::SceneFiles()};
    std::unique_ptr<engine::PhysicsWorld> physics;
    engine::InputSystem input;
    engine::ScriptedInputSource* script = nullptr;
};

}  // namespace combat_test
