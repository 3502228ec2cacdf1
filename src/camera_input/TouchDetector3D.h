#pragma once
// Passes a touch on 3D colliders to the ITouchListiner components of the objects along the
// touch ray (all of them, or only the nearest): once per press, on the first frame of the press
// off the UI; a press on exactly the point of the last notified press is ignored.
#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Framework::CameraInput {

class TouchDetector3D : public engine::Component {
public:
    static constexpr float MAX_DISTANCE = 1000.f;

    bool hitAllMode = true;
    bool hitFirstMode = false;
    bool hitDeeperMode = false;  // read by nothing
    uint32_t collisionLayerMask = 0xFFFFFFFFu;
    bool isClick = false;
    glm::vec2 mousePos{0.f};
    glm::vec2 lastMousePos{0.f};

    void Update() override;

private:
    void Notify(const engine::RaycastHit& hit);
    std::vector<engine::RaycastHit> hits;  // kept, so a press makes no allocation once warm
};

}  // namespace Framework::CameraInput
