/*
 * Binds the UI component types to the names used in scene data, so that their members can be
 * reached by string. Each chain registers one type under a name and then ties field names to
 * pointers to members, some with a pair of numbers as the field's range. Image and Text build on
 * Graphic, Button and Slider on Selectable, so shared fields are listed once, with the base. It
 * all goes into the registry that ComponentRegistry::Get returns.
 */
#include "engine/ui/UiComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"


namespace engine {

// The strings are what scenes are matched against, while the member pointers are checked by the
// compiler. Renaming a member only needs an edit here; changing a string cuts off the scenes that
// still use the old one.
void RegisterUiComponents() {
    auto& r = ComponentRegistry::Get();
    r.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
    r.Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, 0, 1)
        .Field("expand", &Canvas::expand);
    r.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha, 0, 1)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // A field added here needs no second entry under Image or Text, which take it through Base.
    r.Register<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    // The lower end of pixelsPerUnitMultiplier is 0.01, not 0, which keeps zero outside its range.
    r.Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin, 0, 3)
        .Field("fillAmount", &Image::fillAmount, 0, 1)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillCenter", &Image::fillCenter)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier, 0.01, 1000)
        .Field("border", &Image::border);
    // A lineSpacing of 0 is in range. TextLayout::Build multiplies its line height by the setting
    // of that name and skips truncation when the result is 0.
    r.Register<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize, 1, 1000)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing, 0, 10)
        .Field("effect", &Text::effect)
        .Field("effectColor", &Text::effectColor)
        .Field("effectDistance", &Text::effectDistance);
    r.Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("colorMultiplier", &Selectable::colorMultiplier, 1, 5)
        .Field("fadeDuration", &Selectable::fadeDuration, 0, 10);
    // The key onClick is bound to the member persistentCalls, so a search for the scene name won't
    // find the field in Button.
    r.Register<Button>("Button").Base<Selectable>().Field("onClick", &Button::persistentCalls).Method("Press", &Button::Press);
    // No range is given for value, since its limits are themselves fields and can differ from
    // slider to slider.
    r.Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value);
}

}  // namespace engine
