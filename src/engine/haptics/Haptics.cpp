/*
 * Passes impacts to a back-end that is never null, as NullHaptics stands in for a missing one.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Engine.h"
#include "engine/haptics/NullHaptics.h"

namespace engine {

Haptics::Haptics() : backend(std::make_unique<NullHaptics>()) {}
Haptics::~Haptics() = default;

Haptics& Haptics::Get() { return Engine::Current().State<Haptics>(); }

void Haptics::UseBackend(std::unique_ptr<IHapticsBackend> b) { backend = b ? std::move(b) : std::make_unique<NullHaptics>(); }

void Haptics::Impact(HapticImpact impact) {
    if (!active) return;
    // Counts taps that NullHaptics absorbs too, but none while switched off.
    ++impacts;
    backend->Impact(impact);
}

}  // namespace engine
