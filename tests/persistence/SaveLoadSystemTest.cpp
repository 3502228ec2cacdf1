/*
 * Checks how plain values and whole records are turned into text in PlayerPrefs and back.
 * SaveLoadSystem writes numbers as text under the current locale, and records as JSON built from
 * the list of fields each record declares. A load looks up the key, parses the text and fills a
 * record field by field, reporting a bad member by its path. JsonUtilityHelper does the same for
 * arrays, which it wraps in an object. Tests look at the raw text as well as the value read back,
 * because that text is the format saved games depend on.
 */
#include "persistence/saveload/SaveLoadSystem.h"

#include "PersistenceFixture.h"
#include "persistence/saveload/ArgumentNullError.h"
#include "persistence/saveload/JsonUtilityHelper.h"
#include "persistence/utility/NumberText.h"
#include "persistence/utility/ParseError.h"

using engine::PlayerPrefs;
using Framework::ParseError;
using Framework::Persistence::ArgumentNullError;
using Framework::Persistence::JsonUtilityHelper;
using Framework::Persistence::RecordFields;
using Framework::Persistence::SaveLoadSystem;
using Framework::Utility::NumberText;

namespace {

struct Reward {
    std::string name;
    int amount = 0;
    // This list ties JSON names to members and is the only source of the field order in the saved
    // text. A member left out here would be neither saved nor loaded.
    static void DeclareFields(RecordFields<Reward>& fields) { fields.Field("name", &Reward::name).Field("amount", &Reward::amount); }
    bool operator==(const Reward&) const = default;
};

// Holds one member of each supported kind, with a nested record and arrays, so that a single round
// trip exercises them together. Level starts at 1 to make a kept default differ from zero.
struct Progress {
    int level = 1;
    float ratio = 0.0f;
    int64_t bigScore = 0;
    bool seenIntro = false;
    std::vector<int> stars;
    Reward lastReward;
    std::vector<Reward> rewards;
    static void DeclareFields(RecordFields<Progress>& fields) {
        fields.Field("level", &Progress::level)
            .Field("ratio", &Progress::ratio)
            .Field("bigScore", &Progress::bigScore)
            .Field("seenIntro", &Progress::seenIntro)
            .Field("stars", &Progress::stars)
            .Field("lastReward", &Progress::lastReward)
            .Field("rewards", &Progress::rewards);
    }
    bool operator==(const Progress&) const = default;
};

class SaveLoadSystemTest : public PersistenceFixture {
protected:
    SaveLoadSystem system;
};

}  // namespace

TEST_F(SaveLoadSystemTest, IntegersAreStoredAsText) {
    system.SetInt("k", 5);
    EXPECT_EQ(system.GetInt("k", 0), 5);
    EXPECT_TRUE(system.IsSaved("k"));
    EXPECT_EQ(PlayerPrefs::GetString("k"), "5");
    // The integer getter of PlayerPrefs does not see a number stored as text and returns its own
    // default.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
}

TEST_F(SaveLoadSystemTest, AbsentKeysGiveTheDefaults) {
    EXPECT_EQ(system.GetInt("none", 17), 17);
    EXPECT_EQ(system.GetFloat("none", -0.25f), -0.25f);
    EXPECT_EQ(system.GetString("none", "d"), "d");
    EXPECT_FALSE(system.IsSaved("none"));
}

TEST_F(SaveLoadSystemTest, NumberTextForms) {
    struct Case {
        float value;
        const char* text;
    };
    // A float is written in the shortest form that reads back exactly. 16777216 needs its eight
    // digits, which six-digit formatting would lose, while 1e10 is shorter with an exponent.
    const Case floats[] = {{0.1f, "0.1"}, {-2.5f, "-2.5"}, {3.0f, "3"}, {1e10f, "1e+10"}, {16777216.0f, "16777216"}};
    for (const auto& c : floats) {
        system.SetFloat("f", c.value);
        EXPECT_EQ(PlayerPrefs::GetString("f"), c.text);
        EXPECT_EQ(system.GetFloat("f", 0.0f), c.value);
    }
    const int32_t ints[] = {0, -1, 2147483647, -2147483647 - 1};
    for (int32_t value : ints) {
        system.SetInt("i", value);
        EXPECT_EQ(PlayerPrefs::GetString("i"), std::to_string(value));
        EXPECT_EQ(system.GetInt("i", 1), value);
    }
}

TEST_F(SaveLoadSystemTest, FloatTextFollowsTheLocaleSeparator) {
    {
        // The inner block ends the comma locale before the next read, which has to run under "C"
        // again.
        ScopedLocale comma(new CommaDecimal);
        system.SetFloat("f", 1.5f);
        EXPECT_EQ(PlayerPrefs::GetString("f"), "1,5");
        EXPECT_EQ(system.GetFloat("f", 0.0f), 1.5f);
    }
    // Written under the comma locale, read under "C": does not parse.
    EXPECT_THROW(system.GetFloat("f", 0.0f), ParseError);
    // The reverse direction: text written with a point does not parse once the comma locale is
    // active. Saved floats are therefore tied to the locale they were written under.
    system.SetFloat("g", 1.5f);
    ScopedLocale comma(new CommaDecimal);
    EXPECT_THROW(system.GetFloat("g", 0.0f), ParseError);
}

