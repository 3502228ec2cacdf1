/*
 * Checks the views that show a fraction, or a done and total pair, as text, image fill or slider
 * value, and the system that sends pooled icons flying to a target. The first fixture registers
 * the component types, and its tests put each view on an object of its own, wire the elements it
 * drives by hand, set a value and read it back from the element. The second fixture builds on the
 * first: it adds a pool manager, a target and an indicator system, and runs one frame so that the
 * system has started before a test body begins. From then on time moves only when a test runs
 * frames.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "frame/FrameComponents.h"
#include "frame/pool/PoolManager.h"
#include "ui/FillingImageView.h"
#include "ui/FloatingIndicatorSystemUI.h"
#include "ui/PercentFillingValueView.h"
#include "ui/ProgressBarWithText.h"
#include "ui/ProgressBarWithTextFillingValue.h"
#include "ui/SliderView.h"
#include "ui/UiViewComponents.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

using namespace engine;
using namespace Framework::UI;
using Framework::Managers::PoolManager;

namespace {

class ValueViewsTest : public ::testing::Test {
protected:
    // Runs ahead of each test body, so the types are registered before Make adds the first
    // component.
    void SetUp() override {
        RegisterUiComponents();
        Framework::RegisterFrameComponents();
        RegisterUiViewComponents();
    }
    // Puts the component on a new object of its own. Tests get back to that object through
    // gameObject() to add the elements the view drives, so view and elements share one object.
    template <typename T>
    T* Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    Engine eng;
};

TEST_F(ValueViewsTest, APercentageViewShowsTheRoundedWholePercent) {
    struct Case {
        float value;
        const char* shown;
    };
    // 0.125 is exactly 12.5 percent and shows as 13, so a half rounds away from zero and not to
    // the even 12. -0.001 rounds to zero and must not show as "-0%". 1.5 shows as 150%, so the
    // view does not clamp to 100.
    const Case cases[] = {{0.5f, "50%"}, {0.333f, "33%"}, {1.f, "100%"}, {0.f, "0%"},
                          {0.125f, "13%"}, {-0.001f, "0%"}, {1.5f, "150%"}};
    auto* view = Make<PercentFillingValueView>("Percent");
    view->textField = view->gameObject()->AddComponent<Text>();
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.value);
        view->SetNormalizedValue(tc.value);
        EXPECT_EQ(view->textField->GetText(), tc.shown);
    }
}

TEST_F(ValueViewsTest, AFillingImageViewSetsTheFillAmount) {
    auto* view = Make<FillingImageView>("Fill");
    view->_image = view->gameObject()->AddComponent<Image>();
    // The fraction goes to the image as it is, with no scaling to percent.
    view->SetNormalizedValue(0.3f);
    EXPECT_FLOAT_EQ(view->_image->FillAmount(), 0.3f);
}

TEST_F(ValueViewsTest, ASliderViewScalesByTheRangeWithoutAddingTheMinimum) {
    struct Case {
        float min, max, fraction, value;
    };
    // The value set is the fraction times (max - min). For 2 to 10 at 0.5 that is 0.5 * 8 = 4,
    // where adding the minimum would give 6. At 0.1 it is 0.8, which lies under the range, so the
    // slider reads its minimum, 2.
    for (Case tc : {Case{0, 10, 0.5f, 5}, Case{2, 10, 0.5f, 4}, Case{2, 10, 0.1f, 2}, Case{0, 1, 1, 1}}) {
        SCOPED_TRACE(tc.min);
        auto* view = Make<SliderView>("SliderView");
        auto* slider = view->gameObject()->AddComponent<Slider>();
        slider->minValue = tc.min;
        slider->maxValue = tc.max;
        view->_slider = slider;
        view->SetNormalizedValue(tc.fraction);
        EXPECT_FLOAT_EQ(slider->Value(), tc.value);
    }
}

TEST_F(ValueViewsTest, AProgressBarWithTextShowsTheCountAndFillsTheImage) {
    struct Case {
        float done, total;
        const char* label;
        float fill;
    };
    // The label prints the two numbers as given, whole ones without decimals (3, not 3.0) and 2.5
    // with its fraction, while the image gets their quotient: 2.5 / 10 = 0.25.
    for (Case tc : {Case{3, 10, "3 / 10", 0.3f}, Case{2.5f, 10, "2.5 / 10", 0.25f}, Case{10, 10, "10 / 10", 1.f}}) {
        SCOPED_TRACE(tc.label);
        auto* bar = Make<ProgressBarWithText>("Bar");
        bar->percentFillingValue = bar->gameObject()->AddComponent<Text>();
        bar->fillingImageView = bar->gameObject()->AddComponent<FillingImageView>();
        // The bar reaches the image through the filling view, so both links have to be set before
        // FillValue.
        bar->fillingImageView->_image = bar->gameObject()->AddComponent<Image>();
        bar->FillValue(tc.done, tc.total);
        EXPECT_EQ(bar->percentFillingValue->GetText(), tc.label);
        EXPECT_FLOAT_EQ(bar->fillingImageView->_image->FillAmount(), tc.fill);
    }
}

TEST_F(ValueViewsTest, APercentageProgressBarFeedsBothViews) {
    auto* bar = Make<ProgressBarWithTextFillingValue>("Bar");
    bar->percentFillingValue = bar->gameObject()->AddComponent<PercentFillingValueView>();
    bar->percentFillingValue->textField = bar->gameObject()->AddComponent<Text>();
    bar->fillingImageView = bar->gameObject()->AddComponent<FillingImageView>();
    bar->fillingImageView->_image = bar->gameObject()->AddComponent<Image>();
    // One call must reach both views with the same fraction: 1 / 4 = 0.25 gives the text "25%" and
    // the fill 0.25.
    bar->FillValue(1, 4);
    EXPECT_EQ(bar->percentFillingValue->textField->GetText(), "25%");
    EXPECT_FLOAT_EQ(bar->fillingImageView->_image->FillAmount(), 0.25f);

    // A total of 0 divides by zero: the label shows the text of the infinite value.
    bar->FillValue(1, 0);
    EXPECT_EQ(bar->percentFillingValue->textField->GetText(), "inf%");
}

TEST_F(ValueViewsTest, ViewsWithoutTheirElementsLeaveTheObjectAlone) {
    // An element the view does not reference, or one destroyed since, is never written to: each
    // view sits next to elements of the kind it drives, holding a value the call would change.
    auto* text = Make<ProgressBarWithText>("Bar");
    auto* textLabel = text->gameObject()->AddComponent<Text>();
    textLabel->SetText("unchanged");
    auto* percent = Make<ProgressBarWithTextFillingValue>("Bar2");
    auto* percentLabel = percent->gameObject()->AddComponent<Text>();
    percentLabel->SetText("unchanged");
    auto* fill = Make<FillingImageView>("F");
    auto* image = fill->gameObject()->AddComponent<Image>();
    // Differs from the 0.5 that is sent later, so a stray write would show.
    image->SetFillAmount(0.7f);
    auto* sliderView = Make<SliderView>("S");
    auto* slider = sliderView->gameObject()->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->SetValue(7);
    auto* percentView = Make<PercentFillingValueView>("P");
    auto* percentViewLabel = percentView->gameObject()->AddComponent<Text>();
    percentViewLabel->SetText("unchanged");

    // The same five calls run twice: first while the views have no references, then after the
    // referenced elements have been destroyed.
    auto fillAll = [&] {
        text->FillValue(1, 2);
        percent->FillValue(1, 2);
        fill->SetNormalizedValue(0.5f);
        sliderView->SetNormalizedValue(0.5f);
        percentView->SetNormalizedValue(0.5f);
    };
    fillAll();
    EXPECT_EQ(textLabel->GetText(), "unchanged");
    EXPECT_EQ(percentLabel->GetText(), "unchanged");
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(slider->Value(), 7.f);
    EXPECT_EQ(percentViewLabel->GetText(), "unchanged");

    // References to elements destroyed since: the calls must not reach them (the sanitizer build
    // reports any use of the freed elements).
    auto* goneImage = text->gameObject()->AddComponent<Image>();
    auto* goneFill = text->gameObject()->AddComponent<FillingImageView>();
    text->percentFillingValue = text->gameObject()->AddComponent<Text>();
    text->fillingImageView = goneFill;
    goneFill->_image = goneImage;
    percent->percentFillingValue = percent->gameObject()->AddComponent<PercentFillingValueView>();
    fill->_image = fill->gameObject()->AddComponent<Image>();
    sliderView->_slider = sliderView->gameObject()->AddComponent<Slider>();
    percentView->textField = percentView->gameObject()->AddComponent<Text>();
    // The list is complete before the first destroy, so the loop does not read a view's field
    // after the element it refers to has gone.
    for (Component* gone : std::vector<Component*>{text->percentFillingValue, goneFill, percent->percentFillingValue,
                                                   fill->_image, sliderView->_slider, percentView->textField})
        Engine::Current().DestroyImmediate(gone);
    fillAll();
    EXPECT_EQ(textLabel->GetText(), "unchanged");
    EXPECT_FLOAT_EQ(goneImage->FillAmount(), 1.f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(slider->Value(), 7.f);
    EXPECT_EQ(percentViewLabel->GetText(), "unchanged");
}

// Adds a running indicator system with a pool of four icons under the key "icons" and a target at
// (100, 200, 0).
class FloatingIndicatorsTest : public ValueViewsTest {
protected:
    void SetUp() override {
        ValueViewsTest::SetUp();
        pools = Make<PoolManager>("Pools");
        target = GameObject::Create("Target");
        target->transform()->SetPosition({100, 200, 0});
        GameObject* icon = GameObject::Create("Icon", eng.TemplateStorage());
        GameObject* host = GameObject::Create("Indicators");
        // Inactive while its fields are filled in, so the system cannot start without its prefab,
        // key and count. It is switched on afterwards, and the frame at the end of SetUp lets it
        // start and make the pool.
        host->SetActive(false);
        system = host->AddComponent<FloatingIndicatorSystemUI>();
        system->finishMovePoint = target;
        system->indicatorPrefab = icon;
        system->indicatorPoolKey = "icons";
        system->indicatorSpawnCount = 4;
        host->SetActive(true);
        eng.RunFrame(1.f / 60);
    }
    // Lists the indicators in flight. Inactive children are left out, because an indicator that
    // has finished its flight is switched off.
    std::vector<GameObject*> Out() {
        std::vector<GameObject*> out;
        for (Transform* t : system->transform()->Children())
            if (t->gameObject()->ActiveSelf()) out.push_back(t->gameObject());
        return out;
    }
    PoolManager* pools = nullptr;
    GameObject* target = nullptr;
    FloatingIndicatorSystemUI* system = nullptr;
};

TEST_F(FloatingIndicatorsTest, ItsPoolIsMadeWhenItStarts) {
    EXPECT_TRUE(pools->HasPool("icons"));
    // Four comes from the count set in SetUp. The next check reads the default, 15, from an
    // instance that was never configured.
    EXPECT_EQ(pools->FreeCount("icons"), 4u);
    EXPECT_EQ(FloatingIndicatorSystemUI().indicatorSpawnCount, 15);
}

TEST_F(FloatingIndicatorsTest, AnIndicatorFliesToWhereTheTargetWasAndReturnsAfterOneSecond) {
    system->Spawn({10, 20, 0});
    std::vector<GameObject*> out = Out();
    ASSERT_EQ(out.size(), 1u);
    GameObject* indicator = out[0];
    EXPECT_EQ(indicator->transform()->Parent(), system->transform());
    EXPECT_NEAR(glm::distance(indicator->transform()->Position(), glm::vec3(10, 20, 0)), 0.f, 1e-4);
    // 30 frames are half a second, so the indicator is still under way when the target moves. The
    // 35 frames after that bring the total to 65, about 1.08 s, just past the one second of
    // flight.
    eng.RunFrames(30);
    target->transform()->SetPosition({-500, -500, 0});  // not followed
    EXPECT_TRUE(indicator->ActiveSelf());
    eng.RunFrames(35);
    EXPECT_FALSE(indicator->ActiveSelf());
    // The landing point is the target's old position, so the destination is fixed at the spawn and
    // not read again during the flight.
    EXPECT_NEAR(glm::distance(indicator->transform()->Position(), glm::vec3(100, 200, 0)), 0.f, 1e-3);
    EXPECT_EQ(pools->FreeCount("icons"), 4u);
    EXPECT_EQ(pools->UsedCount("icons"), 0u);
}

TEST_F(FloatingIndicatorsTest, ARandomBurstStartsInsideTheUnitCircleAroundTheOrigin) {
    // The position passed in does not shift the burst: a start near (500, 500) would lie about 707
    // from the origin, while the check below allows 1. No frame runs in between, so these are the
    // start positions, before any movement.
    system->SpawnRandomMultiply({500, 500, 0}, 3);
    std::vector<GameObject*> out = Out();
    ASSERT_EQ(out.size(), 3u);
    for (GameObject* go : out) {
        glm::vec3 p = go->transform()->Position();
        EXPECT_LE(glm::length(glm::vec2(p)), 1.f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 0.f);
    }
    // Zero and negative counts spawn nothing, so the three indicators from the first burst remain
    // the total.
    system->SpawnRandomMultiply({0, 0, 0}, 0);
    system->SpawnRandomMultiply({0, 0, 0}, -2);
    EXPECT_EQ(Out().size(), 3u);
}

}  // namespace
