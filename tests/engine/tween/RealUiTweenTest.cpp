// The UI tweens on the engine's own UI elements.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Turns times into frame counts: 0.5 s is 30 frames.
constexpr float DT = 1.f / 60.f;

class RealUiTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.AddSystem(&tweens);
        go = GameObject::Create("Panel");
    }
    Engine eng;
    TweenSystem tweens;
    GameObject* go = nullptr;
};

TEST_F(RealUiTweenTest, CanvasGroupFadesOut) {
    auto* group = go->AddComponent<CanvasGroup>();
    int done = 0;
    Tweens::Fade(group, 0.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // Half of the 30 frames, so a linear fade from 1 to 0 stands at 0.5.
    eng.RunFrames(15, DT);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    eng.RunFrames(15, DT);
    EXPECT_EQ(group->Alpha(), 0.f);
    EXPECT_EQ(done, 1);
}

TEST_F(RealUiTweenTest, ImageFadesAndChangesColour) {
    auto* image = go->AddComponent<Image>();
    image->SetColor(engine::Color(1, 0, 0, 1));
    Tweens::Fade(image, 0.f, 0.5f);
    eng.RunFrames(30, DT);
    // Fading an image moves alpha alone; red keeps its 1.
    EXPECT_EQ(image->GetColor(), engine::Color(1, 0, 0, 0));
    // Starts from the transparent red the fade left, so halfway red has fallen to 0.5 and blue has
    // risen to 0.5.
    Tweens::Color(image, engine::Color(0, 0, 1, 1), 0.5f).SetEase(Ease::Linear);
    eng.RunFrames(15, DT);
    EXPECT_NEAR(image->GetColor().r, 0.5f, 1e-3f);
    EXPECT_NEAR(image->GetColor().b, 0.5f, 1e-3f);
}

TEST_F(RealUiTweenTest, RectSlidesToItsAnchoredPosition) {
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({-300, 0});
    Tweens::AnchorPos(rect, {300, 120}, 1.f).SetEase(Ease::Linear);
    eng.RunFrames(30, DT);
    // Halfway from -300 to 300 is 0. The tolerance is wider than for the fades because the path is
    // 600 units long.
    EXPECT_NEAR(rect->AnchoredPosition().x, 0.f, 0.05f);
    eng.RunFrames(30, DT);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(300, 120));
    // Killing by the element, not by its transform.
    Tweens::AnchorPos(rect, {0, 0}, 1.f);
    // A tween is found by the very object it was made for. The rect and the transform sit on the
    // same GameObject but count as different targets, so the first kill finds nothing.
    EXPECT_EQ(Tweens::Kill(go->transform()), 0);
    EXPECT_EQ(Tweens::Kill(rect), 1);
}

}  // namespace
