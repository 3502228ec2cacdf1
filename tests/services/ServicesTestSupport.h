#pragma once
// A headless engine with the game's components, a fresh in-memory store, the log in memory and a
// composition root whose bindings a test gives.
#include "app/Registrations.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/di/Container.h"
#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "frame/context/BaseMainContext.h"
#include "persistence/security/SecuritySettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <memory>
#include <string>
#include <vector>

namespace services_test {

// A composition root that binds what the test asks for, in its managers phase.
class TestRoot : public Framework::Contexts::BaseMainContext {
public:
    std::function<void(engine::di::Container&)> bind;

protected:
    void BindComponents() override {}
    void BindView() override {}
    void BindManagers() override {
        if (bind) bind(Bindings());
    }
    void BindModels() override {}
    void BindControllers() override {}
    void BindCommands() override {}
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLocale = std::locale::global(std::locale::classic());
        engine::PlayerPrefs::UseStore(std::make_unique<engine::KeyValueStore>());
        Framework::Security::SecuritySettings::Use({"TestKey1", "TestSaltTestSalt", "TestIVTestIV1234"});
        app::RegisterAllComponents();
        eng.AddSystem(&audio);
        scene = engine::SceneManager::CreateScene("Test");
    }
    void TearDown() override {
        Framework::Security::SecuritySettings::Reset();
        engine::PlayerPrefs::Close();
        std::locale::global(previousLocale);
    }

    // A root on its own object; its bindings are made when it wakes.
    TestRoot* MakeRoot(std::function<void(engine::di::Container&)> bind) {
        auto* go = engine::GameObject::Create("Root", scene);
        go->SetActive(false);
        auto* root = go->AddComponent<TestRoot>();
        root->bind = std::move(bind);
        go->SetActive(true);
        return root;
    }
    // A new object with one component.
    template <typename T>
    T* Make(const std::string& name) {
        return engine::GameObject::Create(name, scene)->AddComponent<T>();
    }
    // An object with a source that does not play on its own.
    engine::AudioSource* Source(const std::string& name, float volume = 1) {
        auto* go = engine::GameObject::Create(name, scene);
        go->SetActive(false);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->volume = volume;
        go->SetActive(true);
        return source;
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) eng.RunFrame(1.f / 60);
    }
    // The log lines written since the test began, in order.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (auto& e : log->Entries()) lines.push_back(e.message);
        return lines;
    }

    engine::Engine eng{engine::SceneFiles()};
    engine::AudioSystem audio{std::make_unique<engine::NullAudioBackend>()};
    engine::Scene* scene = nullptr;
    engine::ScopedMemoryLog log;
    std::locale previousLocale;
};

}  // namespace services_test
