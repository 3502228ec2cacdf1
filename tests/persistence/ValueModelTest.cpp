/*
 * Checks models that hold a current value and a maximum, save both under a name and announce
 * changes. Init reads the two keys "current" and "max" plus the name, or takes the given defaults;
 * later changes stay in memory until Save. The int model stores integers while the long model
 * stores decimal text, so the keys alone do not tell how to read a value. A Counter attached to
 * the model records the notifications, and whether it is attached before or after Init decides if
 * Init's own notification counts.
 */
#include "persistence/models/ValueModelBaseInt.h"
#include "persistence/models/ValueModelBaseLong.h"

#include "PersistenceFixture.h"
#include "persistence/utility/ParseError.h"

#include <limits>

using engine::PlayerPrefs;
using Framework::Models::ValueModelBaseInt;
using Framework::Models::ValueModelBaseLong;

namespace {

// Counts the two notifications of a model.
template <typename Model>
struct Counter {
    // The callbacks hold the address of this object, so it must stay in place and alive for as
    // long as the model can raise them.
    explicit Counter(Model& model) {
        model.OnValueChanged.Add([this] { ++changed; });
        model.OnNotEnoughValues.Add([this] { ++notEnough; });
    }
    int changed = 0;
    int notEnough = 0;
};

class ValueModelTest : public PersistenceFixture {};

}  // namespace

TEST_F(ValueModelTest, InitOnAnEmptyStoreUsesTheDefaultsAndWritesNothing) {
    ValueModelBaseInt model;
    Counter counter(model);
    model.Init("gems", 200, 999999);
    EXPECT_EQ(model.CurrentValue(), 200);
    EXPECT_EQ(model.MaxValue(), 999999);
    // Init itself announces the value once, which is why the counter is attached before it.
    EXPECT_EQ(counter.changed, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("currentgems"));
    EXPECT_FALSE(PlayerPrefs::HasKey("maxgems"));
}

TEST_F(ValueModelTest, ChangesRaiseTheRightCallbacks) {
    struct Case {
        const char* name;
        int start, max;
        bool add;
        int amount;
        int expectedValue, changed, notEnough;
        bool result;
    };
    // Going past the maximum raises twice: 10 + 20 = 30 is over 25, and the cap is a second
    // change. If the sum would overflow, it stops at the largest int with one change. Negative
    // amounts are not refused, so 3 + -5 gives -2. Taking away the lowest int from 0 would give
    // 2147483648; the result stops at 2147483647 and is not capped to the maximum of 100.
    const Case cases[] = {
        {"add below max", 10, 100, true, 20, 30, 1, 0, true},
        {"add past max is capped", 10, 25, true, 20, 25, 2, 0, true},
        {"add negative goes below zero", 3, 100, true, -5, -2, 1, 0, true},
        {"dec too much is refused", 5, 100, false, 6, 5, 0, 1, false},
        {"dec exactly all", 5, 100, false, 5, 0, 1, 0, true},
        {"add that would overflow stops at the max", 10, std::numeric_limits<int>::max(), true,
         std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 1, 0, true},
        {"dec of the most negative amount is refused only by the rule", 0, 100, false, std::numeric_limits<int>::min(),
         std::numeric_limits<int>::max(), 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are rewritten in each pass, so nothing is left over from the case before.
        PlayerPrefs::SetInt("currentm", c.start);
        PlayerPrefs::SetInt("maxm", c.max);
        ValueModelBaseInt model;
        model.Init("m");
        // Attached after Init, so the counts cover only the change under test.
        Counter counter(model);
        // AddValue gives no result to check, so cases that add expect true.
        bool result = true;
        if (c.add) {
            model.AddValue(c.amount);
        } else {
            result = model.DecValue(c.amount);
        }
        EXPECT_EQ(model.CurrentValue(), c.expectedValue);
        EXPECT_EQ(counter.changed, c.changed);
        EXPECT_EQ(counter.notEnough, c.notEnough);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(ValueModelTest, EnoughMeansNotBelowZeroAfterPaying) {
    ValueModelBaseInt model;
    model.Init("m", 5, 100);
    EXPECT_TRUE(model.isValueEnough(5));
    EXPECT_FALSE(model.isValueEnough(6));
    model.SetCurrentValue(4);
    EXPECT_FALSE(model.isValueEnough(5));
    model.SetCurrentValue(std::numeric_limits<int>::min());
    // The lowest int minus 1 would wrap to a large positive number and look like enough; the check
    // has to avoid that.
    EXPECT_FALSE(model.isValueEnough(1));
    // Equal amounts leave exactly zero, which counts as enough even at the lowest int.
    EXPECT_TRUE(model.isValueEnough(std::numeric_limits<int>::min()));
}

TEST_F(ValueModelTest, PropertyWritesRaiseOnlyForTheCurrentValue) {
    ValueModelBaseInt model;
    model.Init("m");
    Counter counter(model);
    model.SetCurrentValue(7);
    // A new maximum is announced to nobody, so code that shows it has to refresh by itself.
    model.SetMaxValue(8);
    EXPECT_EQ(counter.changed, 1);
    EXPECT_EQ(model.MaxValue(), 8);
}

TEST_F(ValueModelTest, IntModelSavesStoreIntegers) {
    ValueModelBaseInt model;
    model.Init("coins", 200, 500);
    model.AddValue(50);
    // AddValue alone writes nothing; without Save the 50 would be gone on the next start.
    EXPECT_FALSE(PlayerPrefs::HasKey("currentcoins"));
    model.Save();
    EXPECT_EQ(PlayerPrefs::GetInt("currentcoins", -1), 250);
    EXPECT_EQ(PlayerPrefs::GetInt("maxcoins", -1), 500);
    ValueModelBaseInt again;
    // Zero defaults prove that the numbers come from the store.
    again.Init("coins", 0, 0);
    EXPECT_EQ(again.CurrentValue(), 250);
    EXPECT_EQ(again.MaxValue(), 500);
}

TEST_F(ValueModelTest, LongModelKeepsValuesAbove32BitsAsDecimalText) {
    ValueModelBaseLong model;
    model.Init("gold", 5'000'000'000, 9'000'000'000'000);
    model.AddValue(1);
    model.Save();
    // Text avoids the 32-bit limit of the store's integers, and both values here exceed it.
    EXPECT_EQ(PlayerPrefs::GetString("currentgold"), "5000000001");
    EXPECT_EQ(PlayerPrefs::GetString("maxgold"), "9000000000000");
    ValueModelBaseLong again;
    again.Init("gold", 0, 0);
    EXPECT_EQ(again.CurrentValue(), 5'000'000'001);
    EXPECT_EQ(again.MaxValue(), 9'000'000'000'000);
}

TEST_F(ValueModelTest, LongModelWithAStoredTextThatIsNoNumberRaises) {
    PlayerPrefs::SetString("currentgold", "lots");
    ValueModelBaseLong model;
    // The error leaves Init instead of being replaced by a default, so a caller sees that the
    // stored amount is damaged.
    EXPECT_THROW(model.Init("gold"), Framework::ParseError);
}
