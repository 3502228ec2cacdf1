#pragma once
// Helpers shared by the application frame tests.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "frame/context/BaseMainContext.h"
#include "frame/loader/ISceneLoader.h"
#include "ui/BaseFloatValueView.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace frame_test {

inline std::string FixtureDir() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }

// A composition root whose phases a test gives; it notes the order the phases ran in.
class TestContext : public Framework::Contexts::BaseMainContext {
public:
    using Phase = std::function<void(engine::di::Container&)>;
    Phase components, view, managers, models, controllers, commands;
    std::vector<std::string> ran;

protected:
    void BindComponents() override { Run("BindComponents", components); }
    void BindView() override { Run("BindView", view); }
    void BindManagers() override { Run("BindManagers", managers); }
    void BindModels() override { Run("BindModels", models); }
    void BindControllers() override { Run("BindControllers", controllers); }
    void BindCommands() override { Run("BindCommands", commands); }

private:
    void Run(const char* name, const Phase& phase) {
        ran.push_back(name);
        if (phase) phase(Bindings());
    }
};

// Makes a root on a new object; `configure` sets its phases before it wakes.
inline TestContext* MakeContext(const std::function<void(TestContext&)>& configure, engine::Scene* scene = nullptr) {
    auto* go = engine::GameObject::Create("Context", scene);
    go->SetActive(false);
    auto* root = go->AddComponent<TestContext>();
    configure(*root);
    go->SetActive(true);
    return root;
}

// A fraction view that remembers what it was shown.
class RecordingIndicator : public Framework::UI::BaseFloatValueView {
public:
    std::vector<float> values;
    void SetNormalizedValue(float value) override { values.push_back(value); }
};

// A scene loader that only remembers its requests.
class FakeLoader : public Framework::Controllers::Loader::ISceneLoader {
public:
    std::vector<std::pair<std::string, engine::LoadSceneMode>> requests;
    void StartLoad(const std::string& sceneName, engine::LoadSceneMode mode) override { requests.emplace_back(sceneName, mode); }
};

}  // namespace frame_test
