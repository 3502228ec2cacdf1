/*
 * Checks how scene files, settings and templates are read at their limits: numbers too big for
 * their type, broken JSON, deep nesting and long template chains. Helpers paste JSON together as
 * plain text, and the fixture writes it to a file, loads it and returns the error, or an empty
 * string. Cases that must fail check that the error names the file and the place in it, and that
 * no object was kept. Cases that must load read the values back. A few tests call the JSON parser
 * or the template loader directly.
 */
#include "DataTestSupport.h"

#include "engine/data/DataError.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"

#include <limits>
#include <string>
#include <vector>

using namespace engine;
using namespace testing_data;

namespace {

// An object `levels` deep in "children", each level named by its depth.
std::string Nest(int levels) {
    // Both halves grow together, and each new closer goes in front because the innermost level
    // closes first. Nest(2) gives {"name": "L0", "children": [{"name": "L1"}]}; the last level has
    // no "children".
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "{\"name\": \"L" + std::to_string(i) + "\"" + (i + 1 < levels ? ", \"children\": [" : "");
        close = std::string(i + 1 < levels ? "]" : "") + "}" + close;
    }
    return open + close;
}

// The object becomes the first entry, which is why expected paths start with /objects/0.
std::string SceneOf(const std::string& object) { return "{\"objects\": [" + object + "]}"; }

// The value is pasted in as it is, so a caller can pass text no JSON writer would produce, such as
// 1e999, and must bring its own quotes for a string.
std::string ProbeScene(const std::string& field, const std::string& value) {
    return SceneOf("{\"name\": \"P\", \"components\": [{\"type\": \"DataProbe\", \"" + field + "\": " + value + "}]}");
}

// Mostly builds long expected paths, such as "/children/0" sixty-three times.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

using SceneFileTest = DataTest;

TEST_F(SceneFileTest, EveryBadFileIsADataErrorNamingFileAndPlace) {
    struct Case {
        std::string text;
        std::string expected;  // the start of the message
    };
    const std::string probe = "Scenes/Bad.json: /objects/0/components/0/";
    // For the nesting cases, every array and object counts as one level. The file's root is 1,
    // "objects" is 2, L0 is 3, and each further child adds 2, so L63 is level 129 and the first
    // beyond 128. In the bracket case the component is level 5, so the 124th bracket is level 129
    // and its path has 123 steps below "offset".
    const Case cases[] = {
        // Numbers beyond a double were an escaping exception of the JSON library.
        {SceneOf(R"({"name": "P", "position": [1e999, 0, 0]})"), "Scenes/Bad.json: /objects/0/position/0: not valid JSON"},
        {ProbeScene("count", "-1e999"), probe + "count: not valid JSON"},
        // Beyond a float is out of range, not infinity.
        {ProbeScene("speed", "1e39"), probe + "speed: number 1e+39 is outside the range of a float"},
        {ProbeScene("speed", "-3.5e38"), probe + "speed: number -3.5e+38 is outside the range of a float"},
        {ProbeScene("offset", "[0, 1e39, 0]"), probe + "offset/1: number 1e+39 is outside the range of a float"},
        {SceneOf(R"({"name": "P", "position": [1e39, 0, 0]})"), "Scenes/Bad.json: /objects/0/position/0: number 1e+39"},
        {SceneOf(R"({"name": "P", "scale": [1, 1, -1e300]})"), "Scenes/Bad.json: /objects/0/scale/2: number -1e+300"},
        // Integers beyond their type, however they are written.
        {ProbeScene("count", "2147483648"), probe + "count: integer 2147483648 out of range"},
        {ProbeScene("count", "1e10"), probe + "count: integer 10000000000.0 out of range"},
        {ProbeScene("count", "2.5"), probe + "count: expected an integer"},
        {ProbeScene("big", "9223372036854775808"), probe + "big: integer 9223372036854775808 out of range"},
        {ProbeScene("big", "9.3e18"), probe + "big: integer 9.3e+18 out of range"},
        {ProbeScene("big", "-1e300"), probe + "big: integer -1e+300 out of range"},
        {ProbeScene("small", "256"), probe + "small: integer 256 out of range"},
        {ProbeScene("small", "-1"), probe + "small: integer -1 out of range"},
        {ProbeScene("speed", "\"fast\""), probe + "speed: expected a number"},
        // Bad UTF-8, truncation and trailing bytes.
        {SceneOf("{\"name\": \"\xC3\x28\"}"), "Scenes/Bad.json: /objects/0/name: not valid JSON"},
        {"{\"objects\": [{\"name\": \"P\"", "Scenes/Bad.json: /objects/0: not valid JSON"},
        {SceneOf("{}") + "x", "Scenes/Bad.json: /: not valid JSON"},
        {"", "Scenes/Bad.json: /: not valid JSON"},
        // Deep nesting: refused where it goes too deep, however deep it goes.
        {SceneOf(Nest(64)), "Scenes/Bad.json: /objects/0" + Repeat("/children/0", 63) + ": nested deeper than 128 levels"},
        {SceneOf(Nest(5000)), "Scenes/Bad.json: /objects/0" + Repeat("/children/0", 63) + ": nested deeper than 128 levels"},
        {ProbeScene("offset", std::string(200000, '[')), probe + "offset" + Repeat("/0", 123) + ": nested deeper"},
    };
    for (const Case& c : cases) {
        // Cut short because some of these texts are hundreds of thousands of characters long.
        SCOPED_TRACE(c.text.substr(0, 120));
        std::string error = LoadScene("Bad", c.text);
        // Only the start is compared, since the message may go on after the expected part.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << error.substr(0, 400);
        // P and L0 are the names the cases give their objects, so neither may be left after a
        // failed load.
        EXPECT_EQ(GameObject::Find("P"), nullptr);
        EXPECT_EQ(GameObject::Find("L0"), nullptr);
    }
}

