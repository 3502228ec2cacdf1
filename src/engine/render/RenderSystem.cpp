/*
 * Turns an engine's active renderers and particle systems into sorted, batched draw lists and
 * hands them to the back-end. Render drives each frame: textures go up when new objects exist,
 * lighting and the shadow map are made once around the main camera, then every camera gets its
 * view parameters and draw list. MakeItem flattens a renderer to an Item, the sorts bring equal
 * state together and AppendBatches joins neighbours. The cameras of a frame share one working
 * list, so it must be drawn before the next is built.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

// Room behind the visible region along the light, so tall casters outside the view still
// throw their shadows into it.
constexpr float CASTER_MARGIN = 40.f;

// The mask is made unsigned so that -1 means all 32 layers, and `& 31` keeps the shift inside the
// word. Mask 5 (binary 101) lets layers 0 and 2 through and stops layer 1.
bool InMask(int mask, const GameObject* go) { return (static_cast<uint32_t>(mask) >> (go->Layer() & 31)) & 1u; }

// Six planes with normals pointing inwards, taken straight from a view-projection matrix; it
// serves cameras and the shadow light alike.
struct Frustum {
    std::array<glm::vec4, 6> planes;

    explicit Frustum(const glm::mat4& m) {
        // glm stores columns, so the transpose makes t[i] a row. A point is inside when -w <= x <=
        // w, which gives row 3 plus or minus row 0, and likewise for y and z.
        glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        // With unit normals the plane equation gives a distance in world units, which Sees
        // compares with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Tests the sphere around the box, so it may keep something just outside but does not drop a
    // visible box. Extents (1, 2, 2) give radius 3: the box goes once its centre is more than 3
    // behind a plane.
    bool Sees(const Bounds& b) const {
        float radius = glm::length(b.extents);
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), b.center) + p.w < -radius) return false;
        return true;
    }
};

// One renderer flattened for sorting and batching. The fields down to receiveShadows, sides and
// blend included, decide the batch; sortingOrder and distance only decide the place in the list.
struct Item {
    const Mesh* mesh;
    ShaderKind shader;
    const Texture* texture;
    glm::vec4 uv;
    BlendMode blend;
    bool doubleSided;
    bool receiveShadows;
    int sortingOrder;
    float distance;
    InstanceData data;
};

// Must compare every field that AppendBatches copies into a new batch, or items would be drawn
// with a neighbour's state.
bool SameState(const Item& a, const DrawBatch& b) {
    return a.mesh == b.mesh && a.shader == b.shader && a.texture == b.texture && a.uv == b.uvTransform &&
           a.blend == b.blend && a.doubleSided == b.doubleSided && a.receiveShadows == b.receiveShadows;
}

// Sort key for opaque items: equal keys end up adjacent and share a batch. Blend is left out
// because that list holds a single blend mode. A missing texture counts as id 0.
auto StateKey(const Item& i) {
    uint64_t texture = i.texture ? i.texture->Id() : 0;
    return std::make_tuple(static_cast<int>(i.shader), i.mesh, texture, i.uv.x, i.uv.y, i.uv.z, i.uv.w, i.receiveShadows,
                           i.doubleSided);
}

// Appends items to the list, one batch per run of equal state.
void AppendBatches(const std::vector<std::pair<Item, size_t>>& items, DrawList& out) {
    for (const auto& [item, place] : items) {
        // Only the last batch is tried, so the draw order is kept: A A B A makes three batches.
        // The second test asks that the instances be contiguous: a batch starting at 4 with 3
        // instances can only take number 7.
        if (out.batches.empty() || !SameState(item, out.batches.back()) ||
            out.batches.back().firstInstance + out.batches.back().instanceCount != out.instances.size()) {
            DrawBatch b;
            b.mesh = item.mesh;
            b.shader = item.shader;
            b.texture = item.texture;
            b.uvTransform = item.uv;
            b.blend = item.blend;
            b.doubleSided = item.doubleSided;
            b.receiveShadows = item.receiveShadows;
            b.firstInstance = static_cast<uint32_t>(out.instances.size());
            out.batches.push_back(b);
        }
        out.instances.push_back(item.data);
        ++out.batches.back().instanceCount;
    }
}

// Normals need the inverse transpose to stay perpendicular to a surface under uneven scale: scale
// (2, 1, 1) gives normal factors (0.5, 1, 1).
InstanceData MakeInstance(const glm::mat4& model, const Color& color) {
    glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
    return {model, n[0], n[1], n[2], color.ToVec4()};
}

// The item a renderer draws as, or false when it draws nothing.
bool MakeItem(const RendererBase& r, Item& item) {
    const Material* m = r.EffectiveMaterial();
    if (m->shader == ShaderKind::Sky) return false;  // sky materials only paint the background
    Color color = r.EffectiveColor();
    glm::mat4 model;
    item.doubleSided = false;
    item.texture = m->mainTexture;
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&r)) {
        model = sprite->QuadMatrix();
        item.mesh = &Mesh::Primitive(PrimitiveType::Quad);
        // A sprite's own picture wins over the material's texture; without one the material's
        // stays.
        if (sprite->sprite) item.texture = sprite->sprite;
        color = {color.r * sprite->color.r, color.g * sprite->color.g, color.b * sprite->color.b, color.a * sprite->color.a};
        item.doubleSided = true;
    } else if (auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&r)) {
        model = meshRenderer->WorldMatrix();
        item.mesh = &meshRenderer->GetMesh();
    } else {
        return false;
    }
    // Only the sprite branch has set doubleSided by now, so the flag also tells sprites from
    // meshes.
    bool sprite = item.doubleSided;
    item.shader = m->shader == ShaderKind::Lit ? ShaderKind::Lit : ShaderKind::Unlit;
    // Sprites blend whatever their alpha is. The colour includes a renderer's override, so an
    // override with alpha 0.9 moves an opaque mesh to the transparent list and also stops it
    // casting shadows.
    item.blend = (sprite || m->IsTransparent() || color.a < 0.999f) ? BlendMode::Alpha : BlendMode::Opaque;
    item.uv = {m->tiling.x, m->tiling.y, m->offset.x, m->offset.y};
    item.receiveShadows = r.receiveShadows;
    item.sortingOrder = r.sortingOrder;
    item.distance = 0;
    item.data = MakeInstance(model, color);
    return true;
}

// A particle system with its depth along the camera's forward axis, for the back-to-front order.
struct ParticleEntry {
    const ParticleSystem* system;
    float distance;
};

}  // namespace

// Working lists that are cleared, not freed, between uses, so their capacity carries over from
// frame to frame.
struct RenderSystem::Scratch {
    // Items keep their place in the input as the last key, so plain sorts are stable.
    std::vector<std::pair<Item, size_t>> opaque, transparent, casters;
    std::vector<ParticleEntry> particleSystems;
};

// Takes ownership of the back-end, which must not be null. The screen size is set here already, so
// code that asks for it before the first frame gets the real one.
RenderSystem::RenderSystem(std::unique_ptr<IRenderBackend> b) : backend(std::move(b)), scratch(std::make_unique<Scratch>()) {
    glm::ivec2 size = backend->DrawableSize();
    Screen::SetSize(size.x, size.y);
    // Room for the effects of a busy moment, so a blast's first frames do not grow the lists.
    drawList.particles.reserve(RESERVED_PARTICLES);
    drawList.particleBatches.reserve(RESERVED_PARTICLE_BATCHES);
    scratch->particleSystems.reserve(RESERVED_PARTICLE_BATCHES);
    // And for the renderers of a level with its pools, so the first rockets in view do not either.
    for (auto* items : {&scratch->opaque, &scratch->transparent, &scratch->casters}) items->reserve(RESERVED_ITEMS);
    for (DrawList* list : {&drawList, &casterList}) {
        list->instances.reserve(RESERVED_ITEMS);
        list->batches.reserve(RESERVED_ITEMS);
    }
    // The built-in meshes, and their coarser shadow casters, are made on first use: made now, the
    // first sphere or capsule that casts a shadow in play takes nothing from the heap.
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                               PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad})
        Mesh::ShadowPrimitive(type);
}

// Defaulted here, where Scratch is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
RenderSystem::~RenderSystem() = default;

// Handles count up from 1 and are not reused, so an old handle cannot remove a newer overlay.
RenderSystem::OverlayHandle RenderSystem::AddOverlay(Overlay overlay) {
    OverlayHandle handle = nextHandle++;
    overlays.push_back({handle, std::make_unique<Overlay>(std::move(overlay))});
    return handle;
}

// Marks first and erases only when no overlay is running, since erasing would shift the indices of
// RunOverlays and destroy the function being run. An unknown handle changes nothing.
void RenderSystem::RemoveOverlay(OverlayHandle handle) {
    for (auto& o : overlays)
        if (o.handle == handle) o.removed = true;
    if (overlayDepth == 0)
        overlays.erase(std::remove_if(overlays.begin(), overlays.end(), [](const OverlayEntry& o) { return o.removed; }),
                       overlays.end());
}

// Skips marked entries, so the count is already right inside the overlay that removed one.
size_t RenderSystem::OverlayCount() const {
    return std::count_if(overlays.begin(), overlays.end(), [](const OverlayEntry& o) { return !o.removed; });
}

// Paints all overlays between BeginUi and EndUi; with none, the back-end's UI pass is not started.
void RenderSystem::RunOverlays() {
    if (overlays.empty()) return;
    glm::ivec2 size = backend->DrawableSize();
    UiPainter painter(backend->BeginUi(), glm::vec2(size));
    {
        // Removal waits until the loop is done, even if an overlay throws.
        struct Depth {
            // Refers to overlayDepth itself, so the destructor lowers the member and RemoveOverlay
            // can erase again.
            int& value;
            ~Depth() { --value; }
        } depth{++overlayDepth};
        // The count is fixed up front: an overlay added by another one first paints in the next
        // run.
        size_t count = overlays.size();
        for (size_t i = 0; i < count; ++i) {
            if (overlays[i].removed) continue;
            Overlay* paint = overlays[i].paint.get();  // the list may grow while it runs
            (*paint)(painter);
        }
    }
    // Drops the entries that were only marked while the loop ran.
    overlays.erase(std::remove_if(overlays.begin(), overlays.end(), [](const OverlayEntry& o) { return o.removed; }),
                   overlays.end());
    backend->EndUi();
}

// Collects what the back-end needs to draw one camera; `screen` is the drawable's size in pixels.
ViewParams RenderSystem::MakeView(const Camera& camera, const glm::ivec2& screen) {
    ViewParams v;
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix();
    v.cameraPosition = camera.transform()->Position();
    v.cameraRight = camera.transform()->Right();
    v.cameraUp = camera.transform()->Up();
    glm::vec4 r = camera.PixelRect();
    // Rounded to the nearest pixel, so an edge at 135.6 lands on 136, and then held to the screen.
    int x = std::clamp(static_cast<int>(std::lround(r.x)), 0, screen.x);
    int y = std::clamp(static_cast<int>(std::lround(r.y)), 0, screen.y);
    v.viewport = {x, y, std::clamp(static_cast<int>(std::lround(r.z)), 1, screen.x - x),
                  std::clamp(static_cast<int>(std::lround(r.w)), 1, screen.y - y)};
    v.clear = camera.clearFlags;
    v.background = camera.backgroundColor;
    // Read from the camera's own engine, which need not be the current one.
    v.sky = RenderSettings::Of(camera.OwnerEngine()).skybox;
    return v;
}

// Fits an orthographic box around the near part of the camera's view, looking along the light.
glm::mat4 RenderSystem::ShadowViewProjection(const Light& light, const Camera& camera, int mapSize) {
    // A sphere around the part of the view that gets shadows; its size does not change as the
    // camera turns, which keeps shadow edges from crawling.
    float nearD = camera.nearClipPlane;
    // Shadows end at the nearer of the far plane and the shadow distance, but the slice keeps some
    // depth. Near 0.3, far 1000 and distance 50 give 50; distance 0 gives 0.4.
    float farD = std::max(nearD + 0.1f, std::min(camera.farClipPlane, light.shadowDistance));
    std::array<glm::vec3, 8> corners;
    glm::vec3 center{0};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: bit 0 is x, bit 1 is y, bit 2 is near or far. So i = 5 is
        // (1, 0, farD).
        corners[i] = camera.ViewportToWorldPoint({float(i & 1), float((i >> 1) & 1), (i & 4) ? farD : nearD});
        center += corners[i] / 8.f;
    }
    float radius = 0;
    for (auto& c : corners) radius = std::max(radius, glm::length(c - center));
    // Rounded up to a quarter unit, so small float differences between frames do not change the
    // texel size: 10.1 becomes 10.25.
    radius = std::ceil(radius * 4.f) / 4.f;

    glm::vec3 dir = glm::normalize(light.Direction());
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light uses z.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Snap the centre to whole shadow-map texels so edges stay put while the camera moves.
    glm::mat4 rotation = glm::lookAt(glm::vec3(0), dir, up);
    glm::vec3 c = glm::vec3(rotation * glm::vec4(center, 1));
    // World size of a texel. Radius 32 on a 2048 map gives 64 / 2048 = 0.03125, and a centre x of
    // 10.05 snaps down to 10.03125.
    float texel = 2.f * radius / std::max(mapSize, 1);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    glm::vec3 snapped = glm::vec3(glm::inverse(rotation) * glm::vec4(c, 1));
    glm::vec3 eye = snapped - dir * (radius + CASTER_MARGIN);
    glm::mat4 view = glm::lookAt(eye, snapped, up);
    // The eye sits radius + CASTER_MARGIN before the centre, so the far plane just reaches the
    // sphere's far side: with radius 32 the eye is 72 away and the sphere spans 40 to 104.
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.05f, 2.f * radius + CASTER_MARGIN);
    return projection * view;
}

// Fills `out` with opaque batches, then transparent ones, then particles in a list of their own.
// `view` must be the one MakeView gave for this camera.
void RenderSystem::BuildDrawList(const Camera& camera, const ViewParams& view, DrawList& out, Scratch* scratch) {
    Scratch local;
    Scratch& work = scratch ? *scratch : local;
    out.Clear();
    Frustum frustum(view.projection * view.view);
    glm::vec3 forward = camera.transform()->Forward();
    auto& opaque = work.opaque;
    auto& transparent = work.transparent;
    opaque.clear();
    transparent.clear();
    for (RendererBase* r : RendererBase::Active(camera.OwnerEngine())) {
        if (!InMask(camera.cullingMask, r->gameObject())) continue;
        Item item;
        if (!MakeItem(*r, item)) continue;
        Bounds bounds = r->GetBounds();
        if (!frustum.Sees(bounds)) continue;
        if (item.blend == BlendMode::Opaque) {
            opaque.emplace_back(item, opaque.size());
        } else {
            // Depth along the view direction, not the straight distance: a centre 4 ahead and 3 to
            // the side counts as 4, not 5.
            item.distance = glm::dot(bounds.center - view.cameraPosition, forward);
            transparent.emplace_back(item, transparent.size());
        }
    }
    // std::sort with the input place as the last key orders as a stable sort would, without
    // the stable sort's temporary buffer.
    std::sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) {
        auto ka = StateKey(a.first), kb = StateKey(b.first);
        if (ka != kb) return ka < kb;
        return a.second < b.second;
    });
    std::sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) {
        // sortingOrder comes before depth, so an item of order 1 is painted after one of order 0
        // even when it is farther away.
        if (a.first.sortingOrder != b.first.sortingOrder) return a.first.sortingOrder < b.first.sortingOrder;
        if (a.first.distance != b.first.distance) return a.first.distance > b.first.distance;
        return a.second < b.second;
    });
    AppendBatches(opaque, out);
    AppendBatches(transparent, out);

    // Particles: systems back to front, and within an alpha-blended system its particles too.
    auto& systems = work.particleSystems;
    systems.clear();
    for (ParticleSystem* ps : ParticleSystem::Active(camera.OwnerEngine()))
        if (ps->ParticleCount() > 0 && InMask(camera.cullingMask, ps->gameObject()))
            systems.push_back({ps, glm::dot(ps->transform()->Position() - view.cameraPosition, forward)});
    // Insertion sort: stable, in place, and the systems are few.
    for (size_t i = 1; i < systems.size(); ++i)
        for (size_t k = i; k > 0 && systems[k - 1].distance < systems[k].distance; --k) std::swap(systems[k - 1], systems[k]);
    for (const ParticleEntry& entry : systems) {
        const ParticleSystem& ps = *entry.system;
        const Material* m = ps.material ? ps.material : Material::DefaultParticle();
        BlendMode blend = ps.blending == ParticleBlend::Additive ? BlendMode::Additive : BlendMode::Alpha;
        size_t first = out.particles.size();
        for (const auto& p : ps.Particles()) {
            Color c = ps.CurrentColor(p);
            out.particles.push_back({ps.WorldPosition(p), ps.CurrentSize(p),
                                     {c.r * m->color.r, c.g * m->color.g, c.b * m->color.b, c.a * m->color.a}});
        }
        // Additive particles are left unsorted, because a sum comes out the same in any order.
        if (blend == BlendMode::Alpha) {
            glm::vec3 eye = view.cameraPosition;
            std::sort(out.particles.begin() + first, out.particles.end(), [&](const ParticleInstance& a, const ParticleInstance& b) {
                return glm::dot(a.position - eye, forward) > glm::dot(b.position - eye, forward);
            });
        }
        auto& batches = out.particleBatches;
        // This system's particles directly follow those of the last batch, so a matching texture
        // and blend only need a higher count.
        if (!batches.empty() && batches.back().texture == m->mainTexture && batches.back().blend == blend) {
            batches.back().count += static_cast<uint32_t>(out.particles.size() - first);
        } else {
            batches.push_back({m->mainTexture, blend, static_cast<uint32_t>(first), static_cast<uint32_t>(out.particles.size() - first)});
        }
    }
}

// Culls against the light's box rather than the camera's view, so a caster out of sight can still
// be drawn into the map. The camera's layer mask still applies.
void RenderSystem::BuildShadowCasters(const Camera& camera, const glm::mat4& lightViewProjection, DrawList& out,
                                      Scratch* scratch) {
    Scratch local;
    Scratch& work = scratch ? *scratch : local;
    out.Clear();
    Frustum frustum(lightViewProjection);
    auto& casters = work.casters;
    casters.clear();
    for (RendererBase* r : RendererBase::Active(camera.OwnerEngine())) {
        if (!r->castShadows || !InMask(camera.cullingMask, r->gameObject())) continue;
        auto* meshRenderer = dynamic_cast<MeshRenderer*>(r);
        if (!meshRenderer) continue;  // sprites cast no shadows
        Item item;
        if (!MakeItem(*r, item) || item.blend != BlendMode::Opaque) continue;
        if (!frustum.Sees(r->GetBounds())) continue;
        // Only the geometry matters here: one batch per mesh.
        item.mesh = &Mesh::ShadowPrimitive(meshRenderer->mesh);
        // Setting the other state to the same values leaves the mesh as the only difference, so
        // two cubes with different textures share a batch.
        item.shader = ShaderKind::Unlit;
        item.texture = nullptr;
        item.uv = {1, 1, 0, 0};
        item.receiveShadows = false;
        casters.emplace_back(item, casters.size());
    }
    // One batch per mesh; within a mesh, in the order the casters were found.
    std::sort(casters.begin(), casters.end(), [](const auto& a, const auto& b) {
        // std::less gives a total order for unrelated pointers, which a plain < does not promise.
        if (a.first.mesh != b.first.mesh) return std::less<const Mesh*>()(a.first.mesh, b.first.mesh);
        return a.second < b.second;
    });
    AppendBatches(casters, out);
}

// Fills the lighting in stages and returns early: ambient and fog first, then the main light, then
// shadows. Without a main camera there is nothing to fit the shadow map around.
SceneLighting RenderSystem::MakeLighting(Engine& e, Camera* main) {
    SceneLighting l;
    const RenderSettings& settings = RenderSettings::Of(e);
    l.ambient = settings.ambientLight;
    l.fog = settings.fog;
    l.fogMode = settings.fogMode;
    l.fogColor = settings.fogColor;
    l.fogDensity = settings.fogDensity;
    l.fogStart = settings.fogStartDistance;
    l.fogEnd = settings.fogEndDistance;
    Light* light = Light::Main(e);
    if (!light) return l;
    l.hasLight = true;
    l.toLight = -glm::normalize(light->Direction());
    float k = std::max(light->intensity, 0.f);
    l.lightColor = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
    if (light->shadows == LightShadows::None || light->shadowStrength <= 0 || !main) return l;
    int mapSize = backend->ShadowMapSize();
    glm::mat4 lightViewProjection = ShadowViewProjection(*light, *main, mapSize);
    BuildShadowCasters(*main, lightViewProjection, casterList, scratch.get());
    backend->RenderShadowMap(lightViewProjection, casterList);
    // Maps clip coordinates from -1..1 to the 0..1 of texture lookups: -1 becomes 0, and 1 stays
    // 1.
    glm::mat4 toTexture = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    l.shadows = light->shadows;
    l.shadowStrength = std::clamp(light->shadowStrength, 0.f, 1.f);
    l.shadowMatrix = toTexture * lightViewProjection;
    // About two texels of the map, in world units (row 0 of the projection scales x by 1 / half-width).
    glm::vec3 row0(lightViewProjection[0][0], lightViewProjection[1][0], lightViewProjection[2][0]);
    float halfWidth = 1.f / std::max(glm::length(row0), 1e-6f);
    // Half-width 32 on a 2048 map gives 2 * (64 / 2048) = 0.0625.
    l.shadowNormalOffset = 2.f * (2.f * halfWidth / mapSize);
    return l;
}

void RenderSystem::Render() {
    // Called by the engine it was added to: that engine's cameras, lights and settings.
    Engine& e = AddedTo() ? *AddedTo() : Engine::Current();
    glm::ivec2 size = backend->DrawableSize();
    Screen::SetSize(size.x, size.y);
    backend->BeginFrame();
    if (e.NewestObjectId() != texturesPreparedFor) PrepareTextures(e);
    Camera* main = Camera::Main(e);
    SceneLighting lighting = MakeLighting(e, main);
    std::vector<Camera*>& cameras = cameraOrder;
    // Sorting a copy leaves the engine's own camera list in its order.
    cameras.assign(Camera::AllCameras(e).begin(), Camera::AllCameras(e).end());
    // Insertion sort by depth: stable, in place, and cameras are few.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t k = i; k > 0 && cameras[k]->depth < cameras[k - 1]->depth; --k) std::swap(cameras[k - 1], cameras[k]);
    bool overlaysRan = false;
    for (Camera* camera : cameras) {
        ViewParams view = MakeView(*camera, size);
        BuildDrawList(*camera, view, drawList, scratch.get());
        backend->DrawView(view, lighting, drawList);
        if (camera == main) {
            RunOverlays();
            overlaysRan = true;
        }
    }
    // Overlays still run once when the main camera was not among those drawn, or there is none.
    if (!overlaysRan) RunOverlays();
    backend->EndFrame();
    WritePendingCaptures(e);
}

void RenderSystem::PrepareTextures(Engine& e) {
    // In a frame that made objects (a level loaded, debris made), every active renderer's texture
    // goes up, also of those out of view: they come into view in frames that make nothing.
    for (RendererBase* r : RendererBase::Active(e))
        if (const Material* m = r->EffectiveMaterial()) backend->PrepareTexture(m->mainTexture);
    texturesPreparedFor = e.NewestObjectId();
}

void RenderSystem::WritePendingCaptures(Engine& e) {
    if (!ScreenCapture::HasPending(e)) return;
    // Taking the list empties it, so requests are not tried again next frame if the read fails.
    // One read serves all paths.
    std::vector<std::string> paths = ScreenCapture::TakePending(e);
    PixelBuffer pixels;
    if (!backend->ReadPixels(pixels)) {
        for (auto& path : paths) Log::Warning("Screen capture " + path + " skipped: nothing is rendered in this run");
        return;
    }
    for (auto& path : paths) ScreenCapture::WritePng(path, pixels);
}

}  // namespace engine
