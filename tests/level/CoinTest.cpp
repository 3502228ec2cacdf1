/*
 * Plays coin rewards through a started game scene: a hit on layer 8 makes a reward either burst
 * into coins or pay a finish multiplier, and each reward can be spent only once. Burst coins first
 * spread out near the reward, then fly to the counter and raise the game manager's totals on
 * arrival. The tests step frames and check at which one each stage ends, so their numbers depend
 * on a 1/60 s frame and on the time scale.
 */
#include "LevelTestSupport.h"

#include "combat/destruction/BonusCubeDestruction.h"
#include "combat/shooter/ShootScript.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "level/coins/CoinController.h"
#include "level/coins/CoinReward.h"

#include <glm/geometric.hpp>

using namespace engine;
using level_test::GameSceneTest;

namespace {

class CoinTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A fixed seed makes the random numbers drawn during a test the same on every run.
        Random::InitState(1);
        manager = StartGame();
    }
    CoinReward* MakeReward(int coins, bool multiplier, int value) {
        GameObject* go = GameObject::Create("Reward");
        // The burst test measures the coins' distance from this same point, so the two must be
        // changed together.
        go->transform()->SetPosition({2, 3, 0});
        go->AddComponent<BoxCollider>();
        auto* reward = go->AddComponent<CoinReward>();
        reward->coinsReward = coins;
        reward->multiplier = multiplier;
        reward->multiplierValue = value;
        reward->CoinPrefab = Resources::Load("Prefabs/Coin");
        return reward;
    }
    // The scene's shooter, disabled so it only carries its finish state.
    ShootScript* MakeShooter(bool onFinishLine, GameObject* selected) {
        GameObject* go = GameObject::Create("Shooter");
        // The component is added while the object is inactive and disabled before the object is
        // activated, so at no point is it enabled on an active object.
        go->SetActive(false);
        auto* shooter = go->AddComponent<ShootScript>();
        shooter->SetEnabled(false);
        go->SetActive(true);
        shooter->onFinishLine = onFinishLine;
        shooter->selectedFinish = selected;
        return shooter;
    }
    // Fills in only the striking object, whose layer is what these tests vary. Each call creates a
    // new hitter.
    static Collision HitFrom(int layer) {
        static GameObject* body = nullptr;
        body = GameObject::Create("Hitter");
        body->SetLayer(layer);
        Collision c;
        c.gameObject = body;
        return c;
    }
    GameManager* manager = nullptr;
};

TEST_F(CoinTest, ABurstSpawnsItsCoinsOnceAndOnlyForALayerEightHit) {
    CoinReward* reward = MakeReward(5, false, 0);
    reward->OnCollisionEnter(HitFrom(0));
    // A hit from another layer must not use the reward up, or the layer 8 hit that follows would
    // give nothing.
    EXPECT_TRUE(reward->Enabled());
    EXPECT_TRUE(engine::FindObjectsOfType<CoinController>().empty());
    reward->OnCollisionEnter(HitFrom(8));
    EXPECT_EQ(engine::FindObjectsOfType<CoinController>().size(), 5u);
    EXPECT_FALSE(reward->Enabled());
    // A spent burst also switches off its collider, in contrast to the bonus cube tested further
    // down.
    EXPECT_FALSE(reward->gameObject()->GetComponent<Collider>()->Enabled());
    reward->OnCollisionEnter(HitFrom(8));  // reports still reach a disabled component
    EXPECT_EQ(engine::FindObjectsOfType<CoinController>().size(), 5u);
}

TEST_F(CoinTest, AnEmptyBurstSpawnsNothingAndIsSpentAllTheSame) {
    CoinReward* reward = MakeReward(0, false, 0);
    reward->GiveReward();
    EXPECT_TRUE(engine::FindObjectsOfType<CoinController>().empty());
    EXPECT_FALSE(reward->Enabled());
}

TEST_F(CoinTest, BurstCoinsLandNearTheRewardThenFlyToTheCounterInTwoThirdsOfASecond) {
    CoinReward* reward = MakeReward(3, false, 0);
    reward->GiveReward();
    auto coins = engine::FindObjectsOfType<CoinController>();
    ASSERT_EQ(coins.size(), 3u);
    // The burst tween: 0.5 s (30 frames), ending within 0.5 of the reward; the flight starts then.
    int burstFrames = 0;
    // The first coin stands for the whole burst, and the cap of 60 frames ends the loop even if
    // the flight never starts.
    while (!coins[0]->moveToPosition && burstFrames < 60) {
        Frame();
        ++burstFrames;
    }
    EXPECT_NEAR(burstFrames, 30, 1);
    for (CoinController* coin : coins) {
        EXPECT_TRUE(coin->moveToPosition);
        float d = glm::distance(coin->transform()->Position(), glm::vec3(2, 3, 0));
        EXPECT_LE(d, 0.5f + 1e-4f);
    }
    glm::vec3 counter = GameObject::FindWithTag("CoinCollect")->transform()->Position();
    // alpha grows by 1.5 x 1/60 per frame: the 40th frame of flight pays.
    int frames = 0;
    while (manager->coinCount == 0 && frames < 100) {
        glm::vec3 before = coins[0]->transform()->Position();
        Frame();
        ++frames;
        // Movement is checked only while nothing has been paid, since the frame that pays is the
        // end of the flight.
        if (manager->coinCount == 0) {
            EXPECT_NE(coins[0]->transform()->Position(), before);
        }
    }
    EXPECT_NEAR(frames, 40, 1);
    // The loop stops at the first frame with a payment, so a count of 3 means that all the coins
    // arrived in that same frame.
    EXPECT_EQ(manager->coinCount, 3);
    EXPECT_EQ(manager->levelCoinsCollected, 3);
    // Paid coins are checked for removal only after one further frame.
    Frame();
    EXPECT_TRUE(engine::FindObjectsOfType<CoinController>().empty());
    (void)counter;
}

