#pragma once
namespace engine {

// How a force given to a 2D body is applied.
enum class ForceMode2D {
    Force,    // continuous, over the next physics step
    Impulse,  // change of momentum, at once
};

}  // namespace engine
