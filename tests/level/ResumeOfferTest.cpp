// The loss screen's resume offer in the real game scene: a loss opens a 7 s countdown with the
// seconds shown; time up, "no thanks" or a failed video go on to the loss screen, a watched video
// puts the body back where it last lay still and the level goes on. Only the offer's own button
// takes it: a tap at the screen's centre does not.
#include "app/Registrations.h"
#include "LevelTestSupport.h"
#include "combat/projectiles/BulletsPooling.h"
#include "combat/shooter/ImpulseScript.h"
#include "combat/shooter/ShootScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "level/GameManager.h"
#include "level/reward/PlayerRestPoint.h"
#include "level/reward/ResumeOffer.h"
#include "level/reward/ResumeRewardController.h"
#include "services/ads/BaseAdSystem.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <functional>
#include <memory>
#include <string>

using namespace engine;
using level_test::At;
using level_test::Shown;

namespace {

// A rewarded video that plays until the test ends it, as a real back-end's does.
class PendingAds : public Framework::Services::Ads::BaseAdSystem {
public:
    int requests = 0;
    bool loaded = true;
    void Init() override {}
    bool rewardVideoIsLoaded() override { return loaded; }
    void ShowInterstetial(LoadedCallback) override {}
    void ShowRewardedVideo(LoadedCallback) override { ++requests; }
    std::pair<std::string, double> GetRewardParameters() override { return {"coins", 1.0}; }
    void ShowBanner() override {}
    void HideBanner() override {}
    void End(bool watched) {
        if (rewardedVideoAdListener) rewardedVideoAdListener->OnRewardedVideoClosed(watched);
    }
};

class ResumeOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseStore(std::make_unique<KeyValueStore>());
        app::RegisterAllComponents();
        eng.SetAssetDir(BLASTBACK_ASSET_DIR);
        physics = std::make_unique<PhysicsWorld>();
        auto owned = std::make_unique<ScriptedInputSource>();
        script = owned.get();
        input.SetSource(std::move(owned));
        input.SetScreenSize(Screen::Width(), Screen::Height());  // taps land where the UI lays out
        eng.AddSystem(&input);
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
    bool RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }
    static std::string Seconds() { return At("Canvas/ResumeOffer/Card/Ring/Seconds")->GetComponent<Text>()->GetText(); }
    static float Fill() { return At("Canvas/ResumeOffer/Card/Ring/Fill")->GetComponent<Image>()->FillAmount(); }
    static void PressContinue() { At("Canvas/ResumeOffer/Card/Continue")->GetComponent<Button>()->Press(); }

    // The game scene's level 1 under way, its body lying still where it started.
    void Play() {
        SceneManager::LoadScene("Game");
        Frame();
        ASSERT_TRUE(eng.LoadErrors().empty()) << eng.LoadErrors().front();
        At("Canvas/MenuScreen/Play")->GetComponent<Button>()->Press();
        ASSERT_TRUE(RunUntil([] { return Shown("Simulation"); }, 10));
        Frame(60);
        manager = FindObjectOfType<GameManager>();
        controller = FindObjectOfType<Framework::ResumeRewardController>();
        offer = FindObjectOfType<Framework::ResumeOffer>();
        rest = FindObjectOfType<PlayerRestPoint>();
        body = FindObjectOfType<ImpulseScript>();
        ASSERT_TRUE(manager && controller && offer && rest && body);
        ASSERT_TRUE(rest->HasPose());
        controller->OnTimeEnd.Add([this] { ++timeEnds; });
    }
    // The body drops out of the course, and the body controller reports it as it does a fall.
    void FallOut() {
        std::vector<Rigidbody*> bodies = body->BonesCollection;
        bodies.push_back(body->PlayerRigidBody);
        for (Rigidbody* b : bodies) b->SetPosition(b->transform()->Position() + glm::vec3(0.f, -30.f, 0.f));
        body->StopPlayer();
        body->shootScript->SetEnabled(false);
        body->SetEnabled(false);
        manager->Lose();
        Frame();
    }
    // A tap at a point of the 1080 x 1920 reference screen (origin bottom left), in the next frames.
    void Tap(glm::vec2 at) {
        script->AddTap(static_cast<int64_t>(Time::FrameCount()) + 1, at);
        Frame(4);
    }

    Engine eng{SceneFiles()};
    std::unique_ptr<PhysicsWorld> physics;
    InputSystem input;
    ScriptedInputSource* script = nullptr;
    TweenSystem tweens;
    UiSystem ui;
    GameManager* manager = nullptr;
    Framework::ResumeRewardController* controller = nullptr;
    Framework::ResumeOffer* offer = nullptr;
    PlayerRestPoint* rest = nullptr;
    ImpulseScript* body = nullptr;
    int timeEnds = 0;
};

TEST_F(ResumeOfferTest, ALossCountsTheOfferDownAndTimeUpGoesOnToTheLossScreen) {
    Play();
    FallOut();
    EXPECT_TRUE(Shown("Canvas/ResumeOffer"));
    EXPECT_FALSE(Shown("Canvas/LosePanel"));
    EXPECT_EQ(Seconds(), "7");
    Frame(180);
    EXPECT_EQ(Seconds(), "4");
    EXPECT_NEAR(Fill(), 3.f / 7.f, 0.02f);
    ASSERT_TRUE(RunUntil([] { return !Shown("Canvas/ResumeOffer"); }, 4 * 60 + 5));
    EXPECT_EQ(timeEnds, 1);
    EXPECT_TRUE(Shown("Canvas/LosePanel"));
    EXPECT_TRUE(RunUntil([] { return Shown("Canvas/LosePanel/Card/SecondState/Replay"); }, 120));
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::Lost);
    Frame(600);
    EXPECT_EQ(timeEnds, 1);
    EXPECT_FALSE(Shown("Canvas/ResumeOffer"));
}

