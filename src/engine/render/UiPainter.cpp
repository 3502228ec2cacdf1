/*
 * Forwards whole triangles to the target; an empty or null vertex list never reaches it.
 */
#include "engine/render/UiPainter.h"

namespace engine {

void UiPainter::DrawTriangles(const Texture* texture, const UiVertex* vertices, size_t count) {
    count -= count % 3;
    if (count == 0 || !vertices) return;
    target.DrawUiTriangles(texture, vertices, count);
}

}  // namespace engine
