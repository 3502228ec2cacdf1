/*
 * Checks the parts that surround the shooting: the progress bar, the following camera, the stacked
 * bonus column, the choice of sky and fog, and the shot sounds. Typically a component is wired on
 * an inactive object and switched on, the engine is stepped by frames of 1/60 s, and the result is
 * read from the scene. RenderSettings, Random and the shot signal are static and shared between
 * cases, hence the reset, the fixed seeds and the check that no listener is left behind.
 */
#include "combat/ambience/AmbientController.h"
#include "combat/ambience/AudioSelect.h"
#include "combat/track/DistanceManager.h"
#include "combat/track/FinishBonusColumnController.h"
#include "combat/track/GameCamera.h"
#include "combat/track/HookPoint.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "level/GameManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace engine;

namespace {

class TrackTest : public ::testing::Test {
protected:
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng.RunFrame(1.f / 60);
    }
    Engine eng;
};

// --- progress bar -------------------------------------------------------------------------

class ProgressBarTest : public TrackTest {
protected:
    void SetUp() override {
        player = GameObject::Create("Player");
        finish = GameObject::Create("Finish");
        finish->SetTag("Finish");
        finish->transform()->SetPosition({50, 3, 0});
        bar = GameObject::Create("Bar")->AddComponent<Image>();
        bar->SetFillAmount(0.f);
        auto* go = GameObject::Create("Progress");
        go->SetActive(false);
        manager = go->AddComponent<DistanceManager>();
        manager->InnerImage = bar;
        manager->player = player;
        go->SetActive(true);
    }
    GameObject* player = nullptr;
    GameObject* finish = nullptr;
    Image* bar = nullptr;
    DistanceManager* manager = nullptr;
};

// Fill is one minus the remaining x distance over the starting one. From 10 to 50 that is 40: at
// 30, 20 remain and give 0.5. Behind the start, at 0, the result of -0.25 is held at 0. Past the
// finish the distance counts without its sign, so 60 gives 0.75 like 40.
TEST_F(ProgressBarTest, TheBarFillsWithTheXDistanceCoveredOnly) {
    player->transform()->SetPosition({10, 0, 0});
    manager->UpdateFinishLineDistance();
    EXPECT_EQ(manager->distance, 40.f);
    struct Case {
        glm::vec3 at;
        float fill;
    };
    for (Case c : {Case{{10, 0, 0}, 0.f}, Case{{30, 9, -4}, 0.5f}, Case{{50, -2, 7}, 1.f}, Case{{0, 0, 0}, 0.f},
                   Case{{60, 0, 0}, 0.75f}, Case{{40, 0, 0}, 0.75f}}) {
        player->transform()->SetPosition(c.at);
        Frame();
        EXPECT_NEAR(bar->FillAmount(), c.fill, 1e-5f) << c.at.x;
    }
}

// The full length is 0 here; the bar must show 0 and not the outcome of a division by it.
TEST_F(ProgressBarTest, AStartAtTheFinishLeavesTheBarEmpty) {
    player->transform()->SetPosition({50, 0, 0});
    manager->UpdateFinishLineDistance();
    Frame();
    EXPECT_EQ(bar->FillAmount(), 0.f);
}

// With a finish at 50 and a start at 0, standing at 45 would fill 0.9; without the tag nothing
// moves the bar.
TEST_F(ProgressBarTest, WithoutAFinishTheBarDoesNotMove) {
    finish->SetTag("Untagged");
    manager->UpdateFinishLineDistance();
    player->transform()->SetPosition({45, 0, 0});
    Frame();
    EXPECT_EQ(bar->FillAmount(), 0.f);
}

// At x 1 the usual update would pull the fill down to 0.02; the disabled manager leaves it at 1.
TEST_F(ProgressBarTest, FillFinishLineFillsAndFreezesTheBar) {
    manager->UpdateFinishLineDistance();
    manager->FillFinishLine();
    player->transform()->SetPosition({1, 0, 0});
    Frame();
    EXPECT_EQ(bar->FillAmount(), 1.f);
    EXPECT_FALSE(manager->Enabled());
}

