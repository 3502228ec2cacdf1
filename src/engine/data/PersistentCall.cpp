/*
 * Reads calls stored in data, checks them at load time and runs them when a notification is
 * raised. Read fixes the target either as a component or, when just a type is named, as a type to
 * search for on each run. CheckOperation makes sure the operation exists with a fitting argument,
 * for refs once they are resolved. BoundCalls::Subscribe puts a list of calls behind a
 * notification, whose handler passes it to RunPersistentCalls. It also records the list by owner
 * and field in a table held by the current Engine, where BoundCalls::Of finds it again.
 */
#include "engine/data/PersistentCall.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

#include <limits>
#include <memory>
#include <unordered_map>

namespace engine {

namespace {

// Indexed by the position of the kind in CallArgument, in the same order as the cases of
// ReadCallArgument; a new kind needs its place in both.
const char* const ARGUMENT_KINDS[] = {"a boolean", "an integer", "a number", "a text"};

// The constant `j` as the argument kind `index` of CallArgument, or a load error.
CallArgument ReadCallArgument(const nlohmann::json& j, size_t index, LoadContext& ctx, const std::string& p) {
    switch (index) {
    case 0:
        if (j.is_boolean()) return j.get<bool>();
        break;
    case 1:
        if (j.is_number_integer()) {
            // As a double, even an integer beyond int64_t is caught before the conversion, and the
            // int limits are exact: 2147483647 passes, 2147483648 fails.
            double v = j.get<double>();
            if (v < std::numeric_limits<int>::lowest() || v > std::numeric_limits<int>::max())
                ctx.Fail(p, "integer out of range of its type");
            return static_cast<int>(j.get<int64_t>());
        }
        break;
    case 2:
        // Takes integers too, so 2 becomes 2.0f, whereas the integer case above refuses 2.0.
        if (j.is_number()) return static_cast<float>(j.get<double>());
        break;
    default:
        if (j.is_string()) return j.get<std::string>();
        break;
    }
    ctx.Fail(p, std::string("the operation takes ") + ARGUMENT_KINDS[index] + ", got " + JsonTypeName(j));
}

// Checks the operation against the target's type and reads its argument.
void CheckOperation(PersistentCall& call, const TypeInfo* info, const std::optional<nlohmann::json>& arg, LoadContext& ctx,
                    const std::string& p, const std::string& opKey) {
    // Operations with and without an argument are looked up separately, so the message can tell
    // when the name exists but needs an argument.
    if (!arg) {
        if (!info || !info->FindMethod(call.method)) {
            bool takesOne = info && info->FindArgMethod(call.method);
            ctx.Fail(p + "/" + opKey,
                     "the target has no operation \"" + call.method + "\"" + (takesOne ? " without an argument" : ""));
        }
        return;
    }
    const ArgMethod* method = info ? info->FindArgMethod(call.method) : nullptr;
    if (!method) ctx.Fail(p + "/" + opKey, "the target has no operation \"" + call.method + "\" of one argument");
    call.argument = ReadCallArgument(*arg, method->argIndex, ctx, p + "/args/0");
}

// Which bound calls belong to which component's notification, for copies of the component. Held
// weakly: the calls live in the notification's handler and go with the component.
struct BoundCallsTable {
    std::unordered_map<int32_t, std::unordered_map<std::string, std::weak_ptr<BoundCalls>>> byOwner;
    size_t insertsSincePrune = 0;
    void Release() { byOwner.clear(); }

