#include "engine/data/SceneFile.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_set>

namespace engine {

using nlohmann::json;

namespace {

std::map<std::string, SceneFile::SettingsHandler>& Handlers() {
    static std::map<std::string, SceneFile::SettingsHandler> handlers;
    return handlers;
}

std::optional<json>& ProjectSettingsCache() {
    static std::optional<json> cache;
    return cache;
}

const std::unordered_set<std::string> OBJECT_KEYS = {"name",   "tag",   "layer",      "active",  "position",
                                                     "rotation", "scale", "components", "children"};
const std::unordered_set<std::string> INSTANCE_KEYS = {"template", "name",     "tag",   "layer", "active",
                                                       "position", "rotation", "scale", "set"};

class Builder {
public:
    Builder(LoadContext& ctx, Scene* scene) : ctx(ctx), scene(scene) {}

    GameObject* Build(const json& j, const std::string& p, Transform* parent) {
        if (!j.is_object()) ctx.Fail(p, "expected an object, got " + JsonTypeName(j));
        if (j.contains("template")) return BuildInstance(j, p, parent);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!OBJECT_KEYS.count(it.key())) ctx.Fail(p + "/" + it.key(), "unknown key \"" + it.key() + "\"");
        GameObject* go = GameObject::Create(Text(j, "name", p, "GameObject"), scene);
        made.push_back(go);
        if (parent) go->transform()->SetParent(parent, false);
        ApplyCommon(go, j, p);
        if (j.contains("components")) {
            const json& comps = j["components"];
            if (!comps.is_array()) ctx.Fail(p + "/components", "expected an array, got " + JsonTypeName(comps));
            for (size_t i = 0; i < comps.size(); ++i) AddComponent(go, comps[i], p + "/components/" + std::to_string(i));
        }
        if (j.contains("children")) {
            const json& children = j["children"];
            if (!children.is_array()) ctx.Fail(p + "/children", "expected an array, got " + JsonTypeName(children));
            for (size_t i = 0; i < children.size(); ++i)
                Build(children[i], p + "/children/" + std::to_string(i), go->transform());
        }
        return go;
    }

    std::vector<GameObject*> made;

private:
    std::string Text(const json& j, const char* key, const std::string& p, const std::string& fallback) {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_string()) ctx.Fail(p + "/" + key, "expected a text, got " + JsonTypeName(j[key]));
        return j[key].get<std::string>();
    }

    void ApplyCommon(GameObject* go, const json& j, const std::string& p) {
        if (j.contains("name")) go->SetName(Text(j, "name", p, ""));
        if (j.contains("tag")) go->SetTag(Text(j, "tag", p, "Untagged"));
        if (j.contains("layer")) {
            int layer = 0;
            FieldCodec<int>::Read(layer, j["layer"], ctx, p + "/layer");
            if (layer < 0 || layer > 31) ctx.Fail(p + "/layer", "value " + std::to_string(layer) + " is outside [0, 31]");
            go->SetLayer(layer);
        }
        if (j.contains("active")) {
            bool active = true;
            FieldCodec<bool>::Read(active, j["active"], ctx, p + "/active");
            go->SetActive(active);
        }
        Transform* t = go->transform();
        if (j.contains("position")) {
            glm::vec3 v;
            FieldCodec<glm::vec3>::Read(v, j["position"], ctx, p + "/position");
            t->SetLocalPosition(v);
        }
        if (j.contains("rotation")) {
            glm::quat q;
            FieldCodec<glm::quat>::Read(q, j["rotation"], ctx, p + "/rotation");
            t->SetLocalRotation(q);
        }
        if (j.contains("scale")) {
            glm::vec3 v;
            FieldCodec<glm::vec3>::Read(v, j["scale"], ctx, p + "/scale");
            t->SetLocalScale(v);
        }
    }

