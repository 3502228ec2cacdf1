#include "engine/render/RenderSettings.h"

#include "engine/data/FieldCodec.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

struct Values {
    Material* skybox = nullptr;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    Color ambientLight{0.42f, 0.45f, 0.5f, 1.f};
};

const Values DEFAULTS{};

}  // namespace

Material* RenderSettings::skybox = DEFAULTS.skybox;
bool RenderSettings::fog = DEFAULTS.fog;
Color RenderSettings::fogColor = DEFAULTS.fogColor;
FogMode RenderSettings::fogMode = DEFAULTS.fogMode;
float RenderSettings::fogDensity = DEFAULTS.fogDensity;
float RenderSettings::fogStartDistance = DEFAULTS.fogStartDistance;
float RenderSettings::fogEndDistance = DEFAULTS.fogEndDistance;
Color RenderSettings::ambientLight = DEFAULTS.ambientLight;

namespace {

void Store(const Values& v) {
    RenderSettings::skybox = v.skybox;
    RenderSettings::fog = v.fog;
    RenderSettings::fogColor = v.fogColor;
    RenderSettings::fogMode = v.fogMode;
    RenderSettings::fogDensity = v.fogDensity;
    RenderSettings::fogStartDistance = v.fogStartDistance;
    RenderSettings::fogEndDistance = v.fogEndDistance;
    RenderSettings::ambientLight = v.ambientLight;
}

void ReadNonNegative(float& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    FieldCodec<float>::Read(out, j, ctx, p);
    if (out < 0) ctx.Fail(p, "expected a number of 0 or more");
}

}  // namespace

void RenderSettings::Reset() { Store(Values{}); }

void RenderSettings::Apply(const nlohmann::json& section, LoadContext& ctx, const std::string& jsonPath) {
    if (!section.is_object()) ctx.Fail(jsonPath, "expected an object, got " + JsonTypeName(section));
    Values v;
    for (auto it = section.begin(); it != section.end(); ++it) {
        const std::string& key = it.key();
        const std::string p = jsonPath + "/" + key;
        const nlohmann::json& j = it.value();
        if (key == "skybox")
            FieldCodec<Material*>::Read(v.skybox, j, ctx, p);
        else if (key == "fog")
            FieldCodec<bool>::Read(v.fog, j, ctx, p);
        else if (key == "fogColor")
            FieldCodec<Color>::Read(v.fogColor, j, ctx, p);
        else if (key == "fogMode")
            FieldCodec<FogMode>::Read(v.fogMode, j, ctx, p);
        else if (key == "fogDensity")
            ReadNonNegative(v.fogDensity, j, ctx, p);
        else if (key == "fogStartDistance")
            ReadNonNegative(v.fogStartDistance, j, ctx, p);
        else if (key == "fogEndDistance")
            ReadNonNegative(v.fogEndDistance, j, ctx, p);
        else if (key == "ambientLight")
            FieldCodec<Color>::Read(v.ambientLight, j, ctx, p);
        else
            ctx.Fail(p, "unknown render setting \"" + key + "\"");
    }
    Store(v);
}

}  // namespace engine
