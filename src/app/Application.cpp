#include "app/Application.h"

#include "app/AgentInputSource.h"
#include "app/LevelStartInputSource.h"
#include "app/Registrations.h"
#include "app/StorageNotice.h"
#include "combat/shooter/ShootScript.h"
#include "combat/track/DistanceManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/input/IInputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/PageNotes.h"
#include "engine/platform/Runner.h"
#include "engine/platform/StoredFiles.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/haptics/ControllerRumbleHaptics.h"
#include "engine/haptics/Haptics.h"
#include "services/analytics/GameAnalytics.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "level/GameManager.h"
#include "ui/styles/CosmeticRandom.h"
#include "level/flow/GameLevelController.h"
#include "level/flow/LevelPrefabLoader.h"
#include "level/flow/LevelStarter.h"
#include "ui/screens/GameWinView.h"
#include "ui/screens/MenuView.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace app {

int RunApplication(int argc, char** argv) {
    Options options;
    int status = ParseOptions(argc, argv, options);
    if (status >= 0) return status;
    // A headless run draws nothing, so a browser page need not wait for the screen between frames.
    bool paced = options.mode != engine::RunMode::Headless;
    // Shared with the frame loop, which in a browser page goes on after this returns.
    auto application = std::make_shared<Application>(std::move(options));
    if (!application->Begin(argc > 0 ? argv[0] : nullptr)) return 2;
    return engine::RunFrameLoop([application] { return application->Step(); }, [application] { return application->End(); },
                                paced);
}

Application::Application(Options o) : options(std::move(o)) {}

Application::~Application() {
    // Scenes (and the components that use back-ends) go before the back-ends, and those before
    // the runner's GL context.
    eng.reset();
    systems.clear();
    runner.reset();
    engine::PlayerPrefs::Close();
}

bool Application::OpenDataDir() {
    std::string error;
    dataDir = engine::ResolveDataDir(options.dataDir, error);
    if (dataDir.empty()) {
        if (!options.dataDir.empty()) {
            // The player asked for this folder: running without it would lose everything they earn.
            engine::Log::Error("--data-dir: " + error);
            return false;
        }
        storageProblem = error;
    } else {
        engine::Log::AddSink(std::make_shared<engine::FileLogSink>(dataDir + "/blastback.log"));
        engine::PlayerPrefs::Open(dataDir + "/prefs.db");
        engine::PlayerPrefs::Store().OnFlushed(engine::SyncStoredFiles);
        if (!engine::PlayerPrefs::Store().IsPersistent()) {
            error = "the store \"" + dataDir + "/prefs.db\" cannot be opened";
            if (!options.dataDir.empty()) {
                engine::Log::Error("--data-dir: " + error);
                return false;
            }
            storageProblem = error;
        }
    }
    if (!storageProblem.empty())
        engine::Log::Error("data folder: " + storageProblem + "; progress is kept in memory for this run only");
    return true;
}

bool Application::Setup(const char* argv0) {
    engine::Log::AddSink(std::make_shared<engine::StderrLogSink>());
    if (!OpenDataDir()) return false;
    if (options.level > 0) {
        // Both level flows start there, so the level shown and the course played agree.
        engine::PlayerPrefs::SetInt(GameManager::LEVEL_KEY, options.level);
        engine::PlayerPrefs::SetInt(Framework::GameLevelController::CURRENT_LEVEL_KEY, options.level);
        engine::PlayerPrefs::SetInt(Framework::GameLevelController::FAKE_CURRENT_LEVEL_KEY, options.level);
        engine::PlayerPrefs::Save();
    }
    // Scripted runs draw the same random numbers every time, so a replay plays out the same; so do
    // runs on a fixed frame time, where a test plays the game through the window's own input.
    int seed = options.seed;
    bool scripted = options.autoplay || !options.replay.empty() || options.agent || options.fixedFrameTime;
    if (seed < 0 && scripted) seed = 0;
    if (seed >= 0) engine::Random::InitState(static_cast<uint32_t>(seed));
    // Looks draw from their own source; scripted runs make them the same every time too.
    if (seed >= 0) Framework::UI::CosmeticRandom::InitState(static_cast<uint32_t>(seed));
    if (scripted) scriptedSeed = seed;

    eng = std::make_unique<engine::Engine>(engine::SceneFiles());
    eng->SetAssetDir(engine::ResolveAssetDir(argv0));
    if (storageProblem.empty()) eng->SetDataDir(std::filesystem::absolute(dataDir).string());
    RegisterAllComponents();
    const auto& settings = engine::SceneFile::ProjectSettings();
    std::vector<std::string> buildList;
    if (settings.contains("scenes") && settings["scenes"].is_array())
        for (auto& s : settings["scenes"])
            if (s.is_string()) buildList.push_back(s.get<std::string>());
    if (buildList.empty()) {
        engine::Log::Error("ProjectSettings.json: /scenes: the build list of scenes is missing or empty");
        return false;
    }
    engine::SceneManager::SetBuildList(buildList);
    startScene = options.scene.empty() ? buildList[0] : options.scene;
    return CreateSystems();
}