    void AddComponent(GameObject* go, const json& j, const std::string& p) {
        if (!j.is_object()) ctx.Fail(p, "expected an object, got " + JsonTypeName(j));
        if (!j.contains("type") || !j["type"].is_string()) ctx.Fail(p + "/type", "a component needs a \"type\" text");
        std::string type = j["type"].get<std::string>();
        const TypeInfo* info = ComponentRegistry::Get().Find(type);
        if (!info) ctx.Fail(p + "/type", "unknown component type \"" + type + "\"");
        if (!info->factory) ctx.Fail(p + "/type", "component type \"" + type + "\" is abstract");
        Component* c = go->AddComponent(info->Create());
        ApplyFields(c, info, j, p, true);
    }

    void ApplyFields(Component* c, const TypeInfo* info, const json& j, const std::string& p, bool hasType) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (hasType && key == "type") continue;
            if (key == "enabled") {
                bool enabled = true;
                FieldCodec<bool>::Read(enabled, it.value(), ctx, p + "/enabled");
                c->SetEnabled(enabled);
                continue;
            }
            const FieldInfo* f = info->FindField(key);
            if (!f) ctx.Fail(p + "/" + key, "unknown field \"" + key + "\" of " + info->name);
            f->read(*c, it.value(), ctx, p + "/" + key);
        }
    }

    GameObject* BuildInstance(const json& j, const std::string& p, Transform* parent) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!INSTANCE_KEYS.count(it.key())) ctx.Fail(p + "/" + it.key(), "unknown key \"" + it.key() + "\"");
        std::string path = Text(j, "template", p, "");
        GameObject* original = nullptr;
        try {
            original = Resources::LoadOrThrow(path);
        } catch (const DataError& err) {
            ctx.Fail(p + "/template", std::string("template \"") + path + "\" cannot be loaded (" + err.what() + ")");
        }
        GameObject* go = InstantiateInto(original, scene, parent);
        if (!go) ctx.Fail(p + "/template", "template \"" + path + "\" cannot be instantiated");
        CollectMade(go);
        ApplyCommon(go, j, p);
        if (j.contains("set")) ApplyOverrides(go, j["set"], p + "/set");
        return go;
    }

    void CollectMade(GameObject* go) {
        made.push_back(go);
        for (Transform* c : go->transform()->Children()) CollectMade(c->gameObject());
    }

    // {"Type": {field: value}} for the instance's root, {"Child/Path": {"Type": {...}}} below it.
    void ApplyOverrides(GameObject* go, const json& set, const std::string& p) {
        if (!set.is_object()) ctx.Fail(p, "expected an object, got " + JsonTypeName(set));
        for (auto it = set.begin(); it != set.end(); ++it) {
            const std::string& key = it.key();
            std::string kp = p + "/" + key;
            if (const TypeInfo* info = ComponentRegistry::Get().Find(key)) {
                OverrideComponent(go, info, it.value(), kp);
                continue;
            }
            Transform* t = go->transform()->Find(key);
            if (!t) ctx.Fail(kp, "\"" + key + "\" is neither a component type nor a child of the instance");
            const json& inner = it.value();
            if (!inner.is_object()) ctx.Fail(kp, "expected an object, got " + JsonTypeName(inner));
            for (auto c = inner.begin(); c != inner.end(); ++c) {
                if (c.key() == "active") {
                    bool active = true;
                    FieldCodec<bool>::Read(active, c.value(), ctx, kp + "/active");
                    t->gameObject()->SetActive(active);
                    continue;
                }
                const TypeInfo* info = ComponentRegistry::Get().Find(c.key());
                if (!info) ctx.Fail(kp + "/" + c.key(), "unknown component type \"" + c.key() + "\"");
                OverrideComponent(t->gameObject(), info, c.value(), kp + "/" + c.key());
            }
        }
    }

    void OverrideComponent(GameObject* go, const TypeInfo* info, const json& fields, const std::string& p) {
        if (!fields.is_object()) ctx.Fail(p, "expected an object, got " + JsonTypeName(fields));
        Component* target = nullptr;
        for (auto& c : go->Components())
            if (c->GetTypeInfo() && c->GetTypeInfo()->IsA(info)) {
                target = c.get();
                break;
            }
        if (!target) ctx.Fail(p, "\"" + go->Name() + "\" has no " + info->name + " to override");
        ApplyFields(target, target->GetTypeInfo(), fields, p, false);
    }

    LoadContext& ctx;
    Scene* scene;
};

