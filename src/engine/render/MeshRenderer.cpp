/*
 * Places the shared mesh's bounds in the world afresh on each call.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

Bounds MeshRenderer::GetBounds() const { return GetMesh().GetBounds().Transformed(WorldMatrix()); }

}  // namespace engine
