#pragma once
// How a surface is drawn: a shader kind and its properties. Materials are assets
// (assets/Materials/<name>.json):
//   {"shader": "lit" | "unlit" | "particle" | "sky", "color": [r, g, b, a], "texture": "Textures/Grid",
//    "tiling": [x, y], "offset": [x, y], "topColor": ..., "bottomColor": ..., "horizonColor": ...}
// Shader property names: "_Color", "_MainTex", "_TopColor", "_BottomColor", "_HorizonColor".
#include "engine/core/Color.h"
#include "engine/data/Asset.h"
#include "engine/render/NamedEnumCodec.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine {

class Texture;

enum class ShaderKind { Lit, Unlit, Particle, Sky };

template <>
struct EnumNames<ShaderKind> {
    static constexpr std::array NAMES{"lit", "unlit", "particle", "sky"};
};
template <>
struct FieldCodec<ShaderKind> : NamedEnumCodec<ShaderKind> {};

class Material : public Asset {
public:
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::White();
    Texture* mainTexture = nullptr;
    glm::vec2 tiling{1, 1};
    glm::vec2 offset{0, 0};
    // Sky gradient, screen bottom to top; the horizon colour sits halfway when it is set.
    Color topColor{0.45f, 0.7f, 1.f, 1.f};
    Color bottomColor{0.9f, 0.95f, 1.f, 1.f};
    Color horizonColor = Color::White();
    bool hasHorizonColor = false;

    // Named properties. Unknown names are reported to the log and change nothing.
    void SetColor(const std::string& property, const Color& value);
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const;
    void SetTexture(const std::string& property, Texture* texture);
    Texture* GetTexture(const std::string& property) const;
    void SetTextureOffset(const std::string& property, const glm::vec2& value);
    glm::vec2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, const glm::vec2& value);
    glm::vec2 GetTextureScale(const std::string& property) const;

    // Drawn blended and after opaque geometry.
    bool IsTransparent() const { return color.a < 0.999f || shader == ShaderKind::Particle; }

    // A copy with the same properties (the asset path gets an " (Instance)" suffix).
    std::unique_ptr<Material> Clone() const;

    // Reads a material description; throws DataError naming `file` and the key.
    static std::unique_ptr<Material> FromJson(const nlohmann::json& doc, const std::string& file);
    // Loader for Resources: reads <fullPath>.json.
    static std::unique_ptr<Asset> LoadAsset(const std::string& path, const std::string& fullPath);

    // Built-in materials used when a renderer has none.
    static Material* DefaultLit();
    static Material* DefaultSprite();
    static Material* DefaultParticle();
};

}  // namespace engine
