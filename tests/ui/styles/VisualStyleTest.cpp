/*
 * Drives the visual style nodes, the flip book, the screenshot key and the frame rate text through
 * an Engine and checks the state they leave behind. The style tests build their GameObjects first,
 * run one frame so the system can gather its nodes, and only then call ChangeVisual. From there
 * the system hands the style id to its nodes, and each node changes its own targets. The
 * screenshot tests add scripted key presses, a private data folder and a log sink on top of the
 * same fixture.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "ui/styles/MaterialColorChanger.h"
#include "ui/styles/FPS_Show.h"
#include "ui/styles/ScreenMaker.h"
#include "ui/styles/UVAnimation.h"
#include "ui/styles/VisualStyleCameraColorNode.h"
#include "ui/styles/VisualStyleComponents.h"
#include "ui/styles/VisualStyleGameObjectNode.h"
#include "ui/styles/VisualStyleMaterialColorNode.h"
#include "ui/styles/VisualStyleSkyNode.h"
#include "ui/styles/VisualStyleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;
using namespace Framework::UI;

namespace {

// A node that records the ids it was asked to show.
class RecordingNode : public VisualStyleNodeBase {
public:
    int length = 1;
    std::vector<int>* calls = nullptr;
    std::string tag;
    // Packs the id and the receiver into one number, so a single vector proves both the style
    // passed and the order of the calls: style 2 gives 20 from an untagged node and 21 from the
    // one tagged "b".
    void ChangeVisual(int _id) override {
        if (calls) calls->push_back(_id * 10 + (tag == "b" ? 1 : 0));
    }
    // A length of 0 stands for a node without targets, which the system has to pass over; the
    // default of 1 makes a node count as usable.
    int GetLength() const override { return length; }
};

// Sets its own sky and fog when it starts, as a level's ambient controller does.
class LevelSky : public Component {
public:
    Material* sky = nullptr;
    // Runs during a frame, not when the component is added, so it can overwrite a style that was
    // chosen before the level existed.
    void Start() override {
        RenderSettings::Current().skybox = sky;
        RenderSettings::Current().fogColor = Color(1, 0, 1, 1);
    }
};

// The component types are registered before a test body adds any of them, including the two
// defined above. GoogleTest builds a new fixture object for each test, so every test starts with
// its own Engine.
class VisualStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents(ComponentRegistry::Get());
        RegisterUiComponents();
        RegisterVisualStyleComponents();
        ComponentRegistry::Get().Register<RecordingNode>("RecordingNode").Base<VisualStyleNodeBase>();
        ComponentRegistry::Get().Register<LevelSky>("LevelSky");
    }
    Engine eng;
};

TEST_F(VisualStyleTest, TheSystemSkipsNodesWithoutTargetsAndCallsTheOthersInOrder) {
    std::vector<int> calls;
    auto* a = GameObject::Create("A")->AddComponent<RecordingNode>();
    auto* empty = GameObject::Create("Empty")->AddComponent<RecordingNode>();
    auto* b = GameObject::Create("B")->AddComponent<RecordingNode>();
    auto* hidden = GameObject::Create("Hidden")->AddComponent<RecordingNode>();
    hidden->gameObject()->SetActive(false);
    // The hidden and the empty node get the vector too, so a wrong call to either would show up as
    // an extra entry.
    for (auto* n : {a, empty, b, hidden}) n->calls = &calls;
    empty->length = 0;
    b->tag = "b";
    auto* system = GameObject::Create("Styles")->AddComponent<VisualStyleSystem>();
    int raised = 0;
    system->InitEndAction.Add([&] { ++raised; });
    // The nodes are gathered and InitEndAction is raised within this first frame, so the list
    // can't be checked any earlier.
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(system->visualStyleNodes.size(), 3u);  // the inactive one is not found
    // The empty node is among the three listed, so it is skipped at the time of the call and not
    // when nodes are gathered. That leaves 2 * 10 + 0 = 20 from A and 2 * 10 + 1 = 21 from B.
    system->ChangeVisual(2);
    EXPECT_EQ(system->currentVisualStyleId, 2);
    EXPECT_EQ(calls, (std::vector<int>{20, 21}));
}

TEST_F(VisualStyleTest, TheNodesShowTheStyleOnTheirTargets) {
    auto* objects = GameObject::Create("Objects")->AddComponent<VisualStyleGameObjectNode>();
    GameObject* day = GameObject::Create("Day");
    GameObject* night = GameObject::Create("Night");
    GameObject* both = GameObject::Create("Both");  // listed under both styles: always on
    // One inner list per style. An object listed under both must survive the switching off of the
    // style that is left, whichever order the node works in.
    objects->visualStyleGameObjectNodeData = {{{day, both}}, {{night, both}}};
    auto* camNode = GameObject::Create("Cams")->AddComponent<VisualStyleCameraColorNode>();
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    camNode->cams = {cam};
    camNode->colors = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    auto* colorNode = GameObject::Create("Colours")->AddComponent<VisualStyleMaterialColorNode>();
    auto* water = GameObject::Create("Water")->AddComponent<MeshRenderer>();
    // Has no MaterialColorChanger, so a colour override appearing here would mean the change had
    // leaked beyond the listed renderer.
    auto* other = GameObject::Create("Other")->AddComponent<MeshRenderer>();
    auto* changer = water->gameObject()->AddComponent<MaterialColorChanger>();
    changer->render = {water};
    colorNode->materialColorChangers = {changer};
    colorNode->colors = {Color(0.1f, 0.4f, 0.7f, 1), Color(0.1f, 0.1f, 0.3f, 1)};
    auto* system = GameObject::Create("Styles")->AddComponent<VisualStyleSystem>();
    eng.RunFrame(1.f / 60);
    struct Case {
        int id;
        bool dayOn, nightOn;
    };
    // Goes to night, back to day and to night again, so both objects are seen switching on and
    // off. The last case leaves style 1 showing, which the check after the loop relies on.
    for (const Case& tc : {Case{1, false, true}, Case{0, true, false}, Case{1, false, true}}) {
        SCOPED_TRACE(tc.id);
        system->ChangeVisual(tc.id);
        EXPECT_EQ(day->ActiveSelf(), tc.dayOn);
        EXPECT_EQ(night->ActiveSelf(), tc.nightOn);
        EXPECT_TRUE(both->ActiveSelf());
        EXPECT_EQ(cam->backgroundColor, camNode->colors[tc.id]);
        EXPECT_EQ(water->EffectiveColor(), colorNode->colors[tc.id]);
        EXPECT_FALSE(other->HasColorOverride());  // the shared material is left alone
    }
    // An id past a node's style table is a scene error: the node leaves its targets as they are.
    system->ChangeVisual(5);
    // The tables hold styles 0 and 1 only, so id 5 changes nothing and the results of the last
    // case still stand.
    EXPECT_EQ(cam->backgroundColor, camNode->colors[1]);
    EXPECT_TRUE(night->ActiveSelf());
}

TEST_F(VisualStyleTest, SkyFogAndWaterChangeTogetherAndTheStylesSkyStandsAfterALevelSetsItsOwn) {
    Material day, dusk, levelSky, water;
    water.color = Color(0.1f, 0.36f, 0.68f, 1);
    auto* node = GameObject::Create("Sky")->AddComponent<VisualStyleSkyNode>();
    node->skyboxes = {&day, &dusk};
    node->fogColors = {Color(0.9f, 0.8f, 0.7f, 1), Color(0.8f, 0.5f, 0.5f, 1)};
    node->waterMaterial = &water;
    node->waterColors = {Color(0.1f, 0.4f, 0.7f, 1), Color(0.3f, 0.2f, 0.5f, 1)};
    auto* system = GameObject::Create("Styles")->AddComponent<VisualStyleSystem>();
    eng.RunFrame(1.f / 60);
    // Running a frame does not choose a style: -1 means that none has been shown yet.
    EXPECT_EQ(node->ShownStyle(), -1);
    system->ChangeVisual(1);
    EXPECT_EQ(RenderSettings::Current().skybox, &dusk);
    EXPECT_EQ(RenderSettings::Current().fogColor, node->fogColors[1]);
    EXPECT_EQ(water.color, node->waterColors[1]);

    // A level placed afterwards: its water shares the material, and its own sky is put back
    // before the frame is drawn.
    GameObject* level = GameObject::Create("Level");
    level->AddComponent<LevelSky>()->sky = &levelSky;
    auto* waterRenderer = GameObject::Create("Water")->AddComponent<MeshRenderer>();
    waterRenderer->SetSharedMaterial(&water);
    // LevelSky::Start puts in levelSky and a magenta fog during this frame. ChangeVisual is not
    // called again, so the node itself has to restore style 1 before the frame ends.
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(RenderSettings::Current().skybox, &dusk);
    EXPECT_EQ(RenderSettings::Current().fogColor, node->fogColors[1]);
    EXPECT_EQ(waterRenderer->EffectiveColor(), node->waterColors[1]);

    // A style past the water table is a scene error: sky, fog and water all stay as they were.
    node->waterColors.pop_back();
    // One water colour is left, so style 1 is now out of range while style 0 still works. A
    // refused style must not block the next valid one.
    system->ChangeVisual(1);
    system->ChangeVisual(0);
    EXPECT_EQ(RenderSettings::Current().skybox, &day);
    node->waterColors.clear();
    // The sky and fog tables still have an entry 1, so the empty water table alone must stop the
    // change. The node therefore has to check all its tables before it touches the first target,
    // or the sky would already be dusk.
    system->ChangeVisual(1);
    EXPECT_EQ(RenderSettings::Current().skybox, &day);
    EXPECT_EQ(water.color, Color(0.1f, 0.4f, 0.7f, 1));
    EXPECT_EQ(node->ShownStyle(), 0);
}

TEST_F(VisualStyleTest, TheFlipBookRunsLeftToRightAndTopDownThenWraps) {
    struct Case {
        double t;
        int index;
        glm::vec2 offset;
    };
    // The cases fit 30 tiles a second on a 4 by 4 sheet, with the vertical offset counted from the
    // bottom. At 0.2 s the tile is 6, which is column 2 of row 1: x = 2 * 0.25 = 0.5 and y = 0.75
    // - 0.25 = 0.5. At 0.55 s the count is 16, which wraps to 0.
    const Case cases[] = {
        {0.0, 0, {0.f, 0.75f}},     // top-left tile
        {0.1, 3, {0.75f, 0.75f}},   // end of the top row
        {0.5, 15, {0.75f, 0.f}},    // bottom-right tile
        {0.55, 0, {0.f, 0.75f}},    // wrapped
        {0.2, 6, {0.5f, 0.5f}},
    };
    auto* go = GameObject::Create("Flag");
    go->AddComponent<MeshRenderer>();
    auto* anim = go->AddComponent<UVAnimation>();
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.t);
        // Called directly with no frame run, so the times are exact. The last case steps back from
        // 0.55 to 0.2, so the tile must follow from the time given and not from the previous call.
        anim->Evaluate(tc.t);
        EXPECT_EQ(anim->index, tc.index);
        EXPECT_EQ(anim->size, glm::vec2(0.25f));
        EXPECT_FLOAT_EQ(anim->offset.x, tc.offset.x);
        EXPECT_FLOAT_EQ(anim->offset.y, tc.offset.y);
    }
}

TEST_F(VisualStyleTest, TheFlipBookSetsItsOwnMaterialInstance) {
    auto* go = GameObject::Create("Flag");
    auto* renderer = go->AddComponent<MeshRenderer>();
    go->AddComponent<UVAnimation>();
    eng.RunFrames(9);  // 8 frames of game time: 0.133 s, frame 4
    ASSERT_TRUE(renderer->HasMaterialInstance());
    EXPECT_EQ(renderer->GetMaterial()->GetTextureScale("_MainTex"), glm::vec2(0.25f));
    // Tile 4 is the first of the second row: column 0, and 0.75 - 0.25 = 0.5 up.
    EXPECT_EQ(renderer->GetMaterial()->GetTextureOffset("_MainTex"), glm::vec2(0.f, 0.5f));
}

class ScreenMakerTest : public VisualStyleTest {
protected:
    void SetUp() override {
        // This override hides the base SetUp, so it must be called here or no component type would
        // be registered.
        VisualStyleTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        data = std::filesystem::temp_directory_path() / ("screens-" + std::to_string(getpid()));
        elsewhere = data / "elsewhere";
        std::filesystem::create_directories(elsewhere);
        eng.SetDataDir(data.string());
        auto owned = std::make_unique<ScriptedInputSource>();
        // Taken before the move, because the input system owns the source afterwards and the tests
        // still need to add keys to it.
        script = owned.get();
        input.SetSource(std::move(owned));
        eng.AddSystem(&input);
        log = std::make_shared<MemoryLogSink>();
        Log::AddSink(log);
        previous = std::filesystem::current_path();
        // With the working directory away from the data folder, a path built from the wrong one of
        // the two can't pass by accident.
        std::filesystem::current_path(elsewhere);
    }
    void TearDown() override {
        // Leave the folder before it is deleted, since the working directory lies inside it.
        std::filesystem::current_path(previous);
        Log::RemoveSink(log);
        std::filesystem::remove_all(data);
    }
    std::filesystem::path data, elsewhere, previous;
    InputSystem input;
    ScriptedInputSource* script = nullptr;
    std::shared_ptr<MemoryLogSink> log;
};

TEST_F(ScreenMakerTest, TwoPressesAskForTwoNumberedScreenshotsInTheDataFolder) {
    auto* maker = GameObject::Create("ScreenMaker")->AddComponent<ScreenMaker>();
    script->AddKey(3, "s");
    script->AddKey(6, "a");
    script->AddKey(8, "s", 4);  // held: one press
    std::vector<std::string> asked;
    for (int f = 0; f < 14; ++f) {
        eng.RunFrame(1.f / 60);
        // Emptied after every frame, so the requests are collected in the order they were made.
        // The "a" key must add none.
        for (auto& p : ScreenCapture::TakePending()) asked.push_back(p);
    }
    EXPECT_EQ(maker->i, 2);
    EXPECT_EQ(asked, (std::vector<std::string>{(data / "Screenshot1.png").string(), (data / "Screenshot2.png").string()}));
    EXPECT_EQ(log->Count("ScreenShotDone"), 2u);
}

TEST_F(ScreenMakerTest, WithoutADataFolderNothingIsWritten) {
    eng.SetDataDir("");
    auto* maker = GameObject::Create("ScreenMaker")->AddComponent<ScreenMaker>();
    script->AddKey(2, "s");
    eng.RunFrames(4);
    // The press is still counted, but it leads to no request and no log line.
    EXPECT_EQ(maker->i, 1);
    EXPECT_TRUE(ScreenCapture::TakePending().empty());
    EXPECT_EQ(log->Count("ScreenShotDone"), 0u);
}

TEST_F(VisualStyleTest, TheFrameRateIsCutNotRounded) {
    struct Case {
        float dt;
        std::vector<std::string> shown;  // 1/60 in single precision may come out just under 60
    };
    // 1 / 0.021 is about 47.6, so this case tells cutting (47) from rounding (48). 0.25 is exact
    // in binary and needs no second answer.
    const Case cases[] = {{1.f / 60, {"60", "59"}}, {1.f / 30, {"30", "29"}}, {0.021f, {"47"}}, {0.25f, {"4"}}};
    auto* show = GameObject::Create("Fps")->AddComponent<FPS_Show>();
    show->fpsText = show->gameObject()->AddComponent<Text>();
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.dt);
        // The text must follow the length of this very frame; an average over earlier frames would
        // fail when the step jumps from 0.021 to 0.25.
        eng.RunFrame(tc.dt);
        std::string got = show->fpsText->GetText();
        EXPECT_NE(std::find(tc.shown.begin(), tc.shown.end(), got), tc.shown.end()) << got;
    }
}

}  // namespace
