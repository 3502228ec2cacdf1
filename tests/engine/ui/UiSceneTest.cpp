/*
 * Loads scene files from the UI fixtures and checks what comes out of them: field values, layout
 * in screen pixels, button bindings and error reports. The fixture registers the component types,
 * then points the engine at the fixtures; each test loads a scene and runs a frame before it looks
 * anything up. Button bindings are followed through a counting component, also after its panel was
 * copied. The parameterized part feeds in one broken scene per case.
 */
#include "UiTestSupport.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::UiTest;

namespace {

class ClickCounter : public Component {
public:
    int count = 0;
    void Count() { ++count; }
};

class UiSceneTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterRenderComponents();
        // The scene's button binding names its method as text, so Count has to be registered under
        // that name before the scene loads.
        ComponentRegistry::Get().Register<ClickCounter>("ClickCounter").Method("Count", &ClickCounter::Count);
        eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/ui");
    }
    template <typename T>
    T* Find(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        // Null stands for a missing object as well as for an object without a T.
        return go ? go->GetComponent<T>() : nullptr;
    }
};

TEST_F(UiSceneTest, AMenuSceneLoadsWithEveryUiField) {
    SceneManager::LoadScene("Menu");
    Frame();
    // The streamed text is evaluated only when the assertion fails, so indexing entry 0 of an
    // empty list cannot happen.
    ASSERT_TRUE(eng.LoadErrors().empty()) << eng.LoadErrors()[0];
    auto* canvas = Find<Canvas>("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 2);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, 0.5f);
    EXPECT_FLOAT_EQ(Find<CanvasGroup>("Canvas")->Alpha(), 0.8f);

    auto* panel = Find<Image>("Panel");
    ASSERT_NE(panel->Sprite(), nullptr);
    EXPECT_EQ(panel->Sprite()->Path(), "UI/RoundedPanel");
    EXPECT_EQ(panel->type, ImageType::Sliced);
    // 0x66 is 102, so the green channel is 102 / 255 = 0.4.
    EXPECT_NEAR(panel->GetColor().g, 0x66 / 255.f, 1e-5f);
    // On the 1080x1920 screen a margin of 50 on each side leaves 980 by 1820.
    EXPECT_EQ(panel->rectTransform()->ScreenRect(), (UiRect{50, 50, 980, 1820}));

    auto* title = Find<Text>("Title");
    EXPECT_EQ(title->GetText(), "Уровень 3");
    EXPECT_EQ(title->fontSize, 96);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(title->effect, TextEffect::Outline);
    EXPECT_EQ(title->horizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_FALSE(title->raycastTarget);
    // y counts up from the bottom: the panel's top is at 1870, 40 below that is 1830, and a height
    // of 160 puts the lower edge at 1670.
    EXPECT_EQ(title->rectTransform()->ScreenRect(), (UiRect{50, 1920 - 50 - 40 - 160, 980, 160}));

    auto* timer = Find<Image>("Timer");
    EXPECT_EQ(timer->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(timer->fillOrigin, 2);
    EXPECT_FLOAT_EQ(timer->FillAmount(), 0.5f);
    EXPECT_FALSE(timer->fillClockwise);

    auto* volume = Find<Slider>("Volume");
    EXPECT_FLOAT_EQ(volume->Value(), 7.f);
    ASSERT_NE(volume->fillRect, nullptr);
    // The fill's right anchor follows the value's place in the slider's range, so 7 shows as 0.7.
    EXPECT_NEAR(volume->fillRect->AnchorMax().x, 0.7f, 1e-5f);
}

TEST_F(UiSceneTest, AButtonRunsTheOperationsTheSceneBindsToIt) {
    SceneManager::LoadScene("Menu");
    Frame();
    auto* counter = Find<ClickCounter>("Counter");
    ASSERT_NE(counter, nullptr);
    // The screen's centre column, 200 pixels below the middle: (540, 760).
    glm::vec2 play(540, 960 - 200);
    Click(play);
    EXPECT_EQ(counter->count, 1);
    // A copy of the panel calls its own counter.
    GameObject* copy = Instantiate(GameObject::Find("Panel"), GameObject::Find("Canvas")->transform());
    copy->transform()->SetSiblingIndex(0);  // under the original, which takes the clicks
    // Looked up through the copy's own transform, because the original panel has children of the
    // same names.
    auto* copyButton = copy->transform()->Find("Play")->gameObject()->GetComponent<Button>();
    auto* copyCounter = copy->transform()->Find("Counter")->gameObject()->GetComponent<ClickCounter>();
    ASSERT_EQ(copyButton->persistentCalls.size(), 1u);
    // Copying redirects a call target that lies inside the copied panel to its counterpart in the
    // copy.
    EXPECT_EQ(copyButton->persistentCalls[0].target, copyCounter);
    // Pressed directly, since a pointer click at this spot would go to the original on top.
    copyButton->Press();
    EXPECT_EQ(copyCounter->count, 1);
    EXPECT_EQ(counter->count, 1);
}

struct BadUiFile {
    const char* scene;
    const char* pathPart;
    const char* messagePart;
};

class UiDataErrorTest : public UiSceneTest, public ::testing::WithParamInterface<BadUiFile> {};

TEST_P(UiDataErrorTest, ReportsFileAndPathAndLoadsNothing) {
    ScopedMemoryLog log;
    SceneManager::LoadScene(GetParam().scene);
    Frame();
    ASSERT_EQ(eng.LoadErrors().size(), 1u);
    const std::string& err = eng.LoadErrors()[0];
    EXPECT_NE(err.find(std::string("Scenes/") + GetParam().scene + ".json"), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().pathPart), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().messagePart), std::string::npos) << err;
    // X must not exist: one bad field keeps the scene's object from being created.
    EXPECT_EQ(GameObject::Find("X"), nullptr);
}

// The scene name doubles as the test name, so it must be unique and hold only characters that
// gtest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Files, UiDataErrorTest,
    ::testing::Values(BadUiFile{"BadEnum", "/objects/0/components/1/alignment", "unknown value \"Middle\""},
                      BadUiFile{"BadFill", "/objects/0/components/0/fillAmount", "outside [0, 1]"},
                      BadUiFile{"BadCall", "/objects/0/components/0/onClick/0/method", "no operation \"Nope\""},
                      BadUiFile{"BadCallTarget", "/objects/0/components/0/onClick/0/target", "component"},
                      BadUiFile{"BadSprite", "/objects/0/components/0/sprite/asset", "UI/NoSuchSprite"}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