// --- camera ---------------------------------------------------------------------------------

TEST_F(TrackTest, TheCameraKeepsItsStartingOffsetWithoutTurning) {
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition({1, 2, 0});
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({1, 6, -10});
    cam->transform()->SetLocalEulerAngles({12, 0, 0});
    cam->SetActive(false);
    cam->AddComponent<GameCamera>()->playerTransform = player;
    cam->SetActive(true);
    Frame();
    player->transform()->SetPosition({20, -3, 1});
    Frame();
    // The offset at the start is (0, 4, -10); added to the new player position (20, -3, 1) it
    // gives this point.
    EXPECT_EQ(cam->transform()->Position(), glm::vec3(20, 1, -9));
    EXPECT_NEAR(cam->transform()->LocalEulerAngles().x, 12.f, 1e-3f);
}

// --- bonus column ---------------------------------------------------------------------------

class ColumnTest : public TrackTest {
protected:
    // A stored block of height h: its hook point sits on its top.
    GameObject* Block(const std::string& name, float h) {
        GameObject* root = GameObject::Create(name, eng.TemplateStorage());
        GameObject* top = GameObject::Create("Top", eng.TemplateStorage());
        top->transform()->SetParent(root->transform(), false);
        top->transform()->SetLocalPosition({0, h, 0});
        root->AddComponent<HookPoint>()->HookPointTransform = top;
        return root;
    }
    FinishBonusColumnController* Column(std::vector<GameObject*> blocks, glm::vec3 at) {
        GameObject* go = GameObject::Create("Column");
        go->transform()->SetPosition(at);
        go->SetActive(false);
        auto* column = go->AddComponent<FinishBonusColumnController>();
        // The blocks have to be in place before the object is switched on, since the column is
        // built from them by the end of the first frame.
        column->BonusBlocks = std::move(blocks);
        go->SetActive(true);
        Frame();
        return column;
    }
};

TEST_F(ColumnTest, OneBlockSitsAtTheColumn) {
    auto* column = Column({Block("A", 2)}, {30, 1, 0});
    ASSERT_EQ(column->BuiltBlocks().size(), 1u);
    EXPECT_EQ(column->BuiltBlocks()[0]->transform()->Position(), glm::vec3(30, 1, 0));
    EXPECT_EQ(column->BuiltBlocks()[0]->transform()->Parent(), column->transform());
}

TEST_F(ColumnTest, BlocksStackEndToEndInTheShuffledOrder) {
    Random::InitState(7);
    auto* column = Column({Block("A", 1), Block("B", 2), Block("C", 4)}, {30, 1, 0});
    ASSERT_EQ(column->BuiltBlocks().size(), 3u);
    float y = 1;
    for (size_t i = 0; i < 3; ++i) {
        GameObject* built = column->BuiltBlocks()[i];
        // Only the first letter is compared, so whatever an instance adds after its template's
        // name does not matter.
        EXPECT_EQ(built->Name().substr(0, 1), column->BonusBlocks[i]->Name());
        EXPECT_NEAR(built->transform()->Position().y, y, 1e-5f);
        // The template's root stands at the origin, so the height of its hook point is the block's
        // own height.
        y += column->BonusBlocks[i]->GetComponent<HookPoint>()->HookPointTransform->transform()->Position().y;
    }
    // 1 + 2 + 4 on top of the column's y of 1 makes 8 in whatever order the blocks come.
    EXPECT_NEAR(y, 8.f, 1e-5f);
}