bool Application::CreateSystems() {
    runner = engine::Runner::Create(options.mode, options.width, options.height);
    std::string error;
    if (!runner->Start(error)) {
        engine::Log::Error(error);
        return false;
    }
    // Input first: the frame reads it before anything else.
    std::unique_ptr<engine::IInputSource> source;
    if (options.autoplay || !options.replay.empty()) {
        source = options.autoplay ? StoredSolution() : LoadScript(options.replay);
        if (!source) return false;
        // Both play on the level's clock: frame 1 is the first frame of the level's simulation.
        auto clocked = std::make_unique<LevelStartInputSource>(std::move(source));
        clocked->SetHoldCheck([this] {
            auto* loader = levelLoader.Get();
            return loader && loader->HoldsTime();
        });
        levelScript = clocked.get();
        source = std::move(clocked);
    } else if (options.agent) {
        source = std::make_unique<AgentInputSource>(stdin, stdout, [this] { eng->RequestQuit(); });
    } else {
        source = runner->CreateInputSource();
    }
    auto input = std::make_unique<engine::InputSystem>(std::move(source));
    input->SetScreenSize(options.width, options.height);
    systems.push_back(std::move(input));
    auto backend = engine::CreateRenderBackend(runner->Context(), options.width, options.height, error);
    if (!backend) {
        engine::Log::Error(error);
        return false;
    }
    auto renderer = std::make_unique<engine::RenderSystem>(std::move(backend));
    systems.push_back(std::make_unique<engine::UiSystem>());
    // Project settings (the layer table) are read here, after the asset folder is known.
    systems.push_back(std::make_unique<engine::PhysicsWorld>());
    systems.push_back(std::make_unique<engine::Physics2DWorld>());
    systems.push_back(std::make_unique<engine::TweenSystem>());
    systems.push_back(engine::AudioSystem::CreateDefault(!runner->Interactive()));
    // Rendering comes last in each hook list: it draws what the others settled this frame.
    systems.push_back(std::move(renderer));
    for (auto& s : systems) eng->AddSystem(s.get());
    // Taps shake a game controller where one is plugged in; headless and off-screen runs stay still.
    if (runner->Interactive()) engine::Haptics::Get().UseBackend(std::make_unique<engine::ControllerRumbleHaptics>());
    // Unsent analytics wait in the data folder; the client starts with the first statistics.
    analytics::GameAnalytics::Configure(dataDir);
    eng->sceneLoaded.Add([this](engine::Scene* scene, engine::LoadSceneMode) {
        if (scene->BuildIndex() == GAME_SCENE_INDEX) {
            // Each start of the level draws the same numbers (the column's order), however the run began.
            if (scriptedSeed >= 0) engine::Random::InitState(static_cast<uint32_t>(scriptedSeed));
            GameSceneLoaded();
        } else if (scene->BuildIndex() < 0 && levelScript) {
            // A scene outside the game's build list (the demo) has no level: a script plays there
            // from the scene's load.
            levelScript->LevelStarted(true);
            StartLevelClock();
        }
    });
    return true;
}

std::unique_ptr<engine::IInputSource> Application::LoadScript(const std::string& path) {
    try {
        return std::make_unique<engine::ScriptedInputSource>(engine::Replay::Load(path));
    } catch (const engine::DataError& err) {
        engine::Log::Error(std::string("replay: ") + err.what());
        return nullptr;
    }
}

std::unique_ptr<engine::IInputSource> Application::StoredSolution() {
    // The course the level play manager plays is the stored "level", also once the levels repeat.
    int level = GameManager::StoredLevel();
    std::string path = engine::Resources::FullPath("Solutions/" + std::to_string(level) + ".json");
    if (!std::filesystem::exists(path)) {
        engine::Log::Error("--autoplay: level " + std::to_string(level) + " has no stored solution (" + path + ")");
        return nullptr;
    }
    return LoadScript(path);
}

