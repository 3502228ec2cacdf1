// Soak: plays the real game headless for a long time in one process and watches its memory.
// Levels are played in turn with their stored solutions (wins), with random taps (mostly losses),
// replayed, reloaded from the preloader now and then, round and round. Resident memory and the
// heap in use are sampled every interval of wall time; at each load of a level the counts of
// objects, bodies, joints and pooled objects are compared with the first load of that level and
// any difference is a failure (exit status 1).
//
//   soak [--minutes M] [--sample-seconds S] [--csv FILE] [--seed N]
#include "app/LevelStartInputSource.h"
#include "app/Registrations.h"
#include "combat/projectiles/BulletsPooling.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Button.h"
#include "level/GameManager.h"
#include "level/flow/LevelPrefabLoader.h"
#include "level/flow/LevelStarter.h"
#include "ui/screens/MenuView.h"
#include "engine/core/ObjectQueries.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float FRAME = 1.f / 60.f;
// Frames an attempt may take before it is given up and the level replayed.
constexpr int64_t ATTEMPT_FRAMES = 60 * 60;
// Frames the end panel stays before its button is pressed.
constexpr int64_t PANEL_FRAMES = 90;
// Counts are taken right after the frame of the load: the level is built, its pools are full and
// nothing has been fired yet.
constexpr int64_t COUNT_AT_FRAME = 0;

struct Settings {
    double minutes = 60;
    double sampleSeconds = 60;
    std::string csv;
    uint32_t seed = 1;
};

// The script of the attempt in progress, on the level's clock (from the frame after the menu's play
// and the level's load, held frames not counted), as the game plays a stored solution.
class SoakInput : public IInputSource {
public:
    void Start(const Replay& replay) {
        script = std::make_unique<app::LevelStartInputSource>(std::make_unique<ScriptedInputSource>(replay));
        script->SetHoldCheck([] {
            auto* loader = FindObjectOfType<Framework::LevelPrefabLoader>();
            return loader && loader->HoldsTime();
        });
        script->SetScreenSize(width, height);
    }
    void LevelStarted() {
        if (script) script->LevelStarted();
    }
    // No more taps until the next start: none may reach the level that loads next.
    void Stop() { script.reset(); }
    void Poll(uint64_t frame, std::vector<InputEvent>& out) override {
        if (script) script->Poll(frame, out);
    }
    void SetScreenSize(int w, int h) override {
        width = w;
        height = h;
        if (script) script->SetScreenSize(w, h);
    }

private:
    std::unique_ptr<app::LevelStartInputSource> script;
    int width = 540, height = 960;
};

// What is alive at a moment of a level; the same level must show the same counts at every load.
struct Counts {
    size_t objects = 0, templates = 0;
    int bodies = 0, joints = 0;
    size_t pooled = 0, pooledFree = 0;
    bool operator==(const Counts&) const = default;
    std::string Text() const {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, "objects %zu, templates %zu, bodies %d, joints %d, pooled %zu (%zu free)",
                      objects, templates, bodies, joints, pooled, pooledFree);
        return buffer;
    }
};

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t HeapInUse() { return mallinfo2().uordblks; }

