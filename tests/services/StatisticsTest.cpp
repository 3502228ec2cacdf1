/*
 * Checks the statistics services from the time tracker up to the controller that hands events to
 * several back-ends. Tests of the analytics back-end read the events that pass validation from a
 * recording sink, and the dropped ones from warnings in the log. Tests of the controller use named
 * back-ends that write into one shared list, so both the choice of receivers and their order can
 * be compared at once. Most of the expected strings are exact, so a change in how ids or log lines
 * are put together shows up here.
 */
#include "ServicesTestSupport.h"

#include "engine/core/Time.h"
#include "services/analytics/GameAnalytics.h"
#include "services/statistics/SS_DummyAnalytics.h"
#include "services/statistics/SS_GameAnalytics.h"
#include "services/statistics/StatisticSystemController.h"
#include "services/statistics/StatisticTimeTracker.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace services_test;

namespace {

// Keeps what the analytics calls queue.
class RecordingSink : public analytics::IAnalyticsSink {
public:
    explicit RecordingSink(std::vector<analytics::AnalyticsEvent>& out) : out(out) {}
    // The named parameter e is an lvalue, so without the move the whole event would be copied.
    void Queue(analytics::AnalyticsEvent&& e) override { out.push_back(std::move(e)); }
    std::vector<analytics::AnalyticsEvent>& out;
};

// A back-end that notes what reaches it.
class NamedBackEnd : public IStatisticSystem {
public:
    // The back-ends of a test share one out vector, so their entries interleave in the order of
    // the calls.
    NamedBackEnd(std::string name, std::string category, std::vector<std::string>& out) : name(std::move(name)), category(std::move(category)), out(out) {}
    void Init() override { out.push_back(name + " init"); }
    std::string GetCategory() override { return category; }
    // The parameters are left out of the entry; only the name shows which event arrived.
    void SendEvent(const std::string& e, const EventParams*) override { out.push_back(name + " event " + e); }
    // Notes the item id alone, which is enough to tell one purchase from another.
    void SendInnapPurchaseEvent(const std::string&, double, const std::string&, const std::string& id, const std::string&) override {
        out.push_back(name + " purchase " + id);
    }
    void SendLevelWinEvent(int n) override { out.push_back(name + " win " + std::to_string(n)); }
    void SendLevelLooseEvent(int n) override { out.push_back(name + " loss " + std::to_string(n)); }
    void OnApplicationPause(bool p) override { out.push_back(name + (p ? " paused" : " resumed")); }
    void OnApplicationFocus(bool) override {}
    std::string name, category;
    std::vector<std::string>& out;
};

class StatisticsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        analytics::GameAnalytics::UseSink(std::make_unique<RecordingSink>(events));
    }
    // Leaves out progression and business events, so a test can compare design ids without regard
    // to what else was queued.
    std::vector<std::string> DesignIds() const {
        std::vector<std::string> ids;
        for (auto& e : events)
            if (e.category == analytics::EventCategory::Design) ids.push_back(e.eventId);
        return ids;
    }
    std::vector<analytics::AnalyticsEvent> events;
};

TEST_F(StatisticsTest, TimeBuckets) {
    struct Case {
        float seconds;
        const char* bucket;
    };
    // Upper bounds belong to their bucket: 10 is still "0-10" while 10.5 is "10-30", and 180 is
    // "120-180" while 180.5 is "180+". Zero, negative time and NaN fall in no bucket and give an
    // empty string.
    const std::vector<Case> cases = {{0, ""},         {-1, ""},          {std::numeric_limits<float>::quiet_NaN(), ""},
                                     {0.01f, "0-10"}, {10, "0-10"},      {10.5f, "10-30"},
                                     {12.5f, "10-30"}, {30, "10-30"},    {60, "30-60"},
                                     {120, "60-120"}, {180, "120-180"}, {180.5f, "180+"}};
    auto* tracker = Make<StatisticTimeTracker>("Tracker");
    for (const Case& c : cases) {
        // Written directly, with the tracker never started, so the bucket follows from this number
        // alone.
        tracker->seconds = c.seconds;
        EXPECT_EQ(tracker->GetTimeCostumeString(), c.bucket) << c.seconds;
    }
}

