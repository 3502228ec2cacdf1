#pragma once
// The directional light: shines along its object's forward axis with a colour and intensity,
// and casts soft shadows from the shadow map when asked.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/NamedEnumCodec.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightShadows> {
    static constexpr std::array NAMES{"None", "Hard", "Soft"};
};
template <>
struct FieldCodec<LightShadows> : NamedEnumCodec<LightShadows> {};

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.f;
    LightShadows shadows = LightShadows::Soft;
    // How dark shadowed surfaces get: 0 no shadow, 1 only ambient light remains.
    float shadowStrength = 0.6f;
    // Shadows are drawn up to this distance from the main camera.
    float shadowDistance = 40.f;

    // Direction the light travels (unit vector).
    glm::vec3 Direction() const;

    // The first enabled light; nullptr when there is none.
    static Light* Main();
    static Light* Main(Engine& e);

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

private:
    bool listed = false;
};

}  // namespace engine
