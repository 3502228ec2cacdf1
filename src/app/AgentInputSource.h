#pragma once
// Lets a program play the game frame by frame: before each frame reads its input, one JSON line
// describing the player and the course ahead goes to `out`; then one command line is read from
// `in`: "tap" (a tap at the screen's centre), "tap X Y" (screen pixels, from the top-left), anything
// else no tap. The end of `in` ends the run.
#include "engine/input/IInputSource.h"

#include <glm/vec3.hpp>

#include <cstdio>
#include <functional>
#include <string>

namespace app {

class AgentInputSource : public engine::IInputSource {
public:
    // How far ahead of the player the course is described, in metres.
    static constexpr float LOOK_AHEAD = 25.f;
    // Things just behind the player still matter (a saw swinging back): they are listed too.
    static constexpr float LOOK_BEHIND = 2.f;

    AgentInputSource(std::FILE* in, std::FILE* out, std::function<void()> onEnd)
        : in(in), out(out), onEnd(std::move(onEnd)) {}

    void Poll(uint64_t frame, std::vector<engine::InputEvent>& events) override;
    void SetScreenSize(int w, int h) override {
        width = w;
        height = h;
    }

    // The observation line of the current state of the running scenes, without its newline. It
    // reads transforms only: asking the physics world for a body's motion or a shape's bounds
    // builds its pending bodies there and then, so the run would no longer play as its replay.
    std::string Observe(uint64_t frame);

private:
    bool ReadCommand(std::string& line);

    std::FILE* in;
    std::FILE* out;
    std::function<void()> onEnd;
    int width = 0, height = 0;
    glm::vec2 lastPosition{0};
    // The root where the last line saw it after a physics step: velocity and spin are what it
    // moved since, over the stepped time; a line after a frame without a step repeats them.
    glm::vec3 lastRoot{0};
    float lastAngle = 0.f;  // radians
    double lastStepped = 0.0;
    glm::vec3 lastVelocity{0};
    float lastSpin = 0.f;
    const void* lastPlayer = nullptr;
    bool held = false;  // a tap pressed last frame, let go in this one
    bool ended = false;
};

}  // namespace app
