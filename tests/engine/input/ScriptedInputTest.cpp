/*
 * Plays scripted taps, keys and raw events through InputSystem and checks, frame by frame, what
 * the static Input queries answer. The ScriptedInputTest fixture keeps a pointer to the source so
 * that tests can queue events before running frames; results come from Watcher's records or from
 * Input directly after a frame. The replay tests write JSON into a temporary directory and check
 * that Replay::Load returns the taps and keys or throws a DataError naming the place. Loaded
 * replays are then fed to the same scripted source, which joins the two halves.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;

namespace {

constexpr float DT = 1.f / 60.f;

struct FrameRecord {
    uint64_t frame;
    bool down, held, up;
    int touches;
    TouchPhase phase;
    int finger;
    glm::vec2 position;
};

// Writes down, in its Update, what a game component would read.
class Watcher : public Component {
public:
    // Touch fields are read only when there is a touch, because GetTouch(0) without one is logged
    // as out of range. On other frames phase stays Began and finger stays -1, so check touches
    // before trusting phase.
    void Update() override {
        FrameRecord r{Time::FrameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                      Input::GetMouseButtonUp(0), Input::TouchCount(), TouchPhase::Began, -1, Input::MousePosition()};
        if (r.touches > 0) {
            r.phase = Input::GetTouch(0).phase;
            r.finger = Input::GetTouch(0).fingerId;
        }
        records.push_back(r);
    }
    // Frames count from 1, so frame 5 is records[4]. This holds because the watcher exists before
    // the first frame and adds one record per frame; asking for a frame that has not run throws.
    const FrameRecord& At(uint64_t frame) const { return records.at(frame - 1); }
    std::vector<FrameRecord> records;
};

class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<ScriptedInputSource>();
        // Taken before the move, which leaves owned empty. The pointer is for queuing events while
        // this source is the one installed.
        script = owned.get();
        input.SetSource(std::move(owned));
        eng.AddSystem(&input);
        watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    }
    Engine eng;
    InputSystem input;
    ScriptedInputSource* script = nullptr;
    Watcher* watcher = nullptr;
};

TEST_F(ScriptedInputTest, TapArrivesOnItsFrames) {
    // Pressed on frame 5 and held for 3 frames: held reads true on 5, 6 and 7, and the release
    // comes on 5 + 3 = 8. On frame 8 the button is already up, but the touch is still listed with
    // phase Ended.
    script->AddTap(5, {540, 960}, 3);
    eng.RunFrames(10, DT);
    for (uint64_t f = 1; f <= 10; ++f) {
        const FrameRecord& r = watcher->At(f);
        ASSERT_EQ(r.frame, f);
        EXPECT_EQ(r.down, f == 5) << f;
        EXPECT_EQ(r.held, f >= 5 && f < 8) << f;
        EXPECT_EQ(r.up, f == 8) << f;
        // The touch lives from the press to the frame of the release.
        EXPECT_EQ(r.touches, (f >= 5 && f <= 8) ? 1 : 0) << f;
    }
    EXPECT_EQ(watcher->At(5).phase, TouchPhase::Began);
    EXPECT_EQ(watcher->At(6).phase, TouchPhase::Stationary);
    EXPECT_EQ(watcher->At(8).phase, TouchPhase::Ended);
    EXPECT_EQ(watcher->At(5).finger, 0);
    EXPECT_EQ(watcher->At(5).position, glm::vec2(540, 960));
    // Both the press and the release have been handed out by frame 10, so nothing is left in the
    // queue.
    EXPECT_EQ(script->PendingCount(), 0u);
}

TEST_F(ScriptedInputTest, BackToBackTapsEachGoDown) {
    // With the default hold of one frame this tap is released on frame 4, exactly when the next
    // one is pressed. Frame 4 therefore has to report up, down and held together, or one of the
    // two taps would be lost to a component that polls once per frame.
    script->AddTap(3, {100, 100});
    script->AddTap(4, {200, 200});  // pressed on the frame the first one is let go
    eng.RunFrames(6, DT);
    EXPECT_TRUE(watcher->At(3).down);
    EXPECT_TRUE(watcher->At(4).up);
    EXPECT_TRUE(watcher->At(4).down);
    EXPECT_TRUE(watcher->At(4).held);
    EXPECT_TRUE(watcher->At(5).up);
    // On frame 4 the first finger ends while a second one begins.
    EXPECT_EQ(watcher->At(4).touches, 2);
    // The pointer is where the new press is, not where the old one was let go.
    EXPECT_EQ(watcher->At(4).position, glm::vec2(200, 200));
}

TEST_F(ScriptedInputTest, OverlappingTapsGetTheirOwnFingers) {
    // Held on frames 2 to 6, so finger 0 is still taken when the second tap begins on frame 4 and
    // that tap gets finger 1.
    script->AddTap(2, {100, 100}, 5);
    script->AddTap(4, {900, 1800}, 1);
    eng.RunFrames(3, DT);
    eng.RunFrame(DT);  // frame 4
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(900, 1800));
}

TEST_F(ScriptedInputTest, PositionsScaleFromTheReferenceScreen) {
    input.SetScreenSize(540, 960);
    // Tap positions are given on a 1080 by 1920 reference screen. On this 540 by 960 screen both
    // axes halve: 1080 becomes 540 and 480 becomes 240.
    script->AddTap(1, {1080, 480});
    eng.RunFrame(DT);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(540, 240));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540, 240));
}

TEST_F(ScriptedInputTest, KeyPressesByName) {
    script->AddKey(2, "s");
    script->AddKey(2, "F1", 2);
    eng.RunFrame(DT);
    // Only frame 1 has run, and the keys are due on frame 2.
    EXPECT_FALSE(Input::GetKeyDown("s"));
    eng.RunFrame(DT);
    EXPECT_TRUE(Input::GetKeyDown("s"));
    // Key names ignore case: the key scripted as "F1" is found as "f1" and as "F1".
    EXPECT_TRUE(Input::GetKeyDown("f1"));
    EXPECT_TRUE(Input::GetKey("F1"));
    EXPECT_TRUE(Input::AnyKeyDown());
    eng.RunFrame(DT);
    // Frame 3: "s" had the default hold of one frame and is released, while F1 was given two and
    // stays down until frame 4.
    EXPECT_FALSE(Input::GetKeyDown("s"));
    EXPECT_TRUE(Input::GetKeyUp("s"));
    EXPECT_FALSE(Input::GetKey("s"));
    EXPECT_TRUE(Input::GetKey("f1"));
    eng.RunFrame(DT);
    EXPECT_TRUE(Input::GetKeyUp("f1"));
    // A release does not count as a key going down.
    EXPECT_FALSE(Input::AnyKeyDown());
}

TEST_F(ScriptedInputTest, ScrollAxisLastsOneFrame) {
    // Scrolls due on the same frame add up, 0.1 + 0.2 = 0.3, and the axis falls back to zero on
    // the next frame without any event. The sum is compared with a tolerance because of float
    // rounding.
    script->AddEvent(2, InputEvent::ScrollBy(0.1f));
    script->AddEvent(2, InputEvent::ScrollBy(0.2f));
    eng.RunFrames(2, DT);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.3f, 1e-6f);
    eng.RunFrame(DT);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.f);
}

TEST_F(ScriptedInputTest, TouchMovementIsPerFrame) {
    using T = InputEvent::Type;
    // On frame 1 the touch begins at (10, 10) and ends up at (20, 10): the position follows the
    // move, but the delta stays zero. Frame 2 merges its two moves into one delta, measured from
    // the end of frame 1: (30, 40) - (20, 10) = (10, 30).
    script->AddEvent(1, InputEvent::Finger(T::TouchDown, 0, {10, 10}));
    script->AddEvent(1, InputEvent::Finger(T::TouchMove, 0, {20, 10}));  // no movement while beginning
    script->AddEvent(2, InputEvent::Finger(T::TouchMove, 0, {25, 30}));
    script->AddEvent(2, InputEvent::Finger(T::TouchMove, 0, {30, 40}));
    // A cancelled touch is still listed for one frame with phase Canceled, then it is gone. Frame
    // 3 has no event at all, which is what turns the touch Stationary in between.
    script->AddEvent(4, InputEvent::Finger(T::TouchCancel, 0, {}));
    eng.RunFrame(DT);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20, 10));
    eng.RunFrame(DT);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 30));
    eng.RunFrame(DT);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0));
    eng.RunFrame(DT);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    eng.RunFrame(DT);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(ScriptedInputTest, PressAndReleaseInOneFrameIsSpreadOverTwo) {
    using T = InputEvent::Type;
    // Press and release are all due on frame 1. If both took effect at once, a component reading
    // the held state once per frame would never see the press, so the release is kept back until
    // frame 2. The same rule is checked for the mouse button, a finger and a key.
    script->AddEvent(1, InputEvent::Pointer(T::PointerDown, 0, {5, 5}));
    script->AddEvent(1, InputEvent::Pointer(T::PointerUp, 0, {5, 5}));
    script->AddEvent(1, InputEvent::Finger(T::TouchDown, 3, {5, 5}));
    script->AddEvent(1, InputEvent::Finger(T::TouchUp, 3, {5, 5}));
    script->AddEvent(1, InputEvent::Key(T::KeyDown, "space"));
    script->AddEvent(1, InputEvent::Key(T::KeyUp, "space"));
    eng.RunFrame(DT);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    eng.RunFrame(DT);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp("space"));
}

TEST_F(ScriptedInputTest, FocusLossLetsGoOfEverything) {
    using T = InputEvent::Type;
    // Left alone, the button, the finger and the key would be released on frame 101. The focus
    // loss on frame 3 has to release them early, and the touch ends as Canceled rather than Ended.
    script->AddTap(1, {50, 50}, 100);
    script->AddKey(1, "left shift", 100);
    script->AddEvent(3, {T::FocusLost, 0, {}, {}, 0});
    eng.RunFrames(3, DT);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp("left shift"));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The scripted releases later find nothing held.
    eng.RunFrames(200, DT);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(ScriptedInputTest, EventsOfFramesBeforeTheSourceCameAreStillPlayed) {
    eng.RunFrames(5, DT);
    auto late = std::make_unique<ScriptedInputSource>();
    // By frame 6, the first frame this source is polled, the press due on 2 and the release due on
    // 3 are both overdue. Late events are handed out instead of skipped, and the release is again
    // put off by a frame, so the press is still seen.
    late->AddTap(2, {1, 1});
    input.SetSource(std::move(late));
    eng.RunFrame(DT);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(ScriptedInputTest, UnknownAxisReadsZeroAndIsReported) {
    ScopedMemoryLog log;
    EXPECT_EQ(Input::GetAxis("Jump Axis"), 0.f);
    EXPECT_EQ(Input::GetAxis("Jump Axis"), 0.f);
    // Two reads give a single message, so a component that reads a wrong axis name every frame
    // does not flood the log.
    EXPECT_EQ(log->Count("input axis \"Jump Axis\" is not set up"), 1u);
}

TEST_F(ScriptedInputTest, TouchIndexOutOfRangeIsReported) {
    ScopedMemoryLog log;
    Touch t = Input::GetTouch(0);
    // The returned Touch has fingerId 0, the same as a real first finger, so the id cannot tell a
    // caller that the index was wrong; TouchCount() can.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(log->Contains("touch index 0 out of range (0 touches)"));
}

// The static queries have to work with no InputSystem added and then answer false or zero.
TEST(InputWithoutSystemTest, NothingIsPressed) {
    Engine eng;
    eng.RunFrame(DT);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown("s"));
}

// ---------------------------------------------------------------- replay files

class ReplayFileTest : public ::testing::Test {
protected:
    // The file name is fixed, so a second call in the same test replaces the first file.
    std::string Write(const std::string& text) {
        std::string path = dir + "/replay.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(path) << text;
        return path;
    }
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = (std::filesystem::temp_directory_path() / ("replay_test_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(ReplayFileTest, ReadsTapsAndKeys) {
    // The first tap leaves out hold and gets 1. The second sits on the edge of the allowed
    // positions, x 0 and y 1920, and must be accepted.
    Replay r = Replay::Load(Write(R"({"level": 3, "taps": [{"frame": 120, "x": 540, "y": 960},
        {"frame": 130, "x": 0, "y": 1920, "hold": 4}], "keys": [{"frame": 10, "key": "s"}]})"));
    ASSERT_EQ(r.taps.size(), 2u);
    EXPECT_EQ(r.taps[0].frame, 120);
    EXPECT_EQ(r.taps[0].position, glm::vec2(540, 960));
    EXPECT_EQ(r.taps[0].hold, 1);
    EXPECT_EQ(r.taps[1].hold, 4);
    ASSERT_EQ(r.keys.size(), 1u);
    EXPECT_EQ(r.keys[0].key, "s");
}

TEST_F(ReplayFileTest, SavedReplayReadsBackTheSame) {
    Replay r;
    // 10.5 has an exact float value, so the position can be compared for equality after the trip
    // through text.
    r.taps.push_back({42, {10.5f, 20}, 2});
    r.keys.push_back({7, "f1", 1});
    std::string path = dir + "/out.json";
    r.Save(path);
    Replay back = Replay::Load(path);
    ASSERT_EQ(back.taps.size(), 1u);
    EXPECT_EQ(back.taps[0].frame, 42);
    EXPECT_EQ(back.taps[0].position, glm::vec2(10.5f, 20));
    EXPECT_EQ(back.taps[0].hold, 2);
    EXPECT_EQ(back.keys[0].key, "f1");
    // Save must not leave a temporary file beside the result.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

struct BadReplay {
    const char* text;
    const char* where;  // JSON path the error names
};

// Takes the temporary directory and Write() from ReplayFileTest and adds the table's parameter.
class BadReplayTest : public ReplayFileTest, public ::testing::WithParamInterface<BadReplay> {};

TEST_P(BadReplayTest, NamesTheFileAndThePlace) {
    std::string path = Write(GetParam().text);
    try {
        Replay::Load(path);
        // Reached only when Load did not throw. It leaves the test at once, so a replay that loads
        // cannot pass as an expected error.
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, path);
        EXPECT_EQ(e.jsonPath, GetParam().where) << e.what();
    }
}

// A missing required member is reported at the entry that lacks it, as /taps/0 without a frame,
// while a bad value is reported at the member itself. Unknown members are refused too: a
// misspelled "hld" would otherwise quietly give the tap the default hold.
INSTANTIATE_TEST_SUITE_P(Table, BadReplayTest,
                         ::testing::Values(BadReplay{"{\"taps\": [", ""}, BadReplay{"[1, 2]", ""},
                                           BadReplay{R"({"taps": {}})", "/taps"},
                                           BadReplay{R"({"taps": [{"x": 1, "y": 2}]})", "/taps/0"},
                                           BadReplay{R"({"taps": [{"frame": 0, "x": 1, "y": 2}]})", "/taps/0/frame"},
                                           BadReplay{R"({"taps": [{"frame": 1.5, "x": 1, "y": 2}]})", "/taps/0/frame"},
                                           BadReplay{R"({"taps": [{"frame": 1, "x": -1, "y": 2}]})", "/taps/0/x"},
                                           BadReplay{R"({"taps": [{"frame": 1, "x": 1, "y": 5000}]})", "/taps/0/y"},
                                           BadReplay{R"({"taps": [{"frame": 1, "x": 1, "y": "2"}]})", "/taps/0/y"},
                                           BadReplay{R"({"taps": [{"frame": 1, "x": 1, "y": 2, "hld": 3}]})",
                                                     "/taps/0/hld"},
                                           BadReplay{R"({"taps": [{"frame": 1, "x": 1, "y": 2, "hold": 0}]})",
                                                     "/taps/0/hold"},
                                           BadReplay{R"({"keys": [{"frame": 3, "key": ""}]})", "/keys/0/key"},
                                           BadReplay{R"({"keys": [{"frame": 3}]})", "/keys/0"}));

// A replay of n taps, `gap` frames apart and each held `hold` frames.
std::string TapsJson(size_t n, int gap, int hold) {
    // Tap i starts on frame 1 + i * gap: with n 3, gap 2 and hold 4 the taps start on frames 1, 3
    // and 5. The positions are left out because Load does not require them.
    std::string text = "{\"taps\": [";
    for (size_t i = 0; i < n; ++i)
        text += (i ? "," : "") + std::string("{\"frame\": ") + std::to_string(1 + i * gap) + ", \"hold\": " +
                std::to_string(hold) + "}";
    return text + "]}";
}

TEST_F(ReplayFileTest, NumbersBeyondTheRangeAreNamedAsWritten) {
    // This is the largest unsigned 64-bit number. Read into a signed type it would turn into -1,
    // so the test insists that the message shows the number as it stands in the file.
    std::string path = Write(R"({"taps": [{"frame": 18446744073709551615}]})");
    try {
        Replay::Load(path);
        FAIL() << "loaded";
    } catch (const DataError& e) {
        EXPECT_EQ(e.jsonPath, "/taps/0/frame");
        EXPECT_NE(std::string(e.what()).find("value 18446744073709551615 outside"), std::string::npos) << e.what();
    }
}

TEST_F(ReplayFileTest, TooManyTapsOrTapsHeldAtOnceAreRefused) {
    struct Case {
        std::string text;
        const char* where;
        const char* says;
    };
    // Each case breaks one limit only. The first has 10001 taps of one frame each, so they hardly
    // overlap and the count is what fails. The second has 11 taps starting on frames 1 to 11 and
    // held for 100, so the eleventh, index 10, is the one too many, on frame 11.
    const Case cases[] = {
        {TapsJson(Replay::MAX_TAPS + 1, 1, 1), "/taps", "10001 entries, more than the 10000 a replay may hold"},
        {TapsJson(Replay::MAX_HELD_TAPS + 1, 1, 100), "/taps/10", "more than 10 taps held at once at frame 11"},
    };
    for (const Case& c : cases) {
        try {
            Replay::Load(Write(c.text));
            // Records the failure without leaving the loop, so the other case still runs.
            ADD_FAILURE() << c.where << ": loaded";
        } catch (const DataError& e) {
            EXPECT_EQ(e.jsonPath, c.where);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(ReplayFileTest, TheLargestReplayLoadsAndEveryTapGetsAFreeFinger) {
    // Each tap is held until the next two have begun, so three fingers take turns.
    Replay replay = Replay::Load(Write(TapsJson(Replay::MAX_TAPS, 2, 4)));
    ScriptedInputSource source(replay);
    std::vector<InputEvent> events;
    // One poll hands out everything due up to the given frame, so the whole replay is checked
    // without running its frames. The last tap starts on 19999 and is released on 20003, within
    // the margin of 10.
    source.Poll(static_cast<uint64_t>(replay.taps.back().frame + 10), events);
    std::vector<int> downs;
    for (const InputEvent& e : events)
        if (e.type == InputEvent::Type::TouchDown) downs.push_back(e.button);
    ASSERT_EQ(downs.size(), Replay::MAX_TAPS);
    // The taps start on 1, 3, 5, 7 and so on, each held for 4. Tap 0 is released on frame 5, yet
    // tap 2, starting on 5, gets finger 2: a finger is not free on the very frame of its release.
    // Tap 3 starts on 7 and takes finger 0 again.
    for (size_t i = 0; i < downs.size(); ++i) ASSERT_EQ(downs[i], static_cast<int>(i % 3)) << i;
}

TEST_F(ReplayFileTest, TapsOutOfOrderPlayInTheOrderOfTheirFrames) {
    // Sorting by frame must keep the file's order for equal frames: of the two taps on frame 9,
    // the one with x 1 was written last and stays last.
    Replay replay = Replay::Load(Write(R"({"taps": [{"frame": 9}, {"frame": 3}, {"frame": 9, "x": 1}]})"));
    ASSERT_EQ(replay.taps.size(), 3u);
    EXPECT_EQ(replay.taps[0].frame, 3);
    EXPECT_EQ(replay.taps[1].frame, 9);
    EXPECT_EQ(replay.taps[2].position.x, 1.f);
}

TEST_F(ScriptedInputTest, ATapBeyondTheFingersHeldAtOnceIsRefused) {
    // These taps use up all the fingers from frame 5 until their release on 15. A tap on 8 finds
    // none free and throws, while one on 16, just after the release frame, fits.
    for (int i = 0; i < ScriptedInputSource::MAX_FINGERS; ++i) script->AddTap(5, {100, 100}, 10);
    EXPECT_THROW(script->AddTap(8, {100, 100}), std::length_error);
    script->AddTap(16, {100, 100});  // once they are let go there is room again
}

TEST_F(ReplayFileTest, MissingFileIsAnError) {
    EXPECT_THROW(Replay::Load(dir + "/none.json"), DataError);
}

TEST_F(ReplayFileTest, ReplayPlaysThroughTheScriptedSource) {
    Engine eng;
    // Here the source is given to the constructor instead of SetSource. The key is due on frame 2
    // and the tap on 3, so after two frames only the key may be down.
    InputSystem input(std::make_unique<ScriptedInputSource>(
        Replay::Load(Write(R"({"taps": [{"frame": 3, "x": 540, "y": 960}], "keys": [{"frame": 2, "key": "s"}]})"))));
    eng.AddSystem(&input);
    eng.RunFrames(2, DT);
    EXPECT_TRUE(Input::GetKeyDown("s"));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    eng.RunFrame(DT);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 1);
}

}  // namespace
