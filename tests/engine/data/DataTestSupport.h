/*
 * Lets data tests write their own JSON files and load them the way a game scene is loaded. SetUp
 * makes a new folder, points the engine at it and registers Probe, whose fields cover several
 * number types, a vector and an object reference. A derived fixture that overrides SetUp must call
 * this one first, and TearDown deletes the folder.
 */
#pragma once
// An engine over a scratch asset folder that each test fills with the files it needs.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneFileBuilder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_data {

class Probe : public engine::Component {
public:
    float speed = 0;
    int count = 0;
    int64_t big = 0;
    uint8_t small = 0;
    double exact = 0;
    glm::vec3 offset{0};
    engine::GameObject* target = nullptr;
};

inline void RegisterProbe() {
    engine::ComponentRegistry::Get()
        .Register<Probe>("DataProbe")
        .Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("big", &Probe::big)
        .Field("small", &Probe::small)
        .Field("exact", &Probe::exact)
        .Field("offset", &Probe::offset)
        .Field("target", &Probe::target);
}

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test programs that run at the same time apart, and the counter does
        // the same for tests within one program.
        dir = std::filesystem::temp_directory_path() /
              ("blastback-data-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "Scenes");
        eng.SetAssetDir(dir.string());
        RegisterProbe();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir / relative).parent_path());
        // Binary mode writes the bytes exactly as given, bad UTF-8 included. The temporary stream
        // closes at the end of the statement, so the file is complete before it is loaded.
        std::ofstream(dir / relative, std::ios::binary | std::ios::trunc) << text;
    }
    // Loads Scenes/<name>.json through the scene manager; the error text, or "" when it loaded.
    std::string LoadScene(const std::string& name, const std::string& text) {
        Write("Scenes/" + name + ".json", text);
        // The engine's error list keeps earlier entries, so only growth during this load counts as
        // its failure. A test can therefore load many bad files in a row.
        size_t before = eng.LoadErrors().size();
        engine::SceneManager::LoadScene(name);
        eng.RunFrame(1.f / 60);
        return eng.LoadErrors().size() > before ? eng.LoadErrors().back() : "";
    }

    std::filesystem::path dir;
    engine::Engine eng{engine::SceneFiles()};
};

}  // namespace testing_data
