#pragma once
// The UI's frame-loop system. At the input step it fits the root canvases to the screen, lays the
// rectangles out and hands the frame's pointer states to the event system; when a renderer is
// attached it paints the canvases as an overlay on top of the 3D picture. Without a renderer
// (headless runs) layout and events work the same at the size Screen reports.
//
// Add it after the InputSystem, so that the pointer states it reads are this frame's.
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiMesh.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RenderSystem;
class Texture;
class UiPainter;

class UiSystem : public IEngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::UiEvents; }
    // One graphic in drawing order with what the canvas groups above it make of it.
    struct DrawItem {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;  // its root canvas
        float alpha = 1.f;
        bool blocksRaycasts = true;
    };
    using PointerSource = std::function<std::vector<PointerInput>()>;

    // Registers the generated UI sprites as assets.
    UiSystem();
    ~UiSystem() override;

    void PollInput() override;

    // Pointer states come from Input unless a source is set (tests, tools); nullptr goes back to Input.
    void SetPointerSource(PointerSource source);
    // The pointer states of this frame as Input reports them: the touches when there are any,
    // otherwise the mouse (taps reach both, and must not click twice). The mouse counts only
    // once it moved or pressed on its own, without a touch: the pointer that a touch screen
    // drags along with each tap must not hover what was tapped.
    std::vector<PointerInput> ReadInput();
    // The same into `out` (cleared first).
    void ReadInput(std::vector<PointerInput>& out);

    // Fits the root canvases to a screen of this size and lays out every rectangle below them.
    void UpdateLayout(glm::vec2 screenSize);
    // Graphics of every root canvas in drawing order (the last one is on top).
    std::vector<DrawItem> DrawOrder() const;
    // The object of the topmost raycast-target graphic under a screen point, or nullptr.
    GameObject* Raycast(glm::vec2 screenPoint) const;
    // Lays out and paints every canvas.
    void Paint(UiPainter& painter);

    EventSystem& Events() { return events; }
    GlyphAtlas& Atlas() { return atlas; }
    glm::vec2 ScreenSize() const;

private:
    void AttachToRenderer();
    // The engine it was added to (the current one while it is in none).
    Engine& OwnEngine() const;
    // Appends the graphic's triangles in screen pixels (origin top-left).
    void Emit(const DrawItem& item, glm::vec2 screen, std::vector<UiVertex>& out, const Texture*& texture);
    // DrawOrder() into `out`, through the kept list of root canvases.
    void FillDrawOrder(std::vector<DrawItem>& out) const;

    EventSystem events;
    GlyphAtlas atlas;
    PointerSource pointerSource;
    bool mouseActive = false;
    glm::vec2 lastMousePosition{0.f};
    RenderSystem* renderer = nullptr;
    uint64_t overlayHandle = 0;
    // The overlay checks it, so a UI system gone before its renderer paints nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    UiMesh mesh;
    // Lists kept from frame to frame, so that a steady frame makes nothing on the heap.
    struct Run {
        const Texture* texture;
        size_t begin, count;
    };
    mutable std::vector<Canvas*> rootScratch;
    mutable std::vector<DrawItem> raycastItems;
    std::vector<DrawItem> paintItems;
    std::vector<UiVertex> vertexScratch;
    static constexpr size_t RESERVED_RUNS = 64;
    static constexpr size_t RESERVED_ITEMS = 256;
    static constexpr size_t RESERVED_VERTICES = 8192;
    std::vector<Run> runScratch;
    std::vector<PointerInput> pointerScratch;
};

}  // namespace engine
