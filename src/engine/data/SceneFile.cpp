/*
 * Turns JSON files into game objects, all or nothing. ParseJson drives an event reader that builds
 * the document while tracking position and depth. Builder then walks the document recursively,
 * creating objects in a scene or in template storage and listing each in `made`. References
 * between objects are resolved only when the whole tree stands, settings sections are read after
 * that, and ctx.Commit comes last. When building, resolving or reading settings throws,
 * DestroyMade removes what was listed and the caller gets a DataError. A nested template goes out
 * through Resources::LoadOrThrow and comes back into LoadTemplate with its own Builder and
 * context.
 */
#include "engine/data/SceneFile.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_set>

namespace engine {

using nlohmann::json;

namespace {

// A reader has appliesOnCommit true and a handler false. LoadScene uses the flag to pick the pass
// in which a section is read.
struct SettingsSection {
    SceneFile::SettingsHandler read;
    bool appliesOnCommit = false;
};

// One table for the process, shared by all engines. Being a local static, it is made on first use,
// so registration works even from the initialisers of other globals.
std::map<std::string, SettingsSection>& Handlers() {
    static std::map<std::string, SettingsSection> handlers;
    return handlers;
}

// The project settings as read for one engine.
struct ProjectSettings {
    // Empty means not read yet. A failed read stores an empty object instead, which counts as
    // read.
    std::optional<json> cache;
    void Release() { cache.reset(); }
};

std::optional<json>& ProjectSettingsCache() { return Engine::Current().State<ProjectSettings>().cache; }

// A key outside this set is an error, so a misspelt key fails the load instead of being ignored.
const std::unordered_set<std::string> OBJECT_KEYS = {"name",   "tag",   "layer",      "active",  "position",
                                                     "rotation", "scale", "components", "children"};
// An instance takes no "components" or "children": it changes what the template brought through
// "set", and adds nothing.
const std::unordered_set<std::string> INSTANCE_KEYS = {"template", "name",     "tag",   "layer", "active",
                                                       "position", "rotation", "scale", "set"};

// Builds the document while keeping track of where it is, so that any failure names its JSON path,
// and refuses nesting deeper than the loader's recursion can take.
class BoundedDomReader {
public:
    // Keeps a reference to `root` and pointers into it, so the document must outlive the reader
    // and stay where it is.
    explicit BoundedDomReader(json& root) : root(root) {}

