/*
 * Passes the fraction on unchanged as the image's fill amount.
 */
#include "ui/FillingImageView.h"

#include "engine/ui/Image.h"

namespace Framework::UI {

void FillingImageView::SetNormalizedValue(float value) {
    if (engine::IsAlive(_image)) _image->SetFillAmount(value);
}

}  // namespace Framework::UI
