#include "engine/data/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneFile.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

// What was loaded for one engine: its templates live in that engine's storage.
struct Cache {
    std::unordered_map<std::string, GameObject*> templates;
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>> assets;
    std::vector<std::string> loading;  // templates being loaded, to catch cyclic nesting
    std::vector<std::unique_ptr<Asset>> instances;
    bool releasesInstances = false;
    // The engine is ending: let go while its objects still exist.
    void Release() {
        templates.clear();
        assets.clear();
        loading.clear();
        instances.clear();
    }
};

Cache& C() { return Engine::Current().State<Cache>(); }

// Loaders are registered with the types, once for the process.
std::unordered_map<std::type_index, Resources::AssetLoader>& Loaders() {
    static std::unordered_map<std::type_index, Resources::AssetLoader> loaders;
    return loaders;
}

// Resource paths are relative and stay inside the asset folder.
bool SafePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    std::filesystem::path p(path);
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

// A name too long for the file system or an unreadable folder is a file that is not there.
bool FileExists(const std::string& fullPath) {
    std::error_code ec;
    return std::filesystem::exists(fullPath, ec) && !ec;
}

}  // namespace

std::string Resources::FullPath(const std::string& relative) { return Engine::Current().AssetDir() + "/" + relative; }

bool Resources::Exists(const std::string& path) { return SafePath(path) && FileExists(FullPath(path + ".json")); }

GameObject* Resources::LoadOrThrow(const std::string& path) {
    Cache& c = C();
    auto it = c.templates.find(path);
    if (it != c.templates.end() && IsAlive(it->second)) return it->second;
    std::string file = path + ".json";
    if (!SafePath(path)) throw DataError(file, "", "resource path \"" + path + "\" must stay inside the asset folder");
    if (std::find(c.loading.begin(), c.loading.end(), path) != c.loading.end()) {
        std::string chain;
        for (auto& p : c.loading) chain += p + " -> ";
        throw DataError(file, "", "cyclic template nesting: " + chain + path);
    }
    // Each template in the chain is built inside the one that uses it, on the same stack.
    if (static_cast<int>(c.loading.size()) >= MAX_TEMPLATE_NESTING)
        throw DataError(file, "", "templates nested more than " + std::to_string(MAX_TEMPLATE_NESTING) + " deep (" +
                                      c.loading.front() + " -> ... -> " + path + ")");
    if (!FileExists(FullPath(file))) throw DataError(file, "", "template \"" + path + "\" not found");
    c.loading.push_back(path);
    GameObject* root = nullptr;
    try {
        root = SceneFile::LoadTemplate(path);
    } catch (...) {
        c.loading.pop_back();
        throw;
    }
    c.loading.pop_back();
    c.templates[path] = root;
    return root;
}

GameObject* Resources::Load(const std::string& path) {
    try {
        return LoadOrThrow(path);
    } catch (const DataError& err) {
        Log::Error(err.what());
        return nullptr;
    }
}

void Resources::RegisterAssetLoader(std::type_index type, AssetLoader loader) { Loaders()[type] = std::move(loader); }

Asset* Resources::AddAsset(std::type_index type, const std::string& path, std::unique_ptr<Asset> asset) {
    asset->SetPath(path);
    auto& slot = C().assets[{type, path}];
    slot = std::move(asset);
    return slot.get();
}

void Resources::KeepInstance(std::unique_ptr<Asset> instance) {
    if (!instance) return;
    Cache& c = C();
    if (!c.releasesInstances) {
        c.releasesInstances = true;
        Engine& engine = Engine::Current();
        // Kept for ever, every destroyed renderer's instance added up over hours of play. Once the
        // last running scene is gone (a load that replaces the scenes), nothing can hold one.
        engine.sceneUnloaded.Add([&engine, &c](Scene* unloaded) {
            for (const auto& scene : engine.Scenes())
                if (scene.get() != unloaded && scene->IsRunning()) return;
            c.instances.clear();
        });
    }
    c.instances.push_back(std::move(instance));
}

size_t Resources::KeptInstances() { return C().instances.size(); }

Asset* Resources::LoadAssetOfType(const std::type_info& type, const std::string& path) {
    Cache& c = C();
    auto key = std::make_pair(std::type_index(type), path);
    auto it = c.assets.find(key);
    if (it != c.assets.end()) return it->second.get();
    auto loader = Loaders().find(type);
    if (loader == Loaders().end()) throw DataError(path, "", "no loader for assets of this type");
    if (!SafePath(path)) throw DataError(path, "", "resource path \"" + path + "\" must stay inside the asset folder");
    std::unique_ptr<Asset> asset = loader->second(path, FullPath(path));
    if (!asset) return nullptr;
    return AddAsset(type, path, std::move(asset));
}

void Resources::ClearCache() {
    if (Engine::CurrentOrNull()) C().Release();
}

}  // namespace engine
