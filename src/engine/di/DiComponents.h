#pragma once

namespace engine::di {

// Registers the container facility's components (the composition root base).
void RegisterDiComponents();

}  // namespace engine::di
