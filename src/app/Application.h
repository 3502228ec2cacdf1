#pragma once
#include "app/Options.h"
#include "engine/core/Object.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class IEngineSystem;
class IInputSource;
class Runner;
}  // namespace engine

namespace Framework {
class LevelPrefabLoader;
}

namespace app {

class LevelStartInputSource;

// Parses the command line, runs the game and returns the process exit status.
int RunApplication(int argc, char** argv);

// One run of the game: the engine, its systems, and the runner of the chosen mode for the frame loop.
class Application {
public:
    explicit Application(Options options);
    ~Application();
    // Begin, every Step until one returns false, End.
    int Run(const char* argv0);
    // Sets the game up and loads its first scene; false (exit status 2) when that fails.
    bool Begin(const char* argv0);
    // Runs one frame; false when the run is over (quit, --frames, --until, a load error).
    bool Step();
    // Prints what the run asked for and returns the exit status: 0, or 2 when a scene could not
    // be loaded.
    int End();

private:
    bool Setup(const char* argv0);
    // False when an asked-for data folder cannot be used; a default one that cannot is only reported.
    bool OpenDataDir();
    bool CreateSystems();
    bool Frame(int frameIndex);
    void PrintSummary(int frames, double wallSeconds) const;
    std::unique_ptr<engine::IInputSource> LoadScript(const std::string& path);
    // The stored solution of the course to play now; nullptr (and the reason logged) when none.
    std::unique_ptr<engine::IInputSource> StoredSolution();
    // The game scene has loaded in a scripted run.
    void GameSceneLoaded();
    // The menu's play and the level's load have started the level (its simulation woke).
    void LevelBegan();
    // The level number the player sees.
    int ShownLevel() const;
    // What a scripted run presses for the player: the menu's play, and Next when playing on.
    void PressScriptedButtons();
    // The level's clock: counted as a frame begins; after it, the page is told where it stands.
    void StartLevelClock();
    bool LevelTimeHeld() const;
    void LevelFrameBegins(float dt);
    void LevelFrameEnded();

    Options options;
    std::unique_ptr<engine::Runner> runner;
    std::unique_ptr<engine::Engine> eng;
    std::vector<std::unique_ptr<engine::IEngineSystem>> systems;
    std::string dataDir;
    std::string startScene;
    std::string levelError;
    LevelStartInputSource* levelScript = nullptr;  // set when a script (solution or replay) plays
    int gameSceneLoads = 0;
    int levelStarts = 0;
    int playPressedIn = 0, nextPressedIn = 0;  // the load in which each was last pressed
    int resultSaidIn = 0;                      // the load whose level's result was last logged
    bool untilLevelReached = false;
    engine::WeakRef<Framework::LevelPrefabLoader> levelLoader;  // the game scene's, while it lives
    int scriptedSeed = -1;                         // >= 0: the seed of a scripted run
    static constexpr int GAME_SCENE_INDEX = 1;
    int shots = 0;
    // The level's own clock, as scripts count it (LevelStartInputSource), in every run: frame n is
    // the n-th frame of the level's simulation since the level last began. The page hears it after
    // each frame with the number the coming frame will have (0 when it will not count), so that
    // input made outside the game (the page's touches in a test) lands on the frame a script names.
    bool levelClockRuns = false;
    int64_t levelFrame = 0;
    std::vector<int64_t> shotFrames;  // the level frame of each shot
    uint64_t shotHandle = 0;
    int frames = 0;
    bool failed = false;
    std::chrono::steady_clock::time_point wallStart;
    std::string storageProblem;  // why progress is not stored in this run; empty when it is
};

}  // namespace app
