#include "app/Application.h"

#include "app/Registrations.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneFile.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/GlContext.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/UiSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/tween/TweenSystem.h"
#include "engine/platform/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "combat/track/DistanceManager.h"
#include "level/GameManager.h"
#include "level/SceneObjects.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>

namespace app {

namespace {
constexpr float FIXED_FRAME = 1.f / 60.f;
constexpr float MAX_WINDOW_FRAME = 1.f / 3.f;
}

int RunApplication(int argc, char** argv) {
    Options options;
    int status = ParseOptions(argc, argv, options);
    if (status >= 0) return status;
    Application application(std::move(options));
    return application.Run(argc > 0 ? argv[0] : nullptr);
}

Application::Application(Options o) : options(std::move(o)) {}

Application::~Application() {
    // Scenes (and the components that use back-ends) go before the back-ends, and those before
    // the GL context.
    eng.reset();
    systems.clear();
    context.reset();
    engine::PlayerPrefs::Close();
}

bool Application::Setup(const char* argv0) {
    engine::Log::AddSink(std::make_shared<engine::StderrLogSink>());
    std::string error;
    dataDir = engine::ResolveDataDir(options.dataDir, error);
    if (dataDir.empty()) {
        engine::Log::Error(error);
        return false;
    }
    engine::Log::AddSink(std::make_shared<engine::FileLogSink>(dataDir + "/blastback.log"));
    engine::PlayerPrefs::Open(dataDir + "/prefs.db");
    if (options.level > 0) {
        engine::PlayerPrefs::SetInt(GameManager::LEVEL_KEY, options.level);
        engine::PlayerPrefs::Save();
    }
    // Scripted runs draw the same random numbers every time, so a replay plays out the same.
    int seed = options.seed;
    if (seed < 0 && (options.autoplay || !options.replay.empty())) seed = 0;
    if (seed >= 0) engine::Random::InitState(static_cast<uint32_t>(seed));

    eng = std::make_unique<engine::Engine>();
    eng->SetAssetDir(engine::ResolveAssetDir(argv0));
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
    // Input first: the frame reads it before anything else.
    std::unique_ptr<engine::IInputSource> source;
    std::string replayPath = options.replay;
    if (options.autoplay) {
        int level = engine::PlayerPrefs::GetInt(GameManager::LEVEL_KEY, 1);
        replayPath = engine::Resources::FullPath("Solutions/" + std::to_string(level) + ".json");
        if (!std::filesystem::exists(replayPath)) {
            engine::Log::Error("--autoplay: level " + std::to_string(level) + " has no stored solution (" + replayPath + ")");
            return false;
        }
    }
    if (!replayPath.empty()) {
        try {
            source = std::make_unique<engine::ScriptedInputSource>(engine::Replay::Load(replayPath));
        } catch (const engine::DataError& err) {
            engine::Log::Error(std::string("replay: ") + err.what());
            return false;
        }
    } else if (options.mode == RunMode::Window) {
        auto sdl = std::make_unique<engine::SdlInputSource>();
        sdlInput = sdl.get();
        source = std::move(sdl);
    } else {
        source = std::make_unique<engine::ScriptedInputSource>();
    }
    auto input = std::make_unique<engine::InputSystem>(std::move(source));
    input->SetScreenSize(options.width, options.height);
    systems.push_back(std::move(input));
    auto renderer = CreateRenderer();
    if (!renderer) return false;
    systems.push_back(std::make_unique<engine::UiSystem>());
    // Project settings (the layer table) are read here, after the asset folder is known.
    systems.push_back(std::make_unique<engine::PhysicsWorld>());
    systems.push_back(std::make_unique<engine::Physics2DWorld>());
    systems.push_back(std::make_unique<engine::TweenSystem>());
    systems.push_back(engine::AudioSystem::CreateDefault(options.mode != RunMode::Window));
    // Rendering comes last in each hook list: it draws what the others settled this frame.
    systems.push_back(std::move(renderer));
    for (auto& s : systems) eng->AddSystem(s.get());
    return true;
}

std::unique_ptr<engine::IEngineSystem> Application::CreateRenderer() {
    if (options.mode == RunMode::Headless)
        return std::make_unique<engine::NullRenderSystem>(options.width, options.height);
    std::string error;
    auto mode = options.mode == RunMode::Window ? engine::GlContextMode::Window : engine::GlContextMode::Offscreen;
    context = engine::GlContext::Create(options.width, options.height, mode, error);
    if (!context) {
        if (options.mode == RunMode::Window)
            engine::Log::Error("cannot open a window (" + error +
                               "); without a display, run with --offscreen or --headless");
        else
            engine::Log::Error("cannot make an off-screen GL context: " + error);
        return nullptr;
    }
    auto backend = engine::GlRenderBackend::Create(*context, error);
    if (!backend) {
        engine::Log::Error("renderer: " + error);
        return nullptr;
    }
    context->SetTitle("Blastback");
    return std::make_unique<engine::RenderSystem>(std::move(backend));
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
    float dt = FIXED_FRAME;
    if (options.mode == RunMode::Window) {
        if (engine::PumpEvents(sdlInput, *eng).quit) return false;
        auto now = std::chrono::steady_clock::now();
        if (frameIndex > 0) dt = std::min(MAX_WINDOW_FRAME, std::chrono::duration<float>(now - lastFrame).count());
        lastFrame = now;
    }
    eng->RunFrame(dt);
    if (context) context->SwapBuffers();
    if (!eng->LoadErrors().empty()) return false;
    if (GameManager* manager = level::FindObjectOfType<GameManager>()) {
        if (!manager->LoadError().empty()) {
            levelError = manager->LoadError();
            return false;
        }
        if (options.untilEnd && manager->LevelResult() != GameManager::Result::None) return false;
    }
    return !eng->QuitRequested();
}

int Application::Run(const char* argv0) {
    if (!Setup(argv0)) return 2;
    // Every rocket is announced once; the summary counts them.
    auto shotHandle = GameManager::PlayBazookaSound().Add([this] { ++shots; });
    auto wallStart = std::chrono::steady_clock::now();
    engine::SceneManager::LoadScene(startScene);
    int frames = 0;
    bool failed = false;
    while (options.frames < 0 || frames < options.frames) {
        if (!Frame(frames)) {
            failed = !eng->LoadErrors().empty() || !levelError.empty();
            ++frames;
            break;
        }
        ++frames;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (failed) {
        for (auto& e : eng->LoadErrors()) std::fprintf(stderr, "blastback: %s\n", e.c_str());
        if (!levelError.empty()) std::fprintf(stderr, "blastback: %s\n", levelError.c_str());
    }
    if (options.json) PrintSummary(frames, wall);
    GameManager::PlayBazookaSound().Remove(shotHandle);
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
    GameManager* manager = level::FindObjectOfType<GameManager>();
    auto result = manager ? manager->LevelResult() : GameManager::Result::None;
    j["result"] = result == GameManager::Result::Won ? "won" : result == GameManager::Result::Lost ? "lost" : "none";
    j["coins"] = manager ? manager->coinCount : engine::PlayerPrefs::GetInt(GameManager::COIN_KEY, 0);
    j["level_coins"] = manager ? manager->levelCoinsCollected : 0;
    j["shots"] = shots;
    // How far along the course the player got (the progress bar's fill), for the solver.
    DistanceManager* bar = level::FindObjectOfType<DistanceManager>();
    j["progress"] = result == GameManager::Result::Won ? 1.f : bar ? bar->CurrentFill() : 0.f;
    if (bar && engine::IsAlive(bar->player)) {
        glm::vec3 at = bar->player->transform()->Position();
        j["player"] = {at.x, at.y};
    }
    std::printf("%s\n", j.dump().c_str());
    std::fflush(stdout);
}

}  // namespace app
