#pragma once
// Listeners register for an event code (compared exactly); a notification reaches the code's
// listeners in registration order, skipping missing and destroyed ones. Destroyed listeners are
// purged after every scene load.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/core/SceneManager.h"
#include "frame/events/IEventDispatcher.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Framework::Managers::Event {

class EventDispatcher : public engine::Component, public IEventDispatcher {
public:
    // The same listener may be registered twice and is then notified twice.
    void AddListener(const std::string& eventCode, Interfaces::IEventDispatcherListenier* listener) override;
    void PostNotification(const std::string& eventCode, engine::Component* sender, const std::any& parameter) override;
    void RemoveEvent(const std::string& eventCode) override;
    void RemoveRedundancies() override;

    void Awake() override;
    void OnDestroy() override;

    bool HasEvent(const std::string& eventCode) const { return Listeners.count(eventCode) > 0; }
    // Entries listed for the code, missing and destroyed ones included until the next purge.
    size_t ListenerCount(const std::string& eventCode) const;

private:
    // A listener that is an engine object is remembered with its id, so a destroyed one is told
    // from a live one without touching it.
    struct Entry {
        Interfaces::IEventDispatcherListenier* listener;
        const engine::Object* object;
        int32_t objectId;
        bool Usable() const;
    };

    void SceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);

    std::map<std::string, std::vector<Entry>> Listeners;
    engine::NotificationHandle sceneLoadedHandle = 0;
};

}  // namespace Framework::Managers::Event
