#pragma once
// The kind of transition around a level change; there is no value 0.
#include <cstdint>

namespace Framework {

enum class LevelLoaderVisualType : int32_t {
    NONE = 1,
    FADE = 2,
    NICE_ANIM = 3,
    SCALED_HOLE = 4,
};

}  // namespace Framework
