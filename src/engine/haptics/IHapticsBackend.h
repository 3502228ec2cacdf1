#pragma once
// What makes a haptic tap: a phone's taptic engine, a game controller's rumble motors, or nothing.
#include <cstdint>

namespace engine {

enum class HapticImpact : uint8_t { Light, Medium, Heavy };

class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    virtual const char* Name() const = 0;
    virtual void Impact(HapticImpact impact) = 0;
};

}  // namespace engine