    // Expired weak pointers leave their map entries behind, so every 256th subscription drops the
    // owners that no longer exist.
    void Prune() {
        if (++insertsSincePrune < 256) return;
        insertsSincePrune = 0;
        std::erase_if(byOwner, [](auto& entry) { return !Object::FindById(entry.first); });
    }
};

}  // namespace

namespace {
// Keeps in `best` the component of `type` on the earliest made active object at or under `t`.
// A walk of the tree, so a call found by type takes nothing from the heap.
void FindEarliest(const Transform* t, const TypeInfo* type, Component*& best) {
    const GameObject* go = t->gameObject();
    // Ends the whole branch, so an active child of an inactive object is not found.
    if (!go->ActiveSelf()) return;
    // An object waiting to be destroyed is passed over, but its children are still visited. With
    // matches of creation index 7, 3 and 5 in walking order, 3 replaces 7, and 5 is rejected
    // before its components are looked at.
    if (!go->IsDestroyRequested() && (!best || go->CreationIndex() < best->gameObject()->CreationIndex())) {
        for (auto& c : go->Components())
            if (c->GetTypeInfo() && c->GetTypeInfo()->IsA(type)) {
                best = c.get();
                break;
            }
    }
    for (const Transform* child : t->Children()) FindEarliest(child, type, best);
}
}  // namespace

// The order of the roots does not decide the result, the creation index does. Returns null for a
// null scene or type, and when nothing matches.
Component* FindComponentInScene(const Scene* scene, const TypeInfo* type) {
    if (!scene || !type) return nullptr;
    Component* best = nullptr;
    for (const GameObject* root : scene->RootObjects()) FindEarliest(root->transform(), type, best);
    return best;
}

// Names the source of a call for the log: caller "Door" with an empty prefix and the suffix
// OnOpened gives "Door" OnOpened. A caller that is gone cannot be asked for its name, so the
// suffix, or else the prefix, stands alone.
std::string CallSite::Describe() const {
    if (!IsAlive(caller)) return std::string(suffix.empty() ? prefix : suffix);
    // Appended in place: GCC's release build warns of an overlapping copy on the chain of + it had.
    std::string name;
    if (!prefix.empty()) name.append(prefix).append(" ");
    name.append("\"").append(caller->gameObject()->Name()).append("\"");
    if (!suffix.empty()) name.append(" ").append(suffix);
    return name;
}

// Runs the calls in list order; one that cannot run is skipped and does not stop those after it.
// Liveness is tested anew for each call, since an earlier operation may have destroyed the caller
// or a target.
void RunPersistentCalls(const std::vector<PersistentCall>& calls, const CallSite& site) {
    for (const PersistentCall& call : calls) {
        Component* target = call.target;
        if (call.targetType) {
            const Scene* scene = IsAlive(site.caller) ? site.caller->gameObject()->GetScene() : nullptr;
            // Searched on every run and not stored in the call, so the result follows objects
            // being made, destroyed or switched off. A dead caller gives no scene, hence no target
            // and a logged error.
            target = FindComponentInScene(scene, call.targetType);
            if (!target) {
                Log::Error(fmt::format("{}: no active {} in the scene for \"{}\"", site.Describe(), call.targetType->name,
                                       call.method));
                continue;
            }
        }
        if (!IsAlive(target)) continue;
        const TypeInfo* info = target->GetTypeInfo();
        if (call.argument) {
            const ArgMethod* method = info ? info->FindArgMethod(call.method) : nullptr;
            // The stored argument must be of the very kind the operation takes: an int (index 1)
            // for a float (index 2) is refused, not converted.
            if (!method || method->argIndex != call.argument->index()) {
                Log::Error(fmt::format("{}: no operation \"{}\" of that argument on its target", site.Describe(), call.method));
                continue;
            }
            method->call(*target, *call.argument);
            continue;
        }
        const auto* method = info ? info->FindMethod(call.method) : nullptr;
        if (!method) {
            Log::Error(fmt::format("{}: no operation \"{}\" on its target", site.Describe(), call.method));
            continue;
        }
        (*method)(*target);
    }
}

void FieldCodec<PersistentCall>::Read(PersistentCall& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    if (!j.is_object()) ctx.Fail(p, "expected {\"target\": {...}, \"call\": \"...\"}, got " + JsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "call" && it.key() != "method" && it.key() != "args")
            ctx.Fail(p + "/" + it.key(), "unknown key in a call");
    if (j.contains("call") && j.contains("method")) ctx.Fail(p + "/method", "a call names its operation once");
    // Both keys mean the same; the one used is kept so that errors point at what the file
    // contains.
    std::string opKey = j.contains("method") ? "method" : "call";
    if (!j.contains(opKey) || !j[opKey].is_string()) ctx.Fail(p + "/" + opKey, "expected the operation's name");
    if (!j.contains("target") || !j["target"].is_object() || !j["target"].contains("component"))
        ctx.Fail(p + "/target", "expected {\"ref\": ..., \"component\": ...} or {\"component\": ...}");
    std::optional<nlohmann::json> arg;
    if (j.contains("args")) {
        const nlohmann::json& args = j["args"];
        if (!args.is_array()) ctx.Fail(p + "/args", "expected an array, got " + JsonTypeName(args));
        if (args.size() > 1) ctx.Fail(p + "/args/1", "an operation takes at most one argument");
        // An empty array leaves arg unset, the same as having no "args".
        if (args.size() == 1) arg = args[0];
    }
    out.method = j[opKey].get<std::string>();
    out.argument.reset();
    out.target = nullptr;
    out.targetType = nullptr;
    const nlohmann::json& target = j["target"];
    if (!target.contains("ref") && !target.contains("asset")) {
        // By type: checked against the type now, found when the call runs.
        for (auto it = target.begin(); it != target.end(); ++it)
            if (it.key() != "component") ctx.Fail(p + "/target/" + it.key(), "unknown key in a target");
        if (!target["component"].is_string()) ctx.Fail(p + "/target/component", "expected a text");
        std::string typeName = target["component"].get<std::string>();
        out.targetType = ComponentRegistry::Get().Find(typeName);
        if (!out.targetType) ctx.Fail(p + "/target/component", "unknown component type \"" + typeName + "\"");
        CheckOperation(out, out.targetType, arg, ctx, p, opKey);
        return;
    }
    FieldCodec<Component*>::Read(out.target, target, ctx, p + "/target");
    // Checked once the target is resolved (deferred resolutions run in order).
    PersistentCall* call = &out;
    // arg is copied because the JSON may be gone when this runs, but call is a plain address: out
    // must not move before ResolveDeferred.
    ctx.Defer([call, &ctx, p, opKey, arg] {
        CheckOperation(*call, call->target ? call->target->GetTypeInfo() : nullptr, arg, ctx, p, opKey);
    });
}

// A component target is mapped through the clone, while a target given by type stays a type and is
// searched for in the scene of whichever caller runs the copy.
void FieldCodec<PersistentCall>::Copy(const PersistentCall& s, PersistentCall& d, const CloneContext& clone) {
    FieldCodec<Component*>::Copy(s.target, d.target, clone);
    d.targetType = s.targetType;
    d.method = s.method;
    d.argument = s.argument;
}

// Keeps one handler per owner and field: subscribing again removes the earlier one if its calls
// still live. The notification must be the same as before, since the old handle is removed from
// it.
void BoundCalls::Subscribe(Notification<>& notification, Component& owner, const std::string& field,
                           std::shared_ptr<BoundCalls> bound) {
    auto& table = Engine::Current().State<BoundCallsTable>();
    // Pruned before the slot is taken, as erasing an owner afterwards could leave that reference
    // dangling.
    table.Prune();
    std::weak_ptr<BoundCalls>& slot = table.byOwner[owner.GetInstanceID()][field];
    if (auto earlier = slot.lock()) notification.Remove(earlier->handle);
    WeakRef<Component> self(&owner);
    BoundCalls* raw = bound.get();
    // The handler holds `bound`, and a raise holds the handler while it runs: the calls outlive
    // their run even when an operation removes the handler or destroys the owner.
    raw->handle = notification.Add([bound, self, field] {
        RunPersistentCalls(bound->calls, CallSite{"", self.Get(), field});
    });
    slot = bound;
}

// Uses find, not operator[], so that asking adds no entries. Returns null for an unknown owner or
// field and for calls already freed. The lock ends on return, so the pointer is valid only while
// something else, such as the handler, holds the calls.
const BoundCalls* BoundCalls::Of(const Component& owner, const std::string& field) {
    auto& table = Engine::Current().State<BoundCallsTable>();
    auto it = table.byOwner.find(owner.GetInstanceID());
    if (it == table.byOwner.end()) return nullptr;
    auto f = it->second.find(field);
    if (f == it->second.end()) return nullptr;
    return f->second.lock().get();
}

}  // namespace engine
