#include "ui/styles/RandomTextureChooser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "ui/styles/CosmeticRandom.h"

namespace Framework::UI {

void RandomTextureChooser::Start() {
    auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer || textures.empty()) {
        engine::Log::Error("\"" + gameObject()->Name() + "\": RandomTextureChooser needs a mesh renderer and textures");
        return;
    }
    // The own instance: other renderers of the shared material keep their texture.
    renderer->GetMaterial()->mainTexture = textures[CosmeticRandom::Range(0, static_cast<int>(textures.size()))];
}

}  // namespace Framework::UI
