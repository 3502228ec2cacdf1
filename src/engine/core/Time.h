#pragma once
// Game time (scaled) and real time (unscaled) of the running engine.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float DEFAULT_FIXED_DELTA = 0.02f;

    // Frame time; inside a physics-step call it is the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Seconds since start, scaled and unscaled.
    static double GameTime();
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static uint64_t FrameCount();
    static bool InFixedStep();
};

// The values behind Time, one per engine.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double gameTime = 0;
    double realTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = Time::DEFAULT_FIXED_DELTA;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

}  // namespace engine
