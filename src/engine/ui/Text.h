#pragma once
// A text label in DejaVu Sans: UTF-8 text (Cyrillic included), a size in canvas units, colour,
// alignment in its rectangle, wrapping and truncation, and a shadow or an outline drawn behind
// the glyphs in the effect colour.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiEnums.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Font;

class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text; }
    // Copied into the kept text, whose room only grows: a label changed in play (a count, a
    // level number) takes nothing from the heap once it has held as long a text.
    void SetText(std::string_view value) { text.assign(value); }

    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.f;
    TextEffect effect = TextEffect::None;
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    // Offset of the shadow, or the thickness of the outline, in canvas units.
    glm::vec2 effectDistance{2.f, -2.f};

    // The text laid out in its current rectangle; empty when the font cannot be read.
    const TextLayoutResult& Layout();
    // Width of the longest line and height of all lines with no wrapping and no truncation.
    glm::vec2 PreferredSize();

    void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) override;

private:
    friend void RegisterUiComponents();

    struct LayoutKey {
        std::string text;
        TextSettings settings;
        UiRect rect;
        bool Matches(const std::string& t, const TextSettings& s, const UiRect& r) const {
            return text == t && rect == r && settings.fontSize == s.fontSize && settings.alignment == s.alignment &&
                   settings.horizontalOverflow == s.horizontalOverflow &&
                   settings.verticalOverflow == s.verticalOverflow && settings.lineSpacing == s.lineSpacing;
        }
        bool operator==(const LayoutKey& o) const { return Matches(o.text, o.settings, o.rect); }
    };
    TextSettings Settings() const;
    void AddGlyphs(UiMesh& mesh, const UiDrawContext& context, glm::vec2 offset, const Color& c);

    std::string text;
    std::shared_ptr<const Font> font;
    static constexpr size_t RESERVED_GLYPHS = 32;
    static constexpr size_t RESERVED_LINES = 4;
    LayoutKey cachedKey;
    bool cacheValid = false;
    TextLayoutResult cached;
};

}  // namespace engine
