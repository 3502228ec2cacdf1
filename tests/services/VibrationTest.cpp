/*
 * Checks the two vibration back-ends and the button that switches vibration on and off. The taptic
 * one is observed through a haptics back-end that collects impacts, the Android one through a
 * bridge that notes each Java call as text and answers with small made-up references. Two things
 * hold a taptic tap back, the stored setting and the haptics layer's own active flag, and the
 * tests move them separately. What is recorded while objects are being set up is cleared before
 * the step under test, so the comparisons see that step alone.
 */
#include "ServicesTestSupport.h"

#include "engine/android/IAndroidBridge.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Button.h"
#include "services/vibration/TapticVibrationSystem.h"
#include "services/vibration/VibrationSettings.h"
#include "services/vibration/VibrationSystem.h"
#include "services/vibration/VibroSwitchButton.h"

#include <string>
#include <vector>

using namespace services_test;

namespace {

// Haptics that count what reaches them.
class RecordingHaptics : public engine::IHapticsBackend {
public:
    explicit RecordingHaptics(std::vector<engine::HapticImpact>& out) : out(out) {}
    const char* Name() const override { return "recording"; }
    void Impact(engine::HapticImpact impact) override { out.push_back(impact); }
    std::vector<engine::HapticImpact>& out;
};

// A bridge to a pretend Android: one activity with a vibrator service; every call is noted.
class RecordingBridge : public engine::IAndroidBridge {
public:
    // Whether the device has a vibrator is fixed for the life of the bridge; the calls go to a
    // vector owned by the test.
    explicit RecordingBridge(std::vector<std::string>& calls, bool hasVibrator) : calls(calls), hasVibrator(hasVibrator) {}
    // The references form a chain: 1 is the class, 2 the activity read from it, 3 the vibrator
    // service got from the activity. Anything asked of the wrong object answers 0, so a broken
    // step shows in the later calls.
    engine::JavaRef FindClass(const std::string& name) override {
        calls.push_back("class " + name);
        return 1;
    }
    engine::JavaRef GetStaticObjectField(engine::JavaRef cls, const std::string& field, const std::string& type) override {
        calls.push_back("field " + field + " " + type);
        return cls == 1 ? 2 : 0;
    }
    engine::JavaRef CallObjectMethod(engine::JavaRef object, const std::string& method, const std::vector<engine::JavaArg>& args) override {
        calls.push_back(Describe(object, method, args));
        return object == 2 ? 3 : 0;
    }
    bool CallBoolMethod(engine::JavaRef object, const std::string& method, const std::vector<engine::JavaArg>& args) override {
        calls.push_back(Describe(object, method, args));
        return object == 3 && hasVibrator;
    }
    void CallVoidMethod(engine::JavaRef object, const std::string& method, const std::vector<engine::JavaArg>& args) override {
        calls.push_back(Describe(object, method, args));
    }
    // Writes a call as object, method, signature and then the values, for example "3.vibrate(J)
    // 50", where J is the Java signature for a long.
    static std::string Describe(engine::JavaRef object, const std::string& method, const std::vector<engine::JavaArg>& args) {
        std::string s = std::to_string(object) + "." + method + engine::JavaSignature(args, "");
        for (auto& a : args) {
            // Only 64-bit integers and strings have their values written out; an argument of
            // another type would show in the signature alone.
            if (auto* l = std::get_if<int64_t>(&a.value)) s += " " + std::to_string(*l);
            if (auto* t = std::get_if<std::string>(&a.value)) s += " " + *t;
        }
        return s;
    }
    std::vector<std::string>& calls;
    bool hasVibrator;
};

class VibrationTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::Haptics::Get().UseBackend(std::make_unique<RecordingHaptics>(taps));
    }
    // Builds a switch with its button and its two state objects, and returns it after one frame,
    // when it has already taken up the stored choice.
    VibroSwitchButton* MakeSwitch() {
        // The binding has to exist before the switch wakes, so the root is made first.
        MakeRoot([](engine::di::Container& c) { (void)c.Bind<IVibrationSystem>().ToSingle<TapticVibrationSystem>(); });
        onState = engine::GameObject::Create("On", scene);
        offState = engine::GameObject::Create("Off", scene);
        button = Make<engine::Button>("Button");
        auto* go = engine::GameObject::Create("Switch", scene);
        // Kept inactive while the fields are filled; otherwise the switch would wake with no
        // button and no state objects.
        go->SetActive(false);
        auto* s = go->AddComponent<VibroSwitchButton>();
        s->button = button;
        s->onState = onState;
        s->offState = offState;
        go->SetActive(true);
        Frame();
        return s;
    }
    std::vector<engine::HapticImpact> taps;
    engine::GameObject* onState = nullptr;
    engine::GameObject* offState = nullptr;
    engine::Button* button = nullptr;
};

using engine::HapticImpact;

