#pragma once
// Haptics where nothing can shake: every tap is absorbed.
#include "engine/haptics/IHapticsBackend.h"

namespace engine {

class NullHaptics : public IHapticsBackend {
public:
    const char* Name() const override { return "none"; }
    void Impact(HapticImpact) override {}
};

}  // namespace engine
