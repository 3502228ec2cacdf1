#pragma once
// A full-screen image that flashes on each blast and fades out over real time.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class Image;
}

class ScreenFlash : public engine::Component {
public:
    engine::Image* image = nullptr;
    float peakAlpha = 0.35f;
    float duration = 0.18f;  // seconds of real time

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void Flash();
    float Alpha() const;

private:
    void OnBlast(glm::vec3);
    void Show(float alpha);
    float remaining = 0.f;
    bool subscribed = false;
};
