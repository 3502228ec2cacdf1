/*
 * Checks the easing curves as plain functions of progress, with no engine involved. A table pins
 * known points of single curves, while the loops state what holds across the enum: exact ends,
 * clamping and no jumps. The loops run up to EASE_LAST, so a curve added within that range is
 * covered by them, but its shape is only checked once it has a table row.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
    // Overshoot for the back curves and amplitude for the elastic ones.
    float param = DEFAULT_EASE_OVERSHOOT;
};

// The values can be worked out by hand: in-quad at 0.5 is 0.5 * 0.5 = 0.25, out-quad is 1 - 0.25 =
// 0.75, and in-out-quad at 0.25 is half of in-quad at 0.5, so 0.125.
const EasePoint KNOWN_POINTS[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    // Amplitude 1 with the usual period 0.3: the sine is at 150 degrees at t = 0.5.
    {Ease::OutElastic, 0.5f, 1.015625f, 1.f},
    {Ease::InElastic, 0.5f, -0.015625f, 1.f},
    {Ease::InOutElastic, 0.5f, 0.5f, 1.f},
    {Ease::InBack, 0.5f, -0.08769750f},
    {Ease::OutBack, 0.5f, 1.08769750f},
    // Without overshoot, out-back is out-cubic.
    {Ease::OutBack, 0.5f, 0.875f, 0.f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::InOutBounce, 0.5f, 0.5f},
};

class EaseKnownPointTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseKnownPointTest, MatchesTheCurve) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(EvaluateEase(p.ease, p.t, p.param), p.expected, 1e-5f)
        << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

INSTANTIATE_TEST_SUITE_P(Table, EaseKnownPointTest, ::testing::ValuesIn(KNOWN_POINTS));

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= EASE_LAST; ++i) {
        Ease e = static_cast<Ease>(i);
        // Exact on purpose: the plain in-expo formula gives 2^-10, about 0.001, at 0, and an end
        // left like that fails here.
        EXPECT_EQ(EvaluateEase(e, 0.f), 0.f) << i;
        EXPECT_EQ(EvaluateEase(e, 1.f), 1.f) << i;
        // Out of range progress is clamped, never extrapolated.
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.f) << i;
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.f) << i;
        // NaN fails every ordered comparison, so a clamp can let it through; it has to count as no
        // progress.
        EXPECT_EQ(EvaluateEase(e, std::nanf("")), 0.f) << i;
    }
}

TEST(EaseTest, EveryEaseIsContinuousInside) {
    for (int i = 1; i <= EASE_LAST; ++i) {
        Ease e = static_cast<Ease>(i);
        float prev = EvaluateEase(e, 0.f);
        for (int k = 1; k <= 1000; ++k) {
            // In-circ ends in a vertical tangent and rises by about 0.045 in its last step of
            // 0.001, so the limit below cannot be much tighter.
            float v = EvaluateEase(e, k / 1000.f);
            ASSERT_TRUE(std::isfinite(v)) << i;
            // Elastic curves swing fastest; nothing jumps by more than a small step.
            ASSERT_LT(std::fabs(v - prev), 0.08f) << "ease " << i << " at " << k / 1000.f;
            prev = v;
        }
    }
}

TEST(EaseTest, OvershootParameterControlsTheBackSwing) {
    float mild = 0, strong = 0;
    for (int k = 0; k <= 100; ++k) {
        mild = std::max(mild, EvaluateEase(Ease::OutBack, k / 100.f, 1.f));
        strong = std::max(strong, EvaluateEase(Ease::OutBack, k / 100.f, 3.f));
    }
    // The peaks are about 1.04 for overshoot 1 and 1.25 for overshoot 3.
    EXPECT_GT(mild, 1.f);
    EXPECT_GT(strong, mild + 0.1f);
}

TEST(EaseTest, ElasticAmplitudeBelowOneIsRaisedToOne) {
    // The usual elastic formula takes the arcsine of 1 / amplitude, which has no value for
    // amplitudes below 1.
    for (float t : {0.1f, 0.3f, 0.6f})
        EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, t, 0.2f), EvaluateEase(Ease::OutElastic, t, 1.f));
}

TEST(EaseTest, ElasticPeriodChangesTheSwing) {
    // At 0.35 the sine stands at 330 degrees for period 0.3 and at 120 degrees for 0.6, so the two
    // results lie well apart.
    EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.35f, 1.f, 0.3f), EvaluateEase(Ease::OutElastic, 0.35f, 1.f, 0.6f));
}

}  // namespace
