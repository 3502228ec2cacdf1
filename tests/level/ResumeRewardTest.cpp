// The resume offer: 7 s of scaled time, a countdown that a press freezes, and the test ad back-end.
#include "LevelTestSupport.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "level/reward/ResumeRewardController.h"
#include "services/ads/DummyAdSystem.h"
#include "ui/BaseFloatValueView.h"
#include "ui/screens/ResumeRewardView.h"

using namespace engine;

namespace {

// Keeps the last value the controller hands to the view, so tests can read the countdown's
// progress.
class Fraction : public Framework::UI::BaseFloatValueView {
public:
    // Starts outside the 0 to 1 range, so an untouched view can be told from a reported value.
    float value = -1.f;
    void SetNormalizedValue(float v) override { value = v; }
};

// Builds the controller, its view and the test back-end in the empty scene, and counts the two
// outcomes through callbacks.
class ResumeRewardTest : public level_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        SceneManager::LoadScene("Empty");
        Frame();
        // No composition root here: the fields are handed over as the container would.
        GameObject* viewObject = GameObject::Create("Resume");
        button = viewObject->AddComponent<Button>();
        fraction = viewObject->AddComponent<Fraction>();
        view = viewObject->AddComponent<Framework::UI::ResumeRewardView>();
        view->resumeBtn = button;
        view->baseFloatValueView = fraction;
        ads = GameObject::Create("Ads")->AddComponent<Framework::Services::Ads::DummyAdSystem>();
        offer = GameObject::Create("Offer")->AddComponent<Framework::ResumeRewardController>();
        offer->resumeRewardView = view;
        offer->baseAdSystem = ads;
        offer->OnTimeEnd.Add([this] { ++timeEnds; });
        offer->RewardShowedSucces.Add([this] { ++successes; });
        // The components get one frame with their fields set and the view object active. It is
        // hidden only afterwards, so Show has to bring it up.
        Frame();
        viewObject->SetActive(false);
    }

    Button* button = nullptr;
    Fraction* fraction = nullptr;
    Framework::UI::ResumeRewardView* view = nullptr;
    Framework::Services::Ads::DummyAdSystem* ads = nullptr;
    Framework::ResumeRewardController* offer = nullptr;
    int timeEnds = 0, successes = 0;
};

TEST_F(ResumeRewardTest, AnOfferLeftAloneClosesAfterSevenSecondsOnce) {
    offer->Show();
    EXPECT_TRUE(view->gameObject()->ActiveSelf());
    // 418 frames make 6.97 s, just short of the end; three more make 7.02 s. The slack keeps
    // rounding in the summed 1/60 steps from deciding the result.
    Frame(60 * 7 - 2);
    EXPECT_EQ(timeEnds, 0);
    EXPECT_LT(fraction->value, 1.f);
    Frame(3);
    EXPECT_EQ(timeEnds, 1);
    EXPECT_GE(fraction->value, 1.f);
    EXPECT_FALSE(view->gameObject()->ActiveSelf());
    Frame(600);
    EXPECT_EQ(timeEnds, 1);
}

TEST_F(ResumeRewardTest, ResumeAtThreeSecondsFreezesTheCountdownAndReportsTheReward) {
    offer->Show();
    Frame(180);
    float at = fraction->value;
    EXPECT_NEAR(at, 3.f / 7.f, 0.01f);
    button->Press();
    EXPECT_EQ(successes, 1);  // the test back-end answers within the request
    // Ten more seconds would far outlast the four left, so a countdown still running would show up
    // here.
    Frame(600);
    EXPECT_EQ(timeEnds, 0);
    EXPECT_EQ(fraction->value, at);
    EXPECT_TRUE(view->gameObject()->ActiveSelf());  // the view stays shown
}

TEST_F(ResumeRewardTest, TheCountdownIsScaledTime) {
    offer->Show();
    Time::SetTimeScale(0.5f);
    // At half speed 425 frames count as only 3.54 s; the next 420 bring the total to 7.04 s.
    Frame(60 * 7 + 5);
    EXPECT_EQ(timeEnds, 0);
    Frame(60 * 7);
    EXPECT_EQ(timeEnds, 1);
}

}  // namespace
