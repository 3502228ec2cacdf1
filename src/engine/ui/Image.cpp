#include "engine/ui/Image.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
constexpr float PI = 3.14159265358979f;

// uv of a point given as a fraction (0..1) of the sprite, measured from its bottom-left corner;
// texture rows are stored top first.
glm::vec2 Uv(glm::vec2 fraction) { return {fraction.x, 1.f - fraction.y}; }

// Adds the part of quad [min, max] inside [clipMin, clipMax], with the uv cut to match.
void AddClippedQuad(UiMesh& mesh, glm::vec2 min, glm::vec2 max, glm::vec2 fMin, glm::vec2 fMax, UiRect clip,
                    const Color& c) {
    glm::vec2 lo = glm::max(min, clip.Min()), hi = glm::min(max, clip.Max());
    if (lo.x >= hi.x || lo.y >= hi.y) return;
    glm::vec2 size = max - min;
    auto fractionAt = [&](glm::vec2 p) {
        glm::vec2 t((size.x > 0 ? (p.x - min.x) / size.x : 0.f), (size.y > 0 ? (p.y - min.y) / size.y : 0.f));
        return fMin + (fMax - fMin) * t;
    };
    mesh.AddQuad(lo, hi, Uv(fractionAt(lo)), Uv(fractionAt(hi)), c);
}

// Point on the square [-1, 1]² seen from its centre at angle `a` (radians).
glm::vec2 SquarePoint(float a) {
    glm::vec2 d(std::cos(a), std::sin(a));
    return d / std::max(std::abs(d.x), std::abs(d.y));
}
}  // namespace

void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.f, 1.f); }

glm::vec4 Image::EffectiveBorder() const {
    if (border != glm::vec4(0.f)) return border;
    return sprite ? UiSprites::BorderOf(sprite) : glm::vec4(0.f);
}

UiRect Image::DrawRect(UiRect rect) const {
    if (!preserveAspect || !sprite || sprite->Width() <= 0 || sprite->Height() <= 0 || rect.height <= 0) return rect;
    float spriteAspect = static_cast<float>(sprite->Width()) / sprite->Height();
    float rectAspect = rect.width / rect.height;
    glm::vec2 size = rect.Size();
    if (spriteAspect > rectAspect)
        size.y = rect.width / spriteAspect;
    else
        size.x = rect.height * spriteAspect;
    glm::vec2 min = rect.Center() - size * 0.5f;
    return {min.x, min.y, size.x, size.y};
}

void Image::PopulateMesh(UiMesh& mesh, const UiDrawContext&) {
    mesh.Clear();
    mesh.texture = sprite;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UiRect rect = rt->Rect();
    if (rect.width <= 0 || rect.height <= 0) return;
    Color c = GetColor();
    switch (type) {
        case ImageType::Simple:
            AddSliced(mesh, DrawRect(rect), c, false, {});
            return;
        case ImageType::Sliced:
            AddSliced(mesh, rect, c, false, {});
            return;
        case ImageType::Filled:
            if (fillAmount <= 0.f) return;
            if (fillMethod == FillMethod::Radial360) return AddRadial(mesh, DrawRect(rect), c);
            UiRect drawRect = DrawRect(rect);
            AddSliced(mesh, drawRect, c, true, FillClipRect(drawRect));
            return;
    }
}

UiRect Image::FillClipRect(UiRect rect) const {
    UiRect clip = rect;
    if (fillMethod == FillMethod::Horizontal) {
        clip.width = rect.width * fillAmount;
        if (fillOrigin == 1) clip.x = rect.x + rect.width - clip.width;
    } else {
        clip.height = rect.height * fillAmount;
        if (fillOrigin == 1) clip.y = rect.y + rect.height - clip.height;
    }
    return clip;
}

void Image::AddSliced(UiMesh& mesh, UiRect rect, const Color& c, bool clip, UiRect clipRect) const {
    if (!clip) clipRect = rect;
    glm::vec4 b = (type == ImageType::Simple || !sprite) ? glm::vec4(0.f) : EffectiveBorder();
    if (b == glm::vec4(0.f)) return AddClippedQuad(mesh, rect.Min(), rect.Max(), {0, 0}, {1, 1}, clipRect, c);
    glm::vec2 texSize(std::max(sprite->Width(), 1), std::max(sprite->Height(), 1));
    float unitsPerPixel = 1.f / std::max(pixelsPerUnitMultiplier, 1e-4f);
    glm::vec2 lo(b.x * unitsPerPixel, b.y * unitsPerPixel), hi(b.z * unitsPerPixel, b.w * unitsPerPixel);
    // Borders wider than the rectangle shrink together, as corners of a small panel.
    for (int axis = 0; axis < 2; ++axis) {
        float total = lo[axis] + hi[axis], room = rect.Size()[axis];
        if (total > room && total > 0) {
            lo[axis] *= room / total;
            hi[axis] *= room / total;
        }
    }
    float xs[4] = {rect.x, rect.x + lo.x, rect.x + rect.width - hi.x, rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + lo.y, rect.y + rect.height - hi.y, rect.y + rect.height};
    float fx[4] = {0.f, b.x / texSize.x, 1.f - b.z / texSize.x, 1.f};
    float fy[4] = {0.f, b.y / texSize.y, 1.f - b.w / texSize.y, 1.f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            AddClippedQuad(mesh, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {fx[i], fy[j]}, {fx[i + 1], fy[j + 1]},
                           clipRect, c);
        }
}

void Image::AddRadial(UiMesh& mesh, UiRect rect, const Color& c) const {
    // Worked out on the square [-1, 1]² and stretched onto the rectangle, so an eighth of the
    // fill always reaches a corner whatever the proportions.
    static constexpr float START[4] = {-PI / 2, 0.f, PI / 2, PI};
    float start = START[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.f : 1.f;
    float sweep = fillAmount * 2 * PI;
    // The start, the corners passed and the end: on the stack, as a countdown's ring is drawn every frame.
    float steps[6] = {0.f};
    size_t count = 1;
    for (int k = 0; k < 4; ++k) {
        float rel = std::fmod((PI / 4 + k * PI / 2 - start) * dir + 4 * PI, 2 * PI);
        if (rel > 0.f && rel < sweep) steps[count++] = rel;
    }
    // At most four to order; GCC's std::sort here trips its array-bounds check in release builds.
    for (size_t i = 2; i < count; ++i)
        for (size_t j = i; j > 1 && steps[j - 1] > steps[j]; --j) std::swap(steps[j - 1], steps[j]);
    steps[count++] = sweep;
    glm::vec2 center = rect.Center(), half = rect.Size() * 0.5f;
    auto vertex = [&](glm::vec2 p) {
        return UiVertex{center + p * half, Uv((p + glm::vec2(1.f)) * 0.5f), c};
    };
    UiVertex mid = vertex({0.f, 0.f});
    for (size_t i = 0; i + 1 < count; ++i) {
        UiVertex a = vertex(SquarePoint(start + dir * steps[i]));
        UiVertex b = vertex(SquarePoint(start + dir * steps[i + 1]));
        mesh.AddTriangle(mid, a, b);
    }
}

}  // namespace engine
