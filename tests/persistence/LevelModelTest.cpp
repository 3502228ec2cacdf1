/*
 * Checks how LevelModel loads, gains and loses experience, with event counters and PlayerPrefs
 * showing what each call raised and saved. Load comes first in every test, because it sets the
 * rank, the experience and the maximum that the later calls work from.
 */
#include "persistence/models/LevelModel.h"

#include "PersistenceFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using engine::PlayerPrefs;
using Framework::Models::LevelModel;

namespace {

// Gives round limits that depend on the rank: 100 at rank 1, 300 at rank 3.
class HundredPerRank : public LevelModel {
public:
    int GetMaxExpValue() override { return 100 * currentLevel; }
};

class LevelModelTest : public PersistenceFixture {
protected:
    void SetUp() override {
        PersistenceFixture::SetUp();
        model = engine::GameObject::Create("Experience")->AddComponent<HundredPerRank>();
        model->OnExpGrow.Add([this] { ++grow; });
        model->OnExpFall.Add([this] { ++fall; });
        model->OnLevelUp.Add([this] { ++levelUp; });
    }
    engine::Engine engine;
    HundredPerRank* model = nullptr;
    int grow = 0, fall = 0, levelUp = 0;
};

}  // namespace

TEST_F(LevelModelTest, LoadUsesTheStoredValuesOrTheDefaults) {
    model->Load();
    EXPECT_EQ(model->CurrentLevel(), 1);
    EXPECT_EQ(model->exp, 0.0f);
    EXPECT_EQ(model->maxExp, 100.0f);
    PlayerPrefs::SetInt("currentUserLevel", 3);
    PlayerPrefs::SetFloat("userExp", 42.5f);
    model->Load();
    EXPECT_EQ(model->CurrentLevel(), 3);
    EXPECT_EQ(model->exp, 42.5f);
    EXPECT_EQ(model->maxExp, 300.0f);
    EXPECT_FLOAT_EQ(model->getLevelProgressRatio(), 42.5f / 300.0f);
    auto data = model->GetProgressData();
    EXPECT_EQ(data.CurrentLevel, 3);
    EXPECT_EQ(data.Exp, 42.5f);
    EXPECT_EQ(data.MaxExp, 300.0f);
}

TEST_F(LevelModelTest, ReachingTheMaximumRanksUpKeepsTheSurplusAndSaves) {
    model->Load();
    model->exp = 90;
    // 90 + 30 = 120 passes the maximum of 100. The total is kept whole, not cut to the 20 left
    // over, while the maximum moves to 200.
    model->AddExp(30);
    EXPECT_EQ(model->CurrentLevel(), 2);
    EXPECT_EQ(model->exp, 120.0f);
    EXPECT_EQ(model->maxExp, 200.0f);
    EXPECT_EQ(grow, 1);
    EXPECT_EQ(levelUp, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("currentUserLevel"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("userExp"), 120.0f);
}

TEST_F(LevelModelTest, ExperienceAtOrAboveTheMaximumIsNotAdded) {
    model->Load();
    model->exp = 150;
    // 150 is already past 100, so the 30 is dropped without a grow event, yet the rank still
    // rises.
    model->AddExp(30);
    EXPECT_EQ(grow, 0);
    EXPECT_EQ(levelUp, 1);
    EXPECT_EQ(model->exp, 150.0f);
    EXPECT_EQ(model->CurrentLevel(), 2);
}

TEST_F(LevelModelTest, AtTheHighestRankExperienceFillsUpWithoutSaving) {
    PlayerPrefs::SetInt("currentUserLevel", 20);
    model->Load();
    // Set after Load, which would otherwise replace it with 100 * 20 = 2000. 90 + 30 is then held
    // at 100, and the grow event fires twice.
    model->maxExp = 100;
    model->exp = 90;
    model->AddExp(30);
    EXPECT_EQ(model->exp, 100.0f);
    EXPECT_EQ(grow, 2);
    EXPECT_EQ(levelUp, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("userExp"));
}

TEST_F(LevelModelTest, TakingExperienceMayGoNegativeOnceThenResets) {
    model->Load();
    model->exp = 5;
    model->DecExp(10);
    EXPECT_EQ(model->exp, -5.0f);
    EXPECT_EQ(fall, 1);
    // Starting from -5, this call resets to 0 instead of subtracting, and raises no fall event.
    model->DecExp(10);
    EXPECT_EQ(model->exp, 0.0f);
    EXPECT_EQ(fall, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("userExp"));
}
