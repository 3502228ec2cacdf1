/*
 * Separates those who post or listen from the class that keeps the listeners.
 */
#pragma once
#include "frame/events/IEventDispatcherListenier.h"

#include <any>
#include <string>

namespace Framework::Managers::Event {

// A string-keyed publish and subscribe hub.
class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    virtual void AddListener(const std::string& eventCode, Interfaces::IEventDispatcherListenier* listener) = 0;
    // The payload may be of any copyable type; a listener has to name that exact type in
    // std::any_cast to read it.
    virtual void PostNotification(const std::string& eventCode, engine::Component* sender, const std::any& parameter) = 0;
    virtual void RemoveEvent(const std::string& eventCode) = 0;
    virtual void RemoveRedundancies() = 0;
};

}  // namespace Framework::Managers::Event
