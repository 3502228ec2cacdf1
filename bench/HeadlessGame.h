#pragma once
// The game as the binary runs it headless, for benchmarks: the real game scene with a level and its
// stored solution (or a steady rhythm of taps) as input, seeded as a scripted run is. As there, the
// menu's play is pressed as soon as it shows, and the taps' frames count from the level's start.
#include "app/LevelStartInputSource.h"
#include "app/Registrations.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectQueries.h"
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
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "level/GameManager.h"
#include "level/flow/LevelPrefabLoader.h"
#include "level/flow/LevelStarter.h"
#include "ui/screens/MenuView.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

using namespace engine;

constexpr float HEADLESS_FRAME = 1.f / 60.f;

// The game as the binary runs it headless, with the stored solution of the level as its input.
class HeadlessGame {
public:
    // Without `nullRenderer`, no render system is added: the caller attaches a real one.
    explicit HeadlessGame(int level, bool nullRenderer = true) { Start(level, StoredReplay(level), nullRenderer); }
    // The level played with a tap of one frame, at the middle of the screen, on each of `taps`.
    HeadlessGame(int level, const std::vector<int64_t>& taps, bool nullRenderer = true) {
        Replay replay;
        for (int64_t f : taps) replay.taps.push_back({f, {540, 960}, 1});
        Start(level, replay, nullRenderer);
    }
    // The stored solution of the level as a player would play it; without one, a steady rhythm of taps.
    static Replay StoredReplay(int level) {
        Replay replay;
        std::string solution = std::string(BLASTBACK_ASSET_DIR) + "/Solutions/" + std::to_string(level) + ".json";
        if (std::filesystem::exists(solution)) return Replay::Load(solution);
        for (int64_t f = 150; f < 3000; f += 25) replay.taps.push_back({f, {540, 960}, 1});
        return replay;
    }

private:
    void Start(int level, const Replay& replay, bool nullRenderer) {
        PlayerPrefs::UseStore(std::make_unique<KeyValueStore>());
        PlayerPrefs::SetInt(GameManager::LEVEL_KEY, level);
        eng = std::make_unique<Engine>(SceneFiles());
        eng->SetAssetDir(BLASTBACK_ASSET_DIR);
        app::RegisterAllComponents();
        std::vector<std::string> build;
        for (auto& s : SceneFile::ProjectSettings()["scenes"]) build.push_back(s.get<std::string>());
        SceneManager::SetBuildList(build);
        for (auto& t : replay.taps) tapFrames.push_back(t.frame);
        auto clocked = std::make_unique<app::LevelStartInputSource>(std::make_unique<ScriptedInputSource>(replay));
        clocked->SetHoldCheck([] {
            auto* loader = FindObjectOfType<Framework::LevelPrefabLoader>();
            return loader && loader->HoldsTime();
        });
        levelScript = clocked.get();
        auto input = std::make_unique<InputSystem>(std::move(clocked));
        input->SetScreenSize(540, 960);
        systems.push_back(std::move(input));
        systems.push_back(std::make_unique<UiSystem>());
        systems.push_back(std::make_unique<PhysicsWorld>());
        systems.push_back(std::make_unique<Physics2DWorld>());
        systems.push_back(std::make_unique<TweenSystem>());
        systems.push_back(AudioSystem::CreateDefault(true));
        if (nullRenderer) systems.push_back(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(540, 960)));
        for (auto& s : systems) eng->AddSystem(s.get());
        // Seeded as the game seeds a scripted run, so every run of the benchmark plays the same.
        Random::InitState(0);
        eng->sceneLoaded.Add([this](Scene* scene, LoadSceneMode) {
            if (scene->BuildIndex() != GameManager::GAME_SCENE_INDEX) return;
            Random::InitState(0);
            ++sceneLoads;
            // The level's simulation wakes on a fresh physics beat and random sequence.
            if (auto* starter = FindObjectOfType<Framework::LevelStarter>(scene))
                starter->LevelStarted.Add([this] {
                    eng->GetTime().fixedAccumulator = 0;
                    Random::InitState(0);
                    levelScript->LevelStarted();
                });
        });
        SceneManager::LoadScene(build.at(0));
    }