void Application::GameSceneLoaded() {
    ++gameSceneLoads;
    levelClockRuns = false;  // until its level begins
    levelLoader = engine::FindObjectOfType<Framework::LevelPrefabLoader>();
    auto* starter = engine::FindObjectOfType<Framework::LevelStarter>();
    if (!starter) {
        // A game scene without the menu flow: its level starts with the scene.
        if (levelScript) levelScript->LevelStarted(true);
        StartLevelClock();
        return;
    }
    // Heard after the scene's own bindings, which start the level's simulation.
    starter->LevelStarted.Add([this] { LevelBegan(); });
}

void Application::LevelBegan() {
    ++levelStarts;
    StartLevelClock();
    auto* levels = engine::FindObjectOfType<Framework::GameLevelController>();
    // Said in the log, so whoever watches a run (a player's report, a test) sees the level begin.
    engine::Log::Info("level " + std::to_string(ShownLevel()) + " begins");
    if (scriptedSeed < 0) return;
    // The simulation has just been woken: it starts on a fresh physics beat and random sequence, as
    // it did when the scene loaded, so a script plays out the same however long the menu took.
    eng->GetTime().fixedAccumulator = 0;
    engine::Random::InitState(static_cast<uint32_t>(scriptedSeed));
    if (options.untilLevel > 0 && levels && levels->FakeCurrentLevel() >= options.untilLevel) untilLevelReached = true;
    if (!levelScript) return;
    if (options.autoplay && options.untilLevel > 0 && levelStarts > 1) {
        // Played on through Next: this level's own solution.
        auto next = StoredSolution();
        if (!next) {
            levelError = "--until level: no stored solution for the next level";
            return;
        }
        levelScript->LevelStarted(true, std::move(next));
    } else {
        levelScript->LevelStarted(levelStarts == 1);
    }
}

int Application::ShownLevel() const {
    auto* levels = engine::FindObjectOfType<Framework::GameLevelController>();
    return levels ? levels->FakeCurrentLevel() : GameManager::StoredLevel();
}

void Application::PressScriptedButtons() {
    // The scripted run presses play as soon as the menu shows: the press is no tap, so the taps
    // of the script stay as they were.
    if (playPressedIn != gameSceneLoads) {
        auto* menu = engine::FindObjectOfType<Framework::UI::MenuView>();
        if (menu && engine::IsAlive(menu->visual) && menu->visual->ActiveInHierarchy() && engine::IsAlive(menu->playBtn)) {
            playPressedIn = gameSceneLoads;
            menu->playBtn->Press();
        }
    }
    if (options.untilLevel > 0 && nextPressedIn != gameSceneLoads) {
        auto* win = engine::FindObjectOfType<Framework::UI::GameWinView>();
        if (win && engine::IsAlive(win->winState) && win->winState->ActiveInHierarchy() && engine::IsAlive(win->nextBtn) &&
            win->nextBtn->IsActiveAndEnabled()) {
            nextPressedIn = gameSceneLoads;
            win->nextBtn->Press();
        }
    }
}

bool Application::Frame(int frameIndex) {
    // Frames count from 1, as in replay files and --screenshot.
    for (auto& [frame, path] : options.screenshots) {
        if (frame != frameIndex + 1) continue;
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        engine::ScreenCapture::CaptureScreenshot(path);
    }
    float dt = engine::FIXED_FRAME_TIME;
    if (!runner->BeginFrame(*eng, frameIndex, dt)) return false;
    if (options.fixedFrameTime) dt = engine::FIXED_FRAME_TIME;
    LevelFrameBegins(dt);
    eng->RunFrame(dt);
    runner->EndFrame();
    LevelFrameEnded();
    // The first scene is in place after the first frame; the notice stays over every scene after it.
    if (frameIndex == 0 && !storageProblem.empty()) ShowStorageNotice();
    if (!eng->LoadErrors().empty() || !levelError.empty()) return false;
    if (GameManager* manager = engine::FindObjectOfType<GameManager>()) {
        if (!manager->LoadError().empty()) {
            levelError = manager->LoadError();
            return false;
        }
        if (manager->LevelResult() != GameManager::Result::None && resultSaidIn != gameSceneLoads) {
            // Said once per level, as its start is, for whoever watches the run.
            resultSaidIn = gameSceneLoads;
            bool won = manager->LevelResult() == GameManager::Result::Won;
            engine::Log::Info("level " + std::to_string(ShownLevel()) + (won ? " won" : " lost") + ": " +
                              std::to_string(shots) + " shots, " + std::to_string(manager->coinCount) + " coins");
        }
        if (options.untilEnd && manager->LevelResult() != GameManager::Result::None) return false;
        // Played on through the levels: a loss ends the run where it happened.
        if (options.untilLevel > 0 && manager->LevelResult() == GameManager::Result::Lost) return false;
    }
    if (untilLevelReached) return false;
    if (levelScript || options.agent) PressScriptedButtons();
    return !eng->QuitRequested();
}

