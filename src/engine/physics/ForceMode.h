#pragma once
// How a force given to a body is applied.
namespace engine {

enum class ForceMode {
    Force,           // continuous, over the next physics step, scaled by mass
    Acceleration,    // continuous, ignores mass
    Impulse,         // change of momentum, at once
    VelocityChange,  // change of velocity, at once, ignores mass
};

}  // namespace engine
