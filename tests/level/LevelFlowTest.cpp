// The framework level flow on a small scene: numbering, loading, transitions, the menu, start, win
// and lose controllers, and the skip reward with the test ad back-end.
#include "LevelTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/flow/GameLevelController.h"
#include "level/flow/GameLooseController.h"
#include "level/flow/GameWinController.h"
#include "level/flow/LevelLoaderPatchProvider.h"
#include "level/flow/LevelPrefabLoader.h"
#include "level/flow/LevelStarter.h"
#include "level/flow/MenuController.h"
#include "level/reward/LevelSkipOffer.h"
#include "level/transition/LevelLoaderController.h"
#include "level/transition/LevelLoaderScaledHole.h"
#include "level/transition/LevelLoaderViewFadeImage.h"
#include "ui/screens/GameLooseView.h"
#include "ui/screens/GameWinView.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using Framework::GameLevelController;
using Framework::LevelLoaderVisualType;

namespace {

// Every object of the running scenes by path from a root, active or not.
GameObject* At(const std::string& path) {
    // "Menu/Visual/Play" splits into the root "Menu" and the rest "Visual/Play". Without a slash
    // the whole path is the root's name and the root itself is returned.
    size_t slash = path.find('/');
    std::string root = path.substr(0, slash);
    for (GameObject* go : SceneManager::GetActiveScene()->RootObjects()) {
        if (go->Name() != root) continue;
        if (slash == std::string::npos) return go;
        Transform* t = go->transform()->Find(path.substr(slash + 1));
        // The first root with the right name decides: if the rest of the path is not under it, the
        // result is null and no further root is tried.
        return t ? t->gameObject() : nullptr;
    }
    return nullptr;
}

bool Shown(const std::string& path) {
    GameObject* go = At(path);
    // False covers both a hidden object and one that does not exist. An active object under an
    // inactive parent also counts as hidden.
    return go && go->ActiveInHierarchy();
}

// Fixture for the flow scene. StartFlow must come first: it sets levels and connects the three
// level notifications to events, which then holds them in the order raised. Tests start a change
// through levels and use FinishChange to run frames until it is over.
class LevelFlowTest : public level_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Set after the base class has done its own setup, so that this list is the one in force
        // when scenes are loaded by name.
        SceneManager::SetBuildList({"Empty", "Flow"});
    }
    // Loads the flow scene and runs its first frame, in which the level controller starts.
    GameLevelController* StartFlow() {
        // Some tests call StartFlow once per case, so notifications from the case before must be
        // dropped.
        events.clear();
        // Heard from the first load on, which begins while the scene starts.
        auto handle = eng.sceneLoaded.Add([this](Scene*, LoadSceneMode) {
            levels = At("Levels")->GetComponent<GameLevelController>();
            levels->onLevelLoadStarted.Add([this] { events.push_back("started"); });
            levels->onLevelLoadFinished.Add([this] { events.push_back("finished"); });
            levels->onLevelRestarted.Add([this] { events.push_back("restarted"); });
        });
        SceneManager::LoadScene("Flow");
        Frame();
        // The handler is needed for this one load. Left in place, it would look for "Levels" in
        // whatever scene came next and follow a null pointer if there were none.
        eng.sceneLoaded.Remove(handle);
        return levels;
    }
    // Runs frames until the level change under way has finished (at most 10 s).
    void FinishChange() {
        for (int i = 0; i < 600 && levels->loadingInProcess; ++i) Frame();
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_FALSE(levels->loadingInProcess) << "the level change did not finish";
    }
    std::string Loaded() {
        GameObject* container = At("[LEVEL_CONTAINER]");
        std::string names;
        // Objects already marked for destruction are skipped, so an old course in its last frame
        // does not count. Two live courses would give "Template1,Template2" and fail a comparison
        // with one name, and an empty container gives "".
        for (Transform* child : container->transform()->Children())
            if (!child->gameObject()->IsDestroyRequested()) names += (names.empty() ? "" : ",") + child->gameObject()->Name();
        return names;
    }
    template <typename T>
    T* Made() {
        return engine::FindObjectOfType<T>();
    }

    GameLevelController* levels = nullptr;
    std::vector<std::string> events;
};

