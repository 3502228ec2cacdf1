/*
 * Works out the current frame from game time and writes its offset and scale to the renderer's
 * material.
 */
#include "ui/styles/UVAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RendererBase.h"

#include <cmath>

namespace Framework::UI {

void UVAnimation::Start() { renderer = gameObject()->GetComponent<engine::RendererBase>(); }

void UVAnimation::Evaluate(double t) {
    // Tile counts of 0 are a scene error; one tile keeps the whole sheet showing.
    int tilesX = uvTileX > 0 ? uvTileX : 1;
    int tilesY = uvTileY > 0 ? uvTileY : 1;
    auto frame = static_cast<long long>(std::floor(t * fps));
    // The double modulo keeps negative times in range: with 16 tiles, frame 18 gives 2 and frame
    // -1 gives 15.
    index = static_cast<int>(((frame % (tilesX * tilesY)) + tilesX * tilesY) % (tilesX * tilesY));
    size = {1.f / static_cast<float>(tilesX), 1.f / static_cast<float>(tilesY)};
    // Offsets count from the bottom, so the row is subtracted from the top: index 6 in a 4 by 4
    // sheet is column 2, row 1, at (0.5, 0.5).
    offset = {static_cast<float>(index % tilesX) * size.x, 1.f - size.y - static_cast<float>(index / tilesX) * size.y};
}

void UVAnimation::Update() {
    Evaluate(engine::Time::GameTime());
    if (!engine::IsAlive(renderer)) return;
    engine::Material* own = renderer->GetMaterial();
    own->SetTextureOffset("_MainTex", offset);
    own->SetTextureScale("_MainTex", size);
}

}  // namespace Framework::UI
