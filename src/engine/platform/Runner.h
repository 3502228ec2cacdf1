#pragma once
// How one run of the game meets the machine: its GL context (none when nothing is drawn), its event
// pump and its frame clock. The window, off-screen and headless runs are the three runners; the
// application picks one at start-up and the frame loop asks it for everything mode-specific.
#include <memory>
#include <string>

namespace engine {

class Engine;
class IInputSource;
class IRenderSurface;

enum class RunMode { Window, Offscreen, Headless };

class Runner {
public:
    virtual ~Runner() = default;

    // The runner of `mode`, drawing at width x height pixels. Start() must succeed before use.
    static std::unique_ptr<Runner> Create(RunMode mode, int width, int height);

    virtual RunMode Mode() const = 0;
    // Makes the GL context the mode needs; false with the reason in `error`.
    virtual bool Start(std::string& error) = 0;
    // Where frames are drawn; null when nothing is drawn.
    virtual IRenderSurface* Context() = 0;
    // True when a player is at the machine: devices give input and sound is heard.
    virtual bool Interactive() const = 0;
    // The input source of the devices this runner pumps events for; a scripted one when none.
    virtual std::unique_ptr<IInputSource> CreateInputSource() = 0;
    // Takes the waiting events and gives the time of the frame about to run. False when the player
    // closed the game.
    virtual bool BeginFrame(Engine& engine, int frameIndex, float& dt) = 0;
    // Shows (or ends) the finished frame.
    virtual void EndFrame() = 0;

protected:
    Runner(int width, int height) : width(width), height(height) {}
    int width, height;
};

// Frames of the off-screen and headless runs take this long, so their runs repeat exactly.
inline constexpr float FIXED_FRAME_TIME = 1.f / 60.f;

}  // namespace engine