TEST_F(CoinTest, SlowMotionStretchesTheFlightInRealTime) {
    CoinReward* reward = MakeReward(1, false, 0);
    reward->GiveReward();
    // Covers the 30-frame burst plus one frame, so the slowdown applies to the flight and not to
    // the spread.
    Frame(31);
    // The scene's slow-motion effect would climb the scale back to 1.
    GameObject::Find("BulletTime")->GetComponent<Component>()->SetEnabled(false);
    Time::SetTimeScale(0.5f);
    int frames = 0;
    while (manager->coinCount == 0 && frames < 200) {
        Frame();
        ++frames;
    }
    // At half scale alpha grows by 1.5 x 0.5 / 60 = 0.0125 a frame, so the flight needs 80 frames
    // where 40 were enough before.
    EXPECT_NEAR(frames, 80, 1);
}

TEST_F(CoinTest, AMultiplierPaysOnlyForTheSelectedCubeAtTheFinish) {
    struct Case {
        bool onFinish;
        bool selectedIsThis;
        int expected;
    };
    // The payout is the coins collected in the level times the multiplier, added to the balance:
    // 10 + 5 x 3 = 25. If either condition is missing, the balance stays at 10.
    for (Case c : {Case{true, true, 10 + 5 * 3}, Case{false, true, 10}, Case{true, false, 10}}) {
        // Stored preferences are wiped before the game starts again, so each case begins without
        // values saved by the one before.
        PlayerPrefs::DeleteAll();
        manager = StartGame();
        manager->AddCoins(10);
        // Set directly after AddCoins, so the multiplier works on exactly 5 whatever that call did
        // to the level total.
        manager->levelCoinsCollected = 5;
        CoinReward* reward = MakeReward(0, true, 3);
        ShootScript* shooter =
            MakeShooter(c.onFinish, c.selectedIsThis ? reward->gameObject() : GameObject::Create("OtherCube"));
        reward->OnCollisionEnter(HitFrom(8));
        EXPECT_EQ(manager->coinCount, c.expected) << c.onFinish << c.selectedIsThis;
        EXPECT_FALSE(reward->Enabled());
        // Spent: a later hit pays nothing, even once the cube is the selected one at the finish.
        shooter->onFinishLine = true;
        shooter->selectedFinish = reward->gameObject();
        reward->OnCollisionEnter(HitFrom(8));
        EXPECT_EQ(manager->coinCount, c.expected);
    }
}

TEST_F(CoinTest, ARocketThatStrikesABonusCubeEarlySpendsItsMultiplierButLeavesTheCubeSolid) {
    CoinReward* reward = MakeReward(0, true, 3);
    reward->gameObject()->AddComponent<BonusCubeDestruction>();
    // Not at the finish and with nothing selected, so the hit earns nothing and yet still uses the
    // reward up.
    MakeShooter(false, nullptr);
    reward->OnCollisionEnter(HitFrom(8));
    EXPECT_FALSE(reward->Enabled());
    EXPECT_TRUE(reward->gameObject()->GetComponent<Collider>()->Enabled()) << "the body could no longer land on the column";
}

TEST_F(CoinTest, AMultiplierStopsCoinsStillInFlight) {
    manager->levelCoinsCollected = 2;
    MakeReward(4, false, 0)->GiveReward();
    // 30 frames of burst and about 5 of the 40 in flight: the coins are on their way and none has
    // paid yet.
    Frame(35);
    CoinReward* multiplier = MakeReward(0, true, 2);
    MakeShooter(true, multiplier->gameObject());
    multiplier->GiveReward();
    EXPECT_EQ(manager->coinCount, 4);  // 2 x 2, the flying coins add nothing
    // Three times the length of a normal flight, so any coin that was still going to pay would
    // have done so by now.
    Frame(120);
    EXPECT_EQ(manager->coinCount, 4);
}

TEST_F(CoinTest, ACoinSpinsTwoDegreesPerFrame) {
    GameObject* coin = Instantiate(Resources::Load("Prefabs/Coin"));
    // One frame runs before the starting angle is read, so the measurement covers exactly the five
    // frames after it: 5 x 2 = 10 degrees.
    Frame();
    float before = coin->transform()->LocalEulerAngles().y;
    Frame(5);
    EXPECT_NEAR(coin->transform()->LocalEulerAngles().y - before, 10.f, 1e-2f);
}

}  // namespace
