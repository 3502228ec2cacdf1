#pragma once
// The three runners behind Runner::Create.
#include "engine/platform/GlContext.h"
#include "engine/platform/Runner.h"

#include <chrono>

namespace engine {

class SdlInputSource;

// A window with vsync; frames take the wall-clock time between them, at most MAX_FRAME_TIME.
class WindowRunner : public Runner {
public:
    static constexpr float MAX_FRAME_TIME = 1.f / 3.f;
    WindowRunner(int width, int height) : Runner(width, height) {}
    RunMode Mode() const override { return RunMode::Window; }
    bool Start(std::string& error) override;
    IRenderSurface* Context() override { return context.get(); }
    bool Interactive() const override { return true; }
    std::unique_ptr<IInputSource> CreateInputSource() override;
    bool BeginFrame(Engine& engine, int frameIndex, float& dt) override;
    void EndFrame() override;

private:
    std::unique_ptr<GlContext> context;
    SdlInputSource* input = nullptr;  // owned by the input system
    std::chrono::steady_clock::time_point lastFrame;
};

// A GL context without a display; fixed frame time.
class OffscreenRunner : public Runner {
public:
    OffscreenRunner(int width, int height) : Runner(width, height) {}
    RunMode Mode() const override { return RunMode::Offscreen; }
    bool Start(std::string& error) override;
    IRenderSurface* Context() override { return context.get(); }
    bool Interactive() const override { return false; }
    std::unique_ptr<IInputSource> CreateInputSource() override;
    bool BeginFrame(Engine& engine, int frameIndex, float& dt) override;
    void EndFrame() override;

private:
    std::unique_ptr<GlContext> context;
};

// No GL context and no events; fixed frame time.
class HeadlessRunner : public Runner {
public:
    HeadlessRunner(int width, int height) : Runner(width, height) {}
    RunMode Mode() const override { return RunMode::Headless; }
    bool Start(std::string&) override { return true; }
    IRenderSurface* Context() override { return nullptr; }
    bool Interactive() const override { return false; }
    std::unique_ptr<IInputSource> CreateInputSource() override;
    bool BeginFrame(Engine& engine, int frameIndex, float& dt) override;
    void EndFrame() override {}
};

}  // namespace engine
