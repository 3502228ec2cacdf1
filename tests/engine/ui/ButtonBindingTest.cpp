/*
 * Loads scene files whose buttons name operations on a component, and checks both what a click
 * then runs and what a faulty binding reports. The fixture registers Manager and its methods by
 * name and points the engine at the binding fixtures, so a scene can refer to them in its onClick
 * entries. Manager records the calls it gets as text, which lets a test compare operation,
 * constant and order at once. Faulty scenes are judged by the text of the engine's load errors.
 */
#include "UiTestSupport.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace {

// Stands in for a game's manager: operations of no argument and of one plain argument.
class Manager : public Component {
public:
    // One entry per call, in the order of arrival, with the argument written after the name.
    std::vector<std::string> calls;
    void NextLevel() { calls.push_back("NextLevel"); }
    void AddCoins(int n) { calls.push_back("AddCoins " + std::to_string(n)); }
    void SetSpeed(float s) { calls.push_back("SetSpeed " + std::to_string(s)); }
    void SetMuted(bool m) { calls.push_back(std::string("SetMuted ") + (m ? "on" : "off")); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
};

class ButtonBindingTest : public UiTest {
protected:
    // The names have to be registered before a test loads a scene, since the scene's JSON refers
    // to the component and its operations by them.
    void SetUp() override {
        UiTest::SetUp();
        RegisterRenderComponents();
        ComponentRegistry::Get()
            .Register<Manager>("Manager")
            .Method("NextLevel", &Manager::NextLevel)
            .Method("AddCoins", &Manager::AddCoins)
            .Method("SetSpeed", &Manager::SetSpeed)
            .Method("SetMuted", &Manager::SetMuted)
            .Method("Say", &Manager::Say);
        eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/binding");
    }
};

TEST_F(ButtonBindingTest, AClickRunsTheBoundOperationsWithTheirConstants) {
    SceneManager::LoadScene("Level");
    Frame();
    // The streamed message is evaluated only when the assertion fails, so index 0 is not read from
    // an empty list.
    ASSERT_TRUE(eng.LoadErrors().empty()) << eng.LoadErrors()[0];
    auto* manager = GameObject::Find("GameManager")->GetComponent<Manager>();
    Click({540, 960});
    // The speed goes through std::to_string as in SetSpeed, giving "2.000000" on both sides.
    // NextLevel stands first and last because the scene binds it twice.
    const std::vector<std::string> expected = {"NextLevel", "AddCoins 50", "SetSpeed " + std::to_string(2.f),
                                               "SetMuted on", "Say won", "NextLevel"};
    EXPECT_EQ(manager->calls, expected);
    Click({540, 100});  // off the button
    EXPECT_EQ(manager->calls.size(), expected.size());
}

TEST_F(ButtonBindingTest, ACopiedButtonKeepsItsConstantsAndCallsItsOwnTarget) {
    SceneManager::LoadScene("Level");
    Frame();
    auto* button = GameObject::Find("Next")->GetComponent<Button>();
    auto* copy = Instantiate(button->gameObject())->GetComponent<Button>();
    // Stops the test on a wrong count, since entries 1 and 5 are indexed below.
    ASSERT_EQ(copy->persistentCalls.size(), 6u);
    ASSERT_TRUE(copy->persistentCalls[1].argument.has_value());
    EXPECT_EQ(std::get<int>(*copy->persistentCalls[1].argument), 50);
    EXPECT_FALSE(copy->persistentCalls[5].argument.has_value());
    // Presses the copy directly, with no pointer involved. The six calls arrive at the scene's
    // GameManager, which lies outside the copied object.
    copy->Press();
    EXPECT_EQ(GameObject::Find("GameManager")->GetComponent<Manager>()->calls.size(), 6u);
}

// One faulty scene: its file name, the end of the JSON path the error must give, and a part of the
// expected message.
struct BadBinding {
    const char* scene;
    const char* path;
    const char* message;
};

TEST_F(ButtonBindingTest, ABadBindingIsALoadErrorNamingFileAndPath) {
    const std::string call = "/objects/1/components/0/onClick/0";
    const BadBinding cases[] = {
        {"UnknownOp", "/call", "no operation \"Win\""},
        {"OpNeedsArgument", "/call", "no operation \"AddCoins\" without an argument"},
        {"OpTakesNoArgument", "/call", "no operation \"NextLevel\" of one argument"},
        {"WrongArgument", "/args/0", "takes an integer"},
        {"FractionForInteger", "/args/0", "takes an integer"},
        {"TwoArguments", "/args/1", "at most one argument"},
        {"BothNames", "/method", "names its operation once"},
        {"NoOperation", "/call", "operation's name"},
        {"WrongComponent", "/target", "no component of the field's type named Manager"},
    };
    for (const BadBinding& c : cases) {
        SCOPED_TRACE(c.scene);
        ScopedMemoryLog log;
        // Errors pile up in the one engine across the loop, so each scene is measured against the
        // count before it: exactly one more.
        size_t before = eng.LoadErrors().size();
        SceneManager::LoadScene(c.scene);
        Frame();
        ASSERT_EQ(eng.LoadErrors().size(), before + 1);
        const std::string err = eng.LoadErrors().back();
        // For WrongArgument the text sought is "Scenes/WrongArgument.json:
        // /objects/1/components/0/onClick/0/args/0:". The closing colon keeps a longer path from
        // matching.
        EXPECT_NE(err.find(std::string("Scenes/") + c.scene + ".json: " + call + c.path + ":"), std::string::npos) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(GameObject::Find("X"), nullptr);  // nothing of the file is kept
    }
}

TEST_F(ButtonBindingTest, ATargetThatResolvesToNothingIsALoadError) {
    ScopedMemoryLog log;
    SceneManager::LoadScene("UnresolvedTarget");
    Frame();
    ASSERT_EQ(eng.LoadErrors().size(), 1u);
    const std::string& err = eng.LoadErrors()[0];
    // The path ends in /target/ref, the reference itself, and not in /target as for a component of
    // the wrong type.
    EXPECT_NE(err.find("Scenes/UnresolvedTarget.json: /objects/0/components/0/onClick/0/target/ref:"), std::string::npos) << err;
    EXPECT_NE(err.find("\"GameManager\" resolves to nothing"), std::string::npos) << err;
}

}  // namespace
