/*
 * Runs the analytics client, and the static GameAnalytics calls on top of it, over real HTTP
 * against a collector in the same process. Queued events go to an outbox file, leave it in
 * gzipped, signed batches, and are dropped from it once the answer allows. So the tests compare
 * two things: what the collector accepted and what the outbox still holds. The outbox path is what
 * one client hands to the next, and the restart tests build a second client on it. A collector is
 * declared before its client, so that it still answers while the client goes.
 */
#include "LoopbackCollector.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DurableQueue.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/analytics/CurlTransport.h"
#include "services/analytics/GameAnalytics.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace analytics;
using namespace analytics_test;

namespace {

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's outbox.
        dir = std::filesystem::temp_directory_path() /
              ("blastback-analytics-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run never reaches TearDown, and a later one may get its process id. Leftover
        // events would change the counts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    AnalyticsSettings Settings(const std::string& url) const {
        AnalyticsSettings s;
        s.url = url;
        s.gameKey = GAME_KEY;
        s.secretKey = SECRET_KEY;
        s.sendInterval = 0.05;
        return s;
    }
    // The default interval lets batches leave while a test is still running. With 3600 the timed
    // send never comes due within a test, so Shutdown alone decides when events go out.
    std::unique_ptr<AnalyticsClient> Client(const std::string& url, double interval = 0.05) {
        AnalyticsSettings s = Settings(url);
        s.sendInterval = interval;
        return std::make_unique<AnalyticsClient>(s, Outbox(), std::make_unique<CurlTransport>());
    }
    std::string Outbox() const { return (dir / "analytics.db").string(); }
    // Opens the outbox anew instead of asking the client, so it counts what is really on file.
    size_t Stored() const { return engine::DurableQueue(Outbox()).Count(); }
    // Fills in only what a caller knows. The session, user and platform fields have to be added by
    // the client, and the collector reports a problem for each one it misses.
    static AnalyticsEvent Design(const std::string& id) {
        AnalyticsEvent e;
        e.category = EventCategory::Design;
        e.eventId = id;
        e.localTs = std::time(nullptr);
        return e;
    }
    // Gives "design Kept" for an event with an id, and the bare category, such as "user" or
    // "session_end", for one without.
    static std::vector<std::string> Ids(const std::vector<nlohmann::json>& events) {
        std::vector<std::string> ids;
        for (auto& e : events) ids.push_back(e["category"].get<std::string>() + (e.contains("event_id") ? " " + e["event_id"].get<std::string>() : ""));
        return ids;
    }

    std::filesystem::path dir;
    engine::ScopedMemoryLog log;
};

TEST_F(AnalyticsClientTest, SendsSignedGzippedEventsWithTheirAnnotations) {
    LoopbackCollector collector;
    auto client = Client(collector.Url());
    client->Start();
    client->Queue(Design("Level 4 Started"));
    client->Queue(Design("Level 4 Completedtime10-30"));
    // Three are the user event that Start makes and the two design events. The session_end follows
    // only with Shutdown, so the full list below has four.
    ASSERT_TRUE(collector.WaitForEvents(3));
    client->Shutdown();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(collector.Problems().empty()) << collector.Problems().front();
    auto events = collector.Events();
    EXPECT_EQ(Ids(events), (std::vector<std::string>{"user", "design Level 4 Started", "design Level 4 Completedtime10-30", "session_end"}));
    const auto& first = events[0];
    EXPECT_EQ(first["v"], 2);
    EXPECT_EQ(first["sdk_version"], "rest api v2");
    EXPECT_EQ(first["session_num"], 1);
    EXPECT_EQ(first["platform"], "linux");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with "linux ".
    EXPECT_EQ(first["os_version"].get<std::string>().rfind("linux ", 0), 0u);
    std::string session = first["session_id"];
    EXPECT_EQ(session.size(), 36u);
    EXPECT_EQ(session, client->SessionAnnotations().sessionId);
    for (auto& e : events) {
        EXPECT_EQ(e["session_id"], session);
        EXPECT_EQ(e["user_id"], first["user_id"]);
        EXPECT_NEAR(e["client_ts"].get<double>(), static_cast<double>(std::time(nullptr)), 60);
    }
    // An accepted batch must leave the outbox, or the next run would send it twice.
    EXPECT_EQ(Stored(), 0u);
}

