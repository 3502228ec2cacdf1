/*
 * Runs an engine in fixed steps and checks where tweens have taken a transform or a plain value,
 * and how often their callbacks ran. The static Tweens functions work on the current engine, so a
 * test needs a living Engine before it makes a tween. A step is a sixtieth of a second, which
 * turns durations into frame numbers; several tests look at the frame just before the end as well
 * as the end itself, to catch a tween that finishes a frame early or late. The fixture adds its
 * own tween system, while the on-demand tests leave that to the first tween.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr float DT = 1.f / 60.f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.AddSystem(&tweens);
        go = GameObject::Create("Target");
        t = go->transform();
    }
    Engine eng;
    TweenSystem tweens;
    GameObject* go = nullptr;
    Transform* t = nullptr;
    int completed = 0;
    // Every callback made here raises the same counter, so a test with several tweens checks the
    // sum. The callback holds this and must not outlive the fixture.
    std::function<void()> Count() {
        return [this] { ++completed; };
    }
};

TEST_F(TweenTest, MoveReachesItsEndAfterExactlyItsDurationInFrames) {
    t->SetPosition({1, 0, 0});
    Tweens::Move(t, {4, 3, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Count());
    eng.RunFrames(15, DT);
    EXPECT_NEAR(t->Position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(t->Position().y, 1.5f, 1e-4f);
    // 15 + 14 = 29 frames, one short of the end. The next frame must finish the tween, even though
    // 30 rounded steps may not add up to exactly 0.5.
    eng.RunFrames(14, DT);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(t->Position().x, 4.f);
    eng.RunFrame(DT);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->Position(), glm::vec3(4, 3, 0));
    EXPECT_FALSE(Tweens::IsTweening(t));
    // A finished tween must not call back again.
    eng.RunFrames(10, DT);
    EXPECT_EQ(completed, 1);
}

// Makes a tween in its first Update, as game components do.
class MovesOnStart : public Component {
public:
    void Update() override {
        // Update runs each frame; without this flag every frame would start another scale tween.
        if (made) return;
        made = true;
        Tweens::Scale(transform(), 3.f, 0.5f).OnComplete([this] { doneFrame = Time::FrameCount(); });
    }
    bool made = false;
    uint64_t doneFrame = 0;
};

TEST_F(TweenTest, TweenMadeDuringAFrameMovesFromTheNextFrame) {
    auto* c = go->AddComponent<MovesOnStart>();
    eng.RunFrame(DT);  // frame 1 makes it
    EXPECT_EQ(t->LocalScale(), glm::vec3(1));
    eng.RunFrames(40, DT);
    // Made in frame 1, the tween first moves in frame 2. Its 0.5 s take 30 frames, so it ends in
    // frame 31.
    EXPECT_EQ(c->doneFrame, 31u);
    EXPECT_EQ(t->LocalScale(), glm::vec3(3));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::ScaleX(t, 2.f, 1.f);
    eng.RunFrames(30, DT);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, and from 1 to 2 that gives 1.75.
    EXPECT_NEAR(t->LocalScale().x, 1.75f, 1e-3f);
    EXPECT_EQ(t->LocalScale().y, 1.f);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItEnds) {
    Tweens::LocalMove(t, {10, 0, 0}, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnComplete(Count());
    eng.RunFrames(10, DT);
    EXPECT_EQ(t->LocalPosition().x, 0.f);
    t->SetLocalPosition({6, 0, 0});  // moved by something else while the tween waits
    eng.RunFrames(5, DT);            // delay over: starts from 6
    EXPECT_NEAR(t->LocalPosition().x, 6.f, 1e-3f);
    eng.RunFrames(15, DT);
    // Halfway from 6 to 10. A start value read when the tween was made would give 5 here.
    EXPECT_NEAR(t->LocalPosition().x, 8.f, 1e-3f);
    // The delay takes 15 frames and the move 30, so the end falls on frame 45; this stops at 44.
    eng.RunFrames(14, DT);
    EXPECT_EQ(completed, 0);
    eng.RunFrame(DT);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->LocalPosition().x, 10.f);
}

struct LoopCase {
    // Number of legs played. -1 never ends, and 0 plays one leg just as 1 would.
    int loops;
    LoopType type;
    // Scale (from 1 to 2 over 0.5 s, linear) after these frames.
    std::vector<std::pair<int, float>> samples;
    int completeFrame;  // -1: never
    // A yoyo with an even number of legs ends at its start value, one with an odd number at its
    // end value. Not read for an endless loop.
    float finalValue;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsFollowTheirType) {
    const LoopCase& c = GetParam();
    Tweens::Scale(t, 2.f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete(Count());
    int frame = 0;
    for (auto [at, value] : c.samples) {
        // Sample frames count from the start of the tween, so they must be in rising order and lie
        // before completeFrame, or the number of frames to run would turn negative.
        eng.RunFrames(at - frame, DT);
        frame = at;
        EXPECT_NEAR(t->LocalScale().x, value, 2e-3f) << "frame " << at;
        EXPECT_EQ(t->LocalScale().x, t->LocalScale().z);
    }
    if (c.completeFrame < 0) {
        // Ten more seconds, or 20 legs, to show that the loop does not run out.
        eng.RunFrames(600, DT);
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(Tweens::IsTweening(t));
        return;
    }
    eng.RunFrames(c.completeFrame - 1 - frame, DT);
    EXPECT_EQ(completed, 0);
    eng.RunFrame(DT);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->LocalScale().x, c.finalValue);
}

// A leg is 30 frames. With two yoyo legs, frame 15 is halfway up (1.5), frame 30 is the top (2),
// frame 45 is halfway down (1.5) and frame 60 is back at 1. In the endless case frame 615 is 20
// full legs plus 15 frames, so it is halfway up again.
INSTANTIATE_TEST_SUITE_P(Table, TweenLoopTest,
                         ::testing::Values(LoopCase{2, LoopType::Yoyo, {{15, 1.5f}, {30, 2.f}, {45, 1.5f}}, 60, 1.f},
                                           LoopCase{3, LoopType::Yoyo, {{45, 1.5f}, {75, 1.5f}}, 90, 2.f},
                                           LoopCase{3, LoopType::Restart, {{15, 1.5f}, {45, 1.5f}}, 90, 2.f},
                                           LoopCase{-1, LoopType::Yoyo, {{15, 1.5f}, {45, 1.5f}, {615, 1.5f}}, -1, 0},
                                           LoopCase{0, LoopType::Yoyo, {{15, 1.5f}}, 30, 2.f}));

TEST_F(TweenTest, YoyoBackwardLegPlaysTheEaseInReverse) {
    Tweens::Scale(t, 2.f, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    eng.RunFrames(15, DT);  // forward, t = 0.25
    // In-quad gives 0.25 * 0.25 = 0.0625.
    EXPECT_NEAR(t->LocalScale().x, 1.0625f, 1e-3f);
    eng.RunFrames(60, DT);  // backward, 0.25 from the end of the leg: mirrored point
    // Frame 75 is a quarter into the way back, which is the forward point 0.75: 0.75 * 0.75 =
    // 0.5625. Easing the way back afresh would give 2 - 0.0625 = 1.9375 instead.
    EXPECT_NEAR(t->LocalScale().x, 1.5625f, 1e-3f);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndSkipsTheCallback) {
    Tweens::Scale(t, 2.f, 1.f).SetEase(Ease::Linear).OnComplete(Count());
    Tweens::Move(t, {5, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete(Count());
    eng.RunFrames(30, DT);
    glm::vec3 scale = t->LocalScale();
    glm::vec3 pos = t->Position();
    // Kill returns how many tweens it ended; both the scale and the move have t as their target.
    EXPECT_EQ(Tweens::Kill(t), 2);
    eng.RunFrames(60, DT);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(t->LocalScale(), scale);
    EXPECT_EQ(t->Position(), pos);
    EXPECT_EQ(Tweens::TweenCount(t), 0);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndCallsBackOnce) {
    Tweens::Scale(t, 2.f, 1.f).SetLoops(2, LoopType::Yoyo).OnComplete(Count());
    Tweens::Move(t, {5, 0, 0}, 1.f).SetDelay(3.f).OnComplete(Count());  // still in its delay
    eng.RunFrames(10, DT);
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    // The callbacks have run by the time Kill returns, with no further frame needed.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(t->LocalScale(), glm::vec3(1));  // a two-leg yoyo ends where it began
    EXPECT_EQ(t->Position(), glm::vec3(5, 0, 0));
    // Five seconds, longer than the 3 s delay and 1 s move together, so a tween that survived the
    // kill would show up as a third callback.
    eng.RunFrames(300, DT);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, KillOnlyTouchesTheGivenTarget) {
    GameObject* other = GameObject::Create("Other");
    Tweens::Scale(t, 2.f, 1.f);
    Tweens::Scale(other->transform(), 2.f, 1.f).OnComplete(Count());
    eng.RunFrame(DT);
    Tweens::Kill(t);
    eng.RunFrames(60, DT);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(other->transform()->LocalScale(), glm::vec3(2));
}

TEST_F(TweenTest, KillingAnEndlessLoopWithCompletionOnlyStopsIt) {
    Tweens::Scale(t, 2.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete(Count());
    eng.RunFrames(15, DT);
    // The loop counts as killed, but it has no end to jump to. The value therefore stays where it
    // was and the callback is not called.
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(t->LocalScale().x, 1.5f, 2e-3f);
}

TEST_F(TweenTest, KillInsideACompletionCallbackIsSafe) {
    Tweens::Scale(t, 2.f, 0.1f).OnComplete([this] {
        ++completed;
        // Runs while the first tween is completing. It must finish the delayed scale, which adds
        // one to the count, without calling this callback a second time. With the chained move
        // that makes three.
        Tweens::Kill(t, true);
        Tweens::Move(t, {1, 1, 1}, 0.1f).OnComplete(Count());
    });
    Tweens::Scale(t, 5.f, 1.f).SetDelay(0.1f).OnComplete(Count());
    eng.RunFrames(60, DT);
    // The chained move was made after the kill and ran to its end.
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(t->Position(), glm::vec3(1, 1, 1));
}

TEST_F(TweenTest, ScaledTweenStandsStillUnderTimeScaleZeroUnscaledRunsOn) {
    GameObject* other = GameObject::Create("Other");
    Time::SetTimeScale(0);
    Tweens::Move(t, {1, 0, 0}, 0.5f).OnComplete(Count());
    // SetUpdate(true) puts the tween on unscaled time, so it finishes in 30 frames while the other
    // has not begun to move.
    Tweens::Move(other->transform(), {1, 0, 0}, 0.5f).SetUpdate(true).OnComplete(Count());
    eng.RunFrames(30, DT);
    EXPECT_EQ(t->Position(), glm::vec3(0));
    EXPECT_EQ(other->transform()->Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(completed, 1);
    Time::SetTimeScale(0.5f);
    // At half speed a frame advances the tween by 1/120 s, so its 0.5 s take 60 frames; this stops
    // one short.
    eng.RunFrames(59, DT);
    EXPECT_EQ(completed, 1);
    eng.RunFrame(DT);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    Tweens::Scale(t, 2.f, 1.f).OnComplete(Count());
    // SetTarget ties this tween to the GameObject, while the scale above stays tied to the
    // transform. Destroying the object must end both without a callback.
    Tweens::Move(t, {2, 0, 0}, 1.f).SetTarget(go).OnComplete(Count());
    eng.RunFrames(10, DT);
    Object::Destroy(go);
    eng.RunFrames(100, DT);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedSetTargetEndsAGenericTween) {
    GameObject* owner = GameObject::Create("Owner");
    float value = 0;
    // The getter and setter hold value by reference, so it must live as long as the tween can run.
    Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.f, 1.f)
        .SetTarget(owner)
        .OnComplete(Count());
    eng.RunFrames(10, DT);
    float before = value;
    Object::Destroy(owner);
    eng.RunFrames(100, DT);
    EXPECT_EQ(completed, 0);
    EXPECT_GT(before, 0.f);
    // After 10 of 60 frames the default out-quad stands near 0.31. A tween that outlived its owner
    // would have gone on to 1.
    EXPECT_LT(value, 0.5f);
}

TEST_F(TweenTest, MissingTransformMakesATweenThatEndsQuietly) {
    // Even with no transform the call returns a tween that takes further settings; it must end
    // without calling back.
    Tweens::Move(nullptr, {1, 2, 3}, 1.f).OnComplete(Count());
    eng.RunFrames(70, DT);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, SnappingRoundsEveryStep) {
    Tweens::Move(t, {10, -10, 0.4f}, 1.f).SetEase(Ease::Linear).SetSnapping(true);
    for (int i = 0; i < 60; ++i) {
        eng.RunFrame(DT);
        glm::vec3 p = t->Position();
        ASSERT_EQ(p.x, std::round(p.x));
        ASSERT_EQ(p.y, std::round(p.y));
        ASSERT_EQ(p.z, 0.f);
    }
    // The end value is rounded like every other step, so z ends at 0 and not at 0.4.
    EXPECT_EQ(t->Position(), glm::vec3(10, -10, 0));
}

TEST_F(TweenTest, ZeroLengthTweenSetsTheStartOfTheNextOne) {
    // A jump to 0.5, then a tween from there: the second takes its start value after the first.
    Tweens::Scale(t, 0.5f, 0.f);
    // A start value read when this tween was made would be 1, leaving it nothing to do. Started
    // from 0.5 it stands at 0.75 halfway.
    Tweens::Scale(t, 1.f, 1.f).SetEase(Ease::Linear);
    eng.RunFrames(30, DT);
    EXPECT_NEAR(t->LocalScale().x, 0.75f, 1e-3f);
}

TEST_F(TweenTest, OvershootParameterReachesTheEase) {
    Tweens::Scale(t, 2.f, 1.f).SetEase(Ease::OutBack, 0.f);
    eng.RunFrames(30, DT);
    EXPECT_NEAR(t->LocalScale().x, 1.875f, 1e-3f);  // out-back without overshoot = out-cubic
}

TEST_F(TweenTest, InitAppliesItsSettingsOnce) {
    TweenSettings linear;
    linear.defaultEase = Ease::Linear;
    EXPECT_TRUE(Tweens::Init(linear));
    TweenSettings quad;
    quad.defaultEase = Ease::InQuad;
    // The second call is refused and the first settings stay in force.
    EXPECT_FALSE(Tweens::Init(quad));
    EXPECT_EQ(Tweens::DefaultEase(), Ease::Linear);
    Tweens::ScaleY(t, 2.f, 1.f);
    eng.RunFrames(30, DT);
    EXPECT_NEAR(t->LocalScale().y, 1.5f, 1e-3f);
}

TEST_F(TweenTest, DefaultEaseAppliesToTweensMadeAfterwards) {
    GameObject* other = GameObject::Create("Other");
    Tweens::ScaleZ(t, 2.f, 1.f);
    Tweens::SetDefaultEase(Ease::InQuad);
    Tweens::ScaleZ(other->transform(), 2.f, 1.f);
    // Ease::Unset stands for the default, so this tween follows in-quad like the one before it: 1
    // + 0.5 * 0.5 = 1.25. The first keeps the out-quad that was the default when it was made.
    Tweens::ScaleZ(GameObject::Create("Third")->transform(), 2.f, 1.f).SetEase(Ease::Unset);
    eng.RunFrames(30, DT);
    EXPECT_NEAR(t->LocalScale().z, 1.75f, 1e-3f);
    EXPECT_NEAR(other->transform()->LocalScale().z, 1.25f, 1e-3f);
    EXPECT_NEAR(GameObject::Find("Third")->transform()->LocalScale().z, 1.25f, 1e-3f);
}

TEST_F(TweenTest, GenericTweensOfEachValueType) {
    float f = 0;
    glm::vec2 v2{0};
    engine::Color c = engine::Color::Black();
    Tweens::To<float>([&] { return f; }, [&](const float& v) { f = v; }, 4.f, 0.5f).SetEase(Ease::Linear);
    Tweens::To<glm::vec2>([&] { return v2; }, [&](const glm::vec2& v) { v2 = v; }, {2, -2}, 0.5f).SetEase(Ease::Linear);
    Tweens::To<engine::Color>([&] { return c; }, [&](const engine::Color& v) { c = v; }, engine::Color(1, 0.5f, 0, 0),
                              0.5f)
        .SetEase(Ease::Linear);
    eng.RunFrames(15, DT);
    EXPECT_NEAR(f, 2.f, 1e-3f);
    EXPECT_NEAR(v2.y, -1.f, 1e-3f);
    EXPECT_NEAR(c.g, 0.25f, 1e-3f);
    // Alpha is tweened like the other channels: black starts at alpha 1, the end is 0, so halfway
    // is 0.5.
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    eng.RunFrames(15, DT);
    EXPECT_EQ(f, 4.f);
    EXPECT_EQ(v2, glm::vec2(2, -2));
    EXPECT_EQ(c, engine::Color(1, 0.5f, 0, 0));
}

TEST_F(TweenTest, IsActiveFollowsTheTweenToItsEnd) {
    Tween& tw = Tweens::Scale(t, 2.f, 0.5f);
    EXPECT_TRUE(Tweens::IsActive(&tw));
    eng.RunFrames(30, DT);
    // Only the address of tw is used once the tween has ended. Tween blocks are kept and used
    // again, so do not hold on to such a reference past the end.
    EXPECT_FALSE(Tweens::IsActive(&tw));
}

TEST(TweenSystemOnDemandTest, TweensWorkWithoutAnAddedSystem) {
    Engine eng;
    GameObject* go = GameObject::Create("Target");
    int completed = 0;
    Tweens::Scale(go->transform(), 2.f, 0.5f).OnComplete([&] { ++completed; });
    // Making the first tween has also made the system.
    ASSERT_NE(FindSystem<TweenSystem>(), nullptr);
    eng.RunFrames(30, DT);
    EXPECT_EQ(completed, 1);
    // The made system survives a scene load.
    SceneManager::CreateScene("Next");
    EXPECT_EQ(FindSystem<TweenSystem>(), &TweenSystem::Get());
}

TEST(TweenSystemOnDemandTest, KillWithoutASystemDoesNothing) {
    Engine eng;
    GameObject* go = GameObject::Create("Target");
    // Unlike making a tween, killing must not create a system just to find nothing in it.
    EXPECT_EQ(Tweens::Kill(go->transform(), true), 0);
    EXPECT_EQ(FindSystem<TweenSystem>(), nullptr);
}

}  // namespace
