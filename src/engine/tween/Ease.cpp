/*
 * Computes eased progress from a curve and a time. EvaluateEase answers both ends itself and
 * passes only times strictly between 0 and 1 to Evaluate, which picks the formula. The helpers
 * cover the bounce, elastic and power families. All work is done in double and narrowed to float
 * at the end.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Elementary.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2 * PI;

// Four parabolas with the same steepness, each shifted to its own centre and raised so that
// neighbours meet at 1. At t = 1 / 2.75 the first gives 7.5625 / 2.75² = 1, and the second gives
// 0.25 + 0.75 = 1.
double OutBounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// Phase shift of the elastic sine; an amplitude below 1 cannot reach the end value, so it is 1.
double ElasticShift(double& amplitude, double period) {
    if (amplitude < 1) {
        // The amplitude is a reference, so the caller's formula uses the raised value too. A
        // quarter period is what the general formula gives for amplitude 1.
        amplitude = 1;
        return period / 4;
    }
    // This shift makes amplitude * sin(shift * TWO_PI / period) equal 1, which lets the curves
    // start or land on their end values.
    return period / TWO_PI * math::Asin(1 / amplitude);
}

double InElastic(double t, double a, double p) {
    double s = ElasticShift(a, p);
    t -= 1;
    return -(a * math::Pow(2.0, 10 * t) * math::Sin((t - s) * TWO_PI / p));
}

double OutElastic(double t, double a, double p) {
    double s = ElasticShift(a, p);
    return a * math::Pow(2.0, -10 * t) * math::Sin((t - s) * TWO_PI / p) + 1;
}

double InOutElastic(double t, double a, double p) {
    double s = ElasticShift(a, p);
    // Maps time to -1..1: the swing grows up to the middle and decays after it, and both halves
    // meet at 0.5.
    t = t * 2 - 1;
    if (t < 0) return -0.5 * a * math::Pow(2.0, 10 * t) * math::Sin((t - s) * TWO_PI / p);
    return 0.5 * a * math::Pow(2.0, -10 * t) * math::Sin((t - s) * TWO_PI / p) + 1;
}

double Power(double t, int n) { return math::Pow(t, static_cast<double>(n)); }
double OutPower(double t, int n) { return 1 - math::Pow(1 - t, static_cast<double>(n)); }
double InOutPower(double t, int n) {
    // The factor 2^(n-1) makes the halves meet: for n = 2, t = 0.5 gives 2 * 0.25 = 0.5 on the
    // left and 1 - 1 / 2 on the right.
    return t < 0.5 ? math::Pow(2.0, n - 1) * math::Pow(t, static_cast<double>(n)) : 1 - math::Pow(-2 * t + 2, static_cast<double>(n)) / 2;
}

// Expects t strictly between 0 and 1, which also keeps the square roots of the circular eases
// real. s is the amplitude for elastic eases and the overshoot for back eases; the others ignore
// it.
double Evaluate(Ease ease, double t, double s, double period) {
    switch (ease) {
        case Ease::InSine: return 1 - math::Cos(t * PI / 2);
        case Ease::OutSine: return math::Sin(t * PI / 2);
        case Ease::InOutSine: return -0.5 * (math::Cos(PI * t) - 1);
        case Ease::InQuad: return Power(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return Power(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return Power(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return Power(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo: return math::Pow(2.0, 10 * (t - 1));
        case Ease::OutExpo: return 1 - math::Pow(2.0, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? 0.5 * math::Pow(2.0, 20 * t - 10) : 1 - 0.5 * math::Pow(2.0, -20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? 0.5 * (1 - std::sqrt(1 - 4 * t * t))
                           : 0.5 * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
        case Ease::InElastic: return InElastic(t, s, period > 0 ? period : 0.3);
        case Ease::OutElastic: return OutElastic(t, s, period > 0 ? period : 0.3);
        case Ease::InOutElastic: return InOutElastic(t, s, period > 0 ? period : 0.45);
        // Dips below 0 while t < s / (s + 1): with s = 1.70158, t = 0.5 gives about -0.088.
        // OutBack is the mirror image and rises above 1 instead.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to make up for it.
            double k = s * 1.525;
            double u = t * 2;
            if (u < 1) return 0.5 * (u * u * ((k + 1) * u - k));
            u -= 2;
            return 0.5 * (u * u * ((k + 1) * u + k) + 2);
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5 ? 0.5 * (1 - OutBounce(1 - 2 * t)) : 0.5 * OutBounce(2 * t - 1) + 0.5;
        case Ease::Unset:
        case Ease::Linear:
        default: return t;
    }
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    if (!(t > 0)) return 0;  // also catches NaN
    // Exact ends matter because some formulas only come close: InExpo at 0 would give 2^-10, about
    // 0.001.
    if (t >= 1) return 1;
    return static_cast<float>(Evaluate(ease, t, overshootOrAmplitude, period));
}

}  // namespace engine
