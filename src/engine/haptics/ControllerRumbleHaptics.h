#pragma once
// Desktop haptics: a short rumble of the first game controller that has rumble motors. Without
// such a controller a tap does nothing; one plugged in later is picked up at the next tap.
#include "engine/haptics/IHapticsBackend.h"

namespace engine {

class ControllerRumbleHaptics : public IHapticsBackend {
public:
    ControllerRumbleHaptics();
    ~ControllerRumbleHaptics() override;
    ControllerRumbleHaptics(const ControllerRumbleHaptics&) = delete;
    ControllerRumbleHaptics& operator=(const ControllerRumbleHaptics&) = delete;

    const char* Name() const override { return "controller rumble"; }
    void Impact(HapticImpact impact) override;
    // True while a controller with rumble is open.
    bool HasController() const { return controller != nullptr; }

private:
    bool FindController();
    void CloseController();

    void* controller = nullptr;  // the SDL game controller, kept opaque outside this file
    bool initialised = false;
};

}  // namespace engine