    // The parser calls one of these for each value; returning false would stop it.
    bool null() { return Value(nullptr); }
    bool boolean(bool v) { return Value(v); }
    bool number_integer(json::number_integer_t v) { return Value(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Value(v); }
    bool string(json::string_t& v) { return Value(std::move(v)); }
    bool binary(json::binary_t& v) { return Value(std::move(v)); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // Makes the member at once, as null, and the value that follows fills it. A repeated key finds
    // the same member again, so the later value wins: {"a": 1, "a": 2} gives 2.
    bool key(json::string_t& k) {
        Level& top = open.back();
        top.key = k;
        top.slot = &(*top.node)[k];
        return true;
    }
    // The parser's byte offset and last token are dropped in favour of the JSON path, which is
    // taken now, while the open levels still show where the text went wrong.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& err) {
        return Refuse(Path(), std::string("not valid JSON: ") + err.what());
    }

    const std::string& Error() const { return error; }
    const std::string& ErrorPath() const { return errorPath; }

    // Where the reader is: the element being read in the innermost open array or object.
    std::string Path() const {
        // An object adds the key being read, or nothing between members. An array adds an index:
        // an outer array already holds the child that is open, hence n - 1, while in the innermost
        // one the next element is not stored yet, hence n. Inside the second object of "objects",
        // at its "name", the array has size 2 and the path is /objects/1/name.
        std::string p;
        for (size_t i = 0; i < open.size(); ++i) {
            const Level& l = open[i];
            if (l.node->is_object()) {
                if (l.slot) p.append("/").append(l.key);
            } else {
                size_t n = l.node->size();
                p.append("/").append(std::to_string(i + 1 < open.size() && n > 0 ? n - 1 : n));
            }
        }
        return p;
    }

private:
    struct Level {
        // Stays valid while the level is open: a parent array can grow, and so move its elements,
        // only after the child was closed and its level popped.
        json* node;
        std::string key;
        json* slot = nullptr;  // the member the current key names
    };

    // Stores a value where the reader stands: as the document itself, as a new array element, or
    // in the member that key() prepared. Returns the stored value's address, which Open needs for
    // the next level.
    template <typename V>
    json* Place(V&& v) {
        if (open.empty()) {
            root = json(std::forward<V>(v));
            return &root;
        }
        Level& top = open.back();
        if (top.node->is_array()) {
            top.node->emplace_back(std::forward<V>(v));
            return &top.node->back();
        }
        *top.slot = json(std::forward<V>(v));
        return top.slot;
    }
    template <typename V>
    bool Value(V&& v) {
        Place(std::forward<V>(v));
        Done();
        return true;
    }
    // The member just read is complete: until the next key, the reader is between members.
    void Done() {
        if (!open.empty()) open.back().slot = nullptr;
    }
    bool Open(json container) {
        // Checked before the container is stored, so the path names the place it would have taken.
        // With a limit of 128, the 129th open container is refused.
        if (static_cast<int>(open.size()) >= SceneFile::MAX_NESTING)
            return Refuse(Path(), "nested deeper than " + std::to_string(SceneFile::MAX_NESTING) + " levels");
        // Place runs before the push, while the parent is still the innermost level; the address
        // it returns becomes the node of the new level.
        open.push_back({Place(std::move(container)), {}, nullptr});
        return true;
    }
    bool Close() {
        // Pop first: Done must then clear the slot of the parent, whose member is the container
        // just closed.
        open.pop_back();
        Done();
        return true;
    }
    // The false goes back through the callback to the parser, which stops there; ParseJson then
    // picks up the stored path and message.
    bool Refuse(std::string path, std::string message) {
        errorPath = std::move(path);
        error = std::move(message);
        return false;
    }

    json& root;
    std::vector<Level> open;
    std::string error, errorPath;
};

// Whatever else goes wrong while a piece of a file is read (a library's exception, a component
// that refuses a value) is a data error at that part.
template <typename F>
void Guarded(LoadContext& ctx, const std::string& p, F&& f) {
    // A DataError passes unchanged because it already names a more exact path than `p`.
    try {
        f();
    } catch (const DataError&) {
        throw;
    } catch (const std::exception& err) {
        ctx.Fail(p, std::string("cannot be read: ") + err.what());
    }
}

// Run after SetRoots, when every object of the file exists, so that a reference may point to an
// object further down the file. A failure without a path of its own is reported at the document's
// root.
void GuardedResolve(LoadContext& ctx) { Guarded(ctx, "", [&] { ctx.ResolveDeferred(); }); }

// Builds objects for one file. It does not clean up after a failure: whoever owns the Builder
// passes `made` to DestroyMade. The code counts on ctx.Fail not returning, since the lines after a
// failed check use the value that was checked.
class Builder {
public:
    Builder(LoadContext& ctx, Scene* scene) : ctx(ctx), scene(scene) {}

    // `p` is the JSON path of `j`, empty for a template's root, and a null `parent` makes a root
    // object. The recursion is bounded by the parser's nesting limit, as each generation costs two
    // levels, the "children" array and the object in it.
    GameObject* Build(const json& j, const std::string& p, Transform* parent) {
        if (!j.is_object()) ctx.Fail(p, "expected an object, got " + JsonTypeName(j));
        // This also holds for the top object of a template file, so a template can itself be an
        // instance of another one with changes.
        if (j.contains("template")) return BuildInstance(j, p, parent);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!OBJECT_KEYS.count(it.key())) ctx.Fail(p + "/" + it.key(), "unknown key \"" + it.key() + "\"");
        GameObject* go = GameObject::Create(Text(j, "name", p, "GameObject"), scene);
        // Listed before anything else can throw, because cleanup knows only the objects in this
        // list.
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