TEST_F(SceneFileTest, NumbersAtTheEdgesOfTheirTypesLoad) {
    struct Case {
        const char* field;
        const char* value;
        // A double for every field, so that one comparison serves all types. The largest 64-bit
        // integer has no exact double; it rounds to 2^63 here and in the cast below, so the two
        // still match.
        double expected;
    };
    // The number's value decides and not its spelling: 3.0 is accepted as an integer. 1e-60 is too
    // small for a float and becomes 0 instead of an error.
    const Case cases[] = {
        {"speed", "3.4028234663852886e38", std::numeric_limits<float>::max()},
        {"speed", "-3.4028234663852886e38", -std::numeric_limits<float>::max()},
        {"speed", "1e-60", 0},
        {"exact", "1e300", 1e300},
        {"count", "-2147483648", -2147483648.0},
        {"count", "3.0", 3},
        {"big", "9223372036854775807", 9223372036854775807.0},
        {"big", "-9223372036854775808", -9223372036854775808.0},
        {"small", "255", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // Each load replaces the scene of the case before, so the P found next belongs to this
        // case.
        ASSERT_EQ(LoadScene("Edge", ProbeScene(c.field, c.value)), "");
        auto* p = GameObject::Find("P")->GetComponent<Probe>();
        double read = std::string(c.field) == "speed" ? p->speed
                      : std::string(c.field) == "exact" ? p->exact
                      : std::string(c.field) == "count" ? p->count
                      : std::string(c.field) == "big"   ? static_cast<double>(p->big)
                                                        : p->small;
        EXPECT_EQ(read, c.expected);
    }
}

TEST_F(SceneFileTest, NestingUpToTheLimitLoads) {
    // With 63 objects the deepest, L62, is at level 3 + 2 * 62 = 127. One more child would be
    // level 129, so this is the deepest chain that fits.
    ASSERT_EQ(LoadScene("Deep", SceneOf(Nest(63))), "");
    GameObject* deepest = GameObject::Find("L62");
    ASSERT_NE(deepest, nullptr);
    int depth = 0;
    // Counts the steps up to the root: L62 has the 62 ancestors L0 to L61.
    for (Transform* t = deepest->transform(); t->Parent(); t = t->Parent()) ++depth;
    EXPECT_EQ(depth, 62);
}

TEST_F(SceneFileTest, ParsingCountsEveryArrayAndObjectTowardsTheLimit) {
    const int max = SceneFile::MAX_NESTING;
    // Exactly as many arrays as allowed, each holding the next.
    EXPECT_NO_THROW(SceneFile::ParseJson(std::string(max, '[') + std::string(max, ']'), "text"));
    // One object fewer than the limit, with an array inside the innermost, comes to the limit
    // again. Objects and arrays must share one count for this to be the edge.
    EXPECT_NO_THROW(SceneFile::ParseJson(Repeat("{\"a\":", max - 1) + "[]" + std::string(max - 1, '}'), "text"));
    try {
        SceneFile::ParseJson(std::string(max + 1, '[') + std::string(max + 1, ']'), "text");
        // Reached only when nothing was thrown, which would otherwise let the test pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, "text");
        // The error points at the first bracket that is too deep. It lies inside as many arrays as
        // the limit allows, and it is element 0 of each.
        EXPECT_EQ(e.jsonPath, Repeat("/0", max));
        EXPECT_EQ(e.detail, "nested deeper than 128 levels");
    }
    try {
        // The array inside the last object is one level over the limit, so its path is "/a" once
        // for each enclosing object.
        SceneFile::ParseJson(Repeat("{\"a\":", max) + "[]" + std::string(max, '}'), "text");
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.jsonPath, Repeat("/a", max));
    }
}

