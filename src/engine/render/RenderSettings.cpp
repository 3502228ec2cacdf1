/*
 * Holds render settings per engine and fills them from a scene's section. Apply starts from
 * defaults, overlays the keys present and stores the result in one assignment at the end, so a
 * setting the section omits returns to its default instead of keeping the earlier value.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/data/FieldCodec.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

void ReadNonNegative(float& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    FieldCodec<float>::Read(out, j, ctx, p);
    // The sign is tested after the codec has stored the number; zero is accepted.
    if (out < 0) ctx.Fail(p, "expected a number of 0 or more");
}

}  // namespace

RenderSettings& RenderSettings::Current() { return Of(Engine::Current()); }
RenderSettings& RenderSettings::Of(Engine& e) { return e.State<RenderSettings>(); }

void RenderSettings::Reset() { Current() = RenderSettings{}; }

void RenderSettings::Apply(const nlohmann::json& section, LoadContext& ctx, const std::string& jsonPath) {
    if (!section.is_object()) ctx.Fail(jsonPath, "expected an object, got " + JsonTypeName(section));
    RenderSettings v;
    for (auto it = section.begin(); it != section.end(); ++it) {
        const std::string& key = it.key();
        // The key is appended to the path so that a failure points at the exact entry: "fog" below
        // "/render" is reported as "/render/fog".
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
    // Readers see either the old settings or the complete new set, never a half-read section.
    Current() = v;
}

}  // namespace engine
