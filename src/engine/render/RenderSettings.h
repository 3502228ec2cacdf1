#pragma once
// Scene-wide look: the sky material, fog and ambient light. A scene file sets them in
// "settings": {"render": {"skybox": {"asset": "Materials/Sky"}, "fog": true, "fogColor": [...],
// "fogMode": "Linear" | "Exponential" | "ExponentialSquared", "fogDensity": 0.01,
// "fogStartDistance": 0, "fogEndDistance": 300, "ambientLight": [...]}}; keys left out take
// their defaults.
#include "engine/core/Color.h"
#include "engine/render/NamedEnumCodec.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Material;
class LoadContext;

enum class FogMode { Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static constexpr std::array NAMES{"Linear", "Exponential", "ExponentialSquared"};
};
template <>
struct FieldCodec<FogMode> : NamedEnumCodec<FogMode> {};

class RenderSettings {
public:
    static Material* skybox;
    static bool fog;
    static Color fogColor;
    static FogMode fogMode;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    static Color ambientLight;

    // Back to the defaults (no sky, no fog, a soft grey-blue ambient light).
    static void Reset();
    // Applies a scene's "render" settings section; throws DataError and changes nothing when
    // the section is bad.
    static void Apply(const nlohmann::json& section, LoadContext& ctx, const std::string& jsonPath);
};

}  // namespace engine
