// The scene and template loader on any text: it builds the objects or throws a DataError, and
// nothing else. Each input is loaded both as a scene file and as a template file, among the
// game's own assets so that its templates, materials and clips resolve.
#include "app/Registrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/ui/UiSprites.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* FUZZ_FOLDER = "FuzzInput";

struct World {
    fs::path dir;
    std::unique_ptr<engine::Engine> eng;

    World() {
        // The game's assets beside a folder of our own for the input.
        dir = fs::temp_directory_path() / ("blastback-scene-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Scenes");
        fs::create_directories(dir / FUZZ_FOLDER);
        for (const auto& entry : fs::directory_iterator(BLASTBACK_ASSET_DIR))
            if (entry.path().filename() != "Scenes") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        eng = std::make_unique<engine::Engine>(engine::SceneFiles());
        eng->SetAssetDir(dir.string());
        app::RegisterAllComponents();
        // The game scene's images use the sprites the UI draws; no UI system runs here to add them.
        engine::UiSprites::RegisterAssets();
    }
    ~World() {
        eng.reset();
        fs::remove_all(dir);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void Write(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void LoadAsScene(World& w) {
    engine::Scene scene("Fuzz", -1, false);
    try {
        engine::SceneFile::LoadScene("Fuzz", &scene);
    } catch (const engine::DataError&) {
        return;
    }
    for (engine::GameObject* root : std::vector<engine::GameObject*>(scene.RootObjects())) w.eng->DestroyImmediate(root);
}

void LoadAsTemplate(World& w) {
    try {
        engine::GameObject* root = engine::SceneFile::LoadTemplate(std::string(FUZZ_FOLDER) + "/Fuzz");
        w.eng->DestroyImmediate(root);
    } catch (const engine::DataError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = TheWorld();
    Write(w.dir / "Scenes" / "Fuzz.json", data, size);
    Write(w.dir / FUZZ_FOLDER / "Fuzz.json", data, size);
    LoadAsScene(w);
    LoadAsTemplate(w);
    // A template that named the input itself is cached from this input: the next one starts clean.
    if (std::string_view(reinterpret_cast<const char*>(data), size).find(FUZZ_FOLDER) != std::string_view::npos)
        engine::Resources::ClearCache();
    return 0;
}