TEST_F(SaveLoadSystemTest, UnparsableStoredNumbersRaise) {
    // The whole text must be a number, so leading blanks, trailing letters and separators are
    // refused, and 2147483648 is one past the largest int. An empty text under an existing key
    // raises too; the default is only for an absent key.
    const char* badInts[] = {"abc", "", "5x", " 5", "2147483648", "1.5", "1,000", "+"};
    for (const char* text : badInts) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString("k", text);
        EXPECT_THROW(system.GetInt("k", 0), ParseError);
    }
    // 1e99 is well formed but beyond the range of a float.
    const char* badFloats[] = {"abc", "", "1.5.2", "1,5", "1e99"};
    for (const char* text : badFloats) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString("k", text);
        EXPECT_THROW(system.GetFloat("k", 0.0f), ParseError);
    }
}

TEST_F(SaveLoadSystemTest, MissingRecordRaisesArgumentNullWithTheKeyInItsParameterName) {
    try {
        system.LoadClass<Progress>("profile");
        FAIL() << "no error";
    } catch (const ArgumentNullError& e) {
        // The sentence with the key travels in the parameter name, and the space at its end is
        // part of the text.
        EXPECT_EQ(e.ParamName(), "Saved structure via key profile was not found ");
    }
    EXPECT_THROW(system.LoadStruct<Reward>("other"), ArgumentNullError);
    // A failed load must not leave a key behind, or IsSaved would report a record that was never
    // saved.
    EXPECT_FALSE(PlayerPrefs::HasKey("profile"));
}

TEST_F(SaveLoadSystemTest, RecordsAreStoredAsCompactJsonInDeclarationOrder) {
    Progress p;
    p.level = 3;
    p.ratio = 0.1f;
    // Needs more than 32 bits, so a narrowing anywhere on the way to JSON and back would show.
    p.bigScore = 5000000000;
    p.seenIntro = true;
    p.stars = {3, 2};
    p.lastReward = {"coins", 50};
    p.rewards = {{"a", 1}, {"b", 2}};
    system.SaveStruct("profile", p);
    // The text has no blanks, and 0.1f appears as 0.1 and not as the longer digits of its double
    // value.
    EXPECT_EQ(PlayerPrefs::GetString("profile"),
              R"({"level":3,"ratio":0.1,"bigScore":5000000000,"seenIntro":true,"stars":[3,2],)"
              R"("lastReward":{"name":"coins","amount":50},"rewards":[{"name":"a","amount":1},{"name":"b","amount":2}]})");
    EXPECT_EQ(system.LoadStruct<Progress>("profile"), p);
    // The struct and class calls share one format; they differ in name only for this record.
    system.SaveClass("copy", p);
    EXPECT_EQ(system.LoadClass<Progress>("copy"), p);
}

TEST_F(SaveLoadSystemTest, RecordTextMembersAbsentKeepDefaultsAndBadOnesRaise) {
    // An unknown member is skipped and an absent one keeps its default, so records saved with an
    // older or newer field list still load.
    PlayerPrefs::SetString("r", R"({"amount":9,"unknown":1})");
    Reward r = system.LoadStruct<Reward>("r");
    EXPECT_EQ(r.amount, 9);
    EXPECT_EQ(r.name, "");
    struct Case {
        const char* text;
        const char* member;
    };
    // Nested members are named with dots and array elements with an index, as in rewards[0].name.
    // 1e999 exceeds a double and fails in the parser, so no member is named; 1e39 fits a double
    // but not a float, so it gets as far as "ratio". Types are strict: 1 is no bool, 1.5 is no
    // int, and "9" in quotes is no number.
    const Case bad[] = {{"{", "malformed"},
                        {R"({"level":1e999})", "malformed"},
                        {R"({"ratio":1e39})", "\"ratio\""},
                        {R"({"ratio":-1e39})", "\"ratio\""},
                        {"[]", "(root)"},
                        {R"({"lastReward":{"amount":"9"}})", "\"lastReward.amount\""},
                        {R"({"level":1.5})", "\"level\""},
                        {R"({"level":3000000000})", "\"level\""},
                        {R"({"seenIntro":1})", "\"seenIntro\""},
                        {R"({"rewards":[{"name":3}]})", "\"rewards[0].name\""}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        PlayerPrefs::SetString("r", c.text);
        try {
            system.LoadStruct<Progress>("r");
            ADD_FAILURE() << "no error";
        } catch (const ParseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
        }
    }
}

TEST_F(SaveLoadSystemTest, ArraysGoThroughTheItemsWrapper) {
    // An array is stored under "Items" because the top level must be an object; an empty array
    // still writes the wrapper.
    EXPECT_EQ(JsonUtilityHelper::ToJson(std::vector<Reward>{}), R"({"Items":[]})");
    EXPECT_TRUE(JsonUtilityHelper::FromJson<Reward>(R"({"Items":[]})").empty());
    std::vector<Reward> rewards = {{"x", 1}, {"ы", -2}};
    std::string text = JsonUtilityHelper::ToJson(rewards);
    // Letters outside ASCII are kept as UTF-8 and are not escaped.
    EXPECT_EQ(text, R"({"Items":[{"name":"x","amount":1},{"name":"ы","amount":-2}]})");
    EXPECT_EQ(JsonUtilityHelper::FromJson<Reward>(text), rewards);
    std::string pretty = JsonUtilityHelper::ToJson(rewards, true);
    // Pretty output changes only the white space, with four blanks per level, so the same reader
    // accepts it.
    EXPECT_NE(pretty.find("\n    \"Items\": ["), std::string::npos) << pretty;
    EXPECT_EQ(JsonUtilityHelper::FromJson<Reward>(pretty), rewards);
    EXPECT_THROW(JsonUtilityHelper::FromJson<Reward>(R"({"Items":{}})"), ParseError);
}