void Application::StartLevelClock() {
    // Frame 1 is the first frame that runs the level: the next one, or this one when the level
    // starts from its input (the player's press of the menu's play), as its simulation runs on in it.
    levelClockRuns = true;
    bool runsNow = eng->ReadingInput() && engine::Time::DeltaTime() > 0.f && !LevelTimeHeld();
    levelFrame = runsNow ? 1 : 0;
}

bool Application::LevelTimeHeld() const {
    auto* loader = levelLoader.Get();
    return !(engine::Time::TimeScale() > 0.f) || (loader && loader->HoldsTime());
}

void Application::LevelFrameBegins(float dt) {
    // Decided where the scripts' clock decides, at the frame's input poll: nothing between here
    // and there changes the time scale or a template load.
    if (levelClockRuns && dt > 0.f && !LevelTimeHeld()) ++levelFrame;
}

void Application::LevelFrameEnded() {
    // What the coming frame will be, unless the events read before it hold time (a pause).
    int64_t next = levelClockRuns && !LevelTimeHeld() ? levelFrame + 1 : 0;
    engine::TellPage("levelFrame", levelFrame);
    engine::TellPage("nextLevelFrame", next);
}

int Application::Run(const char* argv0) {
    if (!Begin(argv0)) return 2;
    while (Step()) {
    }
    return End();
}

bool Application::Begin(const char* argv0) {
    if (!Setup(argv0)) return false;
    // The launcher announces every rocket it fires; the summary counts them.
    shotHandle = ShootScript::ShotFired().Add([this] {
        ++shots;
        shotFrames.push_back(levelFrame);
        engine::TellPage("shot", levelFrame);
    });
    wallStart = std::chrono::steady_clock::now();
    engine::SceneManager::LoadScene(startScene);
    return true;
}

bool Application::Step() {
    if (options.frames >= 0 && frames >= options.frames) return false;
    if (!Frame(frames)) {
        failed = !eng->LoadErrors().empty() || !levelError.empty();
        ++frames;
        return false;
    }
    ++frames;
    return true;
}

int Application::End() {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (failed) {
        for (auto& e : eng->LoadErrors()) std::fprintf(stderr, "blastback: %s\n", e.c_str());
        if (!levelError.empty()) std::fprintf(stderr, "blastback: %s\n", levelError.c_str());
    }
    if (options.json) PrintSummary(frames, wall);
    ShootScript::ShotFired().Remove(shotHandle);
    return failed ? 2 : 0;
}

void Application::PrintSummary(int frames, double wallSeconds) const {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    nlohmann::json j;
    j["scene"] = active ? active->Name() : "";
    j["frames"] = frames;
    j["game_time"] = engine::Time::GameTime();
    j["real_time"] = engine::Time::RealTime();
    j["wall_time"] = wallSeconds;
    j["level"] = engine::PlayerPrefs::GetInt(GameManager::LEVEL_KEY, 1);
    // The number the player sees, which goes on counting once the levels repeat.
    auto* levels = engine::FindObjectOfType<Framework::GameLevelController>();
    j["shown_level"] = levels ? levels->FakeCurrentLevel()
                              : engine::PlayerPrefs::GetInt(Framework::GameLevelController::FAKE_CURRENT_LEVEL_KEY, 1);
    GameManager* manager = engine::FindObjectOfType<GameManager>();
    auto result = manager ? manager->LevelResult() : GameManager::Result::None;
    j["result"] = result == GameManager::Result::Won ? "won" : result == GameManager::Result::Lost ? "lost" : "none";
    j["coins"] = manager ? manager->coinCount : engine::PlayerPrefs::GetInt(GameManager::COIN_KEY, 0);
    j["level_coins"] = manager ? manager->levelCoinsCollected : 0;
    j["shots"] = shots;
    j["shot_frames"] = shotFrames;
    j["level_frame"] = levelFrame;
    // How far along the course the player got (the progress bar's fill), for the solver.
    DistanceManager* bar = engine::FindObjectOfType<DistanceManager>();
    j["progress"] = result == GameManager::Result::Won ? 1.f : bar ? bar->CurrentFill() : 0.f;
    if (bar && engine::IsAlive(bar->player)) {
        glm::vec3 at = bar->player->transform()->Position();
        j["player"] = {at.x, at.y};
    }
    std::printf("%s\n", j.dump().c_str());
    std::fflush(stdout);
}

}  // namespace app