    // Parents come before their children, objects copied from templates included. DestroyMade and
    // the result of LoadScene both use this order.
    std::vector<GameObject*> made;

private:
    // The fallback stands in only for a missing key. A key that is there with another type, null
    // included, is an error.
    std::string Text(const json& j, const char* key, const std::string& p, const std::string& fallback) {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_string()) ctx.Fail(p + "/" + key, "expected a text, got " + JsonTypeName(j[key]));
        return j[key].get<std::string>();
    }

    // Touches only what the file names. For an instance, each key left out keeps the template's
    // value: with just "position" given, the rotation, scale, tag and layer of the copy stay.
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
        Component* c = nullptr;
        // The component is attached before its fields are read. Creating or attaching it may
        // throw, which is then reported at this component's path.
        Guarded(ctx, p, [&] { c = go->AddComponent(info->Create()); });
        ApplyFields(c, info, j, p, true);
    }

    // Fields are applied in the order of the parsed object, which sorts its keys, not in the order
    // written in the file: "speed" comes after "damage" wherever it stands. A component must not
    // depend on one field being set before another.
    void ApplyFields(Component* c, const TypeInfo* info, const json& j, const std::string& p, bool hasType) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            // In an override there is no "type" entry to skip, so there the key is looked up like
            // any other field.
            if (hasType && key == "type") continue;
            // Handled ahead of the field lookup, so a registered field called "enabled" would not
            // be reached from a file.
            if (key == "enabled") {
                bool enabled = true;
                FieldCodec<bool>::Read(enabled, it.value(), ctx, p + "/enabled");
                c->SetEnabled(enabled);
                continue;
            }
            const FieldInfo* f = ComponentRegistry::Get().FindField(info, key);
            if (!f) ctx.Fail(p + "/" + key, "unknown field \"" + key + "\" of " + info->name);
            std::string fp = p + "/" + key;
            Guarded(ctx, fp, [&] { f->read(*c, it.value(), ctx, fp); });
        }
    }

    // Copies the cached template into the target scene and then changes the copy, first by the
    // common keys and then by "set". The original is shared by all its instances and must not be
    // changed here.
    GameObject* BuildInstance(const json& j, const std::string& p, Transform* parent) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!INSTANCE_KEYS.count(it.key())) ctx.Fail(p + "/" + it.key(), "unknown key \"" + it.key() + "\"");
        std::string path = Text(j, "template", p, "");
        GameObject* original = nullptr;
        try {
            original = Resources::LoadOrThrow(path);
        } catch (const std::exception& err) {
            // The inner error, with its own file and path, becomes part of this message, so a
            // fault deep in nested templates shows each file on the way to it.
            ctx.Fail(p + "/template", std::string("template \"") + path + "\" cannot be loaded (" + err.what() + ")");
        }
        GameObject* go = nullptr;
        Guarded(ctx, p + "/template", [&] { go = InstantiateInto(original, scene, parent); });
        if (!go) ctx.Fail(p + "/template", "template \"" + path + "\" cannot be instantiated");
        // The whole copy is listed before the overrides run, since any of them may throw.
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
        // Each key is either a component type on the instance's root or the path of a child.
        for (auto it = set.begin(); it != set.end(); ++it) {
            const std::string& key = it.key();
            std::string kp = p + "/" + key;
            // Component types are tried first, so a child named like a registered type cannot be
            // reached by that name alone.
            if (const TypeInfo* info = ComponentRegistry::Get().Find(key)) {
                OverrideComponent(go, info, it.value(), kp);
                continue;
            }
            Transform* t = go->transform()->Find(key);
            if (!t) ctx.Fail(kp, "\"" + key + "\" is neither a component type nor a child of the instance");
            const json& inner = it.value();
            if (!inner.is_object()) ctx.Fail(kp, "expected an object, got " + JsonTypeName(inner));
            for (auto c = inner.begin(); c != inner.end(); ++c) {
                // Accepted only below the root; the root has its own "active" key beside "set".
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
        // Takes the first component that is of the named type or derived from it. With two of the
        // same type on one object, the second cannot be overridden.
        for (auto& c : go->Components())
            if (c->GetTypeInfo() && c->GetTypeInfo()->IsA(info)) {
                target = c.get();
                break;
            }
        if (!target) ctx.Fail(p, "\"" + go->Name() + "\" has no " + info->name + " to override");
        // Uses the component's actual type, not the one named in the file, so an override that
        // names a base type can still set fields of the derived one.
        ApplyFields(target, target->GetTypeInfo(), fields, p, false);
    }

    LoadContext& ctx;
    Scene* scene;
};

