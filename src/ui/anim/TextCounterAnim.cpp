#include "ui/anim/TextCounterAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace Framework::UI {

namespace {

// The whole text as a number, read the same way in every locale; false for anything else.
bool ParseNumber(const std::string& s, float& out) {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    while (first < last && *first == ' ') ++first;
    while (last > first && last[-1] == ' ') --last;
    if (first < last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && std::isfinite(out);
}

// Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double v) {
    double lower = std::floor(v);
    double diff = v - lower;
    if (diff > 0.5) return lower + 1;
    if (diff < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace

void TextCounterAnim::Start() {
    text = gameObject()->GetComponent<engine::Text>();
    if (!text) return;
    if (!ParseNumber(text->GetText(), defNumb)) {
        // Nothing to count: the text stays as it is.
        engine::Log::Warning(fmt::format("TextCounterAnim on \"{}\": \"{}\" is not a number", gameObject()->Name(),
                                         text->GetText()));
        defNumb = 0.f;
    }
}

void TextCounterAnim::Update() {
    if (!(defNumb > currNumb) || !text) {
        SetEnabled(false);
        return;
    }
    currNumb += 1.f;
    text->SetText(fmt::format("{}", static_cast<long long>(RoundHalfEven(currNumb))));
}

}  // namespace Framework::UI