TEST_F(StatisticsTest, TheTrackerCountsScaledGameTimeWhileStarted) {
    auto* tracker = Make<StatisticTimeTracker>("Tracker");
    Frame(60);
    // Not started yet, so sixty frames add nothing.
    EXPECT_FLOAT_EQ(tracker->seconds, 0.f);
    tracker->StartTrack();
    Frame(60);
    // Sixty frames of 1/60 s make 1 s; the tolerance takes up the rounding of the summed floats.
    EXPECT_NEAR(tracker->seconds, 1.f, 1e-4);
    // At half speed the same sixty frames add 0.5 s, which brings the total to 1.5.
    engine::Time::SetTimeScale(0.5f);
    Frame(60);
    // Put back before the tracker is stopped, so that the unchanged total below is due to
    // StopTrack and not to the scale.
    engine::Time::SetTimeScale(1.f);
    EXPECT_NEAR(tracker->seconds, 1.5f, 1e-4);
    tracker->StopTrack();
    Frame(60);
    EXPECT_NEAR(tracker->seconds, 1.5f, 1e-4);
    tracker->StartTrack();
    // Starting again drops the 1.5 s held since the stop; time is not added up over several runs.
    EXPECT_FLOAT_EQ(tracker->seconds, 0.f);
}

TEST_F(StatisticsTest, DesignEventIdsRunNameKeyAndValueTogether) {
    SS_GameAnalytics ga;
    log->Clear();
    EventParams time{{"time", "10-30"}};
    ga.SendEvent("Level 4 Started", nullptr);
    ga.SendEvent("Level 4 Completed", &time);
    // An empty value still leaves its key in the id, as happens when a level is won with no time
    // counted.
    EventParams empty{{"time", ""}};
    ga.SendEvent("Level 4 Completed", &empty);
    // A one-digit value gets a leading zero and pairs are joined by a colon: "X" + "a" + "07" +
    // ":" + "b" + "12" gives "Xa07:b12".
    EventParams padded{{"a", "7"}, {"b", "12"}};
    ga.SendEvent("X", &padded);
    EXPECT_EQ(DesignIds(), (std::vector<std::string>{"Level 4 Started", "Level 4 Completedtime10-30", "Level 4 Completedtime", "Xa07:b12"}));
    if constexpr (engine::DevLog::ENABLED) {
        EXPECT_EQ(Lines(), (std::vector<std::string>{"GA Level 4 Started", "GA Level 4 Completed", "GA Level 4 Completed", "GA X"}));
    }
}

TEST_F(StatisticsTest, ProgressionAndBusinessEvents) {
    SS_GameAnalytics ga;
    ga.SendLevelWinEvent(12);
    ga.SendLevelLooseEvent(3);
    ga.SendInnapPurchaseEvent("USD", 199.99, "coins", "pack1", "shop");
    ga.SendInnapPurchaseEvent("USD", -2.7, "coins", "pack2", "");
    // Asserted rather than expected, because the lines below index into the vector.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].eventId, "Complete:Level 12");
    EXPECT_EQ(events[1].eventId, "Fail:Level 3");
    EXPECT_EQ(events[2].eventId, "coins:pack1");
    // Amounts are cut toward zero, not rounded: 199.99 becomes 199, and -2.7 becomes -2 rather
    // than -3.
    EXPECT_EQ(events[2].amount, 199);
    EXPECT_EQ(events[2].cartType, "shop");
    EXPECT_EQ(events[3].amount, -2);
    // Only the order of the transaction numbers is checked, since their starting value is not
    // fixed here.
    EXPECT_LT(events[2].transactionNum, events[3].transactionNum);
}

