#pragma once
#include <any>
#include <string>

namespace engine {
class Component;
}

namespace Framework::Interfaces {

// A listener of the event dispatcher: told about each notification of a code it registered for.
class IEventDispatcherListenier {
public:
    virtual ~IEventDispatcherListenier() = default;
    virtual void OnEvent(const std::string& eventCode, engine::Component* sender, const std::any& parameter) = 0;
};

}  // namespace Framework::Interfaces
