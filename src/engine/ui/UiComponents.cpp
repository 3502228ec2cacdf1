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

#include <limits>
#include <optional>

namespace engine {

namespace {

const char* const ARGUMENT_KINDS[] = {"a boolean", "an integer", "a number", "a text"};

// The constant `j` as the argument kind `index` of CallArgument, or a load error.
CallArgument ReadCallArgument(const nlohmann::json& j, size_t index, LoadContext& ctx, const std::string& p) {
    switch (index) {
    case 0:
        if (j.is_boolean()) return j.get<bool>();
        break;
    case 1:
        if (j.is_number_integer()) {
            double v = j.get<double>();
            if (v < std::numeric_limits<int>::lowest() || v > std::numeric_limits<int>::max())
                ctx.Fail(p, "integer out of range of its type");
            return static_cast<int>(j.get<int64_t>());
        }
        break;
    case 2:
        if (j.is_number()) return static_cast<float>(j.get<double>());
        break;
    default:
        if (j.is_string()) return j.get<std::string>();
        break;
    }
    ctx.Fail(p, std::string("the operation takes ") + ARGUMENT_KINDS[index] + ", got " + JsonTypeName(j));
}

}  // namespace

// A bound button call: {"target": {"ref": "Path", "component": "Type"}, "call": "Name", "args": [...]}
// ("method" is the older name of "call").
template <>
struct FieldCodec<PersistentCall> {
    static constexpr const char* NAME = "call";
    static void Read(PersistentCall& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (!j.is_object()) ctx.Fail(p, "expected {\"target\": {...}, \"call\": \"...\"}, got " + JsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "target" && it.key() != "call" && it.key() != "method" && it.key() != "args")
                ctx.Fail(p + "/" + it.key(), "unknown key in a call");
        if (j.contains("call") && j.contains("method")) ctx.Fail(p + "/method", "a call names its operation once");
        std::string opKey = j.contains("method") ? "method" : "call";
        if (!j.contains(opKey) || !j[opKey].is_string()) ctx.Fail(p + "/" + opKey, "expected the operation's name");
        if (!j.contains("target") || !j["target"].is_object() || !j["target"].contains("component"))
            ctx.Fail(p + "/target", "expected {\"ref\": ..., \"component\": ...}");
        std::optional<nlohmann::json> arg;
        if (j.contains("args")) {
            const nlohmann::json& args = j["args"];
            if (!args.is_array()) ctx.Fail(p + "/args", "expected an array, got " + JsonTypeName(args));
            if (args.size() > 1) ctx.Fail(p + "/args/1", "an operation takes at most one argument");
            if (args.size() == 1) arg = args[0];
        }
        out.method = j[opKey].get<std::string>();
        out.argument.reset();
        FieldCodec<Component*>::Read(out.target, j["target"], ctx, p + "/target");
        // Checked once the target is resolved (deferred resolutions run in order).
        PersistentCall* call = &out;
        ctx.Defer([call, &ctx, p, opKey, arg] {
            const TypeInfo* info = call->target ? call->target->GetTypeInfo() : nullptr;
            if (!arg) {
                if (!info || !info->FindMethod(call->method)) {
                    bool takesOne = info && info->FindArgMethod(call->method);
                    ctx.Fail(p + "/" + opKey, "the target has no operation \"" + call->method + "\"" +
                                                  (takesOne ? " without an argument" : ""));
                }
                return;
            }
            const ArgMethod* method = info ? info->FindArgMethod(call->method) : nullptr;
            if (!method) ctx.Fail(p + "/" + opKey, "the target has no operation \"" + call->method + "\" of one argument");
            call->argument = ReadCallArgument(*arg, method->argIndex, ctx, p + "/args/0");
        });
    }
    static void Copy(const PersistentCall& s, PersistentCall& d, const CloneContext& clone) {
        FieldCodec<Component*>::Copy(s.target, d.target, clone);
        d.method = s.method;
        d.argument = s.argument;
    }
};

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
    r.Register<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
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
    r.Register<Button>("Button").Base<Selectable>().Field("onClick", &Button::persistentCalls).Method("Press", &Button::Press);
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
