/*
 * Drives the ad and statistics components by raising the level flow's notifications by hand, then
 * checks what they log and which analytics ids they queue. The fixture puts the three controllers
 * on an inactive object and binds them, the dummy ad system and the statistics services in one
 * root. A test makes its component, runs a frame, and only then raises loads, wins or losses. Ad
 * results are read back from the in-memory log, so those checks are made only where DevLog is
 * enabled; statistics results come from designIds, which the sink fills.
 */
#include "ServicesTestSupport.h"

#include "level/flow/GameLevelController.h"
#include "level/flow/GameLooseController.h"
#include "level/flow/GameWinController.h"
#include "services/ads/AdShower.h"
#include "services/ads/DummyAdSystem.h"
#include "services/analytics/GameAnalytics.h"
#include "services/statistics/StatisticSender.h"
#include "services/statistics/StatisticSystemController.h"
#include "services/statistics/StatisticTimeTracker.h"

#include <memory>
#include <string>
#include <vector>

using namespace services_test;
using Framework::GameLevelController;
using Framework::GameLooseController;
using Framework::GameWinController;
using Framework::Services::Ads::AdShower;
using Framework::Services::Ads::BaseAdSystem;
using Framework::Services::Ads::DummyAdSystem;

namespace {

// Keeps only the id of a queued event, whatever its category. The vector belongs to the fixture,
// so it must outlive the last event queued through the sink.
class RecordingSink : public analytics::IAnalyticsSink {
public:
    explicit RecordingSink(std::vector<std::string>& ids) : ids(ids) {}
    void Queue(analytics::AnalyticsEvent&& e) override { ids.push_back(e.eventId); }
    std::vector<std::string>& ids;
};

// The level flow's controllers as the services see them: placed on an object that never starts,
// so only their numbers and notifications are in play.
class FlowServicesTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto* holder = engine::GameObject::Create("Flow", scene);
        // Switched off before the controllers are added, so that they do not wake and run the real
        // level flow.
        holder->SetActive(false);
        levels = holder->AddComponent<GameLevelController>();
        win = holder->AddComponent<GameWinController>();
        loose = holder->AddComponent<GameLooseController>();
        ads = Make<DummyAdSystem>("Ads");
        ads->Init();
        tracker = Make<StatisticTimeTracker>("Tracker");
        statistics = Make<StatisticSystemController>("Statistics");
        analytics::GameAnalytics::UseSink(std::make_unique<RecordingSink>(designIds));
        // Comes last because the root wakes inside MakeRoot and runs this lambda at once: the
        // pointers it captures through this must be set by then. Components that ask for these
        // bindings are made afterwards, in the tests.
        MakeRoot([this](engine::di::Container& c) {
            (void)c.Bind<BaseAdSystem>().ToInstance(ads);
            (void)c.Bind<GameLevelController>().ToInstance(levels);
            (void)c.Bind<GameWinController>().ToInstance(win);
            (void)c.Bind<GameLooseController>().ToInstance(loose);
            // The services ask for the flow by its bases, as the game scene binds them.
            (void)c.Bind<Framework::LevelControllerBase>().To<GameLevelController>();
            (void)c.Bind<Framework::WinControllerBase>().To<GameWinController>();
            (void)c.Bind<Framework::LooseControllerBase>().To<GameLooseController>();
            (void)c.Bind<StatisticSystemController>().ToInstance(statistics);
            (void)c.Bind<StatisticTimeTracker>().ToInstance(tracker);
        });
    }
    size_t Count(const std::string& line) { return log->Count(line); }

    GameLevelController* levels = nullptr;
    GameWinController* win = nullptr;
    GameLooseController* loose = nullptr;
    DummyAdSystem* ads = nullptr;
    StatisticTimeTracker* tracker = nullptr;
    StatisticSystemController* statistics = nullptr;
    std::vector<std::string> designIds;
};

