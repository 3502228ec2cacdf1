#include "persistence/utility/AngleHelper.h"

#include <cmath>

namespace Framework::Utility {

namespace {

// Takes whole turns off until |angle| is at most one turn (or below it when `strict`). Huge values
// are brought near that range first: subtracting 360 from them would change nothing and never end.
float TakeTurns(float angle, bool strict) {
    if (!std::isfinite(angle)) return angle;
    if (std::fabs(angle) > 1.0e6f) angle = std::fmod(angle, 360.0f) + (angle > 0 ? 360.0f : -360.0f);
    while (strict ? std::fabs(angle) >= AngleHelper::DoublePi : std::fabs(angle) > AngleHelper::DoublePi) {
        angle -= AngleHelper::DoublePi * (angle > 0 ? 1.0f : -1.0f);
    }
    return angle;
}

}  // namespace

float AngleHelper::NormalizePositive(float angle) {
    angle = TakeTurns(angle, false);
    if (angle < 0) angle += DoublePi;
    return angle;
}

float AngleHelper::NormalizeNegative(float angle) {
    angle = TakeTurns(angle, true);
    if (angle >= Pi) angle -= DoublePi;
    return angle;
}

float AngleHelper::Clamp(float angle, float min, float max) {
    if (max - min > DoublePi) return angle;
    float m = NormalizeNegative(min);
    float a = m < 0 ? NormalizeNegative(angle) : NormalizePositive(angle);
    float upper = max - (min - m);
    if (a < m) return m;
    if (a > upper) return upper;
    return a;
}

}  // namespace Framework::Utility
