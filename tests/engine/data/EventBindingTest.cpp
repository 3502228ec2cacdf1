// Scene data binding operations to a component's notifications and to an object becoming active.
#include "DataTestSupport.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Notification.h"
#include "engine/core/Scene.h"
#include "engine/data/ActivationEvents.h"
#include "engine/data/DataComponents.h"

#include <string>
#include <vector>

using namespace engine;
using testing_data::DataTest;

namespace {

// Has two notifications so that a test can raise the one without bindings and see that nothing is
// called.
class Source : public Component {
public:
    Notification<> OnFired;
    Notification<> OnOther;
};

// Offers one operation for each argument form the tests bind: none, an integer and a string. Each
// call is noted with its argument, so a single list shows both the order and the constants.
class Sink : public Component {
public:
    std::vector<std::string> calls;
    void Go() { calls.push_back("Go"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
};

class EventBindingTest : public DataTest {
protected:
    void SetUp() override {
        // The base must go first, because it sets the asset folder that LoadScene writes to.
        DataTest::SetUp();
        RegisterDataComponents();
        // The names registered here are the ones scene data uses: the type, the notification as a
        // key, and the operation under "call".
        ComponentRegistry::Get()
            .Register<Source>("Source")
            .Notification("OnFired", &Source::OnFired)
            .Notification("OnOther", &Source::OnOther);
        ComponentRegistry::Get()
            .Register<Sink>("Sink")
            .Method("Go", &Sink::Go)
            .Method("Add", &Sink::Add)
            .Method("Say", &Sink::Say);
    }
    // Works for active objects only, since Find does not return inactive ones.
    static Sink* SinkNamed(const char* name) { return GameObject::Find(name)->GetComponent<Sink>(); }
};

// Shows both kinds of target. One with "ref" names a certain object, while one with only
// "component" is looked up by type when the call runs. Panel starts inactive, so the test decides
// when its activation calls happen.
constexpr const char* SCENE = R"({"objects": [
  {"name": "A", "components": [{"type": "Sink"}]},
  {"name": "Src", "components": [{"type": "Source",
     "OnFired": [{"target": {"ref": "A", "component": "Sink"}, "call": "Go"},
                 {"target": {"ref": "A", "component": "Sink"}, "call": "Add", "args": [7]},
                 {"target": {"component": "Sink"}, "call": "Say", "args": ["typed"]}]}]},
  {"name": "Panel", "active": false, "components": [{"type": "ActivationEvents",
     "OnActivated": [{"target": {"ref": "A", "component": "Sink"}, "call": "Say", "args": ["on"]}],
     "OnDeactivated": [{"target": {"ref": "A", "component": "Sink"}, "call": "Say", "args": ["off"]}]}]}
]})";

TEST_F(EventBindingTest, ANotificationRunsItsBoundCallsInOrderWithTheirConstants) {
    // An empty string means the scene loaded. The assertion stops the test here otherwise, before
    // objects that do not exist are used.
    ASSERT_EQ(LoadScene("Bound", SCENE), "");
    Sink* sink = SinkNamed("A");
    GameObject::Find("Src")->GetComponent<Source>()->OnFired.Raise();
    const std::vector<std::string> expected = {"Go", "Add 7", "Say typed"};
    EXPECT_EQ(sink->calls, expected);
    // Only the bound notification calls out; code subscribers still see it.
    int codeCalls = 0;
    // Added after the first raise, so this handler sees only the later one and ends at 1. The
    // bound calls run again beside it, which takes the sink from 3 calls to 6.
    GameObject::Find("Src")->GetComponent<Source>()->OnFired.Add([&] { ++codeCalls; });
    GameObject::Find("Src")->GetComponent<Source>()->OnOther.Raise();
    EXPECT_EQ(sink->calls.size(), 3u);
    GameObject::Find("Src")->GetComponent<Source>()->OnFired.Raise();
    EXPECT_EQ(sink->calls.size(), 6u);
    EXPECT_EQ(codeCalls, 1);
}

TEST_F(EventBindingTest, AnObjectBecomingActiveAndInactiveCallsOutEachTime) {
    ASSERT_EQ(LoadScene("Bound", SCENE), "");
    Sink* sink = SinkNamed("A");
    EXPECT_TRUE(sink->calls.empty());  // inactive in the file: nothing at load
    GameObject* panel = GameObject::Find("Panel");
    ASSERT_EQ(panel, nullptr);  // not findable while inactive
    // The scene's root list also holds inactive objects, so it can find what Find cannot.
    for (GameObject* go : SceneManager::GetActiveScene()->RootObjects())
        if (go->Name() == "Panel") panel = go;
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    panel->SetActive(true);  // already active: no second call
    panel->SetActive(false);
    panel->SetActive(true);
    const std::vector<std::string> expected = {"Say on", "Say off", "Say on"};
    EXPECT_EQ(sink->calls, expected);
}

