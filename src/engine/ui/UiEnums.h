#pragma once
// Enumerations of the UI components. Scene files spell them by name ("MiddleCenter", "Filled");
// an integer in declaration order still works.
#include "engine/render/NamedEnumCodec.h"

#include <array>

namespace engine {

// Where a text block sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// Whether lines longer than the rectangle break onto the next line.
enum class HorizontalWrapMode { Wrap, Overflow };
// Whether lines below the rectangle are dropped.
enum class VerticalWrapMode { Truncate, Overflow };
// Copies of the glyphs drawn behind a text.
enum class TextEffect { None, Shadow, Outline };

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

enum class SelectableTransition { None, ColorTint };
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array NAMES{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};
template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr std::array NAMES{"Wrap", "Overflow"};
};
template <>
struct EnumNames<VerticalWrapMode> {
    static constexpr std::array NAMES{"Truncate", "Overflow"};
};
template <>
struct EnumNames<TextEffect> {
    static constexpr std::array NAMES{"None", "Shadow", "Outline"};
};
template <>
struct EnumNames<ImageType> {
    static constexpr std::array NAMES{"Simple", "Sliced", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array NAMES{"Horizontal", "Vertical", "Radial360"};
};
template <>
struct EnumNames<SelectableTransition> {
    static constexpr std::array NAMES{"None", "ColorTint"};
};
template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array NAMES{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

template <>
struct FieldCodec<TextAnchor> : NamedEnumCodec<TextAnchor> {};
template <>
struct FieldCodec<HorizontalWrapMode> : NamedEnumCodec<HorizontalWrapMode> {};
template <>
struct FieldCodec<VerticalWrapMode> : NamedEnumCodec<VerticalWrapMode> {};
template <>
struct FieldCodec<TextEffect> : NamedEnumCodec<TextEffect> {};
template <>
struct FieldCodec<ImageType> : NamedEnumCodec<ImageType> {};
template <>
struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod> {};
template <>
struct FieldCodec<SelectableTransition> : NamedEnumCodec<SelectableTransition> {};
template <>
struct FieldCodec<SliderDirection> : NamedEnumCodec<SliderDirection> {};

}  // namespace engine