TEST_F(FlowServicesTest, InterstitialsFollowTheCadenceOverSixLoads) {
    struct Case {
        const char* name;
        int level;
        // Numbers of the loads, counted from 1, at which an interstitial is expected.
        std::vector<int> interstitialsAfter;
    };
    const std::vector<Case> cases = {
        {"at or below level 5: every second load", 5, {2, 4, 6}},
        {"above level 5: two loads, then every load", 6, {2, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new shower for each case, so the count of loads starts over and the second case does
        // not continue the first.
        auto* shower = Make<AdShower>(c.name);
        Frame();
        levels->currentLevel = c.level;
        std::vector<int> shown;
        for (int load = 1; load <= 6; ++load) {
            // Cleared before each load, so the counts and the first line below concern this load
            // alone.
            log->Clear();
            levels->OnLoadFinished().Raise();
            if constexpr (engine::DevLog::ENABLED) {
                EXPECT_EQ(Count("DUMMYADS: Скрыть баннер"), 1u) << load;
                if (Count("DUMMYADS: Показать межстраничку")) shown.push_back(load);
                // The banner is hidden before the interstitial is asked for.
                if (!Lines().empty()) {
                    EXPECT_EQ(Lines().front(), "DUMMYADS: Скрыть баннер");
                }
            }
        }
        if constexpr (engine::DevLog::ENABLED) {
            // At level 6 loads 1 and 3 stay silent while 2, 4, 5 and 6 show, which gives {2, 4, 5,
            // 6}; at level 5 load 5 stays silent too.
            EXPECT_EQ(shown, c.interstitialsAfter);
        }
        // The shower must be gone before the next case. Two showers hearing the same load would
        // hide the banner twice and break the count of exactly one.
        engine::Object::Destroy(shower->gameObject());
        Frame();
    }
}

TEST_F(FlowServicesTest, AWinOrALossShowsTheBanner) {
    Make<AdShower>("Shower");
    Frame();
    log->Clear();
    win->OnGameWin.Raise();
    loose->OnLoose.Raise();
    if constexpr (engine::DevLog::ENABLED) {
        // One line from the win and one from the loss; the log was cleared after the first frame,
        // so nothing from the start is counted.
        EXPECT_EQ(Count("DUMMYADS: Показать баннер"), 2u);
    }
}

TEST_F(FlowServicesTest, DisabledAdsShowNothingAtAnyLoad) {
    // Disabled before the shower exists, so its start is covered as well as its answers to the
    // flow.
    ads->DisableAds();
    Make<AdShower>("Shower");
    Frame();
    log->Clear();
    for (int i = 0; i < 6; ++i) levels->OnLoadFinished().Raise();
    win->OnGameWin.Raise();
    // The whole log must be empty, so even the line for hiding the banner is ruled out. This needs
    // no DevLog condition, since a disabled log is empty too.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(FlowServicesTest, AStartedAndWonLevelSendsTwoDesignEvents) {
    Make<StatisticSender>("Sender");
    // Cleared after the sender is made but before its first frame: the analytics start line
    // checked below is written during that frame.
    log->Clear();
    Frame();
    if constexpr (engine::DevLog::ENABLED) {
        EXPECT_EQ(Lines().front(), "DUMMY ANALYTICS: Инициализация");
    }
    // The ids carry fakeCurrentLevel, whereas the ad cadence tests set currentLevel.
    levels->fakeCurrentLevel = 4;
    levels->OnLoadFinished().Raise();
    // Zeroed after the load, so the bucket depends on the frames below and nothing earlier.
    tracker->seconds = 0;
    // 12.5 s of game time at 60 frames a second.
    for (int i = 0; i < 750; ++i) eng.RunFrame(1.f / 60);
    win->OnGameWin.Raise();
    // The second id is the event name, the key and the value with nothing between them: 750 / 60 =
    // 12.5 s falls in bucket 10-30, giving "Level 4 Completed" + "time" + "10-30". The log lines
    // below show the name without the parameter.
    EXPECT_EQ(designIds, (std::vector<std::string>{"Level 4 Started", "Level 4 Completedtime10-30"}));
    if constexpr (engine::DevLog::ENABLED) {
        EXPECT_EQ(Count("GA Level 4 Started"), 1u);
        EXPECT_EQ(Count("GA Level 4 Completed"), 1u);
    }
}

TEST_F(FlowServicesTest, RestartSkipAndAWinInTheLoadsFrame) {
    Make<StatisticSender>("Sender");
    Frame();
    levels->fakeCurrentLevel = 7;
    levels->OnLoadFinished().Raise();
    // No frame runs between the load and this win, so the tracker still stands at 0 and its bucket
    // is empty. The id therefore ends with the bare key, "Level 7 Completedtime".
    win->OnGameWin.Raise();  // no time counted
    levels->OnLevelRestarted().Raise();
    // A restart sends its own event, and the load that follows sends Started a second time.
    levels->OnLoadFinished().Raise();
    loose->OnLoose.Raise();  // a loss sends nothing by itself
    auto* sender = engine::GameObject::Find("Sender")->GetComponent<StatisticSender>();
    // Called directly, as no skip notification is raised here.
    sender->SkipController_SkipLevel();
    EXPECT_EQ(designIds, (std::vector<std::string>{"Level 7 Started", "Level 7 Completedtime", "Level 7 Restarted", "Level 7 Started",
                                                   "Level 7 Skipped"}));
}

}  // namespace

namespace {

TEST_F(FlowServicesTest, AShowerThatKeepsItsCadenceGoesOnFromTheLastScenesShower) {
    // One finished load per scene, as in a game that reloads its scene for every level: the
    // interstitial still comes every second load.
    levels->currentLevel = 1;
    std::vector<int> shown;
    for (int load = 1; load <= 4; ++load) {
        auto* shower = Make<AdShower>("Shower " + std::to_string(load));
        // Set before the first frame, so the flag is in place when the shower starts.
        shower->keepCadenceAcrossScenes = true;
        Frame();
        log->Clear();
        levels->OnLoadFinished().Raise();
        if constexpr (engine::DevLog::ENABLED) {
            if (Count("DUMMYADS: Показать межстраничку")) shown.push_back(load);
        }
        // Stands for the scene going away: the next shower can only know of this load through the
        // kept cadence.
        engine::Object::Destroy(shower->gameObject());
        Frame();
    }
    if constexpr (engine::DevLog::ENABLED) {
        // A shower starting afresh shows nothing at its first load, as the cadence test above
        // proves, so without the kept count this list would be empty.
        EXPECT_EQ(shown, (std::vector<int>{2, 4}));
    }
}

TEST_F(FlowServicesTest, TheKeptCadenceBelongsToItsEngine) {
    auto* shower = Make<AdShower>("Shower");
    shower->keepCadenceAcrossScenes = true;
    Frame();
    levels->OnLoadFinished().Raise();
    // One load leaves the period at 1, the value the last shower of this test must pick up.
    ASSERT_EQ(shower->adShowPeriod, 1);
    engine::Object::Destroy(shower->gameObject());
    Frame();
    {
        // A second engine: its shower starts at the default.
        engine::Engine other{engine::SceneFiles()};
        engine::Scene* otherScene = engine::SceneManager::CreateScene("Other");
        auto* fresh = engine::GameObject::Create("Shower", otherScene)->AddComponent<AdShower>();
        fresh->keepCadenceAcrossScenes = true;
        // Run on the second engine itself, because Frame() advances only the fixture's engine.
        other.RunFrame(1.f / 60);
        EXPECT_EQ(fresh->adShowPeriod, AdShower::DEFAULT_AD_SHOW_PERIOD);
    }
    // Made after the second engine is gone. It still finds 1, so the other engine neither took
    // over nor reset the value kept for this one.
    auto* next = Make<AdShower>("Next shower");
    next->keepCadenceAcrossScenes = true;
    Frame();
    EXPECT_EQ(next->adShowPeriod, 1);
}

}  // namespace
