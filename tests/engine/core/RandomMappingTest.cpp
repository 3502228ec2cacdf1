#include "engine/core/Coordinates.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

namespace {

using engine::Random;

struct RangeCase {
    int min, max;
};

TEST(RandomMappingTest, IntegersStayInTheirRange) {
    const std::vector<RangeCase> cases = {
        {0, 1}, {0, 2}, {-3, 4}, {-10, -5}, {100, 101}, {0, 1000003}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 2, INT_MAX},
    };
    Random::InitState(11);
    for (const RangeCase& c : cases) {
        for (int i = 0; i < 5000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
        }
    }
}

// Every value of a span comes up equally often, also where the span does not divide 2^32.
TEST(RandomMappingTest, SmallRangesAreUnbiased) {
    Random::InitState(2024);
    for (int span : {2, 3, 5, 7, 10}) {
        std::map<int, int> counts;
        const int draws = 70000 * span;
        for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, span)];
        ASSERT_EQ(counts.size(), static_cast<size_t>(span));
        for (auto [value, count] : counts) {
            // Five standard deviations of a fair count.
            EXPECT_NEAR(count, 70000, 5 * 256) << "value " << value << " of " << span;
        }
    }
    // A span of 3 * 2^30: under a plain modulo of 32 bits its first third would come up half the time.
    int firstThird = 0;
    for (int i = 0; i < 300000; ++i) firstThird += Random::Range(INT_MIN, 1 << 30) < INT_MIN + (1 << 30) ? 1 : 0;
    EXPECT_NEAR(firstThird, 100000, 5 * 258);
}

// The same seed gives the same numbers with every standard library and on every target.
TEST(RandomMappingTest, TheSequenceOfASeedIsFixed) {
    Random::InitState(5489);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 100));
    for (int i = 0; i < 4; ++i) ints.push_back(Random::Range(-1000, 1000));
    EXPECT_EQ(ints, (std::vector<int>{12, 2, 34, 85, 4, 91, 29, 85, -702, 403, -165, -435}));
    std::vector<float> reals;
    for (int i = 0; i < 4; ++i) reals.push_back(Random::Value());
    EXPECT_EQ(reals, (std::vector<float>{0x1.1d2ea2p-2f, 0x1.81ce6ap-3f, 0x1.1800dcp-1f, 0x1.fc5af2p-1f}));
}

TEST(SlerpTest, MatchesTheUsualFormulaAndTakesTheShortWay) {
    struct Case {
        glm::vec3 from, to;
        float t;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 90, 0}, 0.5f}, {{10, 20, 30}, {-40, 170, 5}, 0.25f}, {{0, 0, 0}, {0, 0, 0.001f}, 0.7f},
        {{0, 0, 0}, {0, 0, 179}, 1.f}, {{5, 5, 5}, {80, -60, 200}, 0.f},
    };
    for (const Case& c : cases) {
        glm::quat a = engine::EulerToQuat(c.from), b = engine::EulerToQuat(c.to);
        glm::quat ours = engine::Slerp(a, b, c.t), theirs = glm::slerp(a, b, c.t);
        EXPECT_NEAR(glm::dot(ours, theirs), 1.f, 1e-6f);
        EXPECT_NEAR(glm::length(ours), 1.f, 1e-6f);
    }
    // -q is the same rotation as q: halfway to it is no turn at all.
    glm::quat q = engine::EulerToQuat({0, 40, 0});
    glm::quat half = engine::Slerp(q, -q, 0.5f);
    EXPECT_NEAR(std::abs(glm::dot(half, q)), 1.f, 1e-6f);
}

}  // namespace
