/*
 * Steps UI animation components through engine frames and checks what they show at chosen moments:
 * delayed scaling, pulsation, a sliding panel, a counting label and a timed effect. Two subclasses
 * replace the hooks of their base classes with counters, so a test can tell how often the base ran
 * each step. Where enabling starts an animation, the object is created inactive, given its
 * settings and then switched on, because the delay and the resting value count from the enable.
 * Waits are given in seconds and turned into frames of 1/60 s, so results do not depend on real
 * time.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "ui/anim/CountdownEffect.h"
#include "ui/anim/ScalePulsationDotTween.h"
#include "ui/anim/SlideOutUIPanelComponent.h"
#include "ui/anim/TextCounterAnim.h"
#include "ui/anim/UIAnimBase.h"
#include "ui/anim/UIAnimScale.h"
#include "ui/anim/UiAnimComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace Framework::UI;

namespace {

// Counts the steps the base runs, to see how many launches a sequence of enables makes.
class CountingAnim : public UIAnimBase {
public:
    // The enables count also rises on a disable, since the base applies the resting value both
    // times.
    int enables = 0, pres = 0, starts = 0;
    void EnableAnim() override { ++enables; }
    void PreAnim() override { ++pres; }
    void StartAnim() override { ++starts; }
};

// Counts how often the countdown base applies and resets its effect. Starting again while a
// countdown runs must not apply it a second time.
class CountingEffect : public CountdownEffect {
public:
    int applied = 0, reset = 0;
    void ApplyEffect() override { ++applied; }
    void ResetEffect() override { ++reset; }
};

class UiAnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        RegisterUiAnimComponents();
        // The counting types exist only in these tests, so they are registered here by hand, each
        // with the base it extends.
        ComponentRegistry::Get().Register<CountingAnim>("CountingAnim").Base<UIAnimBase>();
        ComponentRegistry::Get().Register<CountingEffect>("CountingEffect").Base<CountdownEffect>();
    }
    // Frames of 1/60 s covering `seconds`.
    void Run(float seconds) { eng.RunFrames(static_cast<int>(seconds * 60.f + 0.5f)); }

    Engine eng;
};

TEST_F(UiAnimTest, ADisableBeforeTheDelayCancelsTheAnimationAndRestsAtTheEnableScale) {
    auto* go = GameObject::Create("Badge");
    go->SetActive(false);
    auto* anim = go->AddComponent<UIAnimScale>();
    anim->delayToStartAnim = 0.5f;
    anim->enableScale = 0.25f;
    anim->startScale = 0.5f;
    anim->endScale = 1.f;
    go->SetActive(true);
    // 0.2 s is still inside the 0.5 s delay, so the object holds its enable scale and has not
    // jumped to the start scale.
    Run(0.2f);
    EXPECT_EQ(go->transform()->LocalScale(), glm::vec3(0.25f));
    go->SetActive(false);
    go->SetActive(true);
    go->SetActive(false);
    // Three times the delay. A launch left over from either enable would have moved the scale away
    // from 0.25 by now.
    Run(1.5f);
    EXPECT_EQ(go->transform()->LocalScale(), glm::vec3(0.25f));
    EXPECT_FALSE(Tweens::IsTweening(go->transform()));
}

TEST_F(UiAnimTest, AnEnabledScaleJumpsToTheStartAndTweensToTheEndAfterTheDelay) {
    auto* go = GameObject::Create("Badge");
    go->SetActive(false);
    auto* anim = go->AddComponent<UIAnimScale>();
    anim->delayToStartAnim = 0.25f;
    anim->animTime = 0.5f;
    anim->startScale = 0.5f;
    anim->endScale = 2.f;
    go->SetActive(true);
    Run(0.2f);
    // The enable scale was not set here, so the expected zero is its default.
    EXPECT_EQ(go->transform()->LocalScale(), glm::vec3(0.f));
    // 0.3 s in total is 0.05 s past the delay, early in a 0.5 s tween, so the scale must lie
    // between the two values. The 0.6 s that follow reach 0.9 s, beyond the end at 0.25 + 0.5 =
    // 0.75 s.
    Run(0.1f);  // launched: the start value shows first, then the end tween moves it
    float now = go->transform()->LocalScale().x;
    EXPECT_GE(now, 0.5f);
    EXPECT_LT(now, 2.f);
    Run(0.6f);
    EXPECT_EQ(go->transform()->LocalScale(), glm::vec3(2.f));
}

TEST_F(UiAnimTest, ReEnablingBeforeTheDelayRestartsItAndLaunchesOnce) {
    struct Case {
        const char* name;
        std::vector<float> offAfter;  // seconds enabled before each disable and re-enable
        float thenWait;
        int launches;
    };
    // The delay is 0.5 s and counts from the latest enable. In the last case the object has been
    // enabled for 0.3 + 0.3 = 0.6 s in all, yet only 0.3 s since it was switched back on, so
    // nothing launches.
    const Case cases[] = {
        {"one enable", {}, 0.6f, 1},
        {"re-enabled at 0.3 s", {0.3f}, 0.6f, 1},
        {"re-enabled twice", {0.3f, 0.4f}, 0.6f, 1},
        {"delay not over after the re-enable", {0.3f}, 0.3f, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto* go = GameObject::Create(tc.name);
        go->SetActive(false);
        auto* anim = go->AddComponent<CountingAnim>();
        anim->delayToStartAnim = 0.5f;
        go->SetActive(true);
        for (float t : tc.offAfter) {
            Run(t);
            go->SetActive(false);
            go->SetActive(true);
        }
        Run(tc.thenWait);
        EXPECT_EQ(anim->pres, tc.launches);
        EXPECT_EQ(anim->starts, tc.launches);
        // One resting value per enable and per disable.
        EXPECT_EQ(anim->enables, 1 + 2 * static_cast<int>(tc.offAfter.size()));
        Object::Destroy(go);
        eng.RunFrame(1.f / 60);
    }
}

TEST_F(UiAnimTest, APulsationDisabledMidLegResumesBetweenWhereItStoppedAndTheEndValue) {
    auto* go = GameObject::Create("TapToPlay");
    go->SetActive(false);
    auto* pulse = go->AddComponent<ScalePulsationDotTween>();
    pulse->endValue = 0.5f;
    pulse->duration = 0.4f;
    go->SetActive(true);
    // Halfway through the first 0.4 s leg. The two asserts below make sure the stop is clear of
    // both 1 and 0.5; at either end the later range check could not tell a resume from a fresh
    // start.
    Run(0.2f);
    go->SetActive(false);
    float stopped = go->transform()->LocalScale().x;
    ASSERT_LT(stopped, 0.99f);
    ASSERT_GT(stopped, 0.51f);
    EXPECT_FALSE(Tweens::IsTweening(go->transform()));
    Run(0.5f);
    EXPECT_EQ(go->transform()->LocalScale().x, stopped);  // killed, not completed
    go->SetActive(true);
    // Tracks the extremes over 120 frames, 2 s or five legs of 0.4 s, so both turning points are
    // passed. The upper one must be the scale at which the pulse was stopped, not the original 1.
    float lo = 10, hi = -10;
    for (int i = 0; i < 120; ++i) {
        eng.RunFrame(1.f / 60);
        lo = std::min(lo, go->transform()->LocalScale().x);
        hi = std::max(hi, go->transform()->LocalScale().x);
    }
    EXPECT_NEAR(lo, 0.5f, 1e-3f);
    EXPECT_NEAR(hi, stopped, 1e-3f);
}

TEST_F(UiAnimTest, ASlidingPanelMirrorsOnlyTheChosenAxes) {
    struct Case {
        bool horizontal, vertical, opened;
        glm::vec2 closedAt;
    };
    // The anchored position at the start, (300, -200), is the open one. Closing flips the sign of
    // x for horizontal and of y for vertical, so both together give (-300, 200).
    const Case cases[] = {
        {false, false, false, {300, -200}},  // open and closed coincide: tweens do not move it
        {true, false, false, {-300, -200}},
        {false, true, false, {300, 200}},
        {true, true, false, {-300, 200}},
        {true, true, true, {300, -200}},  // marked open in the scene: stays where it is
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.horizontal << tc.vertical << tc.opened);
        auto* go = GameObject::Create("Panel");
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchoredPosition({300, -200});
        auto* panel = go->AddComponent<SlideOutUIPanelComponent>();
        panel->horizontalSide = tc.horizontal;
        panel->verticalSide = tc.vertical;
        panel->isOpened = tc.opened;
        panel->openSpeed = panel->closeSpeed = 0.2f;
        // The first frame moves a closed panel to its mirrored place at once, without a tween; a
        // panel marked open keeps its position.
        eng.RunFrame(1.f / 60);
        EXPECT_EQ(rect->AnchoredPosition(), tc.closedAt);
        panel->SwitchState();
        Run(0.3f);
        // After the switch a closed panel is back at (300, -200). The one that began open goes the
        // other way, to its mirror (-300, 200).
        EXPECT_EQ(rect->AnchoredPosition(), tc.opened ? tc.closedAt * glm::vec2(tc.horizontal ? -1 : 1, tc.vertical ? -1 : 1)
                                                      : glm::vec2(300, -200));
        Object::Destroy(go);
        eng.RunFrame(1.f / 60);
    }
}

TEST_F(UiAnimTest, TheCounterCountsOneStepPerFrameToTheFirstWholeNumberReachingTheTarget) {
    struct Case {
        const char* text;
        std::vector<std::string> shown;  // text after each frame
    };
    // A fractional target is passed, not cut: 4.5 ends on 5. The repeated last entry shows that
    // counting has stopped. Zero, negative and non-numeric texts are left as they are, and in
    // every case the counter ends up disabled.
    const Case cases[] = {
        {"3", {"1", "2", "3", "3"}},
        {"4.5", {"1", "2", "3", "4", "5", "5"}},
        {"2.5", {"1", "2", "3", "3"}},
        {"0", {"0", "0"}},
        {"-4", {"-4", "-4"}},
        {"many", {"many", "many"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.text);
        auto* go = GameObject::Create("Coins");
        auto* text = go->AddComponent<Text>();
        // The target is the label's own text, so it is in place before the counter runs its first
        // frame.
        text->SetText(tc.text);
        auto* counter = go->AddComponent<TextCounterAnim>();
        std::vector<std::string> seen;
        for (size_t i = 0; i < tc.shown.size(); ++i) {
            eng.RunFrame(1.f / 60);
            seen.push_back(text->GetText());
        }
        EXPECT_EQ(seen, tc.shown);
        EXPECT_FALSE(counter->Enabled());
        Object::Destroy(go);
        eng.RunFrame(1.f / 60);
    }
}

// Paced, each value stays up long enough to read, and a large sum is counted in big steps within
// about the count time instead of one a frame.
TEST_F(UiAnimTest, APacedCounterShowsEachStepForItsStepTimeAndCountsLargeSumsInBigSteps) {
    struct Case {
        const char* text;
        std::vector<std::string> values;  // each value shown, in order
        float lastBy;                     // seconds by which the last value shows
    };
    // At 0.1 s a step, 1 s has room for ten steps. 500 therefore goes up by 50, and 35 by 4 since
    // 3.5 is not whole; its last step is cut short to land on 35 and not 36. Small sums still go
    // up by one, and a leading plus sign stays.
    const Case cases[] = {
        {"+5", {"+1", "+2", "+3", "+4", "+5"}, 0.5f},
        {"4.5", {"1", "2", "3", "4", "5"}, 0.5f},
        {"35", {"4", "8", "12", "16", "20", "24", "28", "32", "35"}, 1.f},
        {"500", {"50", "100", "150", "200", "250", "300", "350", "400", "450", "500"}, 1.f},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.text);
        auto* go = GameObject::Create("Coins");
        auto* text = go->AddComponent<Text>();
        text->SetText(tc.text);
        auto* counter = go->AddComponent<TextCounterAnim>();
        counter->stepTime = 0.1f;
        counter->countTime = 1.f;
        std::vector<std::string> seen;
        std::vector<int> framesShown;  // how many frames each value stayed
        float lastAt = -1.f;
        for (int frame = 1; frame <= 120; ++frame) {
            eng.RunFrame(1.f / 60);
            // A new entry is made only when the text changes, so seen and framesShown stay
            // parallel and lastAt ends as the time of the last change.
            if (seen.empty() || seen.back() != text->GetText()) {
                seen.push_back(text->GetText());
                framesShown.push_back(0);
                lastAt = static_cast<float>(frame) / 60.f;
            }
            ++framesShown.back();
        }
        EXPECT_EQ(seen, tc.values);
        EXPECT_LE(lastAt, tc.lastBy);
        // Six frames are the 0.1 s step time. The last value is left out, as it simply stays until
        // the loop ends.
        for (size_t i = 0; i + 1 < framesShown.size(); ++i) EXPECT_GE(framesShown[i], 6) << seen[i];
        EXPECT_FALSE(counter->Enabled());
        Object::Destroy(go);
        eng.RunFrame(1.f / 60);
    }
}

TEST_F(UiAnimTest, StartEffectExtendsARunningCountdownButNeverShortensIt) {
    struct Case {
        float first, second, expectedLeft;
    };
    // The time left is the larger of the two: 3 then 2 keeps 3, while 3 then 5 gives 5. No frame
    // runs between the two starts, so the values compare exactly.
    const Case cases[] = {{3, 2, 3}, {3, 5, 5}, {3, 3, 3}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.first << " then " << tc.second);
        auto* effect = GameObject::Create("Effect")->AddComponent<CountingEffect>();
        effect->StartEffect(tc.first);
        effect->StartEffect(tc.second);
        EXPECT_EQ(effect->countdownTime, tc.expectedLeft);
        EXPECT_EQ(effect->applied, 1);
        EXPECT_TRUE(effect->countdownIsStarted);
        // Looks 0.1 s before and 0.1 s after the expected end, so a reset that comes early or late
        // is noticed.
        Run(tc.expectedLeft - 0.1f);
        EXPECT_EQ(effect->reset, 0);
        Run(0.2f);
        EXPECT_EQ(effect->reset, 1);
        EXPECT_FALSE(effect->countdownIsStarted);
        Object::Destroy(effect->gameObject());
    }
}

TEST_F(UiAnimTest, TheCountdownRunsOnGameTime) {
    auto* effect = GameObject::Create("Effect")->AddComponent<CountingEffect>();
    Time::SetTimeScale(0.5f);
    effect->StartEffect(1.f);
    // At half speed 1.5 s of frames are 0.75 s of game time, short of the 1 s countdown. The next
    // 0.6 s bring it to 1.05 s.
    Run(1.5f);
    EXPECT_EQ(effect->reset, 0);
    Run(0.6f);
    EXPECT_EQ(effect->reset, 1);
    Time::SetTimeScale(1.f);
    effect->StartEffect(1.f);
    // Ending by hand resets at once, without a frame. The effect counts as applied twice because
    // the first countdown was over before the second start.
    effect->CountDownEnd();
    EXPECT_EQ(effect->reset, 2);
    EXPECT_EQ(effect->applied, 2);
}

}  // namespace
