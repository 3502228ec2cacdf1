/*
 * Runs GameManager inside a loaded game scene and checks coins, level numbers, panels, time
 * settings and level loading through labels, objects and stored values. Most tests write
 * PlayerPrefs first, then call StartGame, because the manager takes its balance and level from
 * there at start. Stored values outlive a scene load, which is how the tests tell what was saved
 * from what was only held in the manager. NextLevel and Replay reload the scene over a few frames,
 * so a test runs Frame and then fetches the new manager with Manager().
 */
#include "LevelTestSupport.h"

#include "combat/shooter/BulletTimeEffect.h"
#include "combat/track/DistanceManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;
using level_test::GameSceneTest;

namespace {

TEST_F(GameSceneTest, FirstRunLoadsLevelOneWithItsLabelsAndAnEmptyBalance) {
    GameManager* manager = StartGame();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Label("CurrentLevel"), "1");
    EXPECT_EQ(Label("NextLevel"), "2");
    EXPECT_EQ(Label("Coins"), "0");
    EXPECT_EQ(manager->coinCount, 0);
    EXPECT_TRUE(manager->LoadError().empty());
    // One instance of the template under the container, with the template's own local placement.
    GameObject* container = GameObject::Find("[LEVEL_CONTAINER]");
    // An ASSERT rather than an EXPECT, since the next line takes the first child and must not run
    // on an empty list.
    ASSERT_EQ(container->transform()->Children().size(), 1u);
    Transform* course = container->transform()->Children()[0];
    EXPECT_EQ(course->LocalPosition(), glm::vec3(0, 0, 2));
    EXPECT_EQ(course->LocalScale(), glm::vec3(1, 2, 1));
    EXPECT_NEAR(course->LocalEulerAngles().y, 10.f, 1e-3f);
}

TEST_F(GameSceneTest, TheStoredBalanceAndLevelAreShownAtStart) {
    PlayerPrefs::SetInt("coin", 321);
    PlayerPrefs::SetInt("level", 15);
    GameManager* manager = StartGame();
    EXPECT_EQ(manager->coinCount, 321);
    EXPECT_EQ(Label("Coins"), "321");
    // The last level names itself as the next one.
    EXPECT_EQ(Label("CurrentLevel"), "15");
    EXPECT_EQ(Label("NextLevel"), "15");
}

TEST_F(GameSceneTest, NextLevelStoresTheFollowingLevelUpToTheLastAndReloadsIt) {
    struct Case {
        int stored;
        int next;
    };
    // One ordinary step, the step that reaches the last level, and the last level itself, which
    // stays at 15 instead of going to 16.
    for (Case c : {Case{1, 2}, Case{14, 15}, Case{15, 15}}) {
        PlayerPrefs::SetInt("level", c.stored);
        GameManager* manager = StartGame();
        manager->NextLevel();
        // No frame has run since NextLevel, so the level is stored within the call, before the
        // reload that reads it.
        EXPECT_EQ(PlayerPrefs::GetInt("level", -1), c.next) << "from " << c.stored;
        Frame(3);  // the scene reloads in the background
        // The reload builds a new manager, so it has to be looked up again; the old pointer is
        // only compared, not followed.
        GameManager* reloaded = Manager();
        ASSERT_NE(reloaded, nullptr);
        EXPECT_NE(reloaded, manager);
        EXPECT_EQ(Label("CurrentLevel"), std::to_string(c.next));
    }
}

TEST_F(GameSceneTest, CoinsSaturateAtTheCapAndAreStoredOnlyByAWin) {
    // Starts 10 below the cap, at 99989. Adding 20 would give 100009, so the balance stops at
    // 99999, while levelCoinsCollected still counts the full 20.
    PlayerPrefs::SetInt("coin", GameManager::MAX_COINS - 10);
    GameManager* manager = StartGame();
    manager->AddCoins(20);
    EXPECT_EQ(manager->coinCount, 99999);
    EXPECT_EQ(Label("Coins"), "99999");
    EXPECT_EQ(manager->levelCoinsCollected, 20);
    // The store still holds the starting 99989 here: AddCoins changes only the manager and the
    // label until Win writes the balance.
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), 99989);
    manager->Win();
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), 99999);
}