// Called in a catch block: callers of the loader see nothing but data errors.
[[noreturn]] void RethrowAsDataError(const std::string& file) {
    // The bare throw raises the exception being handled again so that it can be sorted by type.
    // With none in flight it would end the process.
    try {
        throw;
    } catch (const DataError&) {
        throw;
    } catch (const std::exception& err) {
        throw DataError(file, "", std::string("cannot be loaded: ") + err.what());
    }
}

// Entries may die while the list is walked, because destroying a parent takes its children along,
// so each is tested with IsAlive before it is used. For a root A, its child B and a root C, the
// first pass destroys A, finds B gone and destroys C.
void DestroyMade(const std::vector<GameObject*>& made) {
    Engine& e = Engine::Current();
    // Roots first would free their children; free only the tops that are still alive.
    for (GameObject* go : made)
        if (IsAlive(go) && (!go->transform()->Parent() || !IsAlive(go->transform()->Parent()->gameObject())))
            e.DestroyImmediate(go);
    // Picks up what the first pass skipped for having a living parent and what is still there
    // afterwards.
    for (GameObject* go : made)
        if (IsAlive(go)) e.DestroyImmediate(go);
}

}  // namespace

// Errors carry `displayName`, not the full path. An empty file opens and reads without trouble and
// is then refused by ParseJson.
json SceneFile::ReadJson(const std::string& fullPath, const std::string& displayName) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw DataError(displayName, "", "cannot open the file");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw DataError(displayName, "", "cannot read the file");
    return ParseJson(text, displayName);
}

json SceneFile::ParseJson(std::string_view text, const std::string& displayName) {
    json doc;
    BoundedDomReader reader(doc);
    bool ok = false;
    try {
        // False means the reader refused the nesting or the parser found bad syntax, trailing text
        // after the document included. An exception comes from elsewhere, and the reader's current
        // path still tells where it struck.
        ok = json::sax_parse(text, &reader);
    } catch (const std::exception& err) {
        throw DataError(displayName, reader.Path(), std::string("cannot be read: ") + err.what());
    }
    if (!ok) throw DataError(displayName, reader.ErrorPath(), reader.Error().empty() ? "not valid JSON" : reader.Error());
    return doc;
}

