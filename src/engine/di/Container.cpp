/*
 * Holds the container's non-template half: it stores bindings by type, passes created objects and
 * notifications to the extensions in the order they were added, and tears everything down once.
 * Resolve goes through RequireUsable and EnterResolve before it looks for a binding. Once
 * disposed, the container answers bind, resolve and inject requests with BindingError.
 */
#include "engine/di/Container.h"

namespace engine::di {

namespace {
// Fresh instances that receive fresh instances of each other would never end.
constexpr int MAX_RESOLVE_DEPTH = 64;
}  // namespace

Container::Container() = default;

Container::~Container() { Dispose(); }

void Container::AddExtension(std::unique_ptr<IContainerExtension> extension) {
    if (!extension) return;
    extensions.push_back(std::move(extension));
    extensions.back()->Attached(*this);
}

void Container::AddBinding(std::type_index type, std::string typeName, std::function<void*()> provide) {
    RequireUsable("bind " + typeName);
    if (bindings.count(type)) throw BindingError(typeName + " is bound twice");
    bindings.emplace(type, Binding{std::move(typeName), std::move(provide)});
}

void Container::Track(const TrackedInstance& instance) {
    // By index, so an extension added during a callback does not invalidate the loop.
    for (size_t i = 0; i < extensions.size(); ++i) extensions[i]->InstanceCreated(instance);
}

void Container::RequireUsable(const std::string& what) const {
    if (disposed) throw BindingError("cannot " + what + ": the container has been disposed");
}

void Container::RequireUsable(const char* verb, const std::type_info& type) const {
    if (disposed) RequireUsable(std::string(verb) + " " + TypeNameOf(type));
}

void Container::EnterResolve(const std::type_info& type) {
    // The 64th nested resolve still enters, at depth 63; the 65th throws. The check precedes the
    // increment because Resolve has not yet built the guard that would lower the depth again.
    if (resolveDepth >= MAX_RESOLVE_DEPTH)
        throw ResolveError("resolving " + TypeNameOf(type) + " nests too deep (fresh instances that need each other?)");
    ++resolveDepth;
}

void Container::Initialize() {
    if (initialized || disposed) return;
    initialized = true;
    for (size_t i = 0; i < extensions.size(); ++i) extensions[i]->Initialized();
}

void Container::Dispose() {
    if (disposed) return;
    // Set first, so a nested Dispose returns at once and nothing can be resolved during teardown.
    disposed = true;
    for (size_t i = 0; i < extensions.size(); ++i) extensions[i]->Disposing();
    bindings.clear();
    // These are raw pointers into owned, so they go before the objects are freed.
    singles.clear();
    sharedComponents.clear();
    // Newest first: a later object may use an earlier one while it goes.
    while (!owned.empty()) owned.pop_back();
    // The factory may itself be an extension, so the pointer is dropped before the extensions are
    // destroyed.
    componentFactory = nullptr;
    extensions.clear();
}

void Container::SendFrame() {
    for (size_t i = 0; i < extensions.size(); ++i) extensions[i]->Frame();
}
void Container::SendLateFrame() {
    for (size_t i = 0; i < extensions.size(); ++i) extensions[i]->LateFrame();
}
void Container::SendPhysicsStep() {
    for (size_t i = 0; i < extensions.size(); ++i) extensions[i]->PhysicsStep();
}
void Container::SendFocus(bool focused) {
    for (size_t i = 0; i < extensions.size(); ++i) extensions[i]->Focus(focused);
}
void Container::SendPause(bool paused) {
    for (size_t i = 0; i < extensions.size(); ++i) extensions[i]->Pause(paused);
}
void Container::SendQuit() {
    for (size_t i = 0; i < extensions.size(); ++i) extensions[i]->Quit();
}

}  // namespace engine::di
