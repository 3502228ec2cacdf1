#pragma once
// Operations bound in scene data: a button's clicks, a component's notification or an object
// becoming active call registered operations by name on components of the same scene.
//   [{"target": {"ref": "GameManager", "component": "GameManager"}, "call": "NextLevel"},
//    {"target": {"component": "GameWinController"}, "call": "WinGame"},
//    {"target": {...}, "call": "AddCoins", "args": [50]}]
// A target with a "ref" is that component of the file; a target naming only its "component" type
// is the first component of that type on an active object of the caller's scene when the call
// runs (for components that a container makes, which no file can name). An operation of one bool,
// int, float or text gets the constant in "args". An unknown operation, a wrong argument, an
// unknown type or a ref that resolves to nothing is a load error naming the file and JSON path.
#include "engine/core/Notification.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/FieldCodec.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

struct PersistentCall {
    Component* target = nullptr;              // a component of the file
    const TypeInfo* targetType = nullptr;     // or, without one, the type found when the call runs
    std::string method;
    std::optional<CallArgument> argument;     // for an operation of one argument
};

// Who runs a list of calls: the component whose scene a by-type target is found in, named in the
// log as `prefix "<its object's name>" suffix` when a call cannot run (once it is gone, by the
// suffix, or the prefix without one). The name is built only then.
struct CallSite {
    std::string_view prefix;
    const Component* caller = nullptr;
    std::string_view suffix;
    std::string Describe() const;
};

// Runs the calls in order on behalf of `site`. `calls` must outlive the run unchanged, whatever
// the operations do (the owner copies them first when an operation could destroy it).
void RunPersistentCalls(const std::vector<PersistentCall>& calls, const CallSite& site);

// The first component of `type` on an active object of `scene`, in creation order.
Component* FindComponentInScene(const Scene* scene, const TypeInfo* type);

template <>
struct FieldCodec<PersistentCall> {
    static constexpr const char* NAME = "call";
    static void Read(PersistentCall& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
    static void Copy(const PersistentCall& s, PersistentCall& d, const CloneContext& clone);
};

// The calls a file binds to one notification of one component. Subscribing keeps them alive as
// long as the notification holds the handler; `Of` finds them again for a copy of the component.
struct BoundCalls {
    std::vector<PersistentCall> calls;
    NotificationHandle handle = 0;

    // Adds a handler running `bound->calls` to `notification` and remembers it under (owner,
    // field); calls bound there before (by a template the owner was copied from) are replaced.
    static void Subscribe(Notification<>& notification, Component& owner, const std::string& field,
                          std::shared_ptr<BoundCalls> bound);
    // The calls bound to `field` of `owner`, or nullptr.
    static const BoundCalls* Of(const Component& owner, const std::string& field);
};

}  // namespace engine