TEST_F(GameSceneTest, AMultiplierOfThreeOnFiveCoinsGivesTwentyInAllAndStoresThem) {
    PlayerPrefs::SetInt("coin", 100);
    GameManager* manager = StartGame();
    for (int i = 0; i < 5; ++i) manager->AddCoins(1);
    // Five coins bring the balance from 100 to 105. Multiplying by 3 turns the 5 collected into 15
    // and adds those 15 on top without taking the first 5 back, so 105 + 15 = 120. The result is
    // stored without a call to Win.
    manager->MultiplyCoins(3);
    EXPECT_EQ(manager->coinCount, 120);
    EXPECT_EQ(manager->levelCoinsCollected, 15);
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), 120);
    EXPECT_EQ(Label("Coins"), "120");
}

TEST_F(GameSceneTest, CoinsOfALostLevelAreGoneAfterReplay) {
    PlayerPrefs::SetInt("coin", 40);
    GameManager* manager = StartGame();
    manager->AddCoins(7);
    manager->Lose();
    // The seven coins lived only in the old manager. The reloaded one reads the stored 40 again.
    manager->Replay();
    Frame(3);
    EXPECT_EQ(Manager()->coinCount, 40);
    EXPECT_EQ(Label("Coins"), "40");
}

TEST_F(GameSceneTest, NextLevelAndReplayRestoreTimeScaleAndFixedStep) {
    for (const char* op : {"NextLevel", "Replay"}) {
        GameManager* manager = StartGame();
        // Both values are set away from the 1 and 0.02 expected below, so the checks fail if
        // either one is left alone.
        Time::SetTimeScale(0.05f);
        Time::SetFixedDeltaTime(0.001f);
        if (std::string(op) == "NextLevel")
            manager->NextLevel();
        else
            manager->Replay();
        // Checked with no frame in between: the call itself must restore time, not the scene that
        // loads later.
        EXPECT_EQ(Time::TimeScale(), 1.f) << op;
        EXPECT_EQ(Time::FixedDeltaTime(), 0.02f) << op;
    }
}

TEST_F(GameSceneTest, WinFillsTheBarStoresCoinsAndShowsOnlyTheWinPanel) {
    GameManager* manager = StartGame();
    manager->AddCoins(3);
    manager->Win();
    EXPECT_TRUE(Panel("WinPanel")->ActiveSelf());
    EXPECT_FALSE(Panel("LosePanel")->ActiveSelf());
    // No course is run in this test, so the full bar comes from Win and not from distance covered.
    EXPECT_EQ(GameObject::Find("Bar")->GetComponent<Image>()->FillAmount(), 1.f);
    EXPECT_FALSE(GameObject::Find("Progress")->GetComponent<DistanceManager>()->Enabled());
    EXPECT_EQ(PlayerPrefs::GetInt("coin", -1), 3);
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::Won);
}

// The limp body after a win can still meet a bullet or an obstacle; the loss panel must not
// cover the win panel then.
TEST_F(GameSceneTest, ALossAfterAWinLeavesTheLevelWon) {
    GameManager* manager = StartGame();
    manager->Win();
    manager->Lose();
    EXPECT_TRUE(Panel("WinPanel")->ActiveSelf());
    EXPECT_FALSE(Panel("LosePanel")->ActiveSelf());
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::Won);
}

TEST_F(GameSceneTest, ALossShowsTheLossPanelAndStoresNothing) {
    GameManager* manager = StartGame();
    manager->AddCoins(4);
    manager->Lose();
    EXPECT_TRUE(Panel("LosePanel")->ActiveSelf());
    EXPECT_FALSE(Panel("WinPanel")->ActiveSelf());
    // The key must be absent, not just unchanged: a loss may not even write the starting balance
    // of 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::Lost);
}

TEST_F(GameSceneTest, TheNextButtonBoundInSceneDataCallsNextLevel) {
    StartGame();
    // The panel is opened directly instead of through Win, so the stored level below can only come
    // from the button's binding.
    Panel("WinPanel")->SetActive(true);
    auto* button = GameObject::Find("WinPanel")->transform()->Find("Next")->gameObject()->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 2);
    Frame(3);
    EXPECT_EQ(Label("CurrentLevel"), "2");
}

TEST_F(GameSceneTest, TheReplayButtonReloadsTheSameLevel) {
    PlayerPrefs::SetInt("level", 14);
    GameManager* manager = StartGame();
    Panel("LosePanel")->SetActive(true);
    GameObject::Find("LosePanel")->transform()->Find("Replay")->gameObject()->GetComponent<Button>()->Press();
    Frame(3);
    EXPECT_NE(Manager(), manager);
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 14);
    EXPECT_EQ(Label("CurrentLevel"), "14");
}

