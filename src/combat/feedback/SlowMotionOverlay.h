#pragma once
// Shows slow motion on screen: a tinted vignette image whose strength follows how far the time
// scale is below 1; hidden while time runs at its normal pace.
#include "engine/core/Component.h"

namespace engine {
class Image;
}

class SlowMotionOverlay : public engine::Component {
public:
    engine::Image* image = nullptr;
    float maxAlpha = 0.6f;

    void Start() override;
    void LateUpdate() override;
    bool Showing() const;

private:
    void Show(float alpha);
};