TEST_F(LevelFlowTest, AFirstRunStartsAtLevelOneAndLoadsTemplateOne) {
    StartFlow();
    EXPECT_EQ(levels->CurrentLevel(), 1);
    EXPECT_EQ(levels->FakeCurrentLevel(), 1);
    EXPECT_EQ(levels->MaxCompletedLevel(), 0);
    // StartFlow returns after one frame, while the first load is still running. Tests that need a
    // loaded level call FinishChange next.
    EXPECT_TRUE(levels->loadingInProcess);
    FinishChange();
    EXPECT_EQ(levels->PrefabLevelNumber(), 1);
    EXPECT_EQ(Loaded(), "Template1");
    // The first load raises the start notification twice: once before the change, once in it.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "started", "finished"}));
}

TEST_F(LevelFlowTest, ACourseOfThreeLevelsRepeatsItsReplayRangeWhileTheShownLevelCountsOn) {
    StartFlow();
    FinishChange();
    struct Step {
        int shown;
        std::vector<int> current;  // allowed values
        int maxCompleted;
    };
    // The steps form one chain, each going on from the last. The shown level climbs 2, 3, 4, 5,
    // while from the fourth on the course level is picked from 2 and 3, and the highest completed
    // level stays at 3.
    const Step steps[] = {{2, {2}, 1}, {3, {3}, 2}, {4, {2, 3}, 3}, {5, {3}, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        // Kept for the last step, where the allowed result depends on which level the random pick
        // gave before.
        int before = levels->CurrentLevel();
        levels->LoadNextLevel(LevelLoaderVisualType::NONE, false);
        FinishChange();
        EXPECT_EQ(levels->FakeCurrentLevel(), s.shown);
        EXPECT_EQ(PlayerPrefs::GetInt("fakeCurrentLevel", -1), s.shown);
        if (s.shown == 5) {
            // After a pick of 2 the course climbs to 3; after a pick of 3 it picks again.
            EXPECT_TRUE(before == 2 ? levels->CurrentLevel() == 3 : levels->CurrentLevel() == 2 || levels->CurrentLevel() == 3);
        } else {
            // The fourth level is a random pick, so the check is membership in a set and not
            // equality.
            EXPECT_NE(std::find(s.current.begin(), s.current.end(), levels->CurrentLevel()), s.current.end());
        }
        EXPECT_EQ(levels->MaxCompletedLevel(), s.maxCompleted);
        EXPECT_EQ(levels->PrefabLevelNumber(), levels->CurrentLevel());
        EXPECT_EQ(Loaded(), "Template" + std::to_string(levels->CurrentLevel()) + "");
    }
    // A pick from the replay list is never stored: the stored level stays within the course.
    EXPECT_LE(PlayerPrefs::GetInt("currentLevel", -1), 3);
    EXPECT_GE(PlayerPrefs::GetInt("currentLevel", -1), 2);
}

TEST_F(LevelFlowTest, TheReplayListLeavesOutTheExcludedLevels) {
    struct Case {
        int min, max;
        std::vector<int> excluded, list;
    };
    // Both ends of the range count, and excluded levels are taken out: 2 to 4 without 2 gives 3
    // and 4. A minimum above the maximum gives an empty list, as does excluding the whole range.
    const Case cases[] = {{2, 3, {}, {2, 3}}, {2, 4, {2}, {3, 4}}, {2, 4, {2, 4}, {3}}, {4, 2, {}, {}}, {2, 3, {2, 3}, {}}};
    // A bare controller outside any scene is enough, because the list is worked out from the three
    // fields set below.
    GameLevelController controller;
    for (const Case& c : cases) {
        controller.minAfterMaxLevel = c.min;
        controller.maxAfterMaxLevel = c.max;
        controller.notRepeatLevels = c.excluded;
        EXPECT_EQ(controller.GetRandomLevelNumberList(), c.list) << c.min << ".." << c.max;
    }
}

TEST_F(LevelFlowTest, AnEmptyReplayListPlaysTheLastLevelAgainInsteadOfFailing) {
    StartFlow();
    FinishChange();
    // Puts the flow on the last level with nothing to pick from, the state in which the next step
    // has no valid choice.
    levels->randomLevelNumberList.clear();
    levels->SetCurrentLevel(3);
    ScopedMemoryLog log;
    levels->LoadNextLevel(LevelLoaderVisualType::NONE, false);
    FinishChange();
    EXPECT_EQ(levels->CurrentLevel(), 3);
    // SetCurrentLevel moved only the course level. The shown level was still 1, so one step makes
    // it 2 even though level 3 repeats.
    EXPECT_EQ(levels->FakeCurrentLevel(), 2);
    EXPECT_EQ(Loaded(), "Template3");
    EXPECT_TRUE(log->Contains("GameLevelController: the replay list is empty; level 3 is played again"));
}

TEST_F(LevelFlowTest, SteppingBackFromLevelOneReloadsItAndTheShownLevelStaysAtLeastOne) {
    StartFlow();
    FinishChange();
    levels->LoadPrevLevel(LevelLoaderVisualType::NONE, false);
    // There is no level 0 to go to, but the step is not dropped: level 1 goes through a full
    // change and is loaded again.
    EXPECT_TRUE(levels->loadingInProcess);
    FinishChange();
    EXPECT_EQ(levels->CurrentLevel(), 1);
    EXPECT_EQ(levels->FakeCurrentLevel(), 1);
    EXPECT_EQ(Loaded(), "Template1");
}

TEST_F(LevelFlowTest, TwoNextLevelsInOneFrameAdvanceOnce) {
    StartFlow();
    FinishChange();
    levels->LoadNextLevel(LevelLoaderVisualType::NONE, false);
    levels->LoadNextLevel(LevelLoaderVisualType::NONE, false);
    levels->Restart();  // also ignored while the change is under way
    FinishChange();
    EXPECT_EQ(levels->CurrentLevel(), 2);
    EXPECT_EQ(levels->FakeCurrentLevel(), 2);
    // A restart is reported as soon as it is accepted, so a count of zero shows that the call was
    // turned away rather than postponed.
    EXPECT_EQ(std::count(events.begin(), events.end(), "restarted"), 0);
}

TEST_F(LevelFlowTest, EachKindOfChangeRaisesItsNotificationsInOrder) {
    struct Case {
        const char* name;
        std::function<void(GameLevelController*)> change;
        std::vector<std::string> events;
    };
    // An unforced step raises "started" twice, as the first load does; a forced one raises it
    // once. A restart has its own notification between start and finish.
    const Case cases[] = {
        {"next", [](GameLevelController* l) { l->LoadNextLevel(LevelLoaderVisualType::NONE, false); },
         {"started", "started", "finished"}},
        {"forced next", [](GameLevelController* l) { l->LoadNextLevel(LevelLoaderVisualType::NONE, true); },
         {"started", "finished"}},
        {"forced back", [](GameLevelController* l) { l->LoadPrevLevel(LevelLoaderVisualType::NONE, true); },
         {"started", "finished"}},
        {"restart", [](GameLevelController* l) { l->Restart(); }, {"started", "restarted", "finished"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a newly loaded scene, but PlayerPrefs is not reset in between, so the
        // numbering may carry over. The cases therefore compare only notifications, not levels.
        StartFlow();
        FinishChange();
        // Drops what the first load raised, leaving only the notifications of the change under
        // test.
        events.clear();
        c.change(levels);
        // The restart is reported at once, before the transition has closed.
        if (std::string(c.name) == "restart") {
            EXPECT_EQ(events, (std::vector<std::string>{"started", "restarted"}));
        }
        FinishChange();
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(LevelFlowTest, TheLoaderLeavesOneLevelAndHoldsTimeOnlyWhileItLoads) {
    StartFlow();
    FinishChange();
    auto* loader = Made<Framework::LevelPrefabLoader>();
    ASSERT_NE(loader, nullptr);
    // Takes one entry per finish, so it also serves as the signal that ends the frame loop below.
    // This test calls the loader directly and does not go through the controller's
    // loadingInProcess.
    std::vector<float> scaleAtFinish;
    // Time must already be stopped when listeners hear of the start.
    loader->OnLoadStarted().Add([&] { EXPECT_EQ(Time::TimeScale(), 0.f); });
    loader->OnLoadFinished().Add([&] { scaleAtFinish.push_back(Time::TimeScale()); });
    loader->LoadLevel(std::make_shared<Framework::LevelLoaderPatchProvider>(2));
    EXPECT_EQ(Time::TimeScale(), 0.f);
    // The old level goes at the end of the frame the load began in; the new one is there.
    for (int i = 0; i < 3 && scaleAtFinish.empty(); ++i) Frame();
    EXPECT_EQ(Loaded(), "Template2");
    // Counts every child, including those waiting for destruction that Loaded() skips, so the old
    // course has to be really gone.
    EXPECT_EQ(At("[LEVEL_CONTAINER]")->transform()->Children().size(), 1u);
    // A single entry of 1 proves two things: the finish is raised once, and time is running again
    // before listeners hear of it.
    EXPECT_EQ(scaleAtFinish, std::vector<float>{1.f});
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_EQ(Framework::LevelLoaderPatchProvider(12).GetPath(), "Levels/Level12");
}

TEST_F(LevelFlowTest, AMissingTemplateEndsTheChangeWithTimeRunningAndSaysWhich) {
    StartFlow();
    FinishChange();
    ScopedMemoryLog log;
    levels->LoadLevel(9, LevelLoaderVisualType::NONE);
    FinishChange();
    EXPECT_EQ(Time::TimeScale(), 1.f);
    // The old course is removed even though no new one could take its place, so the container ends
    // up empty.
    EXPECT_EQ(Loaded(), "");
    EXPECT_EQ(Made<Framework::LevelPrefabLoader>()->FailedPath(), "Levels/Level9");
    bool named = false;
    for (auto& e : log->Entries()) named |= e.message.find("\"Levels/Level9\" cannot be loaded") != std::string::npos;
    EXPECT_TRUE(named);
    // The flow goes on: the next change loads.
    levels->LoadLevel(2, LevelLoaderVisualType::NONE);
    FinishChange();
    EXPECT_EQ(Loaded(), "Template2");
}

TEST_F(LevelFlowTest, ALoaderGoneInTheMiddleOfALoadGivesTimeBack) {
    StartFlow();
    FinishChange();
    Made<Framework::LevelPrefabLoader>()->LoadLevel(std::make_shared<Framework::LevelLoaderPatchProvider>(2));
    // Without this the last check would prove nothing, as time would be running at 1 anyway. The
    // scene change has to come while the loader holds it at 0.
    ASSERT_EQ(Time::TimeScale(), 0.f);
    SceneManager::LoadScene("Empty");
    Frame(2);
    EXPECT_EQ(Time::TimeScale(), 1.f);
}

// What a transition shows before it closes, when it has closed, and after it has opened.
struct TransitionCase {
    LevelLoaderVisualType type;
    // The moment is "closing", "closed" or "opened", and the test calls the check once for each,
    // in that order.
    std::function<void(const char* moment)> check;
};

TEST_F(LevelFlowTest, EachTransitionShowsItsStateAtItsThreeMoments) {
    // Both helpers look their object up on every call, because each case loads the scene again and
    // a pointer kept from an earlier case would be stale.
    auto scaleOf = [](const char* path) { return At(path)->transform()->LocalScale().x; };
    auto alpha = [] { return At("Transitions/Fade")->GetComponent<Image>()->GetColor().a; };
    const TransitionCase cases[] = {
        {LevelLoaderVisualType::NONE, [](const char* m) {
             // The cover stays up through both "closing" and "closed" and goes only when the
             // transition has opened.
             EXPECT_EQ(Shown("Transitions/None/Cover"), std::string(m) != "opened") << m;
         }},
        {LevelLoaderVisualType::FADE, [&](const char* m) {
             std::string at = m;
             if (at == "closed") {
                 EXPECT_FLOAT_EQ(alpha(), 1.f);
             }
             if (at == "opened") {
                 EXPECT_FLOAT_EQ(alpha(), 0.f);
                 EXPECT_FALSE(Shown("Transitions/Fade"));
             }
         }},
        {LevelLoaderVisualType::NICE_ANIM, [](const char* m) {
             std::string at = m;
             // Pre shows only while closing and During only once closed, while Visual, which spans
             // both, is on until the transition has opened.
             EXPECT_EQ(Shown("Transitions/Nice/Pre"), at == "closing") << m;
             EXPECT_EQ(Shown("Transitions/Nice/During"), at == "closed") << m;
             EXPECT_EQ(Shown("Transitions/Nice/Visual"), at != "opened") << m;
         }},
        {LevelLoaderVisualType::SCALED_HOLE, [&](const char* m) {
             std::string at = m;
             // The mask shrinks from scale 20 to 0.5 as it closes, and it is switched off once
             // opened.
             if (at == "closing") {
                 EXPECT_FLOAT_EQ(scaleOf("Transitions/Hole/Mask"), 20.f);
             }
             if (at == "closed") {
                 EXPECT_FLOAT_EQ(scaleOf("Transitions/Hole/Mask"), 0.5f);
             }
             EXPECT_EQ(Shown("Transitions/Hole/Mask"), at != "opened") << m;
         }},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        StartFlow();
        FinishChange();
        auto* transitions = At("Transitions")->GetComponent<Framework::LevelLoaderController>();
        bool closed = false;
        transitions->LevelStartLoadingAnimEndAction.Add([&] { closed = true; });
        levels->LoadLevel(2, c.type);
        // Checked before any frame has run, so LoadLevel itself must put the transition into its
        // first state.
        c.check("closing");
        int framesToClose = 0;
        // The limit of 120 frames, 2 s, ends the loop if the closing notification never comes; the
        // count check below then fails.
        while (!closed && framesToClose < 120) {
            Frame();
            ++framesToClose;
        }
        // 0.5 s of scaled time at 60 frames a second, never within the call.
        EXPECT_NEAR(framesToClose, 30, 1);
        c.check("closed");
        FinishChange();
        c.check("opened");
    }
}

TEST_F(LevelFlowTest, TheMenuOpensOnceAndPlayWhileLoadingStartsTheLevelWhenTheLoadEnds) {
    StartFlow();
    EXPECT_TRUE(Shown("Menu/Visual"));
    int started = 0;
    At("Starter")->GetComponent<Framework::LevelStarter>()->LevelStarted.Add([&] { ++started; });
    // The first load is still running, so the press closes the menu at once but the start of the
    // level is held back until the load ends.
    At("Menu/Visual/Play")->GetComponent<Button>()->Press();
    EXPECT_FALSE(Shown("Menu/Visual"));
    EXPECT_EQ(started, 0);  // still loading
    FinishChange();
    EXPECT_EQ(started, 1);
    // Later levels start as soon as they are loaded, and the menu stays closed.
    levels->LoadNextLevel(LevelLoaderVisualType::NONE, false);
    FinishChange();
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(Shown("Menu/Visual"));
}

TEST_F(LevelFlowTest, PlayAfterTheLoadStartsTheLevelAtOnce) {
    StartFlow();
    FinishChange();
    int started = 0;
    At("Starter")->GetComponent<Framework::LevelStarter>()->LevelStarted.Add([&] { ++started; });
    EXPECT_EQ(started, 0);
    At("Menu/Visual/Play")->GetComponent<Button>()->Press();
    // No frame runs between the press and this check, so the start is raised inside the press.
    EXPECT_EQ(started, 1);
}

TEST_F(LevelFlowTest, ALevelIsWonOnceUntilTheNextLoadStarts) {
    StartFlow();
    FinishChange();
    auto* win = Made<Framework::GameWinController>();
    ASSERT_NE(win, nullptr);
    int wins = 0;
    win->OnGameWin.Add([&] { ++wins; });
    win->WinGame();
    // The second call falls within the same level and must not raise the win again.
    win->WinGame();
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(Shown("Win/Visual/Pre"));
    EXPECT_FALSE(Shown("Win/Visual/Final"));
    EXPECT_EQ(At("Win/Visual/Pre/Text")->GetComponent<Text>()->GetText(), "Level 1 Completed");
    // 2 s are 120 frames at 60 a second; one more makes sure the delay has passed.
    Frame(121);  // 2 s later the win state shows
    EXPECT_FALSE(Shown("Win/Visual/Pre"));
    EXPECT_TRUE(Shown("Win/Visual/Final"));
    At("Win/Visual/Final/Next")->GetComponent<Button>()->Press();
    EXPECT_FALSE(Shown("Win/Visual"));
    EXPECT_EQ(levels->FakeCurrentLevel(), 2);
    // The press has started the next load, and that start alone allows a new win: the test does
    // not wait for the load to finish.
    win->WinGame();
    EXPECT_EQ(wins, 2);
}

TEST_F(LevelFlowTest, NextWhileAChangeIsUnderWayIsIgnoredButTheScreenCloses) {
    StartFlow();
    auto* win = Made<Framework::GameWinController>();
    win->WinGame();
    // Goes straight to the state with the Next button. Waiting out the 2 s delay could let the
    // first load finish, and this test needs it still running.
    win->ShowWinState();
    ASSERT_TRUE(levels->loadingInProcess);
    At("Win/Visual/Final/Next")->GetComponent<Button>()->Press();
    EXPECT_EQ(levels->FakeCurrentLevel(), 1);
    EXPECT_FALSE(Shown("Win/Visual"));
}

TEST_F(LevelFlowTest, ForceModesGoOnWithoutAPress) {
    struct Case {
        const char* name;
        // Called only after StartFlow, so that its lookups find the objects of the scene loaded
        // for this case.
        std::function<void()> end;
        int frames;  // the screen's delay at 60 frames a second
        int advance;  // how far the shown level went on
    };
    const Case cases[] = {
        {"win", [this] {
             At("Win")->GetComponent<Framework::UI::GameWinView>()->forceNextLevelMode = true;
             Made<Framework::GameWinController>()->WinGame();
         }, 120, 1},
        {"loss", [this] {
             At("Loose")->GetComponent<Framework::UI::GameLooseView>()->forceRestartMode = true;
             Made<Framework::GameLooseController>()->LooseGame();
         }, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFlow();
        FinishChange();
        int before = levels->FakeCurrentLevel();
        c.end();
        // Stops one frame short of the delay, after 119 or 89 frames, where nothing may have
        // begun. Two more frames bring it to 121 or 91, just past the delay, where the change must
        // be running.
        Frame(c.frames - 1);
        EXPECT_FALSE(levels->loadingInProcess);
        Frame(2);
        EXPECT_TRUE(levels->loadingInProcess);
        FinishChange();
        // A win moves the shown level on by one; a loss restarts the same level and leaves it as
        // it was.
        EXPECT_EQ(levels->FakeCurrentLevel(), before + c.advance);
    }
}

TEST_F(LevelFlowTest, TheLossScreensSecondStateOffersASkipThatAdvancesWithinThePress) {
    StartFlow();
    FinishChange();
    auto* loose = Made<Framework::GameLooseController>();
    loose->LooseGame();
    EXPECT_TRUE(Shown("Loose/One"));
    EXPECT_FALSE(Shown("Loose/Two"));
    // 1.5 s are 90 frames, plus one to be past the delay. The first state stays visible when the
    // second joins it.
    Frame(91);
    EXPECT_TRUE(Shown("Loose/One"));
    EXPECT_TRUE(Shown("Loose/Two"));
    Frame();  // the skip offer starts with the second state
    auto* offer = At("Loose/Two/Skip")->GetComponent<Framework::LevelSkipOffer>();
    // The press below depends on this controller, so the test stops here if the offer has not
    // picked it up yet.
    ASSERT_NE(offer->skipController, nullptr);
    int skipped = 0;
    offer->OnLevelSkipped.Add([&] {
        // Raised before the numbering changes.
        EXPECT_EQ(levels->FakeCurrentLevel(), 1);
        ++skipped;
    });
    Button* skip = At("Loose/Two/Skip")->GetComponent<Button>();
    ScopedMemoryLog log;
    skip->Press();
    EXPECT_EQ(skipped, 1);
    // No frame has run since the press: the reward is granted and both numberings have moved on
    // and been stored before Press returns.
    EXPECT_EQ(levels->CurrentLevel(), 2);
    EXPECT_EQ(levels->FakeCurrentLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("fakeCurrentLevel", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", -1), 2);
    EXPECT_TRUE(levels->loadingInProcess);
    // This line comes from the test ad back-end, so the skip went through the request for a
    // rewarded video and was not granted directly.
    EXPECT_TRUE(log->Contains("DUMMYADS: Показать видео с наградой"));
    FinishChange();
    // The change has finished by now, so loadingInProcess cannot be what turns this press away:
    // the offer itself is used up.
    skip->Press();  // one skip per button
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(levels->FakeCurrentLevel(), 2);
}

}  // namespace