class Soak {
public:
    explicit Soak(const Settings& s) : settings(s), random(s.seed) {
        PlayerPrefs::UseStore(std::make_unique<KeyValueStore>());
        eng = std::make_unique<Engine>(SceneFiles());
        eng->SetAssetDir(BLASTBACK_ASSET_DIR);
        app::RegisterAllComponents();
        for (auto& scene : SceneFile::ProjectSettings()["scenes"]) buildList.push_back(scene.get<std::string>());
        SceneManager::SetBuildList(buildList);
        auto source = std::make_unique<SoakInput>();
        input = source.get();
        auto inputSystem = std::make_unique<InputSystem>(std::move(source));
        inputSystem->SetScreenSize(540, 960);
        systems.push_back(std::move(inputSystem));
        systems.push_back(std::make_unique<UiSystem>());
        systems.push_back(std::make_unique<PhysicsWorld>());
        systems.push_back(std::make_unique<Physics2DWorld>());
        systems.push_back(std::make_unique<TweenSystem>());
        systems.push_back(AudioSystem::CreateDefault(true));
        systems.push_back(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(540, 960)));
        for (auto& system : systems) eng->AddSystem(system.get());
        eng->sceneLoaded.Add([this](Scene* scene, LoadSceneMode) {
            if (scene->BuildIndex() != GameManager::GAME_SCENE_INDEX) return;
            LevelLoaded();
            // The level's simulation wakes on a fresh physics beat and random sequence, as in the game.
            if (auto* starter = FindObjectOfType<Framework::LevelStarter>(scene))
                starter->LevelStarted.Add([this] {
                    eng->GetTime().fixedAccumulator = 0;
                    Random::InitState(0);
                    input->LevelStarted();
                });
        });
        for (int level = 1; level <= GameManager::MAX_LEVEL; ++level) {
            std::string path = Resources::FullPath("Solutions/" + std::to_string(level) + ".json");
            if (std::filesystem::exists(path)) solutions[level] = Replay::Load(path);
        }
    }

    ~Soak() {
        eng.reset();
        systems.clear();
        PlayerPrefs::Close();
    }

    int Run() {
        using Clock = std::chrono::steady_clock;
        FILE* csv = settings.csv.empty() ? nullptr : std::fopen(settings.csv.c_str(), "w");
        if (!settings.csv.empty() && !csv) {
            std::fprintf(stderr, "soak: %s cannot be written\n", settings.csv.c_str());
            return 2;
        }
        // load_heap_growth_mb: over the levels, the most the heap in use right after a load of the
        // level has grown since its first load after all levels were seen (a leak grows it with
        // every load). cpu_us_per_frame: processor time per frame since the last sample, which
        // other work on the machine does not stretch as it stretches wall time.
        const char* header =
            "seconds,frames,loads,wins,losses,timeouts,preloader_reloads,resident_mb,heap_mb,objects,"
            "load_heap_growth_mb,cpu_us_per_frame\n";
        std::fputs(header, stdout);
        if (csv) std::fputs(header, csv);
        SceneManager::LoadScene(buildList.at(0));
        auto start = Clock::now();
        auto nextSample = start;
        for (;;) {
            auto now = Clock::now();
            if (now >= nextSample) {
                Sample(std::chrono::duration<double>(now - start).count(), csv);
                nextSample += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.sampleSeconds));
                if (std::chrono::duration<double>(now - start).count() >= settings.minutes * 60) break;
            }
            eng->RunFrame(FRAME);
            ++frames;
            Step();
            if (!eng->LoadErrors().empty()) {
                std::fprintf(stderr, "soak: load error: %s\n", eng->LoadErrors().front().c_str());
                return 2;
            }
        }
        if (csv) std::fclose(csv);
        std::printf("soak: %lld frames, %d loads, %d wins, %d losses, %d timeouts, %d count mismatches\n",
                    static_cast<long long>(frames), loads, wins, losses, timeouts, mismatches);
        return mismatches == 0 ? 0 : 1;
    }

