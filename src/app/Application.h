#pragma once
#include "app/Options.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class IEngineSystem;
class GlContext;
class SdlInputSource;
}  // namespace engine

namespace app {

// Parses the command line, runs the game and returns the process exit status.
int RunApplication(int argc, char** argv);

// One run of the game: the engine, its back-ends and the frame loop for the chosen mode.
class Application {
public:
    explicit Application(Options options);
    ~Application();
    // Returns the exit status: 0, or 2 when a scene or the data folder could not be loaded.
    int Run(const char* argv0);

private:
    bool Setup(const char* argv0);
    bool CreateSystems();
    std::unique_ptr<engine::IEngineSystem> CreateRenderer();
    bool Frame(int frameIndex);
    void PrintSummary(int frames, double wallSeconds) const;

    Options options;
    std::unique_ptr<engine::GlContext> context;
    engine::SdlInputSource* sdlInput = nullptr;
    std::unique_ptr<engine::Engine> eng;
    std::vector<std::unique_ptr<engine::IEngineSystem>> systems;
    std::string dataDir;
    std::string startScene;
    std::chrono::steady_clock::time_point lastFrame;
    std::string levelError;
    int shots = 0;
};

}  // namespace app
