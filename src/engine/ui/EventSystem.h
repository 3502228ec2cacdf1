#pragma once
// Turns pointer states into UI events. Each frame every pointer is cast against the UI (the
// topmost raycast-target graphic under it); enter and exit follow the object under the pointer,
// a press goes to the nearest object upward that takes it, a release over the same object clicks
// it, and a held pointer drags the object that took the drag. The mouse is pointer -1 and hovers
// all the time; a touch (its finger id) enters at the press and exits at the release.
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <vector>

namespace engine {

// One pointer's state this frame.
struct PointerInput {
    int pointerId = -1;
    bool isTouch = false;
    glm::vec2 position{0.f};  // screen pixels, origin bottom-left
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    // Released because the system took the touch away: no click.
    bool canceled = false;
};

class EventSystem {
public:
    static constexpr int MOUSE_POINTER_ID = -1;
    // Pixels a held pointer moves before it drags (for handlers that want a threshold).
    static constexpr float DRAG_THRESHOLD = 10.f;

    using Raycaster = std::function<GameObject*(glm::vec2 screenPoint)>;
    explicit EventSystem(Raycaster raycaster);

    // Handles one frame of pointer states. Pointers that are missing from the list have ended:
    // they are released without a click and leave what they were over.
    void Process(const std::vector<PointerInput>& pointers);

    // Whether the pointer is over a UI object (as of the last processed frame).
    bool IsOverGameObject(int pointerId) const;
    const PointerEventData* Pointer(int pointerId) const;

    // The current engine's event system (its UiSystem's), or nullptr.
    static EventSystem* Current();
    // Mouse pointer over the UI.
    static bool IsPointerOverGameObject();
    // A touch's finger (or -1 for the mouse) over the UI.
    static bool IsPointerOverGameObject(int pointerId);

private:
    struct PointerRecord {
        PointerEventData data;
        std::vector<WeakRef<GameObject>> hovered;  // object under the pointer and its ancestors
    };

    void ProcessPointer(PointerRecord& record, const PointerInput& input);
    void Press(PointerRecord& record, GameObject* hit);
    void Release(PointerRecord& record, GameObject* hit, bool allowClick);
    void Drag(PointerRecord& record);
    void HoverTo(PointerRecord& record, GameObject* target);

    Raycaster raycaster;
    // A record for an id, found or made (from a kept node when there is one), and one let go.
    PointerRecord& RecordFor(int pointerId, bool& isNew);
    std::map<int, PointerRecord>::iterator Forget(std::map<int, PointerRecord>::iterator it);

    std::map<int, PointerRecord> pointers;
    // Nodes of pointers gone, kept so that each new tap reuses one instead of allocating.
    static constexpr size_t RESERVED_POINTERS = 16;
    static constexpr size_t RESERVED_HOVERED = 16;
    std::vector<std::map<int, PointerRecord>::node_type> spareNodes;
    // Kept lists of HoverTo, so that moving over the UI allocates nothing; a nested call (from an
    // enter or exit handler) uses lists of its own.
    std::vector<GameObject*> hoverChain, hoverOld;
    int hoverDepth = 0;
};

}  // namespace engine