private:
    enum class Plan { Win, Lose };

    void LevelLoaded() {
        ++loads;
        loadFrame = Time::FrameCount();
        Random::InitState(0);  // as scripted runs of the game do, so the solutions win
        level = PlayerPrefs::GetInt(GameManager::LEVEL_KEY, 1);
        counted = false;
        ended = -1;
        auto solution = solutions.find(level);
        // Two of three attempts play the solution; the others tap at random and mostly lose.
        plan = solution != solutions.end() && random() % 3 != 0 ? Plan::Win : Plan::Lose;
        Replay replay;
        if (plan == Plan::Win) {
            replay = solution->second;
        } else {
            std::uniform_int_distribution<int> gap(15, 70), x(100, 980), y(200, 1700);
            for (int64_t f = 60 + gap(random); f < ATTEMPT_FRAMES; f += gap(random))
                replay.taps.push_back({f, {float(x(random)), float(y(random))}, 1});
        }
        input->Start(replay);
        playPressed = false;
    }

    // Drives the attempt in progress: counts after the load, presses the end panel's button.
    void Step() {
        if (loadFrame == 0) return;
        if (!playPressed) {
            // The menu's play, as a player presses it: the level starts behind it.
            auto* menu = FindObjectOfType<Framework::UI::MenuView>();
            if (menu && IsAlive(menu->visual) && menu->visual->ActiveInHierarchy() && IsAlive(menu->playBtn)) {
                playPressed = true;
                menu->playBtn->Press();
            }
        }
        GameManager* manager = engine::FindObjectOfType<GameManager>();
        if (!manager) return;
        int64_t sinceLoad = static_cast<int64_t>(Time::FrameCount() - loadFrame);
        if (!counted && sinceLoad >= COUNT_AT_FRAME) CheckCounts();
        if (ended < 0 && manager->LevelResult() != GameManager::Result::None) {
            ended = sinceLoad;
            (manager->LevelResult() == GameManager::Result::Won ? wins : losses)++;
        }
        bool timedOut = ended < 0 && sinceLoad >= ATTEMPT_FRAMES;
        if (timedOut) ++timeouts;
        if (!timedOut && (ended < 0 || sinceLoad < ended + PANEL_FRAMES)) return;
        bool won = manager->LevelResult() == GameManager::Result::Won;
        loadFrame = 0;  // nothing more to drive until the next load
        input->Stop();
        if (random() % 8 == 0) {
            // Now and then the whole game again from the preloader.
            ++preloaderReloads;
            if (won) AdvanceLevel();
            SceneManager::LoadScene(buildList.at(0));
        } else if (won && random() % 4 != 0) {
            AdvanceLevel();
            manager->Replay();
        } else {
            manager->Replay();
        }
    }

    // The next level, and the first again after the last.
    void AdvanceLevel() {
        int next = level >= GameManager::MAX_LEVEL ? 1 : level + 1;
        PlayerPrefs::SetInt(GameManager::LEVEL_KEY, next);
        PlayerPrefs::Save();
    }

    Counts Take() const {
        Counts c;
        for (const auto& scene : eng->Scenes()) c.objects += scene->AllObjects().size();
        c.templates = eng->TemplateStorage() ? eng->TemplateStorage()->AllObjects().size() : 0;
        if (auto* physics = eng->FindSystem<PhysicsWorld>()) {
            c.bodies = physics->BodyCount();
            c.joints = physics->JointCount();
        }
        if (BulletsPooling* pools = BulletsPooling::Instance) {
            for (const auto* pool : {&pools->PlayerBulletsPool, &pools->EnemyBulletsPool, &pools->ExplosionPool,
                                     &pools->ExplosionRadiusPool, &pools->SplashPool}) {
                c.pooled += pool->size();
                for (GameObject* go : *pool)
                    if (IsAlive(go) && !go->ActiveSelf()) ++c.pooledFree;
            }
        }
        return c;
    }

    void CheckCounts() {
        counted = true;
        // Once every level has loaded (and its templates are cached), the heap right after a load
        // of a level must come back to what it was at that level's first load from then on.
        if (firstCounts.size() == static_cast<size_t>(GameManager::MAX_LEVEL)) {
            size_t heap = HeapInUse();
            auto [firstHeap, fresh] = firstLoadHeap.emplace(level, heap);
            if (!fresh) loadHeapGrowth = std::max(loadHeapGrowth, double(heap) - double(firstHeap->second));
        }
        Counts now = Take();
        auto [first, inserted] = firstCounts.emplace(level, now);
        if (inserted) return;
        // Templates are cached as they are first used, so only their growth after all levels counts.
        Counts expected = first->second;
        if (firstCounts.size() == static_cast<size_t>(GameManager::MAX_LEVEL)) {
            if (templatesAfterAll == 0) templatesAfterAll = now.templates;
            expected.templates = templatesAfterAll;
        } else {
            expected.templates = now.templates;
        }
        if (now == expected) return;
        ++mismatches;
        std::fprintf(stderr, "soak: level %d load %d: %s; first load: %s\n", level, loads, now.Text().c_str(),
                     expected.Text().c_str());
    }

    void Sample(double seconds, FILE* csv) {
        size_t objects = 0;
        for (const auto& scene : eng->Scenes()) objects += scene->AllObjects().size();
        char line[256];
        double cpu = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
        double cpuPerFrame = frames > sampledFrames ? (cpu - sampledCpu) * 1e6 / double(frames - sampledFrames) : 0;
        sampledCpu = cpu;
        sampledFrames = frames;
        std::snprintf(line, sizeof line, "%.0f,%lld,%d,%d,%d,%d,%d,%.1f,%.1f,%zu,%.2f,%.0f\n", seconds,
                      static_cast<long long>(frames), loads, wins, losses, timeouts, preloaderReloads,
                      ResidentBytes() / 1048576.0, HeapInUse() / 1048576.0, objects, loadHeapGrowth / 1048576.0,
                      cpuPerFrame);
        std::fputs(line, stdout);
        std::fflush(stdout);
        if (csv) {
            std::fputs(line, csv);
            std::fflush(csv);
        }
    }

    Settings settings;
    std::mt19937 random;
    std::unique_ptr<Engine> eng;
    std::vector<std::unique_ptr<IEngineSystem>> systems;
    std::vector<std::string> buildList;
    std::map<int, Replay> solutions;
    SoakInput* input = nullptr;
    Plan plan = Plan::Win;
    int level = 1;
    uint64_t loadFrame = 0;
    int64_t ended = -1;
    bool counted = false;
    bool playPressed = false;
    std::map<int, Counts> firstCounts;
    std::map<int, size_t> firstLoadHeap;
    double loadHeapGrowth = 0;
    double sampledCpu = 0;
    int64_t sampledFrames = 0;
    size_t templatesAfterAll = 0;
    int64_t frames = 0;
    int loads = 0, wins = 0, losses = 0, timeouts = 0, preloaderReloads = 0, mismatches = 0;
};

bool ReadNumber(const char* text, double& out) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value > 0) || value > 1e6) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    // Flags come in pairs: the flag, then its value.
    for (int i = 1; i < argc; i += 2) {
        std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        double number = 0;
        bool ok = value != nullptr;
        if (ok && flag == "--minutes") ok = ReadNumber(value, settings.minutes);
        else if (ok && flag == "--sample-seconds") ok = ReadNumber(value, settings.sampleSeconds);
        else if (ok && flag == "--csv") settings.csv = value;
        else if (ok && flag == "--seed") ok = ReadNumber(value, number) && (settings.seed = uint32_t(number), true);
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "soak: usage: soak [--minutes M] [--sample-seconds S] [--csv FILE] [--seed N]\n");
            return 2;
        }
    }
    return Soak(settings).Run();
}