// Three blocks have 6 orders, so 6000 runs should give about 1000 each; the allowance of 150 is
// some five standard deviations, far beyond chance for an even shuffle.
TEST_F(ColumnTest, TheShuffleReachesEveryOrderAboutEvenly) {
    std::vector<GameObject*> blocks = {Block("A", 1), Block("B", 1), Block("C", 1)};
    Random::InitState(11);
    std::map<std::string, int> seen;
    FinishBonusColumnController column;
    const int RUNS = 6000;
    for (int i = 0; i < RUNS; ++i) {
        // Starts each run from the same order, so the counts measure a single shuffle and not a
        // chain of them.
        column.BonusBlocks = blocks;
        std::string order;
        for (GameObject* b : column.ShuffleArray()) order += b->Name();
        ++seen[order];
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it.
    ASSERT_EQ(seen.size(), 6u);
    for (auto& [order, count] : seen) EXPECT_NEAR(count, RUNS / 6, RUNS / 6 * 0.15) << order;
}

// --- ambience -------------------------------------------------------------------------------

class AmbienceTest : public TrackTest {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        for (int i = 0; i < 3; ++i) skies.push_back(std::make_unique<Material>());
    }
    AmbientController* Ambient(bool random, int index, bool withEmpty) {
        GameObject* go = GameObject::Create("Ambient");
        go->SetActive(false);
        auto* a = go->AddComponent<AmbientController>();
        a->Skyboxes = {skies[0].get(), withEmpty ? nullptr : skies[1].get(), skies[2].get()};
        a->FogColors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
        a->randomEnvironment = random;
        a->index = index;
        go->SetActive(true);
        Frame();
        return a;
    }
    std::vector<std::unique_ptr<Material>> skies;
};

TEST_F(AmbienceTest, AFixedEntrySetsItsSkyAndFog) {
    Ambient(false, 2, false);
    EXPECT_EQ(RenderSettings::Current().skybox, skies[2].get());
    EXPECT_EQ(RenderSettings::Current().fogColor, Color(0, 0, 1, 1));
}

// A null sky skips the fog too: the green of entry 1 must not replace the colour the scene had.
TEST_F(AmbienceTest, AnEmptyEntryLeavesTheScenesOwnSky) {
    Material own;
    RenderSettings::Current().skybox = &own;
    Color fog = RenderSettings::Current().fogColor;
    Ambient(false, 1, true);
    EXPECT_EQ(RenderSettings::Current().skybox, &own);
    EXPECT_EQ(RenderSettings::Current().fogColor, fog);
}

TEST_F(AmbienceTest, ARandomEntryPicksEverySkyOverManyStarts) {
    Random::InitState(3);
    std::map<int, int> picked;
    for (int i = 0; i < 60; ++i) {
        AmbientController* a = Ambient(true, 0, false);
        // The controller writes its pick back into index, over the 0 passed in.
        ++picked[a->index];
        EXPECT_EQ(RenderSettings::Current().skybox, skies[a->index].get());
    }
    EXPECT_EQ(picked.size(), 3u);
}

TEST_F(TrackTest, EveryAudioSelectPlaysARandomClipForEachRocketUntilDestroyed) {
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (int i = 0; i < 3; ++i) clips.push_back(AudioClip::FromSamples(std::vector<int16_t>(64, 0), 1, 22050));
    std::vector<AudioSelect*> selects;
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create("Audio");
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        auto* select = go->AddComponent<AudioSelect>();
        select->audioSource = source;
        select->AudioClips = {clips[0].get(), clips[1].get(), clips[2].get()};
        go->SetActive(true);
        selects.push_back(select);
    }
    Frame();
    Random::InitState(5);
    std::map<AudioClip*, int> used;
    for (int shot = 0; shot < 40; ++shot) {
        // Raising the signal stands in for a shot; both components must react within the call, as
        // no frame runs before the check.
        GameManager::PlayBazookaSound().Raise();
        for (AudioSelect* s : selects) {
            ASSERT_NE(s->audioSource->clip, nullptr);
            ++used[s->audioSource->clip];
        }
    }
    EXPECT_EQ(used.size(), 3u);
    Object::Destroy(selects[0]->gameObject());
    Object::Destroy(selects[1]->gameObject());
    Frame();
    // Both components must have taken their handlers off, or the static signal would go on calling
    // destroyed objects in later cases.
    EXPECT_TRUE(GameManager::PlayBazookaSound().Empty());
}

}  // namespace
