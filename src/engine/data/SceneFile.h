#pragma once
// The JSON file format of scenes and templates.
//   object:   {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//              "components": [{"type": "...", field: value...}], "children": [...]}
//   instance: {"template": "Props/Crate", "name", "position", "rotation", "scale", "active",
//              "set": {"ComponentType": {field: value}, "Child/Path": {"ComponentType": {...}}}}
//   scene:    {"objects": [...], "settings": {"<section>": {...}}}
// A bad file raises DataError naming the file and the JSON path; nothing of it is kept.
#include "engine/data/LoadContext.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

class SceneFile {
public:
    // Reads and parses a JSON file; DataError when unreadable or not JSON.
    static nlohmann::json ReadJson(const std::string& fullPath, const std::string& displayName);

    // Builds the objects of a scene file into `scene` (not yet woken). Returns them in creation order.
    static std::vector<GameObject*> LoadScene(const std::string& sceneName, Scene* scene);
    // Builds a template file into template storage; returns its root.
    static GameObject* LoadTemplate(const std::string& path);

    // Handlers for sections of a scene's "settings" (render settings and the like).
    using SettingsHandler = std::function<void(const nlohmann::json& section, LoadContext& ctx, const std::string& jsonPath)>;
    static void RegisterSettingsHandler(const std::string& section, SettingsHandler handler);
    // Project settings (assets/ProjectSettings.json), parsed once per engine.
    static const nlohmann::json& ProjectSettings();
    static void ResetProjectSettings();
};

}  // namespace engine