TEST_F(ResumeOfferTest, APressAtThreeSecondsFreezesTheCountdownWhileTheVideoPlays) {
    Play();
    auto* ads = GameObject::Create("PendingAds")->AddComponent<PendingAds>();
    controller->baseAdSystem = ads;
    FallOut();
    Frame(180);
    PressContinue();
    EXPECT_EQ(ads->requests, 1);
    std::string seconds = Seconds();
    float fill = Fill();
    Frame(600);
    EXPECT_EQ(timeEnds, 0);
    EXPECT_EQ(Seconds(), seconds);
    EXPECT_EQ(Fill(), fill);
    EXPECT_TRUE(Shown("Canvas/ResumeOffer"));
    EXPECT_FALSE(Shown("Canvas/LosePanel"));
    ads->End(true);
    EXPECT_FALSE(Shown("Canvas/ResumeOffer"));
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::None);
}

// How an open offer ends, and what follows each way.
TEST_F(ResumeOfferTest, AFailedVideoOrNoThanksGoOnToTheLossScreenAndAWatchedOneGoesOn) {
    enum class End { VideoFails, NoThanks, VideoWatched };
    struct Case {
        const char* name;
        End end;
        bool goesOn;
    };
    const Case cases[] = {
        {"video fails", End::VideoFails, false},
        {"no thanks", End::NoThanks, false},
        {"video watched", End::VideoWatched, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        timeEnds = 0;
        Play();
        auto* ads = GameObject::Create("PendingAds")->AddComponent<PendingAds>();
        controller->baseAdSystem = ads;
        FallOut();
        Frame(60);
        if (tc.end == End::NoThanks) {
            At("Canvas/ResumeOffer/Card/NoThanks")->GetComponent<Button>()->Press();
        } else {
            PressContinue();
            ads->End(tc.end == End::VideoWatched);
        }
        EXPECT_FALSE(Shown("Canvas/ResumeOffer"));
        EXPECT_EQ(Shown("Canvas/LosePanel"), !tc.goesOn);
        EXPECT_EQ(manager->LevelResult(), tc.goesOn ? GameManager::Result::None : GameManager::Result::Lost);
        EXPECT_EQ(body->Enabled(), tc.goesOn);
        Frame(60 * 8);
        EXPECT_EQ(timeEnds, 0);
        EXPECT_EQ(Shown("Canvas/LosePanel"), !tc.goesOn);
    }
}

// An offer that no video can grant would freeze on the press: the loss screen comes at once.
TEST_F(ResumeOfferTest, WithoutAVideoToShowALossGoesStraightToTheLossScreen) {
    Play();
    auto* ads = GameObject::Create("PendingAds")->AddComponent<PendingAds>();
    ads->loaded = false;
    controller->baseAdSystem = ads;
    FallOut();
    EXPECT_FALSE(Shown("Canvas/ResumeOffer"));
    EXPECT_TRUE(Shown("Canvas/LosePanel"));
    EXPECT_EQ(offer->Offers(), 0);
}

TEST_F(ResumeOfferTest, OnlyATapOnItsOwnButtonTakesTheOffer) {
    Play();
    FallOut();
    Tap({540.f, 960.f});  // the centre, where the agent's and the autoplay's taps land
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::Lost);
    EXPECT_TRUE(Shown("Canvas/ResumeOffer"));
    Frame(30);                    // the card has grown to its size
    Tap({540.f, 960.f - 210.f});  // on the continue button
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::None);
    EXPECT_FALSE(Shown("Canvas/ResumeOffer"));
}

TEST_F(ResumeOfferTest, TheContinuedBodyLiesWhereItLastRestedAndOutlivesTheGrace) {
    Play();
    glm::vec3 kept = rest->KeptRootPosition();
    FallOut();
    PressContinue();  // the test back-end grants the video within the press
    ASSERT_EQ(manager->LevelResult(), GameManager::Result::None);
    EXPECT_TRUE(body->Enabled());
    EXPECT_LT(glm::length(body->transform()->Position() - kept), rest->dropHeight + 0.05f);
    EXPECT_GT(rest->GraceLeft(), 0.f);
    // An enemy bullet fired at the body during the grace is gone before it arrives.
    GameObject* bullet = BulletsPooling::Instance->GetBullet(true);
    ASSERT_NE(bullet, nullptr);
    bullet->transform()->SetPosition(body->transform()->Position() + glm::vec3(3.f, 0.5f, 0.f));
    bullet->SetActive(true);
    Frame();
    EXPECT_FALSE(bullet->ActiveSelf());
    Frame(60 * 5);
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::None);
    EXPECT_GT(body->transform()->Position().y, ImpulseScript::FALL_HEIGHT);
    EXPECT_LT(glm::length(body->PlayerRigidBody->Velocity()), 0.5f);  // at rest on its top
    // One offer a level: the next loss goes straight to the loss screen.
    FallOut();
    EXPECT_FALSE(Shown("Canvas/ResumeOffer"));
    EXPECT_TRUE(Shown("Canvas/LosePanel"));
}

}  // namespace
