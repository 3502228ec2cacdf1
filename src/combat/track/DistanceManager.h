#pragma once
// The progress bar: how much of the x distance between the player and the finish is covered.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class DistanceManager : public engine::Component {
public:
    static constexpr const char* FINISH_TAG = "Finish";

    engine::Image* InnerImage = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* finish = nullptr;
    float distance = 0.f;

    void Update() override;
    void UpdateFinishLineDistance();
    void FillFinishLine();
    // The fill the bar shows for the player's current place.
    float CurrentFill() const;
};
