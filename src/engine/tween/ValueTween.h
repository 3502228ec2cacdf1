/*
 * Moves one value from a start read through a getter to a fixed end, writing each step through a
 * setter. Begin has to run before Apply, because it stores the start that Apply blends from. The
 * value type selects the Lerp and Snap overloads, so a further type needs one of each.
 */
#pragma once
// A tween of one value reached through a getter and a setter (float, glm::vec2, glm::vec3, Color).
#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstddef>
#include <functional>

namespace engine {

namespace tween_detail {
// Progress is not clamped, so an overshooting ease passes the end: from 10 to 20 at 1.1 gives 21.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * t; }
inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
inline Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
inline float Snap(float v) { return std::round(v); }
inline glm::vec2 Snap(const glm::vec2& v) { return {std::round(v.x), std::round(v.y)}; }
inline glm::vec3 Snap(const glm::vec3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
// Colour channels live in 0..1, where whole units mean nothing.
inline Color Snap(const Color& c) { return c; }
}  // namespace tween_detail

template <typename V>
class ValueTween : public Tween {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(const V&)>;

    ValueTween(Getter getter, Setter setter, const V& endValue, float duration)
        : Tween(duration), getter(std::move(getter)), setter(std::move(setter)), endValue(endValue) {
        // Checked inside the constructor body, where the class is complete and sizeof is allowed.
        static_assert(sizeof(ValueTween) <= TweenBlocks::BLOCK_SIZE, "a tween must fit in a kept block");
        static_assert(alignof(ValueTween) <= alignof(std::max_align_t));
    }

    const V& StartValue() const { return startValue; }
    const V& EndValue() const { return endValue; }

protected:
    void Begin() override { startValue = getter(); }
    void Apply(float progress) override {
        // Blends from the stored start, not the current value, so snapped steps do not accumulate
        // rounding.
        V v = tween_detail::Lerp(startValue, endValue, progress);
        setter(IsSnapping() ? tween_detail::Snap(v) : v);
    }

private:
    Getter getter;
    Setter setter;
    V startValue{};
    V endValue;
};

}  // namespace engine
