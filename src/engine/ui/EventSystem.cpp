/*
 * Turns a frame's pointer inputs into enter, exit, down, up, click and drag calls on scene
 * objects. Process keeps a PointerRecord per pointer id between frames, updates its position and
 * delta, and hands it to ProcessPointer, which asks the raycaster for the object hit and runs the
 * press, release, hover and drag steps. Press, click and drag go to the nearest object upward with
 * a fitting handler, while hover covers the whole chain of ancestors. Handlers may destroy or
 * disable others, so they are held through weak references and checked again before being called.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Active and enabled components of `go` that implement handler I.
template <typename I>
std::vector<std::pair<WeakRef<Component>, I*>> HandlersOn(GameObject* go) {
    std::vector<std::pair<WeakRef<Component>, I*>> out;
    if (!IsAlive(go)) return out;
    for (const auto& c : go->Components())
        if (auto* h = dynamic_cast<I*>(c.get()); h && c->IsActiveAndEnabled()) out.emplace_back(c.get(), h);
    return out;
}

// Calls `call` on every handler I of `go`; true when there was one.
template <typename I, typename Call>
bool Execute(GameObject* go, Call call) {
    // The list is taken before the first call, so a handler component added meanwhile waits for
    // the next event. The result tells whether there were handlers at the start, even if an
    // earlier one disabled the rest.
    auto handlers = HandlersOn<I>(go);
    for (auto& [ref, handler] : handlers) {
        // An earlier handler may have destroyed or disabled this one.
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) call(*handler);
    }
    return !handlers.empty();
}

// The nearest object from `go` upward with a handler I.
template <typename I>
GameObject* HandlerObject(GameObject* go) {
    // An object whose handlers are all disabled is passed over, and the search goes on to its
    // parent.
    for (Transform* t = IsAlive(go) ? go->transform() : nullptr; t; t = t->Parent())
        if (!HandlersOn<I>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

// `leaf` and its ancestors, innermost first, into `chain`.
void Chain(GameObject* leaf, std::vector<GameObject*>& chain) {
    chain.clear();
    for (Transform* t = IsAlive(leaf) ? leaf->transform() : nullptr; t; t = t->Parent()) chain.push_back(t->gameObject());
}

}  // namespace

EventSystem::EventSystem(Raycaster raycaster) : raycaster(std::move(raycaster)) {
    // Nodes made up front, so that even the first taps take a kept one.
    spareNodes.reserve(RESERVED_POINTERS);
    for (size_t i = 0; i < RESERVED_POINTERS; ++i) {
        // Extracting the node at once frees key -1 for the next turn and leaves the map empty,
        // while the node keeps its memory.
        auto node = pointers.extract(pointers.try_emplace(-1).first);
        node.mapped().hovered.reserve(RESERVED_HOVERED);
        spareNodes.push_back(std::move(node));
    }
    // Taps in play meet no UI; the first to land on a panel's button must find room as well.
    hoverChain.reserve(RESERVED_HOVERED);
    hoverOld.reserve(RESERVED_HOVERED);
}

EventSystem* EventSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    UiSystem* ui = e ? e->FindSystem<UiSystem>() : nullptr;
    return ui ? &ui->Events() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() { return IsPointerOverGameObject(MOUSE_POINTER_ID); }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    EventSystem* es = Current();
    return es && es->IsOverGameObject(pointerId);
}

bool EventSystem::IsOverGameObject(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.data.pointerEnter.Get() != nullptr;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second.data;
}

void EventSystem::Process(const std::vector<PointerInput>& inputs) {
    // Pointers gone without a release (a lost touch): end them quietly.
    // A frame has a pointer or two: a scan of the inputs beats building a set on the heap.
    auto present = [&inputs](int id) {
        return std::any_of(inputs.begin(), inputs.end(), [id](const PointerInput& in) { return in.pointerId == id; });
    };
    for (auto it = pointers.begin(); it != pointers.end();) {
        if (present(it->first)) {
            ++it;
            continue;
        }
        // The order matters: the up call, without a click, then the exits, and last the recycling
        // of the record they use.
        Release(it->second, nullptr, false);
        HoverTo(it->second, nullptr);
        it = Forget(it);
    }
    for (const PointerInput& in : inputs) {
        bool isNew = false;
        PointerRecord& record = RecordFor(in.pointerId, isNew);
        record.data.pointerId = in.pointerId;
        record.data.isTouch = in.isTouch;
        // A new pointer has no earlier position, so its delta is zero instead of a jump from the
        // default one. Computed before the position is overwritten below.
        record.data.delta = isNew ? glm::vec2(0.f) : in.position - record.data.position;
        record.data.position = in.position;
        ProcessPointer(record, in);
        // A touch ends with its release, whereas the mouse record stays, keeping its hover and the
        // position for the next delta.
        if (in.isTouch && in.releasedThisFrame) {
            auto it = pointers.find(in.pointerId);
            if (it != pointers.end()) Forget(it);
        }
    }
}

EventSystem::PointerRecord& EventSystem::RecordFor(int pointerId, bool& isNew) {
    auto it = pointers.find(pointerId);
    isNew = it == pointers.end();
    if (!isNew) return it->second;
    // With no spare left the map allocates a node; Forget later adds it to the spares, so the
    // store grows to the largest number in use.
    if (spareNodes.empty()) return pointers[pointerId];
    auto node = std::move(spareNodes.back());
    spareNodes.pop_back();
    // The key can be changed only while the node is outside the map. The data is reset so that
    // nothing of the previous pointer shows through.
    node.key() = pointerId;
    node.mapped().data = PointerEventData{};
    node.mapped().hovered.clear();  // keeps its room
    return pointers.insert(std::move(node)).position->second;
}

std::map<int, EventSystem::PointerRecord>::iterator EventSystem::Forget(std::map<int, PointerRecord>::iterator it) {
    // Taken first, because extracting the node would leave no valid way to step on from it in the
    // map.
    auto next = std::next(it);
    spareNodes.push_back(pointers.extract(it));
    return next;
}

void EventSystem::ProcessPointer(PointerRecord& record, const PointerInput& in) {
    GameObject* hit = raycaster ? raycaster(in.position) : nullptr;
    if (in.isTouch) {
        // A finger is over something only while it touches.
        if (in.pressedThisFrame) {
            // Enter comes before down, and on release exit comes after up and click. A tap that
            // starts and ends within one frame runs both blocks and still clicks.
            HoverTo(record, hit);
            Press(record, hit);
        }
        if (in.releasedThisFrame) {
            Release(record, hit, !in.canceled);
            HoverTo(record, nullptr);
            return;
        }
        if (!in.pressedThisFrame) HoverTo(record, hit);
        Drag(record);
        return;
    }
    // The mouse hovers without being pressed, so its hover is updated on each pass, after press
    // and release. Following a release, Drag returns at once because pressed is already false.
    if (in.pressedThisFrame) Press(record, hit);
    if (in.releasedThisFrame) Release(record, hit, !in.canceled);
    HoverTo(record, hit);
    Drag(record);
}

void EventSystem::Press(PointerRecord& record, GameObject* hit) {
    PointerEventData& d = record.data;
    d.pressed = true;
    d.dragging = false;
    d.eligibleForClick = true;
    d.pressPosition = d.position;
    d.rawPointerPress = hit;
    // An object with a down handler takes the press ahead of one that has only a click handler.
    // Since Release compares the click object with this one, a child with its own down handler
    // inside a button keeps the button from being clicked.
    GameObject* pressTarget = HandlerObject<IPointerDownHandler>(hit);
    if (pressTarget)
        Execute<IPointerDownHandler>(pressTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else
        pressTarget = HandlerObject<IPointerClickHandler>(hit);
    d.pointerPress = pressTarget;
    d.pointerDrag = HandlerObject<IDragHandler>(hit);
}

void EventSystem::Release(PointerRecord& record, GameObject* hit, bool allowClick) {
    PointerEventData& d = record.data;
    // A release without a press, or a second one, does nothing.
    if (!d.pressed) return;
    GameObject* pressed = d.pointerPress.Get();
    if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the release over the object that took the press.
    if (allowClick && pressed && d.eligibleForClick && HandlerObject<IPointerClickHandler>(hit) == pressed)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // Cleared after the up and click calls, so those handlers can still read the press data.
    d.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
}

void EventSystem::Drag(PointerRecord& record) {
    PointerEventData& d = record.data;
    GameObject* dragTarget = d.pointerDrag.Get();
    if (!d.pressed || !dragTarget || d.delta == glm::vec2(0.f)) return;
    if (!d.dragging) {
        bool threshold = false;
        // One handler that wants the threshold makes the whole object wait for it.
        for (auto& [ref, h] : HandlersOn<IDragHandler>(dragTarget)) threshold = threshold || h->UsesDragThreshold();
        glm::vec2 moved = d.position - d.pressPosition;
        // Compares squares to avoid a root. If the threshold were 10, a move of (6, 8) would give
        // 100, which is not below 100, and the drag would start.
        if (threshold && moved.x * moved.x + moved.y * moved.y < DRAG_THRESHOLD * DRAG_THRESHOLD) return;
        d.dragging = true;
        // Dragging something else than what was pressed cancels the press.
        GameObject* pressed = d.pointerPress.Get();
        if (pressed && pressed != dragTarget) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            // Also keeps Release from sending a second up call to the same object.
            d.pointerPress = nullptr;
        }
    }
    Execute<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::HoverTo(PointerRecord& record, GameObject* target) {
    PointerEventData& d = record.data;
    // An unchanged target ends here, so a change of its parents goes unnoticed until the pointer
    // moves to another object.
    if (IsAlive(target) && d.pointerEnter.Get() == target && !record.hovered.empty()) return;
    std::vector<GameObject*> ownChain, ownOld;
    // A handler called below may lead back into HoverTo. The outermost call uses the shared lists,
    // which keep their room, and a nested one uses its own, so it cannot clear those still being
    // walked.
    std::vector<GameObject*>& chain = hoverDepth == 0 ? hoverChain : ownChain;
    std::vector<GameObject*>& old = hoverDepth == 0 ? hoverOld : ownOld;
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(hoverDepth);
    Chain(target, chain);
    old.clear();
    for (auto& ref : record.hovered)
        if (GameObject* go = ref.Get()) old.push_back(go);
    auto contains = [](const std::vector<GameObject*>& list, GameObject* go) {
        return std::find(list.begin(), list.end(), go) != list.end();
    };
    // The record takes the new state before any handler runs, so a handler that asks, or a nested
    // call, sees the new target.
    record.hovered.clear();
    for (GameObject* go : chain) record.hovered.emplace_back(go);
    d.pointerEnter = target;
    // Leaving first, from the innermost object outward; then entering the same way.
    for (GameObject* go : old)
        if (!contains(chain, go)) Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    // Shared ancestors hear nothing: moving from A to B, both children of P, calls exit on A and
    // enter on B, but neither on P.
    for (GameObject* go : chain)
        if (!contains(old, go)) Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

}  // namespace engine
