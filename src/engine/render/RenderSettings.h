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

class Engine;
class Material;
class LoadContext;

enum class FogMode { Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static constexpr std::array NAMES{"Linear", "Exponential", "ExponentialSquared"};
};
template <>
struct FieldCodec<FogMode> : NamedEnumCodec<FogMode> {};

// One set per engine; it goes with the engine whose assets it points at.
class RenderSettings {
public:
    Material* skybox = nullptr;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    Color ambientLight{0.42f, 0.45f, 0.5f, 1.f};

    // The settings of the current engine, or of `e`.
    static RenderSettings& Current();
    static RenderSettings& Of(Engine& e);
    // The current engine's settings back to the defaults (no sky, no fog, a soft grey-blue
    // ambient light).
    static void Reset();
    // Applies a scene's "render" settings section to the current engine; throws DataError and
    // changes nothing when the section is bad.
    static void Apply(const nlohmann::json& section, LoadContext& ctx, const std::string& jsonPath);
};

}  // namespace engine