TEST_F(EventBindingTest, ATypedTargetIsFoundWhenTheCallRunsAndItsAbsenceIsLogged) {
    ASSERT_EQ(LoadScene("Bound", SCENE), "");
    // A sink made after the load is not the target while the first one is active...
    GameObject* later = GameObject::Create("Later");
    Sink* second = later->AddComponent<Sink>();
    auto* source = GameObject::Find("Src")->GetComponent<Source>();
    // The first sink goes inactive before the raise, so the typed target has to be found anew and
    // falls on the second one.
    GameObject::Find("A")->SetActive(false);
    source->OnFired.Raise();
    // ...but is once the first is inactive (the ref'd calls still reach the inactive one).
    EXPECT_EQ(second->calls, std::vector<std::string>{"Say typed"});
    // Captured only from here on, so the message must come from the raise in which both sinks are
    // inactive.
    ScopedMemoryLog log;
    later->SetActive(false);
    source->OnFired.Raise();
    EXPECT_TRUE(log->Contains("\"Src\" OnFired: no active Sink in the scene for \"Say\""));
}

TEST_F(EventBindingTest, ACopyCallsIntoItsOwnTreeAndKeepsItsConstants) {
    ASSERT_EQ(LoadScene("Tree", R"({"objects": [{"name": "Root", "children": [
      {"name": "A", "components": [{"type": "Sink"}]},
      {"name": "Src", "components": [{"type": "Source",
         "OnFired": [{"target": {"ref": "Root/A", "component": "Sink"}, "call": "Add", "args": [3]}]}]}]}]})"),
              "");
    GameObject* root = GameObject::Find("Root");
    GameObject* copy = Instantiate(root);
    // Reached through the copy's own transform, because the original has children with the same
    // names and a global search could return either.
    copy->transform()->Find("Src")->gameObject()->GetComponent<Source>()->OnFired.Raise();
    EXPECT_EQ(copy->transform()->Find("A")->gameObject()->GetComponent<Sink>()->calls, std::vector<std::string>{"Add 3"});
    // If the copy had kept the reference as it was loaded, the call would have landed in the
    // original's sink.
    EXPECT_TRUE(root->transform()->Find("A")->gameObject()->GetComponent<Sink>()->calls.empty());
}

struct BadBinding {
    const char* name;
    const char* binding;  // the value of OnFired, or a whole other key
    // Where the error must point, as a path into the JSON. Source belongs to the second object, so
    // these paths start with /objects/1.
    const char* path;
    // A part of the message that must appear; the rest of the wording is left open.
    const char* message;
};

TEST_F(EventBindingTest, ABadBindingIsALoadErrorNamingFileAndPath) {
    const BadBinding cases[] = {
        {"UnknownNotification", R"("OnMissing": [])", "/objects/1/components/0/OnMissing", "unknown field \"OnMissing\""},
        {"NotAList", R"("OnFired": {"call": "Go"})", "/objects/1/components/0/OnFired", "expected an array"},
        {"UnknownOp", R"("OnFired": [{"target": {"ref": "A", "component": "Sink"}, "call": "Stop"}])",
         "/objects/1/components/0/OnFired/0/call", "no operation \"Stop\""},
        {"WrongArgument", R"("OnFired": [{"target": {"ref": "A", "component": "Sink"}, "call": "Add", "args": ["x"]}])",
         "/objects/1/components/0/OnFired/0/args/0", "takes an integer"},
        {"Unresolved", R"("OnFired": [{"target": {"ref": "B", "component": "Sink"}, "call": "Go"}])",
         "/objects/1/components/0/OnFired/0/target/ref", "resolves to nothing"},
        {"UnknownType", R"("OnFired": [{"target": {"component": "Nope"}, "call": "Go"}])",
         "/objects/1/components/0/OnFired/0/target/component", "unknown component type \"Nope\""},
        {"TypedUnknownOp", R"("OnFired": [{"target": {"component": "Sink"}, "call": "Stop"}])",
         "/objects/1/components/0/OnFired/0/call", "no operation \"Stop\""},
        {"TypedNeedsArgument", R"("OnFired": [{"target": {"component": "Sink"}, "call": "Say"}])",
         "/objects/1/components/0/OnFired/0/call", "without an argument"},
    };
    for (const BadBinding& c : cases) {
        SCOPED_TRACE(c.name);
        // The binding is pasted in as a further key of the Source component, so it has to be a
        // complete "key": value pair.
        std::string scene = std::string(R"({"objects": [{"name": "A", "components": [{"type": "Sink"}]},
            {"name": "Src", "components": [{"type": "Source", )") + c.binding + "}]}]}";
        // The case name also becomes the file name. For "UnknownOp" the error must therefore
        // contain "Scenes/UnknownOp.json: /objects/1/components/0/OnFired/0/call:".
        std::string err = LoadScene(c.name, scene);
        EXPECT_NE(err.find(std::string("Scenes/") + c.name + ".json: " + c.path + ":"), std::string::npos) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // The object A is valid and stands before the bad one, so its absence shows that the whole
        // load was dropped.
        EXPECT_EQ(GameObject::Find("A"), nullptr);  // nothing of the file is kept
    }
}

TEST_F(EventBindingTest, TheSchemaNamesNotificationsLikeFields) {
    const TypeInfo* source = ComponentRegistry::Get().Find("Source");
    const FieldInfo* field = ComponentRegistry::Get().FindField(source, "OnFired");
    ASSERT_NE(field, nullptr);
    // The type name is what tells a notification from an ordinary value field in the schema.
    EXPECT_EQ(field->typeName, "notification");
}

}  // namespace