TEST_F(AnalyticsClientTest, TheUserStaysAndSessionsAreCounted) {
    LoopbackCollector collector;
    // Each run sends a user and a session_end event, so indexes 0 and 1 belong to the first client
    // and 2 and 3 to the second. The second is a new object and has to find the user id and the
    // session count that the first one left.
    for (int run = 0; run < 2; ++run) {
        auto client = Client(collector.Url());
        client->Start();
        client->Shutdown();
    }
    auto events = collector.Events();
    for (auto& p : collector.Problems()) ADD_FAILURE() << p;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["user_id"], events[2]["user_id"]);
    EXPECT_NE(events[0]["session_id"], events[2]["session_id"]);
    EXPECT_EQ(events[2]["session_num"], 2);
}

TEST_F(AnalyticsClientTest, BatchesHoldAtMost500Events) {
    LoopbackCollector collector;
    auto client = Client(collector.Url(), 3600);
    client->Start();
    // With the user and session_end events this makes 1202, which needs at least three batches,
    // for example 500, 500 and 202.
    for (int i = 0; i < 1200; ++i) client->Queue(Design("Event " + std::to_string(i)));
    client->Shutdown();
    auto sizes = collector.BatchSizes();
    size_t total = 0;
    for (size_t s : sizes) {
        EXPECT_LE(s, 500u);
        total += s;
    }
    EXPECT_EQ(total, 1202u);
    auto ids = Ids(collector.Events());
    // Index 0 is the user event, so design event n stands at index n + 1, and session_end comes
    // last at 1201.
    EXPECT_EQ(ids[1], "design Event 0");  // oldest first
    EXPECT_EQ(ids[1200], "design Event 1199");
}

TEST_F(AnalyticsClientTest, ABatchWithoutAnAnswerStaysForTheNextRun) {
    {
        LoopbackCollector silent;
        // The collector holds each request for 5 seconds, longer than both the 500 ms given to
        // Shutdown and the 4 seconds allowed below. A client that waited for the answer would fail
        // the time check.
        silent.silentFor = 5;
        auto client = Client(silent.Url(), 3600);
        client->Start();
        client->Queue(Design("Kept"));
        auto before = std::chrono::steady_clock::now();
        client->Shutdown(std::chrono::milliseconds(500));
        // The last send gives up at its limit (with a margin for a loaded machine).
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(4));
        EXPECT_TRUE(silent.Events().empty());
    }
    // The user event, the design event and the session_end that Shutdown added. A batch leaves the
    // outbox on an answer, not when it is sent.
    EXPECT_EQ(Stored(), 3u);
    LoopbackCollector collector;
    auto client = Client(collector.Url());
    client->Start();
    client->Shutdown();
    // The three kept events come before the new run's own two, since the outbox is sent oldest
    // first.
    EXPECT_EQ(Ids(collector.Events()), (std::vector<std::string>{"user", "design Kept", "session_end", "user", "session_end"}));
    EXPECT_EQ(Stored(), 0u);
}

TEST_F(AnalyticsClientTest, WithNoCollectorTheEventsWait) {
    auto client = Client("http://127.0.0.1:9", 0.05);  // the discard port: nothing listens
    client->Start();
    client->Queue(Design("Waiting"));
    client->WaitUntilStored();
    // Shutdown still adds the session_end when nothing can be sent, which makes three events with
    // the user and design ones.
    client->Shutdown(std::chrono::milliseconds(300));
    EXPECT_EQ(Stored(), 3u);
}

TEST_F(AnalyticsClientTest, AnswersDecideWhatIsKept) {
    struct Case {
        int status;
        size_t kept;
    };
    // Refused keys keep the events for a fixed key; refused contents (400) would be refused again.
    for (const Case& c : {Case{401, 3}, Case{400, 0}, Case{503, 3}}) {
        SCOPED_TRACE(c.status);
        // Without an empty outbox, the three events kept after the 401 would be counted again in
        // the next case.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        LoopbackCollector collector;
        // Only the events endpoint answers with this status. The init request still succeeds, so
        // the client gets as far as sending its batch.
        collector.status = c.status;
        auto client = Client(collector.Url(), 3600);
        client->Start();
        client->Queue(Design("Answered"));
        client->Shutdown();
        EXPECT_EQ(Stored(), c.kept);
    }
}

TEST_F(AnalyticsClientTest, TheOutboxSurvivesAKillBeforeSending) {
    // The fork comes before this test starts a collector or a client. A forked child has only the
    // calling thread, so their threads must be started after it.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Nothing would be sent for an hour: the events are only in the outbox when the kill comes.
        AnalyticsClient* client = Client("http://127.0.0.1:9", 3600).release();
        client->Start();
        client->Queue(Design("Before the kill"));
        // The kill must find the events already on file, or the count of 2 below would depend on
        // timing.
        client->WaitUntilStored();
        ::kill(::getpid(), SIGKILL);
        // Reached only if the kill failed. It keeps the child from running the parent's half of
        // the test, and the parent then sees a normal exit and fails at WIFSIGNALED.
        std::_Exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Only the user and design events: the child never reached Shutdown, so its session has no
    // session_end. That is why two sessions give just one session_end in the list below.
    EXPECT_EQ(Stored(), 2u);
    LoopbackCollector collector;
    auto client = Client(collector.Url());
    client->Start();
    client->Shutdown();
    auto ids = Ids(collector.Events());
    EXPECT_EQ(ids, (std::vector<std::string>{"user", "design Before the kill", "user", "session_end"}));
}

