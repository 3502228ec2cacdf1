#include "ui/anim/TextCounterAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <algorithm>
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
    const std::string& shown = text->GetText();
    size_t first = shown.find_first_not_of(' ');
    if (first != std::string::npos && shown[first] == '+') sign.assign(1, '+');  // not = "+": GCC 12 reads an overlap into that assignment
    if (!ParseNumber(shown, defNumb)) {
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
    if (stepTime > 0.f) {
        // The first value shows at once, each further one a step later.
        sinceStep += engine::Time::UnscaledDeltaTime();
        if (currNumb > 0.f && sinceStep < stepTime) return;
        sinceStep = 0.f;
    }
    // Never past the first whole number that reaches the target, whatever the step.
    currNumb = std::min(currNumb + StepSize(), std::max(currNumb + 1.f, std::ceil(defNumb)));
    text->SetText(fmt::format("{}{}", sign, static_cast<long long>(RoundHalfEven(currNumb))));
}

float TextCounterAnim::StepSize() const {
    if (stepTime <= 0.f || countTime <= 0.f) return 1.f;
    float steps = std::max(1.f, std::floor(countTime / stepTime));
    return std::max(1.f, std::ceil(defNumb / steps));
}

}  // namespace Framework::UI
