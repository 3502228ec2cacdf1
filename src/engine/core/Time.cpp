/*
 * Answers static time queries from the TimeState of the current engine, looked up anew on every
 * call, so the values follow whichever engine is current. The two setters refuse a bad value with
 * a warning and leave the old one in force.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

static TimeState& State() { return Engine::Current().GetTime(); }

float Time::DeltaTime() {
    TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::GameTime() { return State().gameTime; }
double Time::RealTime() { return State().realTime; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    // NaN needs the isfinite test, since it compares false with 0 and would pass the second check.
    // Zero is accepted here, unlike for the physics step.
    if (!std::isfinite(scale) || scale < 0) {
        Log::Warning("time scale " + std::to_string(scale) + " ignored; it must be a finite value >= 0");
        return;
    }
    State().timeScale = scale;
}
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
    if (!std::isfinite(step) || step <= 0) {
        Log::Warning("physics step " + std::to_string(step) + " ignored; it must be > 0");
        return;
    }
    // A very small step (deep slow motion) is allowed; the frame loop caps the steps per frame.
    State().fixedDeltaTime = step;
}
uint64_t Time::FrameCount() { return State().frameCount; }
bool Time::InFixedStep() { return State().inFixedStep; }

}  // namespace engine
