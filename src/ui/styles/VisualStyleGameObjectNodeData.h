/*
 * Holds one style's object list and teaches the engine's FieldCodec to read it from JSON and to
 * copy it for a clone. Both operations hand the list to the codec for vectors of GameObject
 * pointers, so this specialisation adds only the surrounding object and its key check.
 */
#pragma once
// The scene objects that belong to one style. In scene data: {"gameObjectArray": [{"ref": ...}, ...]}.
#include "engine/data/FieldCodec.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Framework::UI {

// The pointers are not owned: destroying an entry leaves its objects alone.
struct VisualStyleGameObjectNodeData {
    std::vector<engine::GameObject*> gameObjectArray;
};

}  // namespace Framework::UI

namespace engine {

template <>
struct FieldCodec<Framework::UI::VisualStyleGameObjectNodeData> {
    static constexpr const char* NAME = "style entry";
    static void Read(Framework::UI::VisualStyleGameObjectNodeData& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p) {
        if (!j.is_object()) ctx.Fail(p, "expected {\"gameObjectArray\": [...]}, got " + JsonTypeName(j));
        // A misspelt key is reported under its own path, so "objects" in entry p is named as
        // p/objects.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "gameObjectArray") ctx.Fail(p + "/" + it.key(), "unknown key in a style entry");
        // Emptied first, so an entry without the key ends up with no objects instead of keeping
        // what out held.
        out.gameObjectArray.clear();
        if (j.contains("gameObjectArray"))
            FieldCodec<std::vector<GameObject*>>::Read(out.gameObjectArray, j["gameObjectArray"], ctx,
                                                       p + "/gameObjectArray");
    }
    static void Copy(const Framework::UI::VisualStyleGameObjectNodeData& s,
                     Framework::UI::VisualStyleGameObjectNodeData& d, const CloneContext& clone) {
        // Plain assignment would leave d pointing at the source's objects; the pointer codec gets
        // the clone context instead.
        FieldCodec<std::vector<GameObject*>>::Copy(s.gameObjectArray, d.gameObjectArray, clone);
    }
};

}  // namespace engine