TEST_F(SceneFileTest, TemplatesAreBoundedInDepthAndInChainLength) {
    // A template file holds the object itself, without the "objects" wrapper, so L0 is level 1 and
    // L64 is level 129. That is why the path has 64 steps here and 63 in a scene.
    Write("Prefabs/Deep.json", Nest(100));
    std::string error = LoadScene("UsesDeep", SceneOf(R"({"template": "Prefabs/Deep"})"));
    // The message gives two places: where the scene asks for the template, and in brackets where
    // the template's own file is at fault.
    EXPECT_NE(error.find("Scenes/UsesDeep.json: /objects/0/template: template \"Prefabs/Deep\" cannot be loaded "
                         "(Prefabs/Deep.json: " + Repeat("/children/0", 64) + ": nested deeper than 128 levels)"),
              std::string::npos)
        << error;
    // A long chain of templates, each holding the next.
    const int chain = Resources::MAX_TEMPLATE_NESTING + 4;
    // C0 holds a child made from C1, C1 one from C2, and so on to the last, which is a plain
    // object. Starting at C0 needs four more nested templates than allowed. The first raw string
    // ends right after "Prefabs/C", so that the number can follow it.
    for (int i = 0; i < chain; ++i)
        Write("Prefabs/C" + std::to_string(i) + ".json",
              i + 1 < chain ? R"({"name": "C", "children": [{"template": "Prefabs/C)" + std::to_string(i + 1) + "\"}]}"
                            : R"({"name": "C"})");
    error = LoadScene("UsesChain", SceneOf(R"({"template": "Prefabs/C0"})"));
    EXPECT_NE(error.find("templates nested more than " + std::to_string(Resources::MAX_TEMPLATE_NESTING) + " deep"),
              std::string::npos)
        << error;
    // All objects in the chain are named C, so this one check covers every level that may have
    // been built.
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    // A chain right at the bound loads.
    error = LoadScene("UsesShortChain", SceneOf(R"({"template": "Prefabs/C)" +
                                                std::to_string(chain - Resources::MAX_TEMPLATE_NESTING) + "\"}"));
    // The starting number is chain minus the bound, which is 4. The files from C4 to the last are
    // then exactly as many templates as the bound allows.
    EXPECT_EQ(error, "");
}

// Settings sections that record what they applied: "aaa" is a handler that applies as it reads;
// "bbb" and "ccc" are readers of {"value": n}, applied on commit.
class SettingsTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The list is static and keeps what an earlier test applied, so it is emptied here.
        applied.clear();
        SceneFile::RegisterSettingsHandler("aaa", [](const nlohmann::json&, LoadContext&, const std::string&) {
            applied.push_back("aaa");
        });
        for (const char* name : {"bbb", "ccc"})
            SceneFile::RegisterSettingsReader(name, [name](const nlohmann::json& s, LoadContext& ctx, const std::string& p) {
                // The lines below read "value" without checking for it again, so they rely on Fail
                // not returning.
                if (!s.is_object() || !s.contains("value")) ctx.Fail(p, "needs a value");
                int value = 0;
                FieldCodec<int>::Read(value, s["value"], ctx, p + "/value");
                // The function runs after the reader has returned, so it captures copies. The name
                // may stay a pointer, because it points to a string literal.
                ctx.OnCommit([name, value] { applied.push_back(std::string(name) + ":" + std::to_string(value)); });
            });
    }
    // Being static, the list can be used by the registered functions without a pointer to the
    // fixture object, which gtest replaces for each test.
    static inline std::vector<std::string> applied;
};