TEST_F(AnalyticsClientTest, AServerClockCorrectsClientTs) {
    LoopbackCollector collector;
    auto client = Client(collector.Url());
    client->Start();
    client->Shutdown();
    // The collector's init answer carries this machine's own time as server_ts, so a correction
    // taken from it is close to zero and client_ts has to stay within 5 seconds of now.
    for (auto& e : collector.Events()) EXPECT_NEAR(e["client_ts"].get<double>(), static_cast<double>(std::time(nullptr)), 5);
}

// Settings can come from environment variables, which belong to the whole process. They are
// cleared before each test, against values from the shell, and after it, against values the test
// set.
class GameAnalyticsTest : public AnalyticsClientTest {
protected:
    void SetUp() override {
        AnalyticsClientTest::SetUp();
        ClearEnvironment();
    }
    void TearDown() override {
        ClearEnvironment();
        AnalyticsClientTest::TearDown();
    }
    static void ClearEnvironment() {
        for (const char* v : {"BLASTBACK_ANALYTICS_URL", "BLASTBACK_ANALYTICS_GAME_KEY", "BLASTBACK_ANALYTICS_SECRET_KEY",
                              "BLASTBACK_ANALYTICS_SEND_INTERVAL"})
            ::unsetenv(v);
    }
};

TEST_F(GameAnalyticsTest, TheSendIntervalComesFromTheFileOrTheEnvironmentAndABadOneIsNamed) {
    struct Case {
        const char* file;         // the settings file's text
        const char* environment;  // BLASTBACK_ANALYTICS_SEND_INTERVAL, or none
        double interval;
        const char* error;  // a part of the error, or "" for none
        bool keysKept;
    };
    // The variable wins over the file, and the file over the default of 8. A bad value in the file
    // costs the keys as well: sendInterval 0 gives 8 and no keys. A bad variable is only passed
    // over: with 3 in the file and "soon" in the variable, the interval is 3 and the keys stay.
    const Case cases[] = {
        {R"({"gameKey":"k1","secretKey":"s1"})", nullptr, 8, "", true},
        {R"({"gameKey":"k1","secretKey":"s1","sendInterval":2.5})", nullptr, 2.5, "", true},
        {R"({"gameKey":"k1","secretKey":"s1","sendInterval":2.5})", "0.25", 0.25, "", true},
        {R"({"gameKey":"k1","secretKey":"s1","sendInterval":0})", nullptr, 8, "Analytics.json: /sendInterval: expected seconds from 0.01 to 86400", false},
        {R"({"gameKey":"k1","secretKey":"s1","sendInterval":"8"})", nullptr, 8, "/sendInterval", false},
        {R"({"gameKey":"k1","secretKey":"s1","sendInterval":3})", "soon", 3, "BLASTBACK_ANALYTICS_SEND_INTERVAL: expected seconds from 0.01 to 86400, got \"soon\"", true},
        {R"({"gameKey":"k1","secretKey":"s1"})", "0.5s", 8, "got \"0.5s\"", true},
        {R"({"gameKey":"k1","secretKey":"s1"})", "-1", 8, "got \"-1\"", true},
        {R"({"gameKey":"k1","secretKey":"s1"})", "1e9", 8, "got \"1e9\"", true},
        {R"({"gameKey":"k1","secretKey":"s1"})", "nan", 8, "got \"nan\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " / " + (c.environment ? c.environment : "(none)"));
        std::filesystem::path file = dir / "Analytics.json";
        {
            // The inner scope closes the stream, so the text is on disk before Load reads it.
            std::ofstream out(file);
            out << c.file;
        }
        if (c.environment) {
            ::setenv("BLASTBACK_ANALYTICS_SEND_INTERVAL", c.environment, 1);
        } else {
            ::unsetenv("BLASTBACK_ANALYTICS_SEND_INTERVAL");
        }
        std::string error;
        AnalyticsSettings s = AnalyticsSettings::Load(file.string(), error);
        EXPECT_DOUBLE_EQ(s.sendInterval, c.interval);
        // Searching for an empty text would succeed in any error, so the cases without one compare
        // for equality.
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            EXPECT_EQ(error, "");
        }
        EXPECT_EQ(s.HasKeys(), c.keysKept);
    }
}

