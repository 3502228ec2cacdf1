#pragma once
// The renderer's frame-loop system. Each frame it draws every enabled camera in ascending depth
// (sky or clear colour, lit and unlit meshes batched by state, sprites, particles), runs the
// UI overlays right after the main camera, and writes the screen captures asked for. With the
// null back-end it draws nothing and runs no overlays.
//
//   auto backend = GlRenderBackend::Create(context, error);
//   RenderSystem renderer(std::move(backend));
//   eng.AddSystem(&renderer);
//   ... eng.RunFrame(dt); context.SwapBuffers();
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/UiPainter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Light;

class RenderSystem : public IEngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Rendering; }
    using Overlay = std::function<void(UiPainter&)>;
    using OverlayHandle = uint64_t;

    explicit RenderSystem(std::unique_ptr<IRenderBackend> backend);
    ~RenderSystem() override;

    void Render() override;

    // Overlays paint on top of the main camera's picture, every frame, in the order they were
    // added. Removing one (also from inside an overlay) takes effect at once.
    OverlayHandle AddOverlay(Overlay overlay);
    void RemoveOverlay(OverlayHandle handle);
    size_t OverlayCount() const;

    IRenderBackend& Backend() { return *backend; }
    // Draw calls and counts of the last frame.
    const RenderStats& LastFrameStats() const { return backend->Stats(); }
    // The last rendered frame, rows from the top; false when nothing has been drawn.
    bool ReadPixels(PixelBuffer& out) { return backend->ReadPixels(out); }

    // Building blocks of a frame (tests look at them directly).
    static ViewParams MakeView(const Camera& camera, const glm::ivec2& screen);
    // World to light clip space for the directional light around the main camera's view.
    static glm::mat4 ShadowViewProjection(const Light& light, const Camera& camera, int mapSize);
    // `scratch` (the system's own) keeps the working lists between frames so a steady frame
    // allocates nothing; without it they are made for the call.
    struct Scratch;
    static void BuildDrawList(const Camera& camera, const ViewParams& view, DrawList& out, Scratch* scratch = nullptr);
    static void BuildShadowCasters(const Camera& camera, const glm::mat4& lightViewProjection, DrawList& out,
                                   Scratch* scratch = nullptr);

private:
    struct OverlayEntry {
        OverlayHandle handle;
        // On the heap so the overlay stays put while one it runs adds another.
        std::unique_ptr<Overlay> paint;
        bool removed = false;
    };
    SceneLighting MakeLighting(Engine& e, Camera* main);
    void RunOverlays();
    void WritePendingCaptures(Engine& e);

    std::unique_ptr<IRenderBackend> backend;

    std::vector<OverlayEntry> overlays;
    OverlayHandle nextHandle = 1;
    int overlayDepth = 0;
    static constexpr size_t RESERVED_PARTICLES = 2048;
    static constexpr size_t RESERVED_ITEMS = 1024;
    static constexpr size_t RESERVED_PARTICLE_BATCHES = 64;
    DrawList drawList;
    DrawList casterList;
    std::unique_ptr<Scratch> scratch;
    std::vector<Camera*> cameraOrder;
    // The newest object when the renderers' textures were last put on the device.
    int32_t texturesPreparedFor = -1;
    void PrepareTextures(Engine& e);
};

}  // namespace engine
