/*
 * Turns the canvases of an engine into an ordered list of graphics and uses that one order for
 * both painting and hit tests. A poll attaches the overlay, lays out, then passes pointer states
 * to the event system, which calls back into Raycast. Painting comes later, through the overlay:
 * it lays out again, turns each graphic into triangles and joins neighbours that share a texture.
 * Both paths refill lists kept as members, so their contents last only until the next call.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSprites.h"

#include <glm/mat4x4.hpp>

namespace engine {

namespace {

// Appends the graphics of one object and then those of its children, so a child is drawn over its
// parent. The group state is passed by value: what one child's groups change never reaches its
// siblings.
void Collect(GameObject* go, Canvas* canvas, float alpha, bool blocks, std::vector<UiSystem::DrawItem>& out) {
    // An inactive object hides its whole subtree, as the recursion stops here.
    if (!go->ActiveSelf()) return;
    // Straight over the components rather than GetComponents, which builds a list on the heap.
    for (const auto& c : go->Components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (!g || !g->Enabled()) continue;
        // Group alphas multiply down the tree: 0.5 above and 0.5 here give 0.25, while a group
        // that ignores its parents starts again at 0.5.
        alpha = g->ignoreParentGroups ? g->Alpha() : alpha * g->Alpha();
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    // A second loop, so that a group also covers graphics listed before it on the same object.
    for (const auto& c : go->Components())
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->Enabled())
            out.push_back({graphic, canvas, alpha, blocks});
    for (Transform* child : go->transform()->Children()) Collect(child->gameObject(), canvas, alpha, blocks, out);
}

// The group alpha scales only the alpha channel; red, green and blue are not premultiplied.
Color Multiply(const Color& a, const Color& b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }

}  // namespace

UiSystem::UiSystem() : events([this](glm::vec2 p) { return Raycast(p); }) {
    UiSprites::RegisterAssets();
    runScratch.reserve(RESERVED_RUNS);  // a screen that shows more textures does not grow it
    // The first tap casts against the whole screen: room for it from the start.
    raycastItems.reserve(RESERVED_ITEMS);
    paintItems.reserve(RESERVED_ITEMS);
    // A panel shown for the first time in play adds its vertices to those of the screen.
    mesh.vertices.reserve(RESERVED_VERTICES);
    vertexScratch.reserve(RESERVED_VERTICES);
    pointerScratch.reserve(InputState::RESERVED_TOUCHES + 1);
}

// The flag is cleared first, so an overlay that stays registered with a renderer does nothing when
// called.
UiSystem::~UiSystem() {
    *alive = false;
    // Only a renderer still in this system's engine is known to be alive.
    Engine* e = AddedTo();
    if (e && renderer && e->FindSystem<RenderSystem>() == renderer) renderer->RemoveOverlay(overlayHandle);
}

glm::vec2 UiSystem::ScreenSize() const { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

Engine& UiSystem::OwnEngine() const { return AddedTo() ? *AddedTo() : Engine::Current(); }

void UiSystem::SetPointerSource(PointerSource source) { pointerSource = std::move(source); }

// Called at every poll, so a renderer that is added, replaced or removed later is noticed; while
// it stays the same, no second overlay is added.
void UiSystem::AttachToRenderer() {
    Engine* e = AddedTo() ? AddedTo() : Engine::CurrentOrNull();
    RenderSystem* current = e ? e->FindSystem<RenderSystem>() : nullptr;
    if (current == renderer) return;
    renderer = current;
    if (!renderer) return;
    // The overlay holds a weak reference and tests it before using `this`, which may be gone by
    // then.
    std::weak_ptr<bool> token = alive;
    overlayHandle = renderer->AddOverlay([this, token](UiPainter& painter) {
        auto flag = token.lock();
        if (flag && *flag) Paint(painter);
    });
}

void UiSystem::PollInput() {
    AttachToRenderer();
    // Layout precedes the events because their hit tests use the rectangles it sets.
    UpdateLayout(ScreenSize());
    if (pointerSource) {
        events.Process(pointerSource());
        return;
    }
    ReadInput(pointerScratch);
    events.Process(pointerScratch);
}

std::vector<PointerInput> UiSystem::ReadInput() {
    std::vector<PointerInput> out;
    ReadInput(out);
    return out;
}

void UiSystem::ReadInput(std::vector<PointerInput>& out) {
    out.clear();
    if (!FindSystem<InputSystem>()) return;
    int touches = Input::TouchCount();
    for (int i = 0; i < touches; ++i) {
        Touch t = Input::GetTouch(i);
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A canceled touch is reported as ended too, so its pointer does not stay down.
        out.push_back({t.fingerId, true, t.position, t.phase == TouchPhase::Began, ended, t.phase == TouchPhase::Canceled});
    }
    glm::vec2 mouse = Input::MousePosition();
    // A tap at (100, 200) that drags the mouse there leaves it inactive; on the next frame without
    // touches the position is unchanged, so no mouse pointer is reported.
    if (touches > 0)
        mouseActive = false;
    else if (mouse != lastMousePosition || Input::GetMouseButtonDown(0))
        mouseActive = true;
    // Stored on touch frames as well, otherwise the dragged pointer would count as moved once the
    // finger lifts.
    lastMousePosition = mouse;
    if (touches == 0 && mouseActive)
        out.push_back({EventSystem::MOUSE_POINTER_ID, false, mouse, Input::GetMouseButtonDown(0),
                       Input::GetMouseButtonUp(0), false});
}

void UiSystem::UpdateLayout(glm::vec2 screenSize) {
    Canvas::RootCanvasesInDrawOrder(OwnEngine(), rootScratch);
    for (Canvas* canvas : rootScratch) {
        // The canvas is fitted first, since its children are laid out within it.
        canvas->FitToScreen(screenSize);
        RectTransform::LayoutChildren(canvas->transform());
    }
}

std::vector<UiSystem::DrawItem> UiSystem::DrawOrder() const {
    std::vector<DrawItem> items;
    FillDrawOrder(items);
    return items;
}

void UiSystem::FillDrawOrder(std::vector<DrawItem>& out) const {
    out.clear();
    Canvas::RootCanvasesInDrawOrder(OwnEngine(), rootScratch);
    for (Canvas* canvas : rootScratch) Collect(canvas->gameObject(), canvas, 1.f, true, out);
}

// Walks the drawing order from its end and takes the first hit. It does not lay out, so the answer
// reflects the latest UpdateLayout, and the item's alpha plays no part here.
GameObject* UiSystem::Raycast(glm::vec2 screenPoint) const {
    std::vector<DrawItem>& items = raycastItems;
    FillDrawOrder(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->blocksRaycasts && it->graphic->raycastTarget && it->graphic->Raycast(screenPoint))
            return it->graphic->gameObject();
    return nullptr;
}

void UiSystem::Paint(UiPainter& painter) {
    glm::vec2 screen = painter.ScreenSize();
    // The painter's size counts here, and objects may have changed since the poll.
    UpdateLayout(screen);
    std::vector<DrawItem>& items = paintItems;
    FillDrawOrder(items);
    // Texts earlier in the frame used the old glyph places if the atlas grew or restarted.
    uint64_t epoch = atlas.Epoch();
    std::vector<UiVertex>& pending = vertexScratch;
    std::vector<Run>& runs = runScratch;
    // If the atlas epoch moves from 4 to 5 during the first pass, its vertices are dropped and all
    // are built again with the new glyph places. The second pass is always drawn, which bounds the
    // work.
    for (int attempt = 0; attempt < 2; ++attempt) {
        runs.clear();
        pending.clear();
        for (const DrawItem& item : items) {
            size_t before = pending.size();
            const Texture* texture = nullptr;
            Emit(item, screen, pending, texture);
            size_t added = pending.size() - before;
            // A graphic without vertices does not split a run.
            if (added == 0) continue;
            // Only neighbours merge, to keep the order: textures A, A, B, A with 6 vertices each
            // give runs of 12, 6 and 6, starting at 0, 12 and 18.
            if (!runs.empty() && runs.back().texture == texture)
                runs.back().count += added;
            else
                runs.push_back({texture, before, added});
        }
        if (atlas.Epoch() != epoch && attempt == 0) {
            epoch = atlas.Epoch();
            continue;
        }
        atlas.GetTexture();  // glyphs added this frame go up once, before anything is drawn
        // Neighbours with the same texture go in one call.
        for (const Run& run : runs) painter.DrawTriangles(run.texture, pending.data() + run.begin, run.count);
        return;
    }
}

void UiSystem::Emit(const DrawItem& item, glm::vec2 screen, std::vector<UiVertex>& out, const Texture*& texture) {
    Graphic* g = item.graphic;
    Color tint = g->Tint();
    float alpha = item.alpha;
    // Leaves before the mesh is built, so an invisible text asks the atlas for no glyphs.
    if (alpha * tint.a <= 0.f) return;
    UiDrawContext context{item.canvas->ScaleFactor(), &atlas};
    // One mesh serves all graphics, so its vertices are copied out before the next one is built.
    g->PopulateMesh(mesh, context);
    if (mesh.vertices.empty()) return;
    texture = mesh.texture;
    glm::mat4 m = g->transform()->LocalToWorldMatrix();
    for (const UiVertex& v : mesh.vertices) {
        glm::vec4 w = m * glm::vec4(v.position, 0.f, 1.f);
        // Flips y, as the painter counts from the top: on a screen 1080 high, y = 100 becomes 980.
        out.push_back({{w.x, screen.y - w.y}, v.uv, Multiply(v.color, tint, alpha)});
    }
}

}  // namespace engine
