#pragma once
// The JSON file format of scenes and templates.
//   object:   {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//              "components": [{"type": "...", field: value...}], "children": [...]}
//   instance: {"template": "Props/Crate", "name", "position", "rotation", "scale", "active",
//              "set": {"ComponentType": {field: value}, "Child/Path": {"ComponentType": {...}}}}
//   scene:    {"objects": [...], "settings": {"<section>": {...}}}
// A bad file raises DataError naming the file and the JSON path; nothing of it is kept, and the
// running game is left as it was (settings sections apply only once the whole file is good).
#include "engine/data/LoadContext.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

class SceneFile {
public:
    // Arrays and objects nested deeper than this are refused: the loader walks a file recursively.
    // It leaves room for 63 levels of "children".
    static constexpr int MAX_NESTING = 128;

    // Reads and parses a JSON file; DataError when unreadable, not JSON (numbers beyond a double
    // and bad UTF-8 included) or nested deeper than MAX_NESTING.
    static nlohmann::json ReadJson(const std::string& fullPath, const std::string& displayName);
    // The same for a text already in memory; `displayName` names it in errors.
    static nlohmann::json ParseJson(std::string_view text, const std::string& displayName);

    // Builds the objects of a scene file into `scene` (not yet woken). Returns them in creation order.
    static std::vector<GameObject*> LoadScene(const std::string& sceneName, Scene* scene);
    // Builds a template file into template storage; returns its root.
    static GameObject* LoadTemplate(const std::string& path);

    // Sections of a scene's "settings" (render settings and the like). Nothing of a scene that
    // fails to load may stay applied, so sections are read only once the rest of the file is good:
    // first every reader, which checks its section and hands the change to ctx.OnCommit; then the
    // handlers, which apply as they read and must change nothing when they fail; then the commits.
    // A handler failing after another handler has applied cannot undo it: prefer readers.
    using SettingsHandler = std::function<void(const nlohmann::json& section, LoadContext& ctx, const std::string& jsonPath)>;
    static void RegisterSettingsReader(const std::string& section, SettingsHandler reader);
    static void RegisterSettingsHandler(const std::string& section, SettingsHandler handler);
    // Project settings (assets/ProjectSettings.json), parsed once per engine.
    static const nlohmann::json& ProjectSettings();
    static void ResetProjectSettings();
};

}  // namespace engine
