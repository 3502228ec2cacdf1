#pragma once
// Tweens of UI elements: canvas-group alpha, image colour and alpha, anchored position. They work
// on any element with the members the UI classes offer (CanvasGroup: Alpha/SetAlpha, Image:
// GetColor/SetColor, RectTransform: AnchoredPosition/SetAnchoredPosition), so the tween package
// does not depend on the UI module. Reached as Tweens::Fade, Tweens::Color and Tweens::AnchorPos.
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

#include <glm/vec2.hpp>

#include <concepts>
#include <memory>
#include <type_traits>

namespace engine {

template <typename G>
concept AlphaTweenTarget = requires(G& g, float a) {
    { g.Alpha() } -> std::convertible_to<float>;
    g.SetAlpha(a);
};

template <typename I>
concept ColorTweenTarget = requires(I& i, const engine::Color& c) {
    { i.GetColor() } -> std::convertible_to<engine::Color>;
    i.SetColor(c);
};

template <typename R>
concept AnchoredTweenTarget = requires(R& r, const glm::vec2& p) {
    { r.AnchoredPosition() } -> std::convertible_to<glm::vec2>;
    r.SetAnchoredPosition(p);
};

class UiTweens {
public:
    // Alpha of a canvas group.
    template <AlphaTweenTarget G>
    static Tween& Fade(G* group, float to, float duration) {
        return Bind(group, MakeTween<float>([group] { return static_cast<float>(group->Alpha()); },
                                            [group](const float& a) { group->SetAlpha(a); }, to, duration));
    }

    // Alpha of an image's colour; its red, green and blue stay as they are at every step.
    template <ColorTweenTarget I>
        requires(!AlphaTweenTarget<I>)
    static Tween& Fade(I* image, float to, float duration) {
        return Bind(image, MakeTween<float>([image] { return engine::Color(image->GetColor()).a; },
                                            [image](const float& a) {
                                                engine::Color c = image->GetColor();
                                                c.a = a;
                                                image->SetColor(c);
                                            },
                                            to, duration));
    }

    // Whole colour of an image.
    template <ColorTweenTarget I>
    static Tween& Color(I* image, const engine::Color& to, float duration) {
        return Bind(image, MakeTween<engine::Color>([image] { return engine::Color(image->GetColor()); },
                                                    [image](const engine::Color& c) { image->SetColor(c); }, to,
                                                    duration));
    }

    // Anchored position of a UI rectangle.
    template <AnchoredTweenTarget R>
    static Tween& AnchorPos(R* rect, const glm::vec2& to, float duration) {
        return Bind(rect, MakeTween<glm::vec2>([rect] { return glm::vec2(rect->AnchoredPosition()); },
                                               [rect](const glm::vec2& p) { rect->SetAnchoredPosition(p); }, to,
                                               duration));
    }

private:
    template <typename V>
    static Tween& MakeTween(std::function<V()> getter, std::function<void(const V&)> setter, const V& to,
                            float duration) {
        return TweenSystem::Get().Add(std::make_unique<ValueTween<V>>(std::move(getter), std::move(setter), to, duration));
    }

    // The element is the tween's target; a missing or destroyed one ends the tween quietly.
    template <typename T>
    static Tween& Bind(T* element, Tween& tween) {
        if (!element) Log::Warning("tween of a missing UI element ignored");
        if constexpr (std::is_base_of_v<Object, T>) {
            tween.BindOwner(element);
        } else if (!element) {
            tween.BindOwner(nullptr);
        }
        tween.SetTarget(static_cast<const T*>(element));
        return tween;
    }
};

}  // namespace engine
