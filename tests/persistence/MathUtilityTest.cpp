/*
 * Checks the small maths and utility helpers: angle wrapping and clamping, vector centres and
 * boxes, the seeded generator, swapping, float comparison and the debug log. Most tests are
 * independent tables or direct calls; the angle clamp is also checked through its vector form. The
 * cases concentrate on boundaries, such as full turns, empty lists, equal or reversed ranges and
 * values too large for exact arithmetic.
 */
#include "persistence/utility/AngleHelper.h"
#include "persistence/utility/Debug.h"
#include "persistence/utility/FloatingPoint.h"
#include "persistence/utility/SimpleRandom.h"
#include "persistence/utility/Swapper.h"
#include "persistence/utility/Vector3Extensions.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using Framework::Utility::AngleHelper;
using Framework::Utility::FloatingPoint;
using Framework::Utility::SimpleRandom;
using Framework::Utility::Swapper;
using Framework::Utility::Vector3Extensions;

TEST(AngleHelperTest, Normalize) {
    struct Case {
        float angle, positive, negative;
    };
    // The wrapping isn't symmetric at the edges: 720 gives 360 in the positive form, but -720
    // gives 0. In the negative form 180 becomes -180 and -270 stays as it is. For 1000, taking off
    // two turns leaves 280, and one more gives -80.
    const Case cases[] = {
        {-90, 270, -90}, {720, 360, 0},   {190, 190, -170}, {-270, 90, -270}, {360, 360, 0},
        {0, 0, 0},       {-360, 0, 0},    {1000, 280, -80}, {179, 179, 179},  {180, 180, -180},
        {-720, 0, 0},    {-361, 359, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(AngleHelper::NormalizePositive(c.angle), c.positive);
        EXPECT_FLOAT_EQ(AngleHelper::NormalizeNegative(c.angle), c.negative);
    }
}

TEST(AngleHelperTest, HugeAndNonFiniteAnglesReturn) {
    // At this size a float can't represent a change of 360, so subtracting single turns would
    // never make progress. The exact result means little; what counts is that the call returns a
    // value within range.
    float huge = AngleHelper::NormalizePositive(3.0e30f);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LE(huge, 360.0f);
    EXPECT_TRUE(std::isinf(AngleHelper::NormalizePositive(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(AngleHelper::NormalizeNegative(std::numeric_limits<float>::quiet_NaN())));
}

TEST(AngleHelperTest, Clamp) {
    struct Case {
        float angle, min, max, result;
    };
    // The angle is wrapped before it is limited: 350 becomes -10 and fits -30..30, while 200
    // becomes -160 and ends at -30, not at 30.
    const Case cases[] = {{350, -30, 30, -10}, {100, 0, 90, 90},  {123, -200, 200, 123},
                          {-50, -30, 30, -30}, {45, 0, 90, 45},   {200, -30, 30, -30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " in " << c.min << ".." << c.max);
        EXPECT_FLOAT_EQ(AngleHelper::Clamp(c.angle, c.min, c.max), c.result);
    }
    glm::vec3 clamped = Vector3Extensions::ClampAngle({350, 100, 5}, {-30, 0, 0}, {30, 90, 10});
    EXPECT_FLOAT_EQ(clamped.x, -10);
    EXPECT_FLOAT_EQ(clamped.y, 90);
    EXPECT_FLOAT_EQ(clamped.z, 5);
}

TEST(Vector3ExtensionsTest, CentresAndClamps) {
    EXPECT_EQ(Vector3Extensions::Centre({}), glm::vec3(0));
    // With nothing to average, the caller's fallback comes back; plain Centre above gives zero.
    EXPECT_EQ(Vector3Extensions::CentreOrDefault(glm::vec3(7), {}), glm::vec3(7));
    EXPECT_EQ(Vector3Extensions::Centre({{1, 2, 3}, {3, 4, 5}}), glm::vec3(2, 3, 4));
    struct Item {
        glm::vec3 at;
    };
    std::vector<Item> items = {{{0, 0, 0}}, {{0, 0, 6}}, {{3, 0, 0}}};
    // The positions add up to (3, 0, 6), and a third of that is (1, 0, 2).
    EXPECT_EQ(Vector3Extensions::CentreOrDefault<Item>(glm::vec3(9), items, [](const Item& i) { return i.at; }),
              glm::vec3(1, 0, 2));
    // The last component has min above max: the rule yields min.
    EXPECT_EQ(Vector3Extensions::Clamp({5, -5, 1}, {0, 0, 4}, {2, 2, 3}), glm::vec3(2, 0, 4));
    EXPECT_EQ(Vector3Extensions::Abs({-1, 2, -3}), glm::vec3(1, 2, 3));
}

TEST(Vector3ExtensionsTest, RandomInAreaStaysInTheBox) {
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        // The argument is the full size of a box centred on the origin, so 2 allows x from -1 to
        // 1, and a size of 0 pins z to 0.
        glm::vec3 p = Vector3Extensions::RandomInArea({2, 4, 0});
        EXPECT_LE(std::fabs(p.x), 1.0f);
        EXPECT_LE(std::fabs(p.y), 2.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST(SimpleRandomTest, RangesAndSeeds) {
    SimpleRandom a(42), b(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    SimpleRandom r(1);
    bool sawTrue = false, sawFalse = false;
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(-3, 3);
        EXPECT_GE(v, -3);
        // The integer range leaves out its upper bound, whereas the float range below may reach
        // it.
        EXPECT_LT(v, 3);
        float f = r.Range(2.0f, 4.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 4.0f);
        double d = r.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        EXPECT_GE(r.Integer(), 0);
        (r.Boolean() ? sawTrue : sawFalse) = true;
    }
    EXPECT_TRUE(sawTrue && sawFalse);
    // Equal bounds are accepted and return that value, although the upper bound is otherwise
    // excluded. Reversed bounds throw.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_THROW(r.Range(6, 5), std::invalid_argument);
}

TEST(SwapperTest, SwapsEveryKind) {
    // The difference of these two doesn't fit an int, so the values show that the integer swap
    // survives the extremes.
    int a = std::numeric_limits<int>::max(), b = -7;
    Swapper::Swap(a, b);
    EXPECT_EQ(a, -7);
    EXPECT_EQ(b, std::numeric_limits<int>::max());
    float x = 1.5f, y = -2.25f;
    Swapper::Swap(x, y);
    EXPECT_EQ(x, -2.25f);
    EXPECT_EQ(y, 1.5f);
    // 1e20 + 1 rounds back to 1e20 in a float, so the 1 can't be recovered from the sum.
    float big = 1e20f, small = 1.0f;
    Swapper::Swap(big, small);
    EXPECT_EQ(small, 1e20f);
    EXPECT_NE(big, 1.0f);  // the arithmetic swap loses the small value
    std::string s = "left", t = "right";
    Swapper::Swap(s, t);
    EXPECT_EQ(s, "right");
    EXPECT_EQ(t, "left");
}

TEST(FloatingPointTest, ApproximatelyUsesATinyTolerance) {
    EXPECT_TRUE(FloatingPoint::Approximately(0.25f, 0.25f));
    // The next float after 1 is only about 1.2e-7 away and still counts as different.
    EXPECT_FALSE(FloatingPoint::Approximately(1.0f, std::nextafter(1.0f, 2.0f)));
    EXPECT_TRUE(FloatingPoint::Approximately(0.0f, 1e-16f));
}

TEST(DebugTest, WritesFormattedMessagesAtEachLevel) {
    engine::ScopedMemoryLog log;
    Framework::Utility::Debug::Log("level {} of {}", 3, 15);
    Framework::Utility::Debug::Log(42);
    Framework::Utility::Debug::LogWarning("low {}", "energy");
    Framework::Utility::Debug::LogError("bad {}", 1.5);
    // The calls write entries only where development logging is enabled; otherwise the log must
    // stay empty. The size is asserted first because the entries are then read by position.
    if constexpr (engine::DevLog::ENABLED) {
        ASSERT_EQ(log->Entries().size(), 4u);
        EXPECT_EQ(log->Entries()[0].message, "level 3 of 15");
        EXPECT_EQ(log->Entries()[1].message, "42");
        EXPECT_EQ(log->Entries()[2].level, engine::LogLevel::Warning);
        EXPECT_EQ(log->Entries()[2].message, "low energy");
        EXPECT_EQ(log->Entries()[3].level, engine::LogLevel::Error);
    } else {
        EXPECT_TRUE(log->Entries().empty());
    }
}
