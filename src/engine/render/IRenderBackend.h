#pragma once
// The narrow interface between the scene side of rendering and a graphics API. The render
// system turns components into draw lists; a back-end draws them (GL) or does nothing (null).
#include "engine/core/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiPainter.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

struct ViewParams {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 cameraPosition{0};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    glm::ivec4 viewport{0, 0, 1, 1};  // pixels from the bottom-left
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    Color background = Color::Black();
    const Material* sky = nullptr;  // drawn for Skybox clears when it is a sky material
};

struct SceneLighting {
    bool hasLight = false;
    glm::vec3 toLight{0, 1, 0};  // unit vector toward the light
    Color lightColor = Color::White();  // colour × intensity
    Color ambient{0.4f, 0.4f, 0.4f, 1};
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 0;
    glm::mat4 shadowMatrix{1};  // world to shadow-map texture space (0..1)
    float shadowNormalOffset = 0;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color::Black();
    float fogDensity = 0, fogStart = 0, fogEnd = 1;
};

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int particles = 0;
    int shadowDrawCalls = 0;
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    // Size of what is drawn into, in pixels.
    virtual glm::ivec2 DrawableSize() const = 0;
    // Starts a frame: statistics reset, released resources freed.
    virtual void BeginFrame() = 0;
    // Side of the square shadow map in texels.
    virtual int ShadowMapSize() const = 0;
    // Fills the shadow map from `casters` seen through `lightViewProjection` (clip space).
    virtual void RenderShadowMap(const glm::mat4& lightViewProjection, const DrawList& casters) = 0;
    // Clears the view's rectangle as its flags say, then draws the list.
    virtual void DrawView(const ViewParams& view, const SceneLighting& lighting, const DrawList& list) = 0;
    // Screen-space triangles on top of what was drawn; ends with EndUi.
    virtual IUiTarget& BeginUi() = 0;
    virtual void EndUi() = 0;
    // Ends the frame: the picture goes to the screen's back buffer.
    virtual void EndFrame() = 0;
    // The last finished frame, rows from the top; false when there is none.
    virtual bool ReadPixels(PixelBuffer& out) = 0;
    virtual const RenderStats& Stats() const = 0;
    // Waits until the graphics device has finished what was asked of it (benchmarks).
    virtual void Finish() {}
    // Puts a texture on the device ahead of its first draw, so the frame that first shows it (an
    // object coming into view) takes nothing from the heap.
    virtual void PrepareTexture(const Texture* texture) {}
};

}  // namespace engine
