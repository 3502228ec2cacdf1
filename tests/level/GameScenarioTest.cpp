// The real game scene with both level flows: a loss, the resume offer running out, the loss
// screen's skip button, and the next course loaded with both numberings advanced and stored.
#include "engine/data/SceneFileBuilder.h"
#include "app/Registrations.h"
#include "LevelTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "level/GameManager.h"
#include "engine/core/ObjectQueries.h"
#include "level/flow/GameLevelController.h"
#include "level/flow/LevelStarter.h"
#include "ui/screens/MenuView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace engine;
using level_test::At;
using level_test::Shown;

namespace {

class GameScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseStore(std::make_unique<KeyValueStore>());
        app::RegisterAllComponents();
        eng.SetAssetDir(BLASTBACK_ASSET_DIR);
        physics = std::make_unique<PhysicsWorld>();
        eng.AddSystem(physics.get());
        eng.AddSystem(&tweens);
        eng.AddSystem(&ui);
        SceneManager::SetBuildList({"Preloader", "Game"});
    }
    void TearDown() override {
        Time::SetTimeScale(1.f);
        Time::SetFixedDeltaTime(0.02f);
        PlayerPrefs::Close();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng.RunFrame(1.f / 60);
    }
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static std::string Label(const std::string& path) { return At(path)->GetComponent<Text>()->GetText(); }
    static std::string Course() {
        GameObject* course = At("Simulation/Course");
        for (Transform* child : course->transform()->Children())
            if (!child->gameObject()->IsDestroyRequested()) return child->gameObject()->Name();
        return "";
    }
    // Loads the game scene, presses play on its menu and runs until the level has started.
    GameManager* Play() {
        SceneManager::LoadScene("Game");
        Frame();
        EXPECT_TRUE(eng.LoadErrors().empty()) << eng.LoadErrors().front();
        EXPECT_TRUE(Shown("Canvas/MenuScreen"));
        EXPECT_FALSE(Shown("Simulation"));  // nothing of the level runs behind the menu
        At("Canvas/MenuScreen/Play")->GetComponent<Button>()->Press();
        EXPECT_TRUE(RunUntil([] { return Shown("Simulation"); }, 10));
        Frame();
        return engine::FindObjectOfType<GameManager>();
    }

    Engine eng{SceneFiles()};
    std::unique_ptr<PhysicsWorld> physics;
    TweenSystem tweens;
    UiSystem ui;
};

TEST_F(GameScenarioTest, ALossOffersASkipThatMovesBothFlowsOnToTheNextCourse) {
    GameManager* manager = Play();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Course(), "Level1");
    EXPECT_EQ(Label("Canvas/TopBar/CurrentLevelBadge/CurrentLevel"), "1");
    manager->Lose();  // as the combat code reports a fall or a hit
    // First the offer to go on; left alone, it gives way to the loss screen.
    EXPECT_TRUE(Shown("Canvas/ResumeOffer"));
    EXPECT_FALSE(Shown("Canvas/LosePanel"));
    ASSERT_TRUE(RunUntil([] { return Shown("Canvas/LosePanel"); }, 60 * 7 + 10));
    EXPECT_FALSE(Shown("Canvas/ResumeOffer"));
    EXPECT_FALSE(Shown("Canvas/LosePanel/Card/SecondState"));
    ASSERT_TRUE(RunUntil([] { return Shown("Canvas/LosePanel/Card/SecondState/Skip"); }, 120));
    Frame();  // the skip offer takes its button when it starts
    At("Canvas/LosePanel/Card/SecondState/Skip")->GetComponent<Button>()->Press();
    // Both numberings advance and are stored within the press.
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("fakeCurrentLevel", -1), 2);
    // The scene reloads: the next course, its menu and its numbers.
    ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<Framework::GameLevelController>() &&
                                      Shown("Canvas/MenuScreen"); }, 30));
    EXPECT_EQ(Label("Canvas/MenuScreen/LevelNumber/Label"), "Level 2");
    At("Canvas/MenuScreen/Play")->GetComponent<Button>()->Press();
    ASSERT_TRUE(RunUntil([] { return Shown("Simulation"); }, 10));
    Frame();
    EXPECT_EQ(Course(), "Level2");
    EXPECT_EQ(Label("Canvas/TopBar/CurrentLevelBadge/CurrentLevel"), "2");
    EXPECT_EQ(Label("Canvas/TopBar/NextLevelBadge/NextLevel"), "3");
}

TEST_F(GameScenarioTest, PastTheLastLevelTheShownLevelGoesOnWhileLevelFifteenRepeats) {
    PlayerPrefs::SetInt("level", 15);
    PlayerPrefs::SetInt("currentLevel", 15);
    PlayerPrefs::SetInt("fakeCurrentLevel", 15);
    GameManager* manager = Play();
    EXPECT_EQ(Course(), "Level15");
    manager->Win();
    ASSERT_TRUE(RunUntil([] { return Shown("Canvas/WinPanel/Card/WinState/Next"); }, 200));
    EXPECT_EQ(Label("Canvas/WinPanel/Card/Ribbon/Heading"), "Level 15 Completed");
    At("Canvas/WinPanel/Card/WinState/Next")->GetComponent<Button>()->Press();
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 15);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", -1), 15);
    EXPECT_EQ(PlayerPrefs::GetInt("fakeCurrentLevel", -1), 16);
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<Framework::GameLevelController>() &&
                                     Shown("Canvas/MenuScreen"); }, 30));
    EXPECT_EQ(Label("Canvas/MenuScreen/LevelNumber/Label"), "Level 16");
    At("Canvas/MenuScreen/Play")->GetComponent<Button>()->Press();
    ASSERT_TRUE(RunUntil([] { return Shown("Simulation"); }, 10));
    Frame();
    EXPECT_EQ(Course(), "Level15");
    EXPECT_EQ(Label("Canvas/TopBar/CurrentLevelBadge/CurrentLevel"), "16");
}

}  // namespace
