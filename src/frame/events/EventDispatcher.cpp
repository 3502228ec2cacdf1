/*
 * Keeps a list of entries per event code and delivers notifications by walking that list by index.
 * Each entry is checked just before its call, and a scene load triggers a purge of the unusable
 * ones. Listeners are not owned.
 */
#include "frame/events/EventDispatcher.h"

namespace Framework::Managers::Event {

// Compares id and address, so a new object at a destroyed listener's address does not pass. A
// listener that is no engine object counts as usable until its code is removed.
bool EventDispatcher::Entry::Usable() const {
    if (!listener) return false;
    return !object || engine::Object::FindById(objectId) == object;
}

void EventDispatcher::AddListener(const std::string& eventCode, Interfaces::IEventDispatcherListenier* listener) {
    const auto* object = dynamic_cast<const engine::Object*>(listener);
    Listeners[eventCode].push_back({listener, object, object ? object->GetInstanceID() : 0});
}

void EventDispatcher::PostNotification(const std::string& eventCode, engine::Component* sender,
                                       const std::any& parameter) {
    // Looked up again at every step: a listener may register, remove the code or purge meanwhile.
    for (size_t i = 0;; ++i) {
        auto it = Listeners.find(eventCode);
        if (it == Listeners.end() || i >= it->second.size()) return;
        // Copied because OnEvent may grow or erase the list, which would leave a reference
        // dangling. A listener added during the walk is reached in the same notification.
        Entry entry = it->second[i];
        if (entry.Usable()) entry.listener->OnEvent(eventCode, sender, parameter);
    }
}

void EventDispatcher::RemoveEvent(const std::string& eventCode) { Listeners.erase(eventCode); }

void EventDispatcher::RemoveRedundancies() {
    std::map<std::string, std::vector<Entry>> kept;
    for (auto& [code, list] : Listeners) {
        std::vector<Entry> live;
        for (const Entry& e : list)
            if (e.Usable()) live.push_back(e);
        // A code left without listeners disappears, so HasEvent turns false for it.
        if (!live.empty()) kept.emplace(code, std::move(live));
    }
    Listeners = std::move(kept);
}

size_t EventDispatcher::ListenerCount(const std::string& eventCode) const {
    auto it = Listeners.find(eventCode);
    return it == Listeners.end() ? 0 : it->second.size();
}

void EventDispatcher::Awake() {
    sceneLoadedHandle = engine::SceneManager::SceneLoaded().Add(this, &EventDispatcher::SceneLoaded);
}

void EventDispatcher::OnDestroy() {
    if (sceneLoadedHandle) engine::SceneManager::SceneLoaded().Remove(sceneLoadedHandle);
    // Zero marks no subscription, so a repeated call removes nothing.
    sceneLoadedHandle = 0;
}

void EventDispatcher::SceneLoaded(engine::Scene*, engine::LoadSceneMode) { RemoveRedundancies(); }

}  // namespace Framework::Managers::Event
