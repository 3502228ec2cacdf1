#pragma once
// What mesh and sprite renderers share: the material (shared, or the renderer's own instance),
// a per-renderer colour override, shadow flags and the list the render system draws from.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Material;

class RendererBase : public Component {
public:
    ~RendererBase() override;

    // The renderer's own material: made on first use as a copy of the shared one, and used for
    // drawing from then on. Changing it leaves other renderers alone.
    Material* GetMaterial();
    // The shared material (an asset other renderers may use too).
    Material* GetSharedMaterial() const { return material; }
    // Draws with `m` from now on; drops the renderer's own instance.
    void SetSharedMaterial(Material* m);
    void SetMaterial(Material* m) { SetSharedMaterial(m); }
    // The material drawing uses: the own instance, else the shared one, else the built-in one.
    const Material* EffectiveMaterial() const;
    bool HasMaterialInstance() const { return ownMaterial != nullptr; }

    // Replaces the main colour for this renderer only; shared materials stay as they are.
    void SetColorOverride(const Color& color) { colorOverride = color; }
    void ClearColorOverride() { colorOverride.reset(); }
    bool HasColorOverride() const { return colorOverride.has_value(); }
    // The material's main colour with the override in its place when one is set.
    Color EffectiveColor() const;

    // World-space box around what is drawn.
    virtual Bounds GetBounds() const = 0;

    Material* material = nullptr;
    bool castShadows = true;
    bool receiveShadows = true;
    // Transparent renderers draw in ascending order, then back to front.
    int sortingOrder = 0;

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<RendererBase*>& Active();
    static const std::vector<RendererBase*>& Active(Engine& e);

    void OnEnable() override;
    void OnDisable() override;

    // Local-to-world matrix, recomputed only when the transform moved.
    const glm::mat4& WorldMatrix() const;

protected:
    virtual const Material* BuiltInMaterial() const;

private:
    std::unique_ptr<Material> ownMaterial;
    std::optional<Color> colorOverride;
    mutable glm::mat4 cachedMatrix{1};
    mutable uint64_t cachedVersion = 0;
    bool listed = false;
};

}  // namespace engine