public:
    ~HeadlessGame() {
        eng.reset();
        systems.clear();
        PlayerPrefs::Close();
    }
    // Runs until the frame of the level (as the taps count them) has been played.
    void RunTo(int64_t frame) {
        while (LevelFrame() < frame) Frame();
    }
    int64_t LevelFrame() const { return static_cast<int64_t>(levelScript->Clock()); }
    // The frame a few frames after the middle tap of the solution: rockets and blasts in the air.
    int64_t BusiestFrame() const { return tapFrames.empty() ? 300 : tapFrames[tapFrames.size() / 2] + 12; }
    void Frame() {
        eng->RunFrame(HEADLESS_FRAME);
        if (playPressedIn == sceneLoads) return;
        auto* menu = FindObjectOfType<Framework::UI::MenuView>();
        if (menu && IsAlive(menu->visual) && menu->visual->ActiveInHierarchy() && IsAlive(menu->playBtn)) {
            playPressedIn = sceneLoads;
            menu->playBtn->Press();
        }
    }
    // Boxes of debris beside the player, flung up and apart, in layers of a hundred.
    void SpawnDebris(int count) {
        GameObject* player = GameObject::FindWithTag("Player");
        glm::vec3 at = player ? player->transform()->Position() : glm::vec3(0);
        for (int i = 0; i < count; ++i) {
            GameObject* piece = GameObject::Create("Debris");
            piece->transform()->SetPosition(at + glm::vec3(float(i % 10) * 0.45f + 3.f, 2.f + float(i / 100) * 0.45f,
                                                           float((i / 10) % 10) * 0.45f - 2.f));
            piece->transform()->SetLocalScale(glm::vec3(0.35f));
            piece->AddComponent<BoxCollider>();
            piece->AddComponent<Rigidbody>()->SetVelocity({float(i % 7) - 3.f, 4.f, float(i % 5) - 2.f});
        }
    }

    // Props broken as a blast breaks them: a row of `props` debris templates (crate, stack, barrel,
    // plank in turn) copied onto a slab of ground high above the player, clear of the course, each
    // thrown apart by its own timer when it starts. Returns the number of pieces.
    int BreakProps(int props) {
        static const char* const TEMPLATES[] = {"Prefabs/Props/CrateDebris", "Prefabs/Props/StackDebris",
                                                "Prefabs/Props/BarrelDebris", "Prefabs/Props/PlankDebris"};
        GameObject* player = GameObject::FindWithTag("Player");
        glm::vec3 at = player ? player->transform()->Position() + glm::vec3(3, 40, 0) : glm::vec3(0, 40, 0);
        int made = 0;
        std::vector<GameObject*> templates;
        for (const char* path : TEMPLATES)
            if (GameObject* t = Resources::Load(path)) templates.push_back(t);
        if (templates.empty()) return 0;
        // Each copy stands on the slab as its prop stood on the ground, its lowest part just above it,
        // with PROP_GAP to the next: a part started inside the slab or a neighbour would be thrown out
        // of it, at the 1 ms step at tens of metres per second.
        struct Extent {
            float lowest = 0, left = 0, right = 0;
        };
        std::vector<Extent> extents;
        for (GameObject* t : templates) {
            Extent e;
            for (Transform* part : t->transform()->Children()) {
                glm::vec3 p = part->LocalPosition(), half = part->LocalScale() / 2.f;
                e.lowest = std::min(e.lowest, p.y - half.y);
                e.left = std::min(e.left, p.x - half.x);
                e.right = std::max(e.right, p.x + half.x);
            }
            extents.push_back(e);
        }
        float x = 0;
        for (int k = 0; k < props; ++k) {
            const Extent& e = extents[size_t(k) % templates.size()];
            x -= e.left;
            glm::vec3 place = at + glm::vec3(x, 0.01f - e.lowest, 0.f);
            x += e.right + PROP_GAP;
            GameObject* copy = Instantiate(templates[size_t(k) % templates.size()], place, glm::quat(1, 0, 0, 0));
            made += static_cast<int>(copy->GetComponentsInChildren<Rigidbody>().size());
        }
        GameObject* ground = GameObject::Create("DebrisGround");
        float length = x + 20.f;
        ground->transform()->SetPosition(at + glm::vec3(length / 2 - 10.f, -0.5f, 0.f));
        ground->AddComponent<BoxCollider>()->SetSize({length, 1.f, 6.f});
        return made;
    }
    static constexpr float PROP_GAP = 0.4f;

    std::unique_ptr<Engine> eng;
    std::vector<std::unique_ptr<IEngineSystem>> systems;
    std::vector<int64_t> tapFrames;
    app::LevelStartInputSource* levelScript = nullptr;
    int sceneLoads = 0, playPressedIn = 0;

    PhysicsWorld* Physics() const { return static_cast<PhysicsWorld*>(systems[2].get()); }
};

}  // namespace bench
