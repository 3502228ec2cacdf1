/*
 * Connects the render types to scene and asset loading. Component fields are bound by name to
 * member pointers, some with lower and upper limits, so the strings here are the spelling scene
 * data relies on. Separate loaders are attached for materials and textures, and one handler
 * receives the render settings section. RegisterRenderComponents is the single entry point and
 * runs the grouped helpers before it adds the loaders and the handler.
 */
#include "engine/render/RenderComponents.h"

#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <filesystem>

namespace engine {

namespace {

std::unique_ptr<Asset> LoadTexture(const std::string& path, const std::string& fullPath) {
    // "Textures/Grid" means Textures/Grid.png; a path with its extension is taken as it is.
    bool hasExtension = std::filesystem::path(path).has_extension();
    // Only the last path component is examined, so "Textures.old/Grid" still gains .png, while
    // "Textures/Grid.v2" counts as having an extension and stays as it is. The short and the full
    // path must get the same suffix, so that the texture's name matches the file that is read.
    std::string file = hasExtension ? path : path + ".png";
    return Texture::LoadFile(hasExtension ? fullPath : fullPath + ".png", file);
}

void RegisterRenderers(ComponentRegistry& registry) {
    // The shared fields are declared once on the base; the two renderers below name it through
    // Base and add only their own fields.
    registry.Register<RendererBase>("RendererBase")
        .Field("material", &RendererBase::material)
        .Field("castShadows", &RendererBase::castShadows)
        .Field("receiveShadows", &RendererBase::receiveShadows)
        .Field("sortingOrder", &RendererBase::sortingOrder, -32768, 32767);
    registry.Register<MeshRenderer>("MeshRenderer").Base<RendererBase>().Field("mesh", &MeshRenderer::mesh);
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Base<RendererBase>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

void RegisterCameraAndLight(ComponentRegistry& registry) {
    // The field of view limits leave out 0 and 180 degrees, where a perspective projection breaks
    // down. The near plane's lower limit stays above zero for the same reason, since perspective
    // depth divides by it.
    registry.Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView, 0.01, 179)
        .Field("orthographicSize", &Camera::orthographicSize, 1e-4, 1e6)
        .Field("nearClipPlane", &Camera::nearClipPlane, 1e-4, 1e6)
        .Field("farClipPlane", &Camera::farClipPlane, 1e-3, 1e7)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect);
    registry.Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity, 0, 100)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength, 0, 1)
        .Field("shadowDistance", &Light::shadowDistance, 0.1, 1e4);
}

void RegisterParticles(ComponentRegistry& registry) {
    // Several limits mirror guards in the simulation: 0.001 for duration and lifetime, 0 to 1 for
    // variation, 0 to 90 for the cone. Those guards still matter, because code can write the
    // public fields directly. Speed and gravity accept negative values, which send particles
    // backwards or make them rise. Of the methods, Clear removes the live particles but leaves
    // emission running, whereas Stop does the opposite.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration, 0.001, 1e5)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay, 0, 1e5)
        .Field("startLifetime", &ParticleSystem::startLifetime, 0.001, 1e5)
        .Field("startSpeed", &ParticleSystem::startSpeed, -1e4, 1e4)
        .Field("startSize", &ParticleSystem::startSize, 0, 1e4)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startVariation", &ParticleSystem::startVariation, 0, 1)
        .Field("gravityModifier", &ParticleSystem::gravityModifier, -1e3, 1e3)
        .Field("maxParticles", &ParticleSystem::maxParticles, 0, 100000)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("rateOverTime", &ParticleSystem::rateOverTime, 0, 1e5)
        .Field("burstCount", &ParticleSystem::burstCount, 0, 100000)
        .Field("burstTime", &ParticleSystem::burstTime, 0, 1e5)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius, 0, 1e4)
        .Field("coneAngle", &ParticleSystem::coneAngle, 0, 90)
        .Field("sizeOverLifeStart", &ParticleSystem::sizeOverLifeStart, 0, 1e4)
        .Field("sizeOverLifeEnd", &ParticleSystem::sizeOverLifeEnd, 0, 1e4)
        .Field("colorOverLifeStart", &ParticleSystem::colorOverLifeStart)
        .Field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd)
        .Field("blending", &ParticleSystem::blending)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("material", &ParticleSystem::material)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

}  // namespace

// Only the components go into the given registry. The loaders and the settings handler are
// registered through static calls, so passing a separate registry does not isolate them. Loaders
// are keyed by asset type, which is how a material path and a texture path can be spelled alike
// and still reach different code.
void RegisterRenderComponents(ComponentRegistry& registry) {
    RegisterRenderers(registry);
    RegisterCameraAndLight(registry);
    RegisterParticles(registry);
    Resources::RegisterAssetLoader(typeid(Material), &Material::LoadAsset);
    Resources::RegisterAssetLoader(typeid(Texture), &LoadTexture);
    SceneFile::RegisterSettingsHandler("render", &RenderSettings::Apply);
}

}  // namespace engine