// Reading the file stays outside the try block because there is nothing to destroy yet and
// ReadJson already reports its failures as DataError.
std::vector<GameObject*> SceneFile::LoadScene(const std::string& sceneName, Scene* scene) {
    std::string file = "Scenes/" + sceneName + ".json";
    json doc = ReadJson(Resources::FullPath(file), file);
    LoadContext ctx(file);
    Builder builder(ctx, scene);
    try {
        if (!doc.is_object()) ctx.Fail("", "a scene file is an object with \"objects\"");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "settings") ctx.Fail("/" + it.key(), "unknown key \"" + it.key() + "\"");
        // Every section is known before anything is built or read, so that a bad one costs nothing.
        const json* settings = nullptr;
        if (auto it = doc.find("settings"); it != doc.end()) {
            settings = &*it;
            if (!settings->is_object()) ctx.Fail("/settings", "expected an object, got " + JsonTypeName(*settings));
            for (auto s = settings->begin(); s != settings->end(); ++s)
                if (!Handlers().count(s.key())) ctx.Fail("/settings/" + s.key(), "unknown settings section \"" + s.key() + "\"");
        }
        // Only the top-level objects; builder.made also holds everything below them.
        std::vector<GameObject*> roots;
        if (auto it = doc.find("objects"); it != doc.end()) {
            const json& objects = *it;
            if (!objects.is_array()) ctx.Fail("/objects", "expected an array, got " + JsonTypeName(objects));
            for (size_t i = 0; i < objects.size(); ++i)
                roots.push_back(builder.Build(objects[i], "/objects/" + std::to_string(i), nullptr));
        }
        ctx.SetRoots(roots, true);
        GuardedResolve(ctx);
        // Readers check their sections before any handler applies one; readers apply on commit.
        if (settings)
            for (bool readers : {true, false})
                for (auto s = settings->begin(); s != settings->end(); ++s) {
                    const SettingsSection& section = Handlers().at(s.key());
                    // Two passes over the same sections: if "a" has a handler and "b" a reader,
                    // "b" is read in the first pass and "a" in the second, despite their order.
                    if (section.appliesOnCommit != readers) continue;
                    std::string p = "/settings/" + s.key();
                    Guarded(ctx, p, [&] { section.read(s.value(), ctx, p); });
                }
    } catch (...) {
        // Comes before the rethrow, so no half-built object is left in the scene when the caller
        // sees the error.
        DestroyMade(builder.made);
        RethrowAsDataError(file);
    }
    // Reached only when objects, references and settings were all good, so changes that readers
    // put off until now are never made for a file that failed.
    ctx.Commit();
    return builder.made;
}

// Parses and builds anew on each call. The cache, the check for cyclic nesting and the depth limit
// are in Resources::LoadOrThrow, so templates should be fetched through that.
GameObject* SceneFile::LoadTemplate(const std::string& path) {
    std::string file = path + ".json";
    json doc = ReadJson(Resources::FullPath(file), file);
    LoadContext ctx(file);
    Builder builder(ctx, Engine::Current().TemplateStorage());
    GameObject* root = nullptr;
    try {
        root = builder.Build(doc, "", nullptr);
        ctx.SetRoots({root}, false);
        GuardedResolve(ctx);
    } catch (...) {
        DestroyMade(builder.made);
        RethrowAsDataError(file);
    }
    ctx.Commit();
    return root;
}

// A section has one entry: registering it again, as reader or handler, replaces the earlier one.
void SceneFile::RegisterSettingsReader(const std::string& section, SettingsHandler reader) {
    Handlers()[section] = {std::move(reader), true};
}

void SceneFile::RegisterSettingsHandler(const std::string& section, SettingsHandler handler) {
    Handlers()[section] = {std::move(handler), false};
}

// The reference points into the current engine's cache and must not be kept beyond
// ResetProjectSettings or the engine's end.
const json& SceneFile::ProjectSettings() {
    auto& cache = ProjectSettingsCache();
    if (!cache) {
        std::string file = "ProjectSettings.json";
        try {
            cache = ReadJson(Resources::FullPath(file), file);
        } catch (const DataError& err) {
            Log::Error(err.what());
            // Remembers the failure as empty settings, so callers find no sections and the error
            // is logged once instead of on every call.
            cache = json::object();
        }
    }
    return *cache;
}

void SceneFile::ResetProjectSettings() {
    // The cache belongs to an engine, so without one there is nothing to reset. The next
    // ProjectSettings call reads the file again.
    if (Engine::CurrentOrNull()) ProjectSettingsCache().reset();
}

}  // namespace engine