void DestroyMade(const std::vector<GameObject*>& made) {
    Engine& e = Engine::Current();
    // Roots first would free their children; free only the tops that are still alive.
    for (GameObject* go : made)
        if (IsAlive(go) && (!go->transform()->Parent() || !IsAlive(go->transform()->Parent()->gameObject())))
            e.DestroyImmediate(go);
    for (GameObject* go : made)
        if (IsAlive(go)) e.DestroyImmediate(go);
}

}  // namespace

json SceneFile::ReadJson(const std::string& fullPath, const std::string& displayName) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw DataError(displayName, "", "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return json::parse(ss.str());
    } catch (const json::parse_error& err) {
        throw DataError(displayName, "", std::string("not valid JSON: ") + err.what());
    }
}

std::vector<GameObject*> SceneFile::LoadScene(const std::string& sceneName, Scene* scene) {
    std::string file = "Scenes/" + sceneName + ".json";
    json doc = ReadJson(Resources::FullPath(file), file);
    LoadContext ctx(file);
    Builder builder(ctx, scene);
    try {
        if (!doc.is_object()) ctx.Fail("", "a scene file is an object with \"objects\"");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "settings") ctx.Fail("/" + it.key(), "unknown key \"" + it.key() + "\"");
        const json objects = doc.value("objects", json::array());
        if (!objects.is_array()) ctx.Fail("/objects", "expected an array, got " + JsonTypeName(objects));
        std::vector<GameObject*> roots;
        for (size_t i = 0; i < objects.size(); ++i)
            roots.push_back(builder.Build(objects[i], "/objects/" + std::to_string(i), nullptr));
        ctx.SetRoots(roots, true);
        ctx.ResolveDeferred();
        if (doc.contains("settings")) {
            const json& settings = doc["settings"];
            if (!settings.is_object()) ctx.Fail("/settings", "expected an object, got " + JsonTypeName(settings));
            for (auto it = settings.begin(); it != settings.end(); ++it) {
                auto h = Handlers().find(it.key());
                if (h == Handlers().end()) ctx.Fail("/settings/" + it.key(), "unknown settings section \"" + it.key() + "\"");
                h->second(it.value(), ctx, "/settings/" + it.key());
            }
        }
    } catch (...) {
        DestroyMade(builder.made);
        throw;
    }
    return builder.made;
}

GameObject* SceneFile::LoadTemplate(const std::string& path) {
    std::string file = path + ".json";
    json doc = ReadJson(Resources::FullPath(file), file);
    LoadContext ctx(file);
    Builder builder(ctx, Engine::Current().TemplateStorage());
    try {
        GameObject* root = builder.Build(doc, "", nullptr);
        ctx.SetRoots({root}, false);
        ctx.ResolveDeferred();
        return root;
    } catch (...) {
        DestroyMade(builder.made);
        throw;
    }
}

void SceneFile::RegisterSettingsHandler(const std::string& section, SettingsHandler handler) {
    Handlers()[section] = std::move(handler);
}

const json& SceneFile::ProjectSettings() {
    auto& cache = ProjectSettingsCache();
    if (!cache) {
        std::string file = "ProjectSettings.json";
        try {
            cache = ReadJson(Resources::FullPath(file), file);
        } catch (const DataError& err) {
            Log::Error(err.what());
            cache = json::object();
        }
    }
    return *cache;
}

void SceneFile::ResetProjectSettings() { ProjectSettingsCache().reset(); }

}  // namespace engine
