#pragma once
#include "ui/BaseFloatValueView.h"

namespace engine {
class Image;
}

namespace Framework::UI {

// Shows a fraction as the fill amount of an image.
class FillingImageView : public BaseFloatValueView {
public:
    engine::Image* _image = nullptr;

    void SetNormalizedValue(float value) override;
};

}  // namespace Framework::UI