TEST_F(StatisticsTest, AnInvalidEventIsDroppedWithItsReason) {
    SS_GameAnalytics ga;
    // Six parts between colons, one bad character and a lower-case currency code: each call breaks
    // a different rule and must give one warning of its own.
    ga.SendEvent("Level:with:too:many:parts:here", nullptr);
    ga.SendEvent("Bad/char", nullptr);
    ga.SendInnapPurchaseEvent("usd", 1, "coins", "pack", "");
    EXPECT_TRUE(events.empty());
    size_t warnings = 0;
    for (auto& e : log->Entries())
        if (e.level == engine::LogLevel::Warning && e.message.find("analytics: event dropped: ") == 0) ++warnings;
    EXPECT_EQ(warnings, 3u);
}

TEST_F(StatisticsTest, DummyBackEndLogsStartAndPurchasesOnly) {
    SS_DummyAnalytics dummy;
    dummy.Init();
    dummy.SendEvent("Level 1 Started", nullptr);
    dummy.SendLevelWinEvent(1);
    dummy.SendInnapPurchaseEvent("USD", 0.99, "coins", "pack1", "cart");
    if constexpr (engine::DevLog::ENABLED) {
        // The full list is compared, so the event and the win must leave no line. The cart type
        // does not appear in the purchase line.
        EXPECT_EQ(Lines(), (std::vector<std::string>{"DUMMY ANALYTICS: Инициализация", "CURRENCY CODE USD AMOUNT 0.99 ITEM_TYPE coins  ITEM_ID  pack1"}));
    }
}

TEST_F(StatisticsTest, APurchaseReachesOnlyTheFirstBackEndOfACategory) {
    std::vector<std::string> out;
    auto* controller = Make<StatisticSystemController>("Statistics");
    // Held in a variable so that the very same object can be added a second time below.
    auto first = std::make_shared<NamedBackEnd>("first", "all", out);
    controller->AddStatisticSystem(first);
    controller->AddStatisticSystem(std::make_shared<NamedBackEnd>("other", "ads", out));
    controller->AddStatisticSystem(std::make_shared<NamedBackEnd>("second", "all", out));
    controller->AddStatisticSystem(first);  // already there
    controller->Init();
    // With a category a purchase stops at the first back-end that matches, so "second" never sees
    // "a". Without one, as in the next call, it goes to all three.
    controller->SendInnapPurchaseEvent("USD", 1, "coins", "a", "", std::string("all"));
    controller->SendInnapPurchaseEvent("USD", 1, "coins", "b", "");
    // Unlike a purchase, an event with a category reaches each back-end of that category, here
    // "first" and "second".
    controller->SendEvent("e", nullptr, std::string("all"));
    controller->SendEvent("f", nullptr);
    controller->SendLevelWinEvent(2);
    // A single "first init" shows that adding the same object twice had no effect; within each
    // call the back-ends are reached in the order they were added.
    EXPECT_EQ(out, (std::vector<std::string>{"first init", "other init", "second init", "first purchase a", "first purchase b",
                                             "other purchase b", "second purchase b", "first event e", "second event e",
                                             "first event f", "other event f", "second event f", "first win 2", "other win 2",
                                             "second win 2"}));
}

TEST_F(StatisticsTest, DummyThenAnalyticsFirstInList) {
    auto* controller = Make<StatisticSystemController>("Statistics");
    // The order of these two lines decides the result: the dummy has to answer to the category
    // "all" ahead of the analytics back-end.
    controller->AddStatisticSystem(std::make_shared<SS_DummyAnalytics>());
    controller->AddStatisticSystem(std::make_shared<SS_GameAnalytics>());
    controller->SendInnapPurchaseEvent("USD", 5, "coins", "pack", "", std::string("all"));
    EXPECT_TRUE(events.empty());  // the dummy, first in the list, took it
    controller->SendEvent("Level 1 Started", nullptr, std::string("all"));
    // The event with the same category passes the dummy and reaches analytics as well, so the
    // missing purchase is due to the first-match rule and not to the category.
    EXPECT_EQ(DesignIds(), std::vector<std::string>{"Level 1 Started"});
}

}  // namespace
