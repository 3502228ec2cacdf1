/*
 * Loads materials from JSON, gives access to their properties by shader name and supplies the
 * built-in ones. LoadAsset reads the file and passes it to FromJson, which starts from a default
 * material and overwrites the properties whose keys are present. Named access goes through
 * ColorSlot and IsTextureProperty, which decide between them which names exist.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Returns a pointer into the material itself, or nullptr for an unknown name. SetColor, GetColor
// and HasProperty all rely on this one mapping, so a colour added here works in all three.
Color* ColorSlot(Material& m, const std::string& property) {
    if (property == "_Color") return &m.color;
    if (property == "_TopColor") return &m.topColor;
    if (property == "_BottomColor") return &m.bottomColor;
    if (property == "_HorizonColor") return &m.horizonColor;
    return nullptr;
}

bool IsTextureProperty(const std::string& property) { return property == "_MainTex"; }

void ReportUnknown(const Material& m, const std::string& property) {
    Log::Warning("Material \"" + m.Path() + "\" has no property \"" + property + "\"");
}

}  // namespace

void Material::SetColor(const std::string& property, const Color& value) {
    Color* slot = ColorSlot(*this, property);
    if (!slot) return ReportUnknown(*this, property);
    *slot = value;
    // Setting the horizon colour also switches it on, as the key does in FromJson; otherwise the
    // gradient would go on ignoring it.
    if (slot == &horizonColor) hasHorizonColor = true;
}

Color Material::GetColor(const std::string& property) const {
    // The cast lets the const getter share ColorSlot; the slot is only read here.
    Color* slot = ColorSlot(const_cast<Material&>(*this), property);
    if (!slot) {
        ReportUnknown(*this, property);
        return Color::Clear();
    }
    return *slot;
}

bool Material::HasProperty(const std::string& property) const {
    return ColorSlot(const_cast<Material&>(*this), property) || IsTextureProperty(property);
}

// Stores a bare pointer without owning it, so the texture must stay alive while the material uses
// it. Null removes the texture.
void Material::SetTexture(const std::string& property, Texture* texture) {
    if (!IsTextureProperty(property)) return ReportUnknown(*this, property);
    mainTexture = texture;
}

Texture* Material::GetTexture(const std::string& property) const {
    if (!IsTextureProperty(property)) {
        ReportUnknown(*this, property);
        return nullptr;
    }
    return mainTexture;
}

void Material::SetTextureOffset(const std::string& property, const glm::vec2& value) {
    if (!IsTextureProperty(property)) return ReportUnknown(*this, property);
    offset = value;
}

glm::vec2 Material::GetTextureOffset(const std::string& property) const {
    if (!IsTextureProperty(property)) ReportUnknown(*this, property);
    // An unknown name gets the neutral offset of zero, just as GetTextureScale answers with a
    // neutral scale of 1.
    return IsTextureProperty(property) ? offset : glm::vec2(0);
}

void Material::SetTextureScale(const std::string& property, const glm::vec2& value) {
    if (!IsTextureProperty(property)) return ReportUnknown(*this, property);
    tiling = value;
}

glm::vec2 Material::GetTextureScale(const std::string& property) const {
    if (!IsTextureProperty(property)) ReportUnknown(*this, property);
    return IsTextureProperty(property) ? tiling : glm::vec2(1);
}

std::unique_ptr<Material> Material::Clone() const {
    // Copies the texture pointer, not the texture, so both materials share it while colours,
    // tiling and offset become independent. Cloning a clone adds the suffix again: "Grid
    // (Instance) (Instance)".
    auto copy = std::make_unique<Material>(*this);
    copy->SetPath(Path() + " (Instance)");
    return copy;
}

std::unique_ptr<Material> Material::FromJson(const nlohmann::json& doc, const std::string& file) {
    LoadContext ctx(file);
    // Must come before the loop, because it.key() is valid only when iterating an object.
    if (!doc.is_object()) ctx.Fail("", "a material is an object, got " + JsonTypeName(doc));
    auto m = std::make_unique<Material>();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        // Path of the key within the document, such as "/tiling", so that an error points at the
        // value concerned.
        const std::string p = "/" + key;
        const nlohmann::json& v = it.value();
        if (key == "shader") {
            FieldCodec<ShaderKind>::Read(m->shader, v, ctx, p);
        } else if (key == "color") {
            FieldCodec<Color>::Read(m->color, v, ctx, p);
        } else if (key == "topColor") {
            FieldCodec<Color>::Read(m->topColor, v, ctx, p);
        } else if (key == "bottomColor") {
            FieldCodec<Color>::Read(m->bottomColor, v, ctx, p);
        } else if (key == "horizonColor") {
            FieldCodec<Color>::Read(m->horizonColor, v, ctx, p);
            m->hasHorizonColor = true;
        } else if (key == "tiling") {
            FieldCodec<glm::vec2>::Read(m->tiling, v, ctx, p);
        } else if (key == "offset") {
            FieldCodec<glm::vec2>::Read(m->offset, v, ctx, p);
        } else if (key == "texture") {
            // An explicit null means the same as leaving the key out: the material has no texture.
            if (v.is_null()) continue;
            // Checked before get<std::string>(), whose own type error would name neither the file
            // nor the key.
            if (!v.is_string()) ctx.Fail(p, "expected a texture path, got " + JsonTypeName(v));
            m->mainTexture = dynamic_cast<Texture*>(LoadAssetForField(typeid(Texture), v.get<std::string>(), ctx, p));
        } else {
            ctx.Fail(p, "unknown material key \"" + key + "\"");
        }
    }
    return m;
}

std::unique_ptr<Asset> Material::LoadAsset(const std::string& path, const std::string& fullPath) {
    std::string file = path + ".json";
    return FromJson(SceneFile::ReadJson(fullPath + ".json", file), file);
}

// Built on the first call and shared by all callers from then on. A change made through the
// pointer shows on everything drawn with it, so use Clone for a private variant.
Material* Material::DefaultLit() {
    static Material m = [] {
        Material d;
        d.SetPath("Default-Lit");
        return d;
    }();
    return &m;
}

Material* Material::DefaultSprite() {
    static Material m = [] {
        Material d;
        d.shader = ShaderKind::Unlit;
        d.SetPath("Default-Sprite");
        return d;
    }();
    return &m;
}

Material* Material::DefaultParticle() {
    static Material m = [] {
        Material d;
        // This kind makes IsTransparent true even though the default colour has alpha 1, so
        // particles are drawn blended.
        d.shader = ShaderKind::Particle;
        d.SetPath("Default-Particle");
        return d;
    }();
    return &m;
}

}  // namespace engine