TEST_F(SettingsTest, AFileThatFailsAppliesNoneOfItsSettings) {
    struct Case {
        const char* objects;
        const char* settings;
        const char* path;
    };
    // The faults lie in different places: a later section, an unknown section, the JSON text, an
    // object's component, a reference, and the form of "settings" itself. In the first five, "aaa"
    // and the first object are valid on their own.
    const Case cases[] = {
        {R"([{"name": "Kept"}])", R"({"aaa": {}, "bbb": {"value": 1}, "ccc": {"value": "x"}})", "/settings/ccc/value"},
        {R"([{"name": "Kept"}])", R"({"aaa": {}, "bbb": {"value": 1}, "zzz": {}})", "/settings/zzz"},
        {R"([{"name": "Kept"}])", R"({"aaa": {}, "bbb": {"value": 1e999}})", "/settings/bbb/value"},
        {R"([{"name": "Kept"}, {"name": "Bad", "components": [{"type": "NoSuchType"}]}])", R"({"aaa": {}, "bbb": {"value": 1}})",
         "/objects/1/components/0/type"},
        {R"([{"name": "Kept", "components": [{"type": "DataProbe", "target": {"ref": "Nowhere"}}]}])",
         R"({"aaa": {}, "bbb": {"value": 1}})", "/objects/0/components/0/target/ref"},
        {R"([{"name": "Kept"}])", R"([{"aaa": {}}])", "/settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        std::string error =
            LoadScene("Settings", std::string("{\"objects\": ") + c.objects + ", \"settings\": " + c.settings + "}");
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the error begins with the file and path.
        EXPECT_EQ(error.rfind(std::string("Scenes/Settings.json: ") + c.path + ": ", 0), 0u) << error;
        // Since "aaa" applies as soon as it is called, an empty list also shows that it was not
        // called before the fault was found.
        EXPECT_EQ(applied, std::vector<std::string>{});
        EXPECT_EQ(GameObject::Find("Kept"), nullptr);
    }
}

TEST_F(SettingsTest, AGoodFileAppliesEverySectionInOrder) {
    ASSERT_EQ(LoadScene("Settings", R"({"objects": [{"name": "Kept"}],
                                        "settings": {"ccc": {"value": 2}, "aaa": {}, "bbb": {"value": 1}}})"),
              "");
    // The sections are applied by name and not in the order of the file, which lists "ccc" first.
    EXPECT_EQ(applied, (std::vector<std::string>{"aaa", "bbb:1", "ccc:2"}));
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
}

}  // namespace

namespace {

using ResourcesTest = testing_data::DataTest;

TEST_F(ResourcesTest, AResourcePathTheFileSystemRefusesIsMissingNotAnError) {
    // Longer than a file name may be: the file system's own error must not escape.
    const std::string tooLong(5000, 'a');
    // The same path goes through all three ways of asking, and each gives its usual answer for a
    // missing template: false, null, and an error.
    EXPECT_FALSE(engine::Resources::Exists(tooLong));
    EXPECT_EQ(engine::Resources::Load(tooLong), nullptr);
    try {
        engine::Resources::LoadOrThrow(tooLong);
        ADD_FAILURE() << "no error";
    } catch (const engine::DataError& e) {
        // The text is the plain "not found" message, with nothing of the file system's own error
        // in it.
        EXPECT_EQ(e.detail, "template \"" + tooLong + "\" not found");
    }
}

// Templates belong to the engine they were loaded for: a second engine loads its own, and the first
// keeps its own after the second ends.
TEST_F(ResourcesTest, EachEngineLoadsItsOwnTemplates) {
    Write("Prefabs/Box.json", R"({"name": "Box", "components": [{"type": "DataProbe", "count": 3}]})");
    engine::GameObject* first = engine::Resources::Load("Prefabs/Box");
    ASSERT_NE(first, nullptr);
    {
        // While this engine lives, Resources works for it. It was given no scene builder, and
        // templates load all the same.
        engine::Engine second;
        // Both engines read the same file, so a different object can only come from separate
        // storage.
        second.SetAssetDir(dir.string());
        engine::GameObject* own = engine::Resources::Load("Prefabs/Box");
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, first);
        EXPECT_EQ(own->GetScene(), second.TemplateStorage());
        // Asking again returns the same object, so a template is loaded once for each engine.
        EXPECT_EQ(engine::Resources::Load("Prefabs/Box"), own);
    }
    // The first engine is in use again once the inner scope ends, and it still has the object it
    // loaded before.
    EXPECT_EQ(engine::Resources::Load("Prefabs/Box"), first);
    EXPECT_EQ(first->GetScene(), eng.TemplateStorage());
    // Reads the value from the file through the old pointer, which shows that the object itself
    // outlived the second engine.
    EXPECT_EQ(first->GetComponent<testing_data::Probe>()->count, 3);
}

}  // namespace