TEST_F(VibrationTest, TapticTapsFollowTheSettingAndTheMasterSwitch) {
    TapticVibrationSystem taptic;
    taptic.LightVibrate();
    taptic.MediumVibrate();
    taptic.HardVibrate();
    EXPECT_EQ(taps, (std::vector{HapticImpact::Light, HapticImpact::Medium, HapticImpact::Heavy}));
    taps.clear();
    // Turns the whole haptics layer off, so the hard tap that follows goes nowhere.
    taptic.VibrationOff();
    taptic.HardVibrate();
    EXPECT_TRUE(taps.empty());
    // The tap inside VibrationOn meets the switched-off layer.
    taptic.VibrationOn();
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(engine::Haptics::Get().IsActive());
    // The layer is active again here, so the silence that follows comes from the stored 0 alone.
    engine::PlayerPrefs::SetInt(VibrationSettings::VIBRO_KEY, 0);
    taptic.LightVibrate();
    EXPECT_TRUE(taps.empty());
}

TEST_F(VibrationTest, TheSwitchStartsFromTheStoredChoice) {
    struct Case {
        const char* name;
        bool stored;
        bool on;
        size_t taps;
    };
    // Both cases run in one test and share its store, haptics layer and tap list, so the lines
    // below put all three back to a known state first.
    for (const Case& c : {Case{"nothing stored: on, one light tap", false, true, 1}, Case{"stored 0: off, no tap", true, false, 0}}) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        // The layer's flag is not part of the stored preferences, so DeleteAll does not restore
        // it.
        engine::Haptics::Get().SetActive(true);
        taps.clear();
        if (c.stored) engine::PlayerPrefs::SetInt(VibrationSettings::VIBRO_KEY, 0);
        MakeSwitch();
        // The default of -1 tells a missing key from a stored 0: with nothing stored beforehand,
        // the switch must have written 1 itself.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(VibrationSettings::VIBRO_KEY, -1), c.on ? 1 : 0);
        EXPECT_EQ(onState->ActiveSelf(), c.on);
        EXPECT_EQ(offState->ActiveSelf(), !c.on);
        EXPECT_EQ(taps.size(), c.taps);
        EXPECT_EQ(engine::Haptics::Get().IsActive(), c.on);
    }
}

TEST_F(VibrationTest, TurningOnWithTheButtonGivesExactlyOneLightTap) {
    MakeSwitch();
    // The switch starts on, as nothing is stored, so the first press turns it off. Taps made up to
    // this point are cleared and do not count.
    button->Press();  // off
    taps.clear();
    button->Press();  // on
    // Comparing the whole list rules out a second tap as well as one of another strength.
    EXPECT_EQ(taps, std::vector{HapticImpact::Light});
    taps.clear();
    button->Press();  // off again: nothing
    EXPECT_TRUE(taps.empty());
}

TEST_F(VibrationTest, AndroidBackEndCallsTheVibratorService) {
    std::vector<std::string> calls;
    // Must be in use before the vibration system is constructed, because the constructor looks up
    // the service through it.
    engine::AndroidBridge::Use(std::make_unique<RecordingBridge>(calls, true));
    VibrationSystem vibration;
    EXPECT_EQ(calls, (std::vector<std::string>{"class org.blastback.game.GameActivity", "field currentActivity Landroid/app/Activity;",
                                               "2.getSystemService(Ljava/lang/String;) vibrator"}));
    EXPECT_EQ(vibration.sysService, 3u);
    // Drops the three lookup calls, leaving only what the methods below do.
    calls.clear();
    vibration.LightVibrate();
    vibration.HardVibrate();
    vibration.VibrationOff();
    // Each request first asks whether there is a vibrator, and only then acts: 50 for a light
    // vibration, 200 for a hard one, and a cancel for VibrationOff.
    EXPECT_EQ(calls, (std::vector<std::string>{"3.hasVibrator()", "3.vibrate(J) 50", "3.hasVibrator()", "3.vibrate(J) 200",
                                               "3.hasVibrator()", "3.cancel()"}));
}

TEST_F(VibrationTest, AndroidBackEndIsNeverAskedWithTheSettingOff) {
    std::vector<std::string> calls;
    engine::AndroidBridge::Use(std::make_unique<RecordingBridge>(calls, true));
    VibrationSystem vibration;
    calls.clear();
    // Stored after construction, so the setting has to be read when a method is called and not
    // just once at the start.
    engine::PlayerPrefs::SetInt(VibrationSettings::VIBRO_KEY, 0);
    vibration.LightVibrate();
    vibration.MediumVibrate();
    vibration.HardVibrate();
    vibration.Cancel();
    vibration.VibrationOn();
    vibration.VibrationOff();
    // Even hasVibrator is absent, so the setting is checked before the bridge is touched. This
    // holds for switching on and off too, not only for the vibrations.
    EXPECT_TRUE(calls.empty());
}

TEST_F(VibrationTest, AndroidBackEndWithoutAVibratorNeverVibrates) {
    std::vector<std::string> calls;
    engine::AndroidBridge::Use(std::make_unique<RecordingBridge>(calls, false));
    VibrationSystem vibration;
    calls.clear();
    vibration.LightVibrate();
    vibration.Cancel();
    // Two questions and nothing after them: with the answer false, neither vibrate nor cancel
    // follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"3.hasVibrator()", "3.hasVibrator()"}));
}

TEST_F(VibrationTest, OffAndroidTheBackEndFindsNothingAndDoesNothing) {
    VibrationSystem vibration;
    // Zero is the null reference; with no class found there is no activity or service to reach
    // either.
    EXPECT_EQ(vibration.unityPlayer, 0u);
    vibration.LightVibrate();  // absorbed
    EXPECT_EQ(vibration.sysService, 0u);
}

}  // namespace
