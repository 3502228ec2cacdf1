/*
 * Checks the dummy ad service: which calls obey the stored on/off flag and what reaches the
 * callbacks and the listeners. Init reads the flag from encrypted preferences, with "on" as the
 * answer for a missing or unreadable value, and until then ads count as off. A show call reports
 * to the callback it was given and, if a listener is set, tells that listener its steps in order.
 * Rewarded videos ignore the flag. DisableAds writes the flag, so the effect carries over to a
 * service created later.
 */
#include "ServicesTestSupport.h"

#include "persistence/security/SafePlayerPrefs.h"
#include "services/ads/AdInitializer.h"
#include "services/ads/DummyAdSystem.h"
#include "services/audio/MusicAudioSystem.h"
#include "services/audio/SoundAudioSystem.h"

#include <string>
#include <vector>

using namespace services_test;
using Framework::Security::SafePlayerPrefs;
using namespace Framework::Services::Ads;

namespace {

// Takes both listener roles and writes each call as a word into one list, so tests can compare
// order as well as content. The "i" prefix marks the interstitial calls.
class RecordingListener : public IRewardedVideoAdListener, public IInterstitialAdListener {
public:
    std::vector<std::string> calls;
    void OnRewardedVideoLoaded() override { calls.push_back("loaded"); }
    void OnRewardedVideoShown() override { calls.push_back("shown"); }
    void OnRewardedVideoFailedToLoad() override { calls.push_back("failed"); }
    void OnRewardedVideoClosed(bool finished) override { calls.push_back(finished ? "closed finished" : "closed"); }
    void OnRewardedVideoFinished(double amount, const std::string& name) override {
        // std::to_string prints six decimals, so an amount of 1 appears as 1.000000 in the
        // expected lists.
        calls.push_back("finished " + std::to_string(amount) + " " + name);
    }
    void OnInterstitialLoaded(bool) override { calls.push_back("i loaded"); }
    void OnInterstitialShown() override { calls.push_back("i shown"); }
    void OnInterstitialClosed() override { calls.push_back("i closed"); }
    void OnInterstitialClicked() override { calls.push_back("i clicked"); }
    void OnInterstitialFailedToLoad() override { calls.push_back("i failed"); }
};

class AdsTest : public ServicesTest {
protected:
    // Creates the service on first use and then returns the same one, so a test can call it freely
    // without holding a pointer.
    DummyAdSystem* Ads() {
        if (!ads) ads = Make<DummyAdSystem>("Ads");
        return ads;
    }
    std::vector<bool> loaded;
    // The callback appends to the fixture's list, which shows how often it was called as well as
    // with what value.
    BaseAdSystem::LoadedCallback Record() {
        return [this](bool v) { loaded.push_back(v); };
    }
    DummyAdSystem* ads = nullptr;
};

TEST_F(AdsTest, EnabledOrDisabledByTheStoredFlag) {
    struct Case {
        const char* name;
        bool store;
        int value;
        std::vector<std::string> lines;
        std::vector<bool> loaded;
    };
    // A missing flag and a stored 1 behave alike. With 0 the banner and interstitial calls write
    // no line, yet the callback still gets false, so a waiting caller always hears back.
    const std::vector<Case> cases = {
        {"missing: on", false, 0,
         {"DUMMYADS: Инициализация завершена", "DUMMYADS: Показать баннер", "DUMMYADS: Скрыть баннер", "DUMMYADS: Показать межстраничку"},
         {true}},
        {"stored 0: off", true, 0, {}, {false}},
        {"stored 1: on", true, 1,
         {"DUMMYADS: Инициализация завершена", "DUMMYADS: Показать баннер", "DUMMYADS: Скрыть баннер", "DUMMYADS: Показать межстраничку"},
         {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        // The flag must be written through SafePlayerPrefs, since Init expects the encrypted form.
        if (c.store) SafePlayerPrefs::SetInt(BaseAdSystem::AD_ENABLE_STATUS_KEY, c.value);
        DummyAdSystem* a = Make<DummyAdSystem>(c.name);
        // Cleared after creation, so the expected lines start with those of Init.
        log->Clear();
        loaded.clear();
        a->Init();
        a->ShowBanner();
        a->HideBanner();
        a->ShowInterstetial(Record());
        // The lines exist only in builds with the development log; the callback values are checked
        // in both kinds of build.
        if constexpr (engine::DevLog::ENABLED) {
            EXPECT_EQ(Lines(), c.lines);
        }
        EXPECT_EQ(loaded, c.loaded);
    }
}

TEST_F(AdsTest, TheFlagReadsZeroBeforeInit) {
    EXPECT_FALSE(Ads()->AdIsEnable());
    // An interstitial asked for before Init is answered with false and not postponed.
    Ads()->ShowInterstetial(Record());
    EXPECT_EQ(loaded, std::vector{false});
}

TEST_F(AdsTest, ARewardedVideoPaysEvenWithAdsOff) {
    SafePlayerPrefs::SetInt(BaseAdSystem::AD_ENABLE_STATUS_KEY, 0);
    RecordingListener listener;
    Ads()->Init();
    Ads()->SetRewardedVideoCallbacks(&listener);
    log->Clear();
    Ads()->ShowRewardedVideo(Record());
    EXPECT_EQ(loaded, std::vector{true});
    // The listener hears "shown" and then the reward; no "closed" call follows.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"shown", "finished 1.000000 coins"}));
    if constexpr (engine::DevLog::ENABLED) {
        EXPECT_EQ(Lines(), (std::vector<std::string>{"DUMMYADS: Показать видео с наградой", "DUMMYADS: Показ видео с наградой успешно завершен"}));
    }
    EXPECT_EQ(Ads()->GetRewardParameters(), (std::pair<std::string, double>{"coins", 1.0}));
}

TEST_F(AdsTest, ARewardedVideoWithoutAListenerLogsOneLine) {
    Ads()->Init();
    log->Clear();
    Ads()->ShowRewardedVideo(Record());
    EXPECT_EQ(loaded, std::vector{true});
    if constexpr (engine::DevLog::ENABLED) {
        // The line about the finished video belongs to the listener's part, so without a listener
        // only the first line is written while the callback still gets true.
        EXPECT_EQ(Lines(), std::vector<std::string>{"DUMMYADS: Показать видео с наградой"});
    }
}

TEST_F(AdsTest, AnInterstitialTellsItsListenerShownThenClosed) {
    RecordingListener listener;
    Ads()->Init();
    Ads()->SetInterstitialCallbacks(&listener);
    Ads()->ShowInterstetial(Record());
    // The closing follows within the same call, so a listener must be ready for both before
    // ShowInterstetial returns.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"i shown", "i closed"}));
}

TEST_F(AdsTest, RewardCheckIsAlwaysTrue) {
    SafePlayerPrefs::SetInt(BaseAdSystem::AD_ENABLE_STATUS_KEY, 0);
    Ads()->Init();
    log->Clear();
    // The answer stays true with the flag at 0, in line with rewarded videos being playable then.
    EXPECT_TRUE(Ads()->rewardVideoIsLoaded());
    if constexpr (engine::DevLog::ENABLED) {
        EXPECT_EQ(Lines(), std::vector<std::string>{"DUMMYADS: Проверка на загрузку рекламы результат: true"});
    }
}

TEST_F(AdsTest, DisableAdsStoresZeroAndHidesSilently) {
    Ads()->Init();
    log->Clear();
    Ads()->DisableAds();
    // HideBanner writes a line while ads are on, but the hiding done by DisableAds writes none.
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(SafePlayerPrefs::GetInt(BaseAdSystem::AD_ENABLE_STATUS_KEY, 1), 0);
    // A second service stands in for the next start of the game: it knows only what was stored.
    DummyAdSystem* next = Make<DummyAdSystem>("NextRun");
    next->Init();
    EXPECT_FALSE(next->AdIsEnable());
}

TEST_F(AdsTest, ADamagedStoredFlagKeepsAdsOnAndIsLeftInPlace) {
    // The texts fail at different points. The first is no Base64, the second is too short for a
    // block, and the third has the length of one whole block and fails later.
    for (const char* damaged : {"not base64 at all!", "QUJD", "AAAAAAAAAAAAAAAAAAAAAA=="}) {
        SCOPED_TRACE(damaged);
        engine::PlayerPrefs::SetString(BaseAdSystem::AD_ENABLE_STATUS_KEY, damaged);
        DummyAdSystem* a = Make<DummyAdSystem>(damaged);
        log->Clear();
        a->Init();
        EXPECT_TRUE(a->AdIsEnable());
        bool reported = false;
        // The report must be an error that names the key. It is checked without the development
        // log guard, so it has to be written in either build.
        for (auto& e : log->Entries())
            reported |= e.level == engine::LogLevel::Error && e.message.find("adEnableStatus") != std::string::npos;
        EXPECT_TRUE(reported);
        // The damaged text must survive Init, which may not replace it with a fresh flag.
        EXPECT_EQ(engine::PlayerPrefs::GetString(BaseAdSystem::AD_ENABLE_STATUS_KEY), damaged);
    }
}

TEST_F(AdsTest, TheInitializerHandsOverTheAudioAndStartsTheService) {
    auto* sound = Make<SoundAudioSystem>("Sound");
    auto* music = Make<MusicAudioSystem>("Music");
    DummyAdSystem* a = Ads();
    MakeRoot([&](engine::di::Container& c) {
        (void)c.Bind<BaseAdSystem>().ToInstance(a);
        (void)c.Bind<SoundAudioSystem>().ToInstance(sound);
        (void)c.Bind<MusicAudioSystem>().ToInstance(music);
    });
    // The bindings come first because the initializer takes its three services from them.
    Make<AdInitializer>("Initializer");
    Frame();
    EXPECT_EQ(a->SoundSystem(), sound);
    EXPECT_EQ(a->MusicSystem(), music);
    // AdIsEnable is false before Init, so true here shows that the initializer has called it, not
    // merely passed on the audio systems.
    EXPECT_TRUE(a->AdIsEnable());
}

}  // namespace