TEST_F(GameSceneTest, AMissingOrBrokenLevelTemplateIsAClearErrorNotACrash) {
    struct Case {
        int level;
        const char* named;
    };
    // Each case pairs a level with text its error must contain: the template's path for level 7,
    // the component's name for level 3.
    for (Case c : {Case{7, "Levels/7"}, Case{3, "NoSuchComponent"}}) {
        PlayerPrefs::SetInt("level", c.level);
        GameManager* manager = StartGame();
        ASSERT_NE(manager, nullptr);
        EXPECT_NE(manager->LoadError().find(c.named), std::string::npos) << manager->LoadError();
        // A template that fails must leave nothing half built under the container.
        EXPECT_TRUE(GameObject::Find("[LEVEL_CONTAINER]")->transform()->Children().empty());
        Frame(5);  // the scene runs on without a course
        EXPECT_EQ(Label("CurrentLevel"), std::to_string(c.level));
    }
}

TEST_F(GameSceneTest, AStoredLevelOutsideTheLevelsIsResetWithAWarningAndTheGameStarts) {
    struct Case {
        int stored;
        int played;
    };
    // Values above the range go to the nearest end, 15, and values below it to 1: 16 becomes 15
    // and -3 becomes 1.
    for (Case c : {Case{16, 15}, Case{1000000, 15}, Case{0, 1}, Case{-3, 1}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt("level", c.stored);
        // Opened before StartGame because the warning is logged while the manager starts.
        ScopedMemoryLog log;
        GameManager* manager = StartGame();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->LoadError().empty()) << manager->LoadError();
        EXPECT_EQ(Label("CurrentLevel"), std::to_string(c.played));
        // The corrected level is written back, so the next start finds a valid one.
        EXPECT_EQ(PlayerPrefs::GetInt("level", -1), c.played);
        EXPECT_TRUE(log->Contains("GameManager: the stored level " + std::to_string(c.stored) +
                                  " is not one of 1 to 15; it is reset to " + std::to_string(c.played)));
        EXPECT_EQ(GameObject::Find("[LEVEL_CONTAINER]")->transform()->Children().size(), 1u);
    }
}

TEST_F(GameSceneTest, ALevelWithMoreBodiesThanALevelMayHoldIsRefusedNamingItsFile) {
    struct Case {
        int level;
        const char* error;  // empty: it loads
    };
    // Ties the fixtures to the limit: 300 is just allowed, 310 is over, and 28 x 11 = 308 is over
    // only if the broken pieces count. Changing the limit stops the build until the fixtures are
    // adapted.
    static_assert(GameManager::MAX_LEVEL_BODIES == 300, "the fixtures hold 300, 310 and 28 x (1 + 10) bodies");
    // Level 6's props each break into ten bodies: those count too.
    for (Case c : {Case{4, ""}, Case{5, "Levels/5.json: /: 310 rigid bodies, more than the 300 a level may hold"},
                   Case{6, "Levels/6.json: /: 308 rigid bodies"}}) {
        PlayerPrefs::SetInt("level", c.level);
        GameManager* manager = StartGame();
        ASSERT_NE(manager, nullptr);
        // An empty expected text is found in any string, so for level 4 the next check, that there
        // is no error at all, does the work.
        EXPECT_NE(manager->LoadError().find(c.error), std::string::npos) << manager->LoadError();
        EXPECT_EQ(manager->LoadError().empty(), *c.error == '\0') << manager->LoadError();
        EXPECT_EQ(GameObject::Find("[LEVEL_CONTAINER]")->transform()->Children().size(), *c.error ? 0u : 1u);
    }
}

TEST_F(GameSceneTest, TheSceneRootHandsTheManagerTheSlowMotionEffectPlacedInTheScene) {
    GameManager* manager = StartGame();
    auto* placed = GameObject::Find("BulletTime")->GetComponent<BulletTimeEffect>();
    EXPECT_EQ(manager->bulletTimeEffect, placed);
    manager->SlowDownTime();
    EXPECT_LT(Time::TimeScale(), 1.f);
}

TEST_F(GameSceneTest, EachRocketIsAnnouncedToEverySubscriberOfTheType) {
    GameManager* manager = StartGame();
    int heard = 0;
    auto handle = GameManager::PlayBazookaSound().Add([&] { ++heard; });
    manager->PlayRocketAudio();
    manager->PlayRocketAudio();
    // The event belongs to the type, not to one manager, so the handler would outlive this test
    // and keep a reference to the local counter if it were not removed.
    GameManager::PlayBazookaSound().Remove(handle);
    manager->PlayRocketAudio();  // and nobody listening is fine
    EXPECT_EQ(heard, 2);
}

}  // namespace
