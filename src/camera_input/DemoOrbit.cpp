/*
 * Places its object on a circle in the x-y plane from the accumulated game time, computing the
 * position anew from the centre so that errors do not add up.
 */
#include "camera_input/DemoOrbit.h"

#include "camera_input/Camera2DFollow.h"
#include "engine/core/Elementary.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Framework::CameraInput {

void DemoOrbit::Start() {
    centre = transform()->Position();
    // SetTarget measures its offset now, with the object still at the centre.
    if (engine::IsAlive(follow)) follow->SetTarget(gameObject());
}

void DemoOrbit::Update() {
    elapsed += engine::Time::DeltaTime();
    // With a period of 6, 1.5 s is a quarter turn, straight above the centre. A period of 0 or
    // less leaves the object at the circle's rightmost point.
    double angle = period > 0 ? 2 * M_PI * elapsed / period : 0;
    transform()->SetPosition(centre + glm::vec3(static_cast<float>(engine::math::Cos(angle)) * radius,
                                                static_cast<float>(engine::math::Sin(angle)) * radius, 0.f));
}

}  // namespace Framework::CameraInput
