/*
 * Checks the labels that show a model's number in a Text and follow the model's changes, and the
 * kind that also listens to a button. Init shows the current value and adds a handler to the
 * model's OnValueChanged. The tests compare handler counts before and after to see that a second
 * Init or the label's destruction takes it off again. Destroy is followed by a frame of the engine
 * before a test looks at the result. The last test wires the same labels from a scene file instead
 * of by hand.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "persistence/models/ValueModelBaseInt.h"
#include "persistence/models/ValueModelBaseLong.h"
#include "ui/ValueLabelComponents.h"
#include "ui/ValueTextIndicatorIntUIBase.h"
#include "ui/ValueTextIndicatorLongUIBase.h"
#include "ui/ValueTextIndicatorUIWithButtonBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;
using namespace Framework::UI;
using Framework::Models::ValueModelBaseInt;
using Framework::Models::ValueModelBaseLong;

namespace {

// A button label whose clicks are counted outside it, so clicks after its destruction show.
class CountingLabel : public ValueTextIndicatorUIWithButtonBase {
public:
    // Belongs to the test, which has to keep the counter alive as long as the button can still
    // reach the label. While it is null, clicks are not counted.
    int* clicks = nullptr;
    void BtnClicked() override {
        if (clicks) ++*clicks;
    }
};

class ValueLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The classic locale writes a decimal point, so the comma in a text like "1,5k" must come
        // from the label and not from the machine's settings. The call returns the former locale,
        // which TearDown puts back.
        previousLocale = std::locale::global(std::locale::classic());
        // A new store for each test keeps values saved under a model's key from reaching the next
        // one.
        PlayerPrefs::UseStore(std::make_unique<KeyValueStore>());
        RegisterUiComponents();
        RegisterValueLabelComponents();
        // Lets a scene file name this test class as a component type. The base is given so that
        // its fields, such as valueTxt and actionBtnClicked, can be set from the scene too.
        ComponentRegistry::Get()
            .Register<CountingLabel>("CountingLabel")
            .Base<ValueTextIndicatorUIWithButtonBase>();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        std::locale::global(previousLocale);
    }

    // A label whose text sits on an object of its own, so the text outlives the label.
    template <typename L>
    L* MakeLabel(const std::string& name) {
        auto* label = GameObject::Create(name)->AddComponent<L>();
        label->valueTxt = GameObject::Create(name + " Text")->AddComponent<Text>();
        return label;
    }
    // The label's text as seen by a subscriber after the label, at each change.
    template <typename M>
    void WatchTexts(M& model, Text* text) {
        // Call this after the label's Init. Handlers run in the order they were added, so an
        // earlier one would record the text from before the change.
        model.OnValueChanged.Add([this, text] { seen.push_back(text->GetText()); });
    }

    Engine eng{SceneFiles()};
    std::vector<std::string> seen;
    std::locale previousLocale;
};

}  // namespace

TEST_F(ValueLabelTest, AnIntLabelShowsTheValueAtInitAndFollowsEveryChange) {
    ValueModelBaseInt model;
    model.Init("gems", 1500, 2000);
    auto* label = MakeLabel<ValueTextIndicatorIntUIBase>("Gems");
    label->Init(&model);
    EXPECT_EQ(label->valueTxt->GetText(), "1500");
    WatchTexts(model, label->valueTxt);

    model.AddValue(20);
    EXPECT_EQ(seen, std::vector<std::string>{"1520"});
    // A capped add notifies twice; the label shows each value in turn.
    seen.clear();
    model.AddValue(1000);
    // 1520 + 1000 = 2520 is announced first, then the value is cut to the maximum of 2000 and
    // announced again.
    EXPECT_EQ(seen, (std::vector<std::string>{"2520", "2000"}));
    seen.clear();
    // Taking more than the model holds is refused as a whole: the value stays at 2000 and nobody
    // is notified. Taking exactly 2000 is allowed and gives 0.
    EXPECT_FALSE(model.DecValue(5000));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(label->valueTxt->GetText(), "2000");
    EXPECT_TRUE(model.DecValue(2000));
    EXPECT_EQ(label->valueTxt->GetText(), "0");
    model.SetCurrentValue(-7);
    EXPECT_EQ(label->valueTxt->GetText(), "-7");
    // Nothing saved the changes made above, so Load goes back to the 1500 given to Init, and the
    // label hears of that as well.
    model.Load();
    EXPECT_EQ(label->valueTxt->GetText(), "1500");
}

TEST_F(ValueLabelTest, ALongLabelShowsTheValueInKNotation) {
    struct Case {
        int64_t value;
        const char* shown;
    };
    // Below 1000 the number stands as it is. Above that it is divided by its unit, rounded to at
    // most three decimals and stripped of trailing zeros: 1234567 / 1000000 = 1.234567 becomes
    // "1,235M", and 4'000'000'000'000 becomes "4T".
    const Case cases[] = {{999, "999"},       {1500, "1,5k"},           {1234567, "1,235M"},
                          {0, "0"},           {2'500'000'000, "2,5G"}, {4'000'000'000'000, "4T"}};
    ValueModelBaseLong model;
    model.Init("coins", 1500, 9'000'000'000'000);
    auto* label = MakeLabel<ValueTextIndicatorLongUIBase>("Coins");
    label->Init(&model);
    EXPECT_EQ(label->valueTxt->GetText(), "1,5k");
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.value);
        model.SetCurrentValue(tc.value);
        EXPECT_EQ(label->valueTxt->GetText(), tc.shown);
    }
    // Through the model's own operations too, the cap included.
    model.SetCurrentValue(1000);
    // The sum is 1000 above the maximum, so this goes through the cap and the label ends on the
    // capped value.
    model.AddValue(9'000'000'000'000);
    EXPECT_EQ(label->valueTxt->GetText(), "9T");
}

TEST_F(ValueLabelTest, ASecondInitMovesTheLabelToTheNewModel) {
    ValueModelBaseInt first, second;
    first.Init("first", 10, 100);
    second.Init("second", 20, 100);
    auto* label = MakeLabel<ValueTextIndicatorIntUIBase>("Label");
    // Taken before Init as a baseline, so the check holds even if the model has handlers of its
    // own.
    size_t firstHandlers = first.OnValueChanged.Count();
    label->Init(&first);
    label->Init(&second);
    EXPECT_EQ(first.OnValueChanged.Count(), firstHandlers);
    EXPECT_EQ(label->valueTxt->GetText(), "20");
    // The first model goes to 15 while the label must stay at 20. A handler left on it would show
    // here.
    first.AddValue(5);
    EXPECT_EQ(label->valueTxt->GetText(), "20");
    second.AddValue(5);
    EXPECT_EQ(label->valueTxt->GetText(), "25");
}

TEST_F(ValueLabelTest, DestroyedLabelsLeaveTheirModels) {
    ValueModelBaseInt ints;
    ints.Init("ints", 5, 100);
    ValueModelBaseLong longs;
    longs.Init("longs", 5, 100);
    size_t intHandlers = ints.OnValueChanged.Count();
    size_t longHandlers = longs.OnValueChanged.Count();
    auto* intLabel = MakeLabel<ValueTextIndicatorIntUIBase>("Int");
    auto* longLabel = MakeLabel<ValueTextIndicatorLongUIBase>("Long");
    // Fetched now because the labels may not be read once they are destroyed. The texts sit on
    // other objects and live on.
    Text* intText = intLabel->valueTxt;
    Text* longText = longLabel->valueTxt;
    intLabel->Init(&ints);
    longLabel->Init(&longs);
    ASSERT_EQ(ints.OnValueChanged.Count(), intHandlers + 1);
    ASSERT_EQ(longs.OnValueChanged.Count(), longHandlers + 1);

    // One label goes with its whole object, the other as a single component. Both ways must take
    // the handler off the model.
    Object::Destroy(intLabel->gameObject());
    Object::Destroy(longLabel);
    eng.RunFrame(1.f / 60);
    ASSERT_FALSE(IsAlive(intLabel));
    ASSERT_FALSE(IsAlive(longLabel));
    EXPECT_EQ(ints.OnValueChanged.Count(), intHandlers);
    EXPECT_EQ(longs.OnValueChanged.Count(), longHandlers);
    // No callback reaches the freed labels (the sanitizers would catch one); the texts stay put.
    ints.AddValue(50);
    longs.AddValue(50);
    // Both models now hold 55, so a text still at 5 shows that no handler ran.
    EXPECT_EQ(intText->GetText(), "5");
    EXPECT_EQ(longText->GetText(), "5");
}

TEST_F(ValueLabelTest, LabelsDestroyedBeforeInitOrAfterTheirModelEndCleanly) {
    // This label has no model to leave when it is destroyed.
    auto* neverInitialised = MakeLabel<ValueTextIndicatorIntUIBase>("Never");
    auto* outlived = MakeLabel<ValueTextIndicatorLongUIBase>("Outlived");
    auto model = std::make_unique<ValueModelBaseLong>();
    model->Init("gone", 7, 100);
    outlived->Init(model.get());
    EXPECT_EQ(outlived->valueTxt->GetText(), "7");
    // The model goes while the label is still hooked to it, so the label's own end must not touch
    // the freed model.
    model.reset();
    Object::Destroy(neverInitialised);
    Object::Destroy(outlived);
    eng.RunFrame(1.f / 60);
    EXPECT_FALSE(IsAlive(neverInitialised));
    EXPECT_FALSE(IsAlive(outlived));
}

TEST_F(ValueLabelTest, TheButtonLabelCallsBtnClickedUntilDisposedOrDestroyed) {
    ValueModelBaseInt model;
    model.Init("lives", 3, 5);
    size_t modelHandlers = model.OnValueChanged.Count();
    int clicks = 0;
    auto* label = MakeLabel<CountingLabel>("Lives");
    label->clicks = &clicks;
    auto* button = GameObject::Create("Refill")->AddComponent<Button>();
    label->actionBtnClicked = button;

    button->Press();
    EXPECT_EQ(clicks, 0) << "no handler before Init";
    label->Init(&model);
    EXPECT_EQ(label->valueTxt->GetText(), "3");
    button->Press();
    EXPECT_EQ(clicks, 1);
    // Init again: one click still counts once.
    label->Init(&model);
    button->Press();
    EXPECT_EQ(clicks, 2);
    // The second Init replaced the click handler instead of adding another. With two, the last
    // press would have brought the counter to 3.
    EXPECT_EQ(button->onClick.Count(), 1u);

    // Dispose takes off the click handler only and leaves the one on the model.
    label->Dispose();
    button->Press();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->onClick.Count(), 0u);
    // Disposing leaves the label following its model.
    model.AddValue(1);
    EXPECT_EQ(label->valueTxt->GetText(), "4");

    // Hooks the button up again after Dispose, so that the destruction below has a click handler
    // to remove.
    label->Init(&model);
    Object::Destroy(label->gameObject());
    eng.RunFrame(1.f / 60);
    ASSERT_TRUE(IsAlive(button));
    button->Press();
    EXPECT_EQ(clicks, 2) << "a click after the label is gone reaches nothing";
    EXPECT_EQ(button->onClick.Count(), 0u);
    // Back at the baseline after three calls to Init, so none of them left a handler behind on the
    // model.
    EXPECT_EQ(model.OnValueChanged.Count(), modelHandlers);
}

TEST_F(ValueLabelTest, AButtonLabelWhoseButtonWentFirstTakesANewOne) {
    ValueModelBaseInt model;
    model.Init("stars", 1, 5);
    int clicks = 0;
    auto* label = MakeLabel<CountingLabel>("Stars");
    label->clicks = &clicks;
    label->actionBtnClicked = GameObject::Create("Old")->AddComponent<Button>();
    label->Init(&model);
    // From here on the label's field points to a button that is gone, until a new one is assigned
    // below.
    Object::Destroy(label->actionBtnClicked->gameObject());
    eng.RunFrame(1.f / 60);
    // Init takes its handler off the freed button first; the new button then clicks once.
    auto* fresh = GameObject::Create("New")->AddComponent<Button>();
    label->actionBtnClicked = fresh;
    label->Init(&model);
    fresh->Press();
    EXPECT_EQ(clicks, 1);
    label->Dispose();
    EXPECT_EQ(fresh->onClick.Count(), 0u);
}

TEST_F(ValueLabelTest, ScenesSetTheLabelsTextsAndButtons) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("value-labels-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Scenes");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before LoadScene looks for it. Each ref gives the path of an object from the scene's root
    // and the component to take from it.
    std::ofstream(dir / "Scenes" / "Labels.json") << R"({"objects": [
      {"name": "Hud", "children": [
        {"name": "CoinsText", "components": [{"type": "Text"}]},
        {"name": "LivesText", "components": [{"type": "Text"}]},
        {"name": "Refill", "components": [{"type": "Button"}]},
        {"name": "Coins", "components": [{"type": "ValueTextIndicatorLongUIBase",
           "valueTxt": {"ref": "Hud/CoinsText", "component": "Text"}}]},
        {"name": "Lives", "components": [{"type": "CountingLabel",
           "valueTxt": {"ref": "Hud/LivesText", "component": "Text"},
           "actionBtnClicked": {"ref": "Hud/Refill", "component": "Button"}}]}]}]})";
    eng.SetAssetDir(dir.string());
    SceneManager::LoadScene("Labels");
    eng.RunFrame(1.f / 60);
    // The files may go only now, after both the load and a frame have run.
    fs::remove_all(dir);
    // The first error is read only if the check fails, so an empty list is not indexed.
    ASSERT_TRUE(eng.LoadErrors().empty()) << eng.LoadErrors()[0];

    auto* coins = GameObject::Find("Coins")->GetComponent<ValueTextIndicatorLongUIBase>();
    auto* lives = GameObject::Find("Lives")->GetComponent<CountingLabel>();
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(coins->valueTxt, GameObject::Find("CoinsText")->GetComponent<Text>());
    EXPECT_EQ(lives->valueTxt, GameObject::Find("LivesText")->GetComponent<Text>());
    ASSERT_EQ(lives->actionBtnClicked, GameObject::Find("Refill")->GetComponent<Button>());

    // The models are locals and end before the fixture's engine, which still holds the labels. The
    // labels have to outlive their models without touching them.
    ValueModelBaseLong coinModel;
    coinModel.Init("coin", 2500, 999999);
    ValueModelBaseInt lifeModel;
    lifeModel.Init("life", 3, 5);
    int clicks = 0;
    lives->clicks = &clicks;
    coins->Init(&coinModel);
    lives->Init(&lifeModel);
    // The two labels format differently: the long one shortens 2500 to "2,5k", while the int one
    // shows its number plainly.
    EXPECT_EQ(coins->valueTxt->GetText(), "2,5k");
    EXPECT_EQ(lives->valueTxt->GetText(), "3");
    lives->actionBtnClicked->Press();
    EXPECT_EQ(clicks, 1);
}
