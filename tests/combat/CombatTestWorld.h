#pragma once
// A fresh engine with a physics world and every component type registered; the real assets are
// reachable, so tests can use the game's own templates, all but the levels.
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
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace combat_test {

// The game's asset folder with an empty Levels folder: a level play manager in a test finds no
// course to place (a stored level outside the levels would be reset to a real one).
inline const std::string& AssetsWithoutLevels() {
    namespace fs = std::filesystem;
    struct Folder {
        fs::path dir = fs::temp_directory_path() / ("blastback-combat-assets-" + std::to_string(::getpid()));
        Folder() {
            fs::remove_all(dir);
            fs::create_directories(dir / "Levels");
            for (const auto& entry : fs::directory_iterator(BLASTBACK_ASSET_DIR))
                if (entry.path().filename() != "Levels") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        }
        ~Folder() { fs::remove_all(dir); }
    };
    static Folder folder;
    static const std::string path = folder.dir.string();
    return path;
}

// One physics step per frame, so a frame's game time is exactly one fixed step.
constexpr float FRAME = 0.02f;

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::UseStore(std::make_unique<engine::KeyValueStore>());
        app::RegisterAllComponents();
        eng.SetAssetDir(AssetsWithoutLevels());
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
