/*
 * Checks number types that keep their value in memory shifted by an offset. The constructor picks
 * the offset, MaskedValue is the shifted number and GetValue takes the offset away again.
 * Operators must give results as if the plain numbers had been used, whatever offsets the two
 * operands carry.
 */
#include "persistence/security/SafeFloat.h"
#include "persistence/security/SafeInt.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>

using Framework::Security::SafeTypes::SafeFloat;
using Framework::Security::SafeTypes::SafeInt;

TEST(SafeIntTest, HeldValueIsMaskedByAnOffsetInRange) {
    std::set<int32_t> offsets;
    // The offset varies from object to object, so one sample would prove little about its range.
    for (int i = 0; i < 500; ++i) {
        SafeInt s(1234);
        EXPECT_GE(s.Offset(), -1000);
        EXPECT_LE(s.Offset(), 999);
        EXPECT_EQ(s.MaskedValue(), 1234 + s.Offset());
        EXPECT_EQ(s.GetValue(), 1234);
        offsets.insert(s.Offset());
    }
    // 500 even draws from 2000 possible offsets would give about 440 distinct ones, so 100 leaves
    // a wide margin for chance and still catches a constant offset.
    EXPECT_GT(offsets.size(), 100u);
}

TEST(SafeIntTest, DefaultAndDisposedHoldZero) {
    SafeInt d;
    EXPECT_EQ(d.GetValue(), 0);
    // A default object has offset 0, so its zero is held unmasked; Dispose brings an object back
    // to that same state.
    EXPECT_EQ(d.Offset(), 0);
    SafeInt s(77);
    s.Dispose();
    EXPECT_EQ(s.Offset(), 0);
    EXPECT_EQ(s.MaskedValue(), 0);
    EXPECT_EQ(s.GetValue(), 0);
    EXPECT_EQ(SafeInt(-42).ToString(), "-42");
}

TEST(SafeIntTest, ArithmeticAndComparisonWorkOnHeldValues) {
    const int32_t MAX = std::numeric_limits<int32_t>::max();
    const int32_t MIN = std::numeric_limits<int32_t>::min();
    EXPECT_EQ((SafeInt(7) + SafeInt(5)).GetValue(), 12);
    EXPECT_EQ((SafeInt(7) - SafeInt(5)).GetValue(), 2);
    EXPECT_EQ((SafeInt(7) * SafeInt(-5)).GetValue(), -35);
    // Division truncates toward zero, and the remainder takes the sign of the dividend: -3 * 2 +
    // -1 = -7.
    EXPECT_EQ((SafeInt(-7) / SafeInt(2)).GetValue(), -3);
    EXPECT_EQ((SafeInt(-7) % SafeInt(2)).GetValue(), -1);
    // Addition wraps around in 32 bits instead of raising.
    EXPECT_EQ((SafeInt(MAX) + SafeInt(1)).GetValue(), MIN);
    // The extremes matter because adding the offset can leave the int range. Masking and unmasking
    // must wrap the same way to return the exact value.
    EXPECT_EQ(SafeInt(MAX).GetValue(), MAX);
    EXPECT_EQ(SafeInt(MIN).GetValue(), MIN);
    EXPECT_TRUE(SafeInt(3) == SafeInt(3));
    EXPECT_TRUE(SafeInt(3) != SafeInt(4));
    EXPECT_TRUE(SafeInt(3) < SafeInt(4));
    EXPECT_TRUE(SafeInt(4) > SafeInt(3));
    EXPECT_TRUE(SafeInt(4) <= SafeInt(4));
    EXPECT_TRUE(SafeInt(4) >= SafeInt(4));
    EXPECT_FALSE(SafeInt(5) <= SafeInt(4));
}

TEST(SafeIntTest, DivisionThatCannotBeDoneRaises) {
    EXPECT_THROW(SafeInt(1) / SafeInt(0), std::domain_error);
    EXPECT_THROW(SafeInt(1) % SafeInt(0), std::domain_error);
    // The quotient would be 2147483648, one more than an int can hold, so this raises like a
    // division by zero.
    EXPECT_THROW(SafeInt(std::numeric_limits<int32_t>::min()) / SafeInt(-1), std::domain_error);
}

TEST(SafeFloatTest, HeldValueIsMaskedByAWholeOffset) {
    SafeFloat s(2.5f);
    EXPECT_EQ(s.Offset(), static_cast<float>(static_cast<int>(s.Offset())));
    EXPECT_GE(s.Offset(), -1000.0f);
    EXPECT_LE(s.Offset(), 999.0f);
    // Near 1000 neighbouring floats lie about 0.00006 apart, so adding and removing an offset may
    // cost low bits; hence the tolerant comparison.
    EXPECT_FLOAT_EQ(s.GetValue(), 2.5f);
    EXPECT_EQ(SafeFloat().GetValue(), 0.0f);
}

TEST(SafeFloatTest, EqualityIsWithinOneHundredth) {
    struct Case {
        float a, b;
        bool equal, unequal;
    };
    // 1.005 is 0.005 away and counts as equal, 1.02 is 0.02 away and does not. The pair -3 and 3
    // needs the absolute difference: the signed one, -6, would pass a plain "less than 0.01".
    const Case cases[] = {{1.0f, 1.0f, true, false}, {1.0f, 1.005f, true, false}, {1.0f, 1.02f, false, true},
                          {-3.0f, 3.0f, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        SafeFloat a(c.a), b(c.b);
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a != b, c.unequal);
    }
    EXPECT_FLOAT_EQ((SafeFloat(7.5f) % SafeFloat(2.0f)).GetValue(), 1.5f);
    EXPECT_FLOAT_EQ((SafeFloat(1.5f) * SafeFloat(2.0f)).GetValue(), 3.0f);
    // Ordering has no tolerance, so these two values are equal and ordered at the same time. Code
    // that sorts or searches must not combine the two.
    EXPECT_TRUE(SafeFloat(1.0f) < SafeFloat(1.005f));
}
