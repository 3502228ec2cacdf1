#pragma once
// A headless engine with the game's components, a fresh in-memory store and the small game scene
// of the fixtures (a GameManager with labels, panels, a progress bar and buttons bound to it).
#include "app/Registrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "level/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace level_test {

// The running scene's object at "Root/Child/...", or nullptr.
inline engine::GameObject* At(const std::string& path) {
    size_t slash = path.find('/');
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->RootObjects()) {
        if (go->Name() != path.substr(0, slash)) continue;
        if (slash == std::string::npos) return go;
        engine::Transform* t = go->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    return nullptr;
}
inline bool Shown(const std::string& path) {
    engine::GameObject* go = At(path);
    return go && go->ActiveInHierarchy();
}

inline std::string FixtureDir() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::UseStore(std::make_unique<engine::KeyValueStore>());
        app::RegisterAllComponents();
        eng.SetAssetDir(FixtureDir());
        eng.AddSystem(&tweens);
        engine::SceneManager::SetBuildList({"Empty", "Game"});
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::PlayerPrefs::Close();
    }
    // Loads the game scene and runs its first frame (the manager starts and loads its level).
    GameManager* StartGame() {
        engine::SceneManager::LoadScene("Game");
        Frame();
        return Manager();
    }
    GameManager* Manager() { return engine::FindObjectOfType<GameManager>(); }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) eng.RunFrame(1.f / 60);
    }
    static std::string Label(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<missing>";
    }
    static engine::GameObject* Panel(const char* name) {
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->RootObjects())
            if (go->Name() == name) return go;
        return nullptr;
    }

    engine::Engine eng{engine::SceneFiles()};
    engine::TweenSystem tweens;
};

}  // namespace level_test
