#pragma once
// Plays a script of input events by engine frame number (headless runs, replays, tests).
// A tap at frame N presses pointer button 0 and puts finger down at N and lets go at N + hold,
// so both pointer readers and touch readers see it. Positions are in the 1080 x 1920 reference
// space (origin bottom-left) and are scaled to the screen size the source is told.
#include "engine/input/IInputSource.h"
#include "engine/input/Replay.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class ScriptedInputSource : public IInputSource {
public:
    ScriptedInputSource() = default;
    explicit ScriptedInputSource(const Replay& replay);

    void AddTap(int64_t frame, glm::vec2 referencePosition, int holdFrames = 1);
    void AddKey(int64_t frame, const std::string& key, int holdFrames = 1);
    // Any event, played in the order added; a position in it is in reference space too.
    void AddEvent(int64_t frame, const InputEvent& event);

    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
    void SetScreenSize(int width, int height) override;

    // Events not yet played.
    size_t PendingCount() const;
    // The last frame that holds an event, 0 when empty.
    int64_t LastFrame() const;

private:
    struct Scheduled {
        InputEvent event;
        int order;  // see Poll
        uint64_t sequence;
    };
    void Schedule(int64_t frame, const InputEvent& event, int order);
    int FreeFinger(int64_t from, int64_t to);

    std::map<int64_t, std::vector<Scheduled>> byFrame;
    // Fingers busy over a frame range, so overlapping taps get different fingers.
    struct FingerUse {
        int finger;
        int64_t from, to;
    };
    std::vector<FingerUse> fingers;
    uint64_t nextSequence = 0;
    glm::vec2 scale{1, 1};
};

}  // namespace engine
