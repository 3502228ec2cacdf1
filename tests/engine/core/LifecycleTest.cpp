/*
 * Checks when components wake, start, update and die, how scene files and templates turn into
 * objects, and what a faulty scene file reports. The test components write "label.call" entries
 * into one shared journal, and most tests run a frame or more and then compare the positions or
 * counts of entries. Scene loads and destruction are only requested by a call and take effect
 * while a frame runs, so a RunFrame stands between the request and the check. The data error cases
 * build an engine of their own and read its list of load errors instead of the journal.
 */
#include "TestComponents.h"

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using testing_core::Journal;
using testing_core::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_core::RegisterTestComponents();
        // The journal is shared by the whole process, so entries of an earlier test would
        // otherwise shift the positions and counts checked here.
        Journal().clear();
        eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/core");
    }
    // A missing entry is reported but does not stop the test, and the result is then the size of
    // the journal. A missing entry on the right of a "less than" check would pass that check, so
    // the failure raised here is what reveals it.
    size_t IndexOf(const std::string& entry) {
        auto it = std::find(Journal().begin(), Journal().end(), entry);
        EXPECT_NE(it, Journal().end()) << entry << " missing";
        return static_cast<size_t>(it - Journal().begin());
    }
    Engine eng{SceneFiles()};
};

TEST_F(LifecycleTest, SceneLoadWakesAllBeforeAnyStartAndRootsComeFirst) {
    SceneManager::LoadScene("Lifecycle");
    eng.RunFrame(1.f / 60);
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "Lifecycle");
    // The composition root (low execution order) wakes first although created second.
    EXPECT_EQ(Journal().front(), "root.Awake");
    // The latest of the enables is compared with the earliest of the starts, so one comparison
    // covers each pair of them.
    size_t lastEnable = std::max({IndexOf("a.OnEnable"), IndexOf("b.OnEnable"), IndexOf("crate.OnEnable")});
    size_t firstStart = std::min({IndexOf("root.Start"), IndexOf("a.Start"), IndexOf("b.Start")});
    EXPECT_LT(lastEnable, firstStart);
    EXPECT_LT(IndexOf("root.Start"), IndexOf("a.Start"));
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
    // The inactive child neither wakes nor starts.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "off.Awake"), 0);
}

TEST_F(LifecycleTest, SceneReferencesAndTemplateOverridesResolve) {
    SceneManager::LoadScene("Lifecycle");
    eng.RunFrame(1.f / 60);
    GameObject* b = GameObject::Find("B");
    GameObject* crate = GameObject::Find("Crate1");
    // The lines below go through these pointers, so a missing object has to end the test here.
    ASSERT_TRUE(b && crate);
    EXPECT_EQ(b->GetComponent<Recorder>()->peer, GameObject::Find("A")->GetComponent<Recorder>());
    auto* rec = crate->GetComponent<Recorder>();
    EXPECT_EQ(rec->number, 7);
    // The template's own reference points into the instance, not into the stored template.
    EXPECT_EQ(rec->target, crate->transform()->Find("Lid")->gameObject());
    EXPECT_FLOAT_EQ(crate->transform()->Position().x, 5.f);
}

