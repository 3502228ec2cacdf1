// The tween package drives UI elements through their public members.
#include "UiTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using ui_test::UiTest;

namespace {

// Adds a tween system and a canvas to the UI set-up, so that each frame advances the tweens along
// with the UI.
class UiTweenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        eng.AddSystem(&tweens);
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // The engine holds a pointer to tweens, which is destroyed before the base class's engine,
        // so it is taken out first.
        eng.RemoveSystem(&tweens);
        UiTest::TearDown();
    }
    TweenSystem tweens;
    Canvas* canvas = nullptr;
};

TEST_F(UiTweenTest, FadeAnchoredPositionAndMoveTweensReachTheirEnds) {
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    Image* panel = MakeImage(canvas->gameObject(), "Panel", {0, 0}, {200, 200});
    Image* coin = MakeImage(canvas->gameObject(), "Coin", {-300, 0}, {50, 50});
    Tweens::Fade(group, 0.f, 0.5f);
    Tweens::Fade(panel, 0.25f, 0.5f);
    Tweens::AnchorPos(panel->rectTransform(), glm::vec2(0, 600), 0.5f);
    // A move tween works in world space, which for UI is screen pixels.
    Tweens::Move(coin->transform(), glm::vec3(900, 1700, 0), 0.5f);
    // 40 frames of 1/60 s are about 0.67 s, past the 0.5 s of each tween.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(panel->GetColor().a, 0.25f);
    EXPECT_EQ(panel->rectTransform()->AnchoredPosition(), glm::vec2(0, 600));
    // The centre of the screen is (540, 960), and 600 up from it gives y = 1560.
    EXPECT_EQ(glm::vec2(panel->transform()->Position()), glm::vec2(540, 1560));
    EXPECT_EQ(glm::vec2(coin->transform()->Position()), glm::vec2(900, 1700));
    // The world target is converted back to an offset from the centre: 900 - 540 = 360 and 1700 -
    // 960 = 740.
    EXPECT_EQ(coin->rectTransform()->AnchoredPosition(), glm::vec2(360, 740));
}

}  // namespace
