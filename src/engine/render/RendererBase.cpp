#include "engine/render/RendererBase.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
// Room for a busy level's renderers from the start, so a pooled object coming back in some frame
// never grows the list then.
constexpr size_t RESERVED_RENDERERS = 1024;
struct EnabledRenderers {
    EnabledRenderers() { list.reserve(RESERVED_RENDERERS); }
    std::vector<RendererBase*> list;
};
std::vector<RendererBase*>& List(Engine& e) { return e.State<EnabledRenderers>().list; }
}  // namespace

RendererBase::~RendererBase() {
    if (listed) OnDisable();
    // Game code may have handed the instance on; it stays valid until the scenes are replaced.
    if (ownMaterial) Resources::KeepInstance(std::move(ownMaterial));
}

Material* RendererBase::GetMaterial() {
    if (!ownMaterial) {
        const Material* source = material ? material : BuiltInMaterial();
        ownMaterial = source->Clone();
    }
    return ownMaterial.get();
}

void RendererBase::SetSharedMaterial(Material* m) {
    material = m;
    // Someone may still hold the old instance; keep it alive like on destruction.
    if (ownMaterial) Resources::KeepInstance(std::move(ownMaterial));
}

const Material* RendererBase::EffectiveMaterial() const {
    if (ownMaterial) return ownMaterial.get();
    return material ? material : BuiltInMaterial();
}

const Material* RendererBase::BuiltInMaterial() const { return Material::DefaultLit(); }

Color RendererBase::EffectiveColor() const { return colorOverride ? *colorOverride : EffectiveMaterial()->color; }

const std::vector<RendererBase*>& RendererBase::Active() { return List(Engine::Current()); }
const std::vector<RendererBase*>& RendererBase::Active(Engine& e) { return List(e); }

void RendererBase::OnEnable() {
    if (listed) return;
    List(OwnerEngine()).push_back(this);
    listed = true;
}

void RendererBase::OnDisable() {
    if (!listed) return;
    auto& list = List(OwnerEngine());
    list.erase(std::find(list.begin(), list.end(), this));
    listed = false;
}

const glm::mat4& RendererBase::WorldMatrix() const {
    uint64_t version = transform()->Version();
    if (version != cachedVersion) {
        cachedMatrix = transform()->LocalToWorldMatrix();
        cachedVersion = version;
    }
    return cachedMatrix;
}

}  // namespace engine