TEST_F(LifecycleTest, StartRunsOnlyWhileEnabledAndBeforeTheFirstUpdate) {
    GameObject* go = GameObject::Create("X");
    auto* r = go->AddComponent<Recorder>();
    // Disabled before its first frame, the component has its Start held back, not lost: it runs in
    // the first frame that finds the component enabled.
    r->SetEnabled(false);
    eng.RunFrames(3);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.Start"), 0);
    r->SetEnabled(true);
    eng.RunFrame(1.f / 60);
    EXPECT_LT(IndexOf("r.Start"), IndexOf("r.Update"));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.Start"), 1);
}

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrameChildrenFirst) {
    GameObject* parent = GameObject::Create("Parent");
    auto* p = parent->AddComponent<Recorder>();
    p->label = "p";
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    auto* c = child->AddComponent<Recorder>();
    c->label = "c";
    eng.RunFrame(1.f / 60);
    // Drops the entries from waking and the first frame, so the positions below concern the
    // destruction alone.
    Journal().clear();

    Object::Destroy(parent);
    EXPECT_TRUE(IsAlive(child));
    EXPECT_EQ(GameObject::Find("Child"), child);  // still present and findable
    eng.RunFrame(1.f / 60);
    EXPECT_FALSE(IsAlive(parent));
    EXPECT_FALSE(IsAlive(child));
    // The child is disabled, then destroyed, and only then does its parent get OnDestroy, so a
    // child can still reach its parent while it is being taken down.
    EXPECT_LT(IndexOf("c.OnDisable"), IndexOf("c.OnDestroy"));
    EXPECT_LT(IndexOf("c.OnDestroy"), IndexOf("p.OnDestroy"));
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

TEST_F(LifecycleTest, WeakRefNoticesAFreedObject) {
    GameObject* go = GameObject::Create("X");
    WeakRef<GameObject> ref(go);
    Object::Destroy(go);
    // The reference follows the life of the object, not the request to destroy it, and so it still
    // holds until the frame has ended.
    EXPECT_TRUE(ref);
    eng.RunFrame(1.f / 60);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    GameObject* tmpl = Resources::Load("Prefabs/Crate");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(Journal().empty());  // stored templates never wake
    // Two copies are needed: with one alone, a reference still shared between copies would go
    // unnoticed.
    GameObject* a = Instantiate(tmpl);
    GameObject* b = Instantiate(tmpl);
    auto* ra = a->GetComponent<Recorder>();
    EXPECT_EQ(ra->label, "crate");
    EXPECT_EQ(ra->target, a->transform()->Find("Lid")->gameObject());
    EXPECT_NE(ra->target, b->GetComponent<Recorder>()->target);
    // The entry takes its name from the label at the time of the call. Had Awake run before the
    // fields were copied, it would read "r.Awake", from the default label.
    EXPECT_EQ(IndexOf("crate.Awake"), 0u);  // woke with its fields already set
}

TEST_F(LifecycleTest, PerFrameCallsOnlyReachOverridingActiveEnabledComponents) {
    struct Plain : Component {};
    GameObject* go = GameObject::Create("X");
    go->AddComponent<Plain>();
    go->AddComponent<Recorder>();
    eng.RunFrame(1.f / 60);
    // Plain does not override Update, so only the Recorder is listed although both components are
    // active and enabled.
    EXPECT_EQ(eng.UpdateList().size(), 1u);
    go->SetActive(false);
    // No frame runs in between: switching the object off takes its component out of the list at
    // once.
    EXPECT_EQ(eng.UpdateList().size(), 0u);
}

TEST_F(LifecycleTest, DisabledComponentsStillGetCollisionReports) {
    struct Hit : Component {
        int hits = 0;
        void OnTriggerEnter(Collider*) override { ++hits; }
    };
    GameObject* go = GameObject::Create("X");
    auto* h = go->AddComponent<Hit>();
    h->SetEnabled(false);
    // The report is sent directly, without physics or a frame. The handler ignores its argument,
    // so null will do.
    go->SendTriggerEnter(nullptr);
    EXPECT_EQ(h->hits, 1);
}

// One faulty scene file and the pieces of text its error message must contain. scene is the file's
// name without ".json".
struct BadFile {
    const char* scene;
    const char* pathPart;
    const char* messagePart;
};

class DataErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(DataErrorTest, ReportsFileAndPathAndLoadsNothing) {
    testing_core::RegisterTestComponents();
    Engine eng{SceneFiles()};
    eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/core");
    ScopedMemoryLog log;
    SceneManager::LoadScene(GetParam().scene);
    eng.RunFrame(1.f / 60);
    // Exactly one error is expected per file, and the next line reads the first entry, so the test
    // must stop here if the list is empty.
    ASSERT_EQ(eng.LoadErrors().size(), 1u);
    const std::string& err = eng.LoadErrors()[0];
    EXPECT_NE(err.find(std::string("Scenes/") + GetParam().scene + ".json"), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().pathPart), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().messagePart), std::string::npos) << err;
    // A failed load leaves nothing half done: neither the scene nor an object named X can be found
    // afterwards.
    EXPECT_EQ(SceneManager::GetSceneByName(GetParam().scene), nullptr);
    EXPECT_EQ(GameObject::Find("X"), nullptr);
}

// The scene name also becomes the name of the test case, so it has to be unique in this list and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DataErrorTest,
    ::testing::Values(BadFile{"UnknownType", "/objects/0/components/0/type", "unknown component type \"Nope\""},
                      BadFile{"UnknownField", "/objects/0/components/0/colour", "unknown field"},
                      BadFile{"WrongType", "/objects/0/components/0/speed", "expected a number"},
                      BadFile{"OutOfRange", "/objects/0/components/0/number", "outside [0, 100]"},
                      BadFile{"Dangling", "/objects/0/components/0/target/ref", "resolves to nothing"},
                      BadFile{"Cycle", "/objects/0/children/0/template", "cyclic template nesting"},
                      BadFile{"NotJson", "", "not valid JSON"},
                      BadFile{"Missing", "", "not found"}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
