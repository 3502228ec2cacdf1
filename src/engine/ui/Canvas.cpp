/*
 * Fits root canvases to the screen and keeps an engine-wide list of enabled canvases, from which
 * the drawing order is built. Enabling adds a canvas to the list and lays out a root at once;
 * disabling or destroying removes it. FitToScreen stores the scale factor that ScaleFactor reports
 * later, and nested canvases take it from their root.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Canvases {
    std::vector<Canvas*> list;
};
std::vector<Canvas*>& EnabledCanvases(Engine& e) { return e.State<Canvases>().list; }
}  // namespace

void Canvas::Awake() { EnsureRectTransform(gameObject()); }

void Canvas::OnEnable() {
    auto& list = EnabledCanvases(OwnerEngine());
    // A canvas listed twice would also come out twice in the drawing order.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // Laid out at once, so positions read in Start are already on the screen.
    if (IsRootCanvas()) {
        FitToScreen({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
        RectTransform::LayoutChildren(transform());
    }
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(OwnerEngine()), this); }
// The list holds raw pointers, so a dying canvas must not stay in it; erasing one that OnDisable
// already removed does nothing.
void Canvas::OnDestroy() { std::erase(EnabledCanvases(OwnerEngine()), this); }

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
    // Keeps zero and negative sizes out of the divisions and logarithms below, and gives
    // FitToScreen a factor it can divide by.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1.f;
    if (expand) return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // With a 1080 × 1920 reference and a 2160 × 1920 screen the logarithms are 1 and 0; a match of
    // 0.5 gives 2^0.5, about 1.41, where expand would give 1.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ScaleFactor() const {
    if (IsRootCanvas()) return scaleFactor;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    Canvas* root = rt ? rt->RootCanvas() : nullptr;
    return root ? root->scaleFactor : scaleFactor;
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, and a disabled canvas above does not count, so a nested canvas becomes
    // a root when those above it are disabled.
    for (const Transform* t = transform()->Parent(); t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

void Canvas::FitToScreen(glm::vec2 screenSize) {
    scaleFactor = ScaleFactorFor(screenSize);
    RectTransform* rt = EnsureRectTransform(gameObject());
    // On a 540 × 1200 screen with factor 0.5 the rectangle is 1080 × 2400 units, and a centred
    // pivot puts the transform at pixel (270, 600).
    rt->SetDrivenSize(screenSize / scaleFactor);
    Transform* t = transform();
    glm::vec2 pivot = rt->Pivot();
    glm::vec3 position(screenSize * pivot, 0.f);
    glm::vec3 scale(scaleFactor);
    // Written only on change, so the transform's version stays put while nothing moves.
    if (t->Position() != position) t->SetPosition(position);
    if (t->LocalScale() != scale) t->SetLocalScale(scale);
    if (t->LocalRotation() != glm::quat(1, 0, 0, 0)) t->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() { return RootCanvasesInDrawOrder(Engine::Current()); }

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(Engine& e) {
    std::vector<Canvas*> roots;
    RootCanvasesInDrawOrder(e, roots);
    return roots;
}

void Canvas::RootCanvasesInDrawOrder(Engine& e, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : EnabledCanvases(e))
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    // Equal sorting orders fall back to the creation index, so the order in which canvases were
    // enabled does not show.
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject()->CreationIndex() < b->gameObject()->CreationIndex();
    };
    // An insertion sort: stable like std::stable_sort but without its heap buffer, and a screen
    // has only a handful of canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        // Larger entries shift up until c fits: orders 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
        Canvas* c = out[i];
        size_t j = i;
        for (; j > 0 && before(c, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

}  // namespace engine
