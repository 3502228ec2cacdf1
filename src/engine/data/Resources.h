#pragma once
// Templates and assets by resource path: Resources::Load("Levels/3") reads assets/Levels/3.json.
// Loaded things are cached until the engine goes away.
#include "engine/data/Asset.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class GameObject;

class Resources {
public:
    // Templates using templates, at most this many files deep.
    static constexpr int MAX_TEMPLATE_NESTING = 16;

    // A template (stored object tree), or nullptr with the error logged when it is missing or bad.
    static GameObject* Load(const std::string& path);
    // Like Load, but throws DataError instead of logging.
    static GameObject* LoadOrThrow(const std::string& path);
    static bool Exists(const std::string& path);

    template <typename T>
    static T* LoadAsset(const std::string& path) {
        return dynamic_cast<T*>(LoadAssetOfType(typeid(T), path));
    }
    static Asset* LoadAssetOfType(const std::type_info& type, const std::string& path);

    // Makes assets of a type from their resource path and the file under the asset folder;
    // throws DataError on a bad file.
    using AssetLoader = std::function<std::unique_ptr<Asset>(const std::string& path, const std::string& fullPath)>;
    static void RegisterAssetLoader(std::type_index type, AssetLoader loader);
    // Adds an asset made in code under a path (generated sprites, built-in materials).
    static Asset* AddAsset(std::type_index type, const std::string& path, std::unique_ptr<Asset> asset);

    // An instance made for one renderer, kept after the renderer went away or took another
    // material: code may still hold it (debris took the look of the prop it replaced). Kept until a
    // load replaces the scenes, which takes every object that could hold it along.
    static void KeepInstance(std::unique_ptr<Asset> instance);
    static size_t KeptInstances();

    // Full path of a file under the asset folder.
    static std::string FullPath(const std::string& relative);
    static void ClearCache();
};

}  // namespace engine