TEST_F(GameAnalyticsTest, WithoutKeysItSaysOnceThatSendingIsOffAndKeepsNothing) {
    engine::Engine eng;
    GameAnalytics::Configure(dir.string());
    GameAnalytics::Initialize();
    // The second call must not repeat the message, which is counted as exactly one below.
    GameAnalytics::Initialize();
    GameAnalytics::AddDesignEvent("Level 1 Started");
    EXPECT_FALSE(GameAnalytics::IsSending());
    EXPECT_EQ(log->Count("analytics: no game key or secret key is set; sending is off"), 1u);
    // Without keys not even the outbox file is made, although an event was added.
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.db"));
}

TEST_F(GameAnalyticsTest, TheEnvironmentGivesKeysAndAddressAndTheSecretIsNeverLogged) {
    LoopbackCollector collector;
    ::setenv("BLASTBACK_ANALYTICS_URL", (collector.Url() + "/").c_str(), 1);
    ::setenv("BLASTBACK_ANALYTICS_GAME_KEY", GAME_KEY, 1);
    ::setenv("BLASTBACK_ANALYTICS_SECRET_KEY", SECRET_KEY, 1);
    {
        // The engine has its own scope because its end triggers the last send. The checks after
        // the scope need that send to be over.
        engine::Engine eng;
        GameAnalytics::Configure(dir.string());
        GameAnalytics::Initialize();
        EXPECT_TRUE(GameAnalytics::IsSending());
        GameAnalytics::AddDesignEvent("Level 2 Started");
        GameAnalytics::AddProgressionEvent(ProgressionStatus::Complete, "Level 2", 10);
        // This id is malformed and must be dropped: it is missing from the expected list, while
        // the events before it arrive.
        GameAnalytics::AddDesignEvent("Bad:::id");
    }  // the engine goes: the last send
    EXPECT_EQ(Ids(collector.Events()),
              (std::vector<std::string>{"user", "design Level 2 Started", "progression Complete:Level 2", "session_end"}));
    // Index 2 is the progression event. Its status and level are joined into the id, and the score
    // travels as a field of its own.
    EXPECT_EQ(collector.Events()[2]["score"], 10);
    // The address was set with a slash at the end and is logged without it. The 8 s is the
    // default, as neither a file nor a variable gives an interval.
    EXPECT_EQ(log->Count("analytics: sending to " + collector.Url() + " every 8 s; unsent events wait in " + Outbox()), 1u);
    for (auto& e : log->Entries()) EXPECT_EQ(e.message.find(SECRET_KEY), std::string::npos) << e.message;
}

TEST_F(GameAnalyticsTest, APasswordInTheAddressIsNotLogged) {
    LoopbackCollector collector;
    // The replace below has length 0, so it inserts the user and password right after "://" and
    // removes nothing.
    std::string url = collector.Url();
    ::setenv("BLASTBACK_ANALYTICS_URL", url.replace(url.find("://") + 3, 0, "someone:hush@").c_str(), 1);
    ::setenv("BLASTBACK_ANALYTICS_GAME_KEY", GAME_KEY, 1);
    ::setenv("BLASTBACK_ANALYTICS_SECRET_KEY", SECRET_KEY, 1);
    {
        engine::Engine eng;
        GameAnalytics::Configure(dir.string());
        GameAnalytics::Initialize();
        EXPECT_TRUE(GameAnalytics::IsSending());
    }
    // The logged address equals the collector's plain one, so the user name is left out along with
    // the password.
    EXPECT_EQ(log->Count("analytics: sending to " + collector.Url() + " every 8 s; unsent events wait in " + Outbox()), 1u);
    for (auto& e : log->Entries()) EXPECT_EQ(e.message.find("hush"), std::string::npos) << e.message;
}

// The game key is a segment of the request path, so dots and slashes in it would lead to another
// path. The secret key is set properly here, which leaves the game key as the only reason for
// sending to be off.
TEST_F(GameAnalyticsTest, AKeyThatWouldChangeTheAddressTurnsSendingOff) {
    ::setenv("BLASTBACK_ANALYTICS_GAME_KEY", "../../admin", 1);
    ::setenv("BLASTBACK_ANALYTICS_SECRET_KEY", SECRET_KEY, 1);
    engine::Engine eng;
    GameAnalytics::Configure(dir.string());
    GameAnalytics::Initialize();
    EXPECT_FALSE(GameAnalytics::IsSending());
    EXPECT_EQ(log->Count("analytics settings: the game key may hold only letters and digits; sending is off"), 1u);
}

}  // namespace
