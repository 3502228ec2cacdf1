#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// One frame in seconds: 15 frames make 0.25 s, the middle of a 0.5 s tween, and 30 frames reach
// its end.
constexpr float DT = 1.f / 60.f;

// Stand-ins with the members of the UI classes the UI tweens drive.
class FakeGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    float alpha = 1;
};
class FakeImage : public Component {
public:
    const engine::Color& GetColor() const { return color; }
    void SetColor(const engine::Color& c) { color = c; }
    engine::Color color{0.2f, 0.4f, 0.6f, 1};
};
class FakeRect : public Component {
public:
    glm::vec2 AnchoredPosition() const { return pos; }
    void SetAnchoredPosition(const glm::vec2& p) { pos = p; }
    glm::vec2 pos{0};
};

class UiTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.AddSystem(&tweens);
        go = GameObject::Create("Panel");
    }
    Engine eng;
    TweenSystem tweens;
    GameObject* go = nullptr;
    int completed = 0;
};

TEST_F(UiTweenTest, FadeOfACanvasGroup) {
    auto* group = go->AddComponent<FakeGroup>();
    Tweens::Fade(group, 0.f, 0.5f).SetEase(Ease::Linear).OnComplete([this] { ++completed; });
    eng.RunFrames(15, DT);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    eng.RunFrames(15, DT);
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(UiTweenTest, FadeOfAnImageKeepsItsColour) {
    auto* image = go->AddComponent<FakeImage>();
    Tweens::Fade(image, 0.f, 0.5f).SetEase(Ease::Linear);
    eng.RunFrames(10, DT);
    // Frame 10 of 30. The red written here survives only if each step reads the current colour and
    // replaces its alpha alone, not a colour stored at the start.
    image->color.r = 0.9f;  // a colour change during the fade stays
    eng.RunFrames(20, DT);
    EXPECT_EQ(image->color, engine::Color(0.9f, 0.4f, 0.6f, 0.f));
}

TEST_F(UiTweenTest, ColourOfAnImage) {
    auto* image = go->AddComponent<FakeImage>();
    Tweens::Color(image, engine::Color(1, 1, 1, 0), 0.5f).SetEase(Ease::Linear);
    eng.RunFrames(15, DT);
    // Halfway from 0.2 to 1 is 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(image->color.r, 0.6f, 1e-3f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
    eng.RunFrames(15, DT);
    EXPECT_EQ(image->color, engine::Color(1, 1, 1, 0));
}

TEST_F(UiTweenTest, AnchoredPosition) {
    auto* rect = go->AddComponent<FakeRect>();
    Tweens::AnchorPos(rect, {100, -50}, 1.f).SetEase(Ease::Linear);
    eng.RunFrames(30, DT);
    EXPECT_NEAR(rect->pos.x, 50.f, 1e-2f);
    EXPECT_NEAR(rect->pos.y, -25.f, 1e-2f);
    eng.RunFrames(30, DT);
    EXPECT_EQ(rect->pos, glm::vec2(100, -50));
}

TEST_F(UiTweenTest, KillFindsTweensByTheirElement) {
    auto* rect = go->AddComponent<FakeRect>();
    auto* group = go->AddComponent<FakeGroup>();
    Tweens::AnchorPos(rect, {100, 0}, 1.f).OnComplete([this] { ++completed; });
    Tweens::Fade(group, 0.f, 1.f).OnComplete([this] { ++completed; });
    eng.RunFrame(DT);
    // Passing true finishes the tween as it is killed: the position jumps to its end value and the
    // callback counts once.
    EXPECT_EQ(Tweens::Kill(rect, true), 1);
    EXPECT_EQ(rect->pos, glm::vec2(100, 0));
    // Through a base pointer the element is the same target.
    EXPECT_EQ(Tweens::Kill(static_cast<Component*>(group)), 1);
    // Long enough for the killed fade to have ended, so a count still at 1 shows that its callback
    // never ran.
    eng.RunFrames(60, DT);
    EXPECT_EQ(completed, 1);
    EXPECT_LT(0.f, group->alpha);
}

TEST_F(UiTweenTest, DestroyedElementEndsQuietly) {
    auto* group = go->AddComponent<FakeGroup>();
    Tweens::Fade(group, 0.f, 1.f).OnComplete([this] { ++completed; });
    eng.RunFrames(5, DT);
    Object::Destroy(group);
    // With the 5 frames before, this outlasts the 60-frame fade, so a late completion would be
    // counted.
    eng.RunFrames(80, DT);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(UiTweenTest, MissingElementEndsQuietly) {
    // The cast gives the null pointer its element type, which a bare nullptr lacks.
    Tweens::Fade(static_cast<FakeGroup*>(nullptr), 0.f, 1.f).OnComplete([this] { ++completed; });
    eng.RunFrames(80, DT);
    EXPECT_EQ(completed, 0);
}

}  // namespace
