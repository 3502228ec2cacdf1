/*
 * Sets an image's sprite by index, looking the image up on each call.
 */
#include "ui/styles/SpriteChooser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

#include <fmt/format.h>

namespace Framework::UI {

void SpriteChooser::LoadSprite(int _spriteNumber) {
    auto* image = gameObject()->GetComponent<engine::Image>();
    // With 3 sprites, 0 to 2 pass; -1 and 3 are logged and the image keeps its sprite.
    if (!image || _spriteNumber < 0 || _spriteNumber >= static_cast<int>(sprites.size())) {
        engine::Log::Error(fmt::format("\"{}\": SpriteChooser has no image or no sprite {} (it holds {})",
                                       gameObject()->Name(), _spriteNumber, sprites.size()));
        return;
    }
    image->SetSprite(sprites[_spriteNumber]);
}

}  // namespace Framework::UI
