#pragma once
// The haptics layer of one engine: light, medium and heavy impacts through a back-end, and a
// master switch (on at start) that stops every impact while off. The application picks the
// back-end; until then, and in headless runs, taps go nowhere.
#include "engine/haptics/IHapticsBackend.h"

#include <cstdint>
#include <memory>

namespace engine {

class Haptics {
public:
    Haptics();
    ~Haptics();

    // The current engine's haptics.
    static Haptics& Get();

    void UseBackend(std::unique_ptr<IHapticsBackend> backend);
    IHapticsBackend& Backend() { return *backend; }

    bool IsActive() const { return active; }
    void SetActive(bool on) { active = on; }

    // Each does nothing while the master switch is off.
    void Light() { Impact(HapticImpact::Light); }
    void Medium() { Impact(HapticImpact::Medium); }
    void Heavy() { Impact(HapticImpact::Heavy); }
    void Impact(HapticImpact impact);

    // Impacts that reached the back-end since the engine started.
    uint64_t ImpactCount() const { return impacts; }

private:
    std::unique_ptr<IHapticsBackend> backend;
    bool active = true;
    uint64_t impacts = 0;
};

}  // namespace engine
