/*
 * Picks a sprite for the renderer on its own object.
 */
#include "ui/styles/RandomSpriteChooser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/styles/CosmeticRandom.h"

namespace Framework::UI {

void RandomSpriteChooser::LoadRandomSprite() {
    auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    // An empty list must stop here: Range(0, 0) returns 0, which would index past the end.
    if (!renderer || sprites.empty()) {
        engine::Log::Error("\"" + gameObject()->Name() + "\": RandomSpriteChooser needs a sprite renderer and sprites");
        return;
    }
    // With 3 sprites the index is 0, 1 or 2.
    renderer->sprite = sprites[CosmeticRandom::Range(0, static_cast<int>(sprites.size()))];
}

}  // namespace Framework::UI
